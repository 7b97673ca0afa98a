/*
 * Reads the settings that belong to the whole car, each by passing its item's description to
 * convert_item, which does the reading and storing.
 */
#include "sheet/conversions.hpp"

void read_circuit(std::string_view line, car_setup& setup) {
  convert_item(describe(sheet_item::circuit), line, setup);
}

void read_wings(std::string_view line, car_setup& setup) {
  convert_item(describe(sheet_item::wings), line, setup);
}

void read_gears(std::string_view line, car_setup& setup) {
  convert_item(describe(sheet_item::gears), line, setup);
}

void read_brake(std::string_view line, car_setup& setup) {
  convert_item(describe(sheet_item::brake), line, setup);
}

// Takes no axle, unlike the per-axle items: front and rear stiffness are separate items of one
// value each.
void read_front_anti_roll(std::string_view line, car_setup& setup) {
  convert_item(describe(sheet_item::front_anti_roll), line, setup);
}

void read_rear_anti_roll(std::string_view line, car_setup& setup) {
  convert_item(describe(sheet_item::rear_anti_roll), line, setup);
}
