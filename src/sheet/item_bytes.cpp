#include "sheet/item_bytes.hpp"

void store_item(const item_description& item, const item_reading& reading, car_setup& setup) {
  setup_bytes bytes = encode_setup(setup);
  for (std::size_t index = 0; index < item.values; ++index) {
    // A circuit or stiffness the tables lack leaves its bytes as they were.
    if (const value_reading& value = reading.values[index]; value.matched) {
      put_stored_value(bytes, item, index, value.stored);
    }
  }
  setup = record_of(bytes);
}
