#pragma once

#include <cstddef>
#include <cstdint>

#include "setup/car_setup.hpp"
#include "sheet/item_reading.hpp"
#include "sheet/items.hpp"

// Where an item's values go in the setup file: its description's offset,
// each value taking its width there (items.hpp).

// A stored value of `item`, `index`-th of its values, from the file's bytes:
// a byte, or a little-endian word.
constexpr unsigned stored_value(const setup_bytes& file, const item_description& item,
                                std::size_t index) {
  const std::size_t at = item.offset + index * item.width;
  return item.width == 2 ? word_at(file, at) : file[at];
}

// The same value put into the file's bytes; a word's bits above 16, and a
// byte's above 8, are dropped.
constexpr void put_stored_value(setup_bytes& file, const item_description& item, std::size_t index,
                                unsigned stored) {
  const std::size_t at = item.offset + index * item.width;
  if (item.width == 2) {
    put_word(file, at, static_cast<std::uint16_t>(stored));
  } else {
    file[at] = static_cast<std::uint8_t>(stored);
  }
}

// Stores a reading whose every value was read into the item's bytes of
// `setup`, and no others: what the walk does with each item it reads.
void store_item(const item_description& item, const item_reading& reading, car_setup& setup);
