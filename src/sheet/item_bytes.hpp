#pragma once

#include <cstddef>

#include "setup/car_setup.hpp"
#include "sheet/items.hpp"

// A stored value of `item`, `index`-th of its values, from the file's bytes:
// a byte, or a little-endian word.
constexpr unsigned stored_value(const setup_bytes& file, const item_description& item,
                                std::size_t index) {
  const std::size_t at = item.offset + index * item.width;
  return item.width == 2 ? word_at(file, at) : file[at];
}
