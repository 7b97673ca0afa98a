#include "sheet/conversions.hpp"

void convert_item(const item_description& item, std::string_view line, car_setup& setup) {
  switch (static_cast<sheet_item>(item_index(item))) {
    case sheet_item::circuit:
      return read_circuit(line, setup);
    case sheet_item::wings:
      return read_wings(line, setup);
    case sheet_item::gears:
      return read_gears(line, setup);
    case sheet_item::brake:
      return read_brake(line, setup);
    case sheet_item::front_anti_roll:
      return read_front_anti_roll(line, setup);
    case sheet_item::rear_anti_roll:
      return read_rear_anti_roll(line, setup);
    case sheet_item::front_packers:
    case sheet_item::rear_packers:
      return read_packers(line, setup, item.which);
    case sheet_item::front_fast_bump:
    case sheet_item::rear_fast_bump:
      return read_fast_bump(line, setup, item.which);
    case sheet_item::front_fast_rebound:
    case sheet_item::rear_fast_rebound:
      return read_fast_rebound(line, setup, item.which);
    case sheet_item::front_slow_bump:
    case sheet_item::rear_slow_bump:
      return read_slow_bump(line, setup, item.which);
    case sheet_item::front_slow_rebound:
    case sheet_item::rear_slow_rebound:
      return read_slow_rebound(line, setup, item.which);
    case sheet_item::front_spring_rate:
    case sheet_item::rear_spring_rate:
      return read_spring_rate(line, setup, item.which);
    case sheet_item::front_ride_height:
    case sheet_item::rear_ride_height:
      return read_ride_height(line, setup, item.which);
  }
}
