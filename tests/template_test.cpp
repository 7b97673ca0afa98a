// The blank template in examples/, filled in as its instructions say: each
// value ends at its blank's last character, spaces before it. A blank that
// starts before its item's column, or is too narrow for the item's widest
// value, gives a misread byte or a value that does not fit.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "setup/checksum.hpp"
#include "sheet/conversion.hpp"
#include "support/example_setup.hpp"
#include "support/scratch_dir.hpp"

namespace {

struct filling {
  const char* name;
  std::vector<std::string> values;  // one a blank, in the template's order
  bool widest;                      // each value as wide as its blank
  std::vector<std::uint8_t> file;   // the setup file it gives
};

void PrintTo(const filling& fill, std::ostream* out) {
  *out << fill.name;
}

// Where a blank starts, for messages: its line and column, from 1 and 0.
std::string place_of(const std::string& sheet, std::size_t at) {
  const std::size_t line_start = sheet.rfind('\n', at) + 1;  // 0 on the first line
  return "line " +
         std::to_string(
             std::count(sheet.begin(), sheet.begin() + static_cast<std::ptrdiff_t>(at), '\n') + 1) +
         " column " + std::to_string(at - line_start);
}

// Fills each blank of `sheet` (a run of underscores), in order, with the next
// of `values`, right-aligned in it.
std::string fill_blanks(std::string sheet, const filling& fill) {
  std::size_t next = 0;
  for (std::size_t at = sheet.find('_'); at != std::string::npos; at = sheet.find('_', at)) {
    const std::size_t end = sheet.find_first_not_of('_', at);
    const std::size_t width = end - at;
    if (next == fill.values.size()) {
      ADD_FAILURE() << "more blanks than values, from " << place_of(sheet, at);
      return sheet;
    }
    const std::string& value = fill.values[next++];
    EXPECT_LE(value.size(), width) << value << " does not fit its blank at " << place_of(sheet, at);
    if (fill.widest) {
      EXPECT_EQ(value.size(), width)
          << value << " is narrower than its blank at " << place_of(sheet, at);
    }
    sheet.replace(at, width, std::string(width - std::min(width, value.size()), ' ') + value);
    at = end;
  }
  EXPECT_EQ(next, fill.values.size()) << "fewer blanks than values";
  return sheet;
}

// The file a record gives, fixed bytes and checksum words included.
std::vector<std::uint8_t> file_of(car_setup setup) {
  stamp_fixed_bytes(setup);
  const setup_bytes file = with_checksum(encode_setup(setup));
  return {file.begin(), file.end()};
}

// The fewest characters of each item (the brake's first step above 50 for
// the brake, so that it stores more than 0).
const filling shortest{"shortest",
                       {"Spain",                                     // circuit
                        "0",     "9",                                // wings
                        "1",     "2", "3", "4", "5", "6",            // gears
                        "51",                                        // brake
                        "0",     "0", "7",                           // front packers, anti-roll
                        "1",     "2", "3", "4", "5", "6", "7", "8",  // front bumps and rebounds
                        "9",     "1", "2", "3",  // front spring rate, ride height
                        "4",     "5",            // rear packers
                        "6",     "7", "8", "9", "1", "2", "3", "4",  // rear bumps and rebounds
                        "5",     "7", "8", "9",  // rear spring rate, ride height
                        "0"},                    // rear anti-roll
                       false,
                       file_of({.circuit = 4,
                                .front_wing = 0,
                                .rear_wing = 9,
                                .gears = {1, 2, 3, 4, 5, 6},
                                .brake = 8,
                                .rear_packers = {4, 5},
                                .front_packers = {0, 7},
                                .rear_fast_bump = {6, 7},
                                .front_fast_bump = {1, 2},
                                .rear_fast_rebound = {8, 9},
                                .front_fast_rebound = {3, 4},
                                .rear_slow_bump = {1, 2},
                                .front_slow_bump = {5, 6},
                                .rear_slow_rebound = {3, 4},
                                .front_slow_rebound = {7, 8},
                                .rear_spring_rate = {0, 0},
                                .front_spring_rate = {0, 0},
                                .rear_ride_height = {16, 18},
                                .front_ride_height = {4, 6}})};

// The most characters each item takes: three-digit bytes, a brake of
// 81.875, the largest stiffnesses, a spring rate of four digits, a ride
// height of three digits and two decimals, the longest circuit's name.
const filling widest{"widest",
                     {"Great Britain",  // circuit
                      "99",
                      "-9",  // wings
                      "100",
                      "120",
                      "140",
                      "160",
                      "180",
                      "255",     // gears
                      "81.875",  // brake
                      "255",
                      "12500",
                      "254",  // front packers, anti-roll
                      "201",
                      "202",
                      "203",
                      "204",
                      "205",
                      "206",
                      "207",
                      "208",  // front bumps, rebounds
                      "2559",
                      "1349",
                      "127.75",
                      "100.25",  // front rate, ride height
                      "209",
                      "210",  // rear packers
                      "211",
                      "212",
                      "213",
                      "214",
                      "215",
                      "216",
                      "217",
                      "218",  // rear bumps, rebounds
                      "2000",
                      "1999",
                      "120.50",
                      "101.00",  // rear rate, ride height
                      "1250"},   // rear anti-roll
                     true,
                     file_of({.circuit = 7,
                              .front_wing = 99,
                              .rear_wing = 247,
                              .gears = {100, 120, 140, 160, 180, 255},
                              .brake = 255,
                              .rear_packers = {209, 210},
                              .front_packers = {255, 254},
                              .rear_fast_bump = {211, 212},
                              .front_fast_bump = {201, 202},
                              .rear_fast_rebound = {213, 214},
                              .front_fast_rebound = {203, 204},
                              .rear_slow_bump = {215, 216},
                              .front_slow_bump = {205, 206},
                              .rear_slow_rebound = {217, 218},
                              .front_slow_rebound = {207, 208},
                              .rear_spring_rate = {200, 199},
                              .front_spring_rate = {255, 134},
                              .rear_ride_height = {240, 202},
                              .front_ride_height = {254, 200},
                              .rear_anti_roll = {10, 0},
                              .front_anti_roll = {10, 0}})};

// The example sheet's values, whose file was worked out by hand.
const filling typical{
    "typical",
    {"Belgium",                                                   // circuit
     "14",      "11",                                             // wings
     "13",      "17",   "21",    "25",   "28", "31",              // gears
     "56.5",                                                      // brake
     "20",      "5500", "22",                                     // front packers, anti-roll
     "1",       "2",    "3",     "4",    "5",  "6",  "9",  "12",  // front bumps and rebounds
     "1200",    "1349", "25.5",  "27.9",                          // front rate, ride height
     "23",      "24",                                             // rear packers
     "15",      "16",   "18",    "19",   "26", "27", "29", "30",  // rear bumps and rebounds
     "1015",    "1125", "62.25", "63",                            // rear rate, ride height
     "750"},                                                      // rear anti-roll
    false,
    example_setup};

class Template : public testing::TestWithParam<filling> {};

TEST_P(Template, FilledInGivesItsValuesFile) {
  const std::string blank = read_file(std::filesystem::path(VARDLE_EXAMPLES) / "template.txt");
  const std::string sheet = fill_blanks(blank, GetParam());
  ASSERT_EQ(sheet.find('_'), std::string::npos) << sheet;
  const sheet_conversion result = convert_sheet(sheet, "lap.txt");
  ASSERT_TRUE(result.ok) << result.message << sheet;
  EXPECT_EQ(std::vector<std::uint8_t>(result.file.begin(), result.file.end()), GetParam().file)
      << sheet;
}

INSTANTIATE_TEST_SUITE_P(Values, Template, testing::Values(shortest, widest, typical),
                         [](const testing::TestParamInfo<filling>& filled) {
                           return std::string(filled.param.name);
                         });

}  // namespace
