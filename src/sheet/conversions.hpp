#pragma once

#include <string_view>

#include "setup/car_setup.hpp"
#include "sheet/item_reading.hpp"
#include "sheet/items.hpp"

// Each conversion reads its item from the current sheet line as the item's
// description says (items.hpp, item_reading.hpp), by the item's rule, and
// stores only its own fields of `setup`. When a value cannot be read it fails
// with the item's message.

// Whole-car items.
void read_circuit(std::string_view line, car_setup& setup);
void read_wings(std::string_view line, car_setup& setup);
void read_gears(std::string_view line, car_setup& setup);
void read_brake(std::string_view line, car_setup& setup);
void read_front_anti_roll(std::string_view line, car_setup& setup);
void read_rear_anti_roll(std::string_view line, car_setup& setup);

// Per-axle items: two values, from the item's first column and from column 55.
void read_packers(std::string_view line, car_setup& setup, axle which);
void read_fast_bump(std::string_view line, car_setup& setup, axle which);
void read_fast_rebound(std::string_view line, car_setup& setup, axle which);
void read_slow_bump(std::string_view line, car_setup& setup, axle which);
void read_slow_rebound(std::string_view line, car_setup& setup, axle which);
void read_spring_rate(std::string_view line, car_setup& setup, axle which);
void read_ride_height(std::string_view line, car_setup& setup, axle which);

// The conversion of `item`, which each of the above is for its own.
void convert_item(const item_description& item, std::string_view line, car_setup& setup);

// Its storing part, for a walk that keeps what it read: a reading whose
// every value was read goes into the item's fields.
void store_item(const item_description& item, const item_reading& reading, car_setup& setup);
