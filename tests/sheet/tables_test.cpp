// Every entry of the circuit and anti-roll tables, through the items that
// look them up, read and stored as the walk does. The expected indices are
// written out here, so a changed, swapped or shortened entry fails.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "sheet/items.hpp"
#include "support/conversion_fixtures.hpp"

namespace {

TEST(SheetTables, EveryCircuitNameStoresItsIndex) {
  const std::string_view names[] = {
      "Brazil",  "Pacific", "San Marino", "Monaco", "Spain",    "Canada", "France", "Great Britain",
      "Germany", "Hungary", "Belgium",    "Italy",  "Portugal", "Europe", "Japan",  "Australia",
  };
  for (std::uint8_t index = 0; index < std::size(names); ++index) {
    const std::string_view name = names[index];
    SCOPED_TRACE(name);
    car_setup expected = marked_setup();
    expected.circuit = index;
    expect_conversion(describe(sheet_item::circuit), "Circuit: " + std::string(name) + "\r\n", "",
                      expected);
    // The whole name is needed: without its first or its last letter it is
    // no circuit, and the field stays as it was.
    for (const std::string_view part : {name.substr(1), name.substr(0, name.size() - 1)}) {
      expect_conversion(describe(sheet_item::circuit), "Circuit: " + std::string(part) + "\r\n", "",
                        marked_setup());
    }
  }
}

TEST(SheetTables, EveryAntiRollStiffnessStoresItsIndex) {
  const struct {
    std::string_view front, rear;
  } stiffness[] = {
      {"0", "0"},      {"500", "50"},     {"1000", "100"},   {"1500", "150"},
      {"2000", "200"}, {"3000", "300"},   {"4000", "400"},   {"5500", "550"},
      {"7500", "750"}, {"10000", "1000"}, {"12500", "1250"},
  };
  for (std::uint16_t index = 0; index < std::size(stiffness); ++index) {
    SCOPED_TRACE(index);
    car_setup expected_front = marked_setup();
    expected_front.front_anti_roll = {static_cast<std::uint8_t>(index), 0};
    expect_conversion(
        describe(sheet_item::front_anti_roll),
        sheet_line({{0, "Packers (mm)"}, {25, "10"}, {40, stiffness[index].front}, {55, "12"}}), "",
        expected_front);

    car_setup expected_rear = marked_setup();
    expected_rear.rear_anti_roll = {static_cast<std::uint8_t>(index), 0};
    expect_conversion(describe(sheet_item::rear_anti_roll),
                      sheet_line({{0, "Anti-roll (rear)"}, {41, stiffness[index].rear}}), "",
                      expected_rear);
  }
}

}  // namespace
