/*
 * Reads an item from its sheet line and stores the values through the setup's encoded bytes, so
 * one loop serves every item.
 */
#include "fail/fail.hpp"
#include "sheet/conversions.hpp"
#include "sheet/item_bytes.hpp"

void store_item(const item_description& item, const item_reading& reading, car_setup& setup) {
  // Starting from the record's current bytes keeps what other items have already stored.
  setup_bytes bytes = encode_setup(setup);
  for (std::size_t index = 0; index < item.values; ++index) {
    // A circuit or stiffness the tables lack leaves its bytes as they were.
    if (const value_reading& value = reading.values[index]; value.matched) {
      put_stored_value(bytes, item, index, value.stored);
    }
  }
  setup = record_of(bytes);
}

void convert_item(const item_description& item, std::string_view line, car_setup& setup) {
  const item_reading reading = read_item(line, item);
  // Checked before anything is stored, so an item that fails leaves `setup` unchanged.
  if (reading.unreadable) {
    fail(item.message, axle_name(item.which));
  }
  store_item(item, reading, setup);
}
