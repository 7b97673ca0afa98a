/*
 * Reads the settings that a sheet gives axle by axle: each function picks an item description and
 * passes it with the line to convert_item, which reads the values, fails if it must and fills the
 * two bytes in `setup`.
 */
#include "sheet/conversions.hpp"

// Any axle but the front one is the rear one, for the field and the message.

void read_packers(std::string_view line, car_setup& setup, axle which) {
  convert_item(describe(sheet_item::front_packers, which), line, setup);
}

// The front item's name serves both axles: the description that comes back for `which` decides
// whether store_item fills the front or the rear pair.
void read_fast_bump(std::string_view line, car_setup& setup, axle which) {
  convert_item(describe(sheet_item::front_fast_bump, which), line, setup);
}

void read_fast_rebound(std::string_view line, car_setup& setup, axle which) {
  convert_item(describe(sheet_item::front_fast_rebound, which), line, setup);
}

void read_slow_bump(std::string_view line, car_setup& setup, axle which) {
  convert_item(describe(sheet_item::front_slow_bump, which), line, setup);
}

void read_slow_rebound(std::string_view line, car_setup& setup, axle which) {
  convert_item(describe(sheet_item::front_slow_rebound, which), line, setup);
}

void read_spring_rate(std::string_view line, car_setup& setup, axle which) {
  convert_item(describe(sheet_item::front_spring_rate, which), line, setup);
}

void read_ride_height(std::string_view line, car_setup& setup, axle which) {
  convert_item(describe(sheet_item::front_ride_height, which), line, setup);
}
