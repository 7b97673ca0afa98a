/*
 * Checks how the circuit, wings, gears, brake and anti-roll texts of a sheet line end up in a
 * setup record. Each test runs a table of texts, starts from a fresh marked_setup(), overwrites
 * just the field a successful read should store, and passes that record to expect_conversion with
 * the line and the expected message. Where a message is expected the record stays as marked, so a
 * failed read has to store nothing. Wings, gears and brake share one line, so their tests vary one
 * text and keep the other two readable.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "sheet/items.hpp"
#include "support/conversion_fixtures.hpp"

namespace {

// Each whole-car item read from its line and stored as the walk does, over a
// marked record: only the item's own bytes change.

TEST(CarSettings, CircuitIsTheLastTableNameOnTheLine) {
  // Last means last in the table, not in the text: "Italy, not San Marino" gives Italy's 11
  // although San Marino, 2, is written after it. Case matters, so "monaco" matches nothing, and
  // that is no error.
  const struct {
    // The row with an embedded NUL needs its length spelled out, 8 + 1 + 6 = 15 characters, or the
    // string would end at the colon. Its 3 shows that the search goes on past the NUL.
    std::string line;
    std::optional<std::uint8_t> circuit;  // none: the field is left alone
  } cases[] = {
      {"Circuit: San Marino", 2},
      {"Circuit: Great Britain", 7},
      {"Circuit: Brazil", 0},
      {"Circuit: Australia", 15},
      {"Circuit: monaco", std::nullopt},
      {"Circuit: San Marino (Italy)", 11},
      {"Circuit: Italy, not San Marino", 11},
      {std::string("Circuit:\0Monaco", 15), 3},
  };
  for (const auto& test : cases) {
    car_setup expected = marked_setup();
    if (test.circuit) {
      expected.circuit = *test.circuit;
    }
    expect_conversion(describe(sheet_item::circuit), test.line + "\r\n", "", expected);
  }
}

// The wings line carries the gears and the brake too.
std::string wings_line(std::string_view wings, std::string_view gears, std::string_view brake) {
  // Each value starts right after its six-character label, at 0 + 6, 17 + 6 and 49 + 6. That
  // leaves 11 columns for the wings and 26 for the gears before the next label.
  return sheet_line(
      {{0, "Wings:"}, {6, wings}, {17, "Gears:"}, {23, gears}, {49, "Brake:"}, {55, brake}});
}

TEST(CarSettings, Wings) {
  constexpr std::string_view message = "Error: Unable to obtain Wing information\n";
  const struct {
    std::string_view text;
    // Negative wings wrap into the byte: -1 is stored as 255 and -9 as 247. The zeros in rows with
    // a message are never used.
    std::uint8_t front, rear;
    std::string_view message;
  } cases[] = {
      {" 12F/ 9R", 12, 9, ""},      {"12F/9R", 12, 9, ""},
      {" 12F/ 9", 12, 9, ""},  // the closing R is not needed
      {" -1F/-9R", 255, 247, ""},   {" 12 F/9R", 0, 0, message},
      {" 123F/10R", 0, 0, message}, {" 12F 9R", 0, 0, message},
      {" 12F/", 0, 0, message},     {"", 0, 0, message},
  };
  for (const auto& test : cases) {
    car_setup expected = marked_setup();
    if (test.message.empty()) {
      expected.front_wing = test.front;
      expected.rear_wing = test.rear;
    }
    expect_conversion(describe(sheet_item::wings),
                      wings_line(test.text, "14,17,21,25,28,31", "56.5"), test.message, expected);
  }
}

TEST(CarSettings, Gears) {
  constexpr std::string_view message = "Error: Unable to obtain gear information\n";
  const struct {
    std::string_view text;
    // Each gear keeps its low byte: 300 - 256 = 44, -1 gives 255, and 256 and -256 give 0. 40000,
    // above the signed 16-bit maximum of 32767, is refused instead of wrapped. A space may follow
    // a comma but not precede it.
    std::array<std::uint8_t, 6> gears;
    std::string_view message;
  } cases[] = {
      {"14,17,21,25,28,31", {14, 17, 21, 25, 28, 31}, ""},
      {"14, 17, 21, 25, 28, 31", {14, 17, 21, 25, 28, 31}, ""},
      {"300,-1,0,255,256,-256", {44, 255, 0, 255, 0, 0}, ""},
      {"14 ,17,21,25,28,31", {}, message},
      {"14,17,21,25,28", {}, message},
      {"14,17,21,25,28,40000", {}, message},
  };
  for (const auto& test : cases) {
    car_setup expected = marked_setup();
    if (test.message.empty()) {
      expected.gears = test.gears;
    }
    expect_conversion(describe(sheet_item::gears), wings_line(" 12F/ 9R", test.text, "56.5"),
                      test.message, expected);
  }
}

TEST(CarSettings, BrakeIsEighthStepsAboveFifty) {
  constexpr std::string_view message = "Error: Unable to obtain Brake information\n";
  const struct {
    std::string_view text;
    // The byte is (value - 50) * 8 with the fraction dropped: 56.5 gives 52, and 50.1249 gives
    // 0.9992, so 0. Below 50 it is 0 and does not wrap, while above 81.875 it does: 82 makes 256
    // steps, whose low byte is 0.
    std::uint8_t brake;
    std::string_view message;
  } cases[] = {
      {"56.5", 52, ""},
      {"50.125", 1, ""},
      {"50.12499999", 1, ""},  // single precision rounds it onto the step
      {"50.1249", 0, ""},
      {"50", 0, ""},
      {"45.0", 0, ""},
      {"-3", 0, ""},
      {"81.875", 255, ""},
      {"82", 0, ""},
      // The largest float whose step count fits 64 bits, then the next one.
      {"1152921435887370240", 0, ""},
      {"1152921504606846976", 0, message},
      {"1e30", 0, message},
      {"1e39", 0, message},
      {"x", 0, message},
      {"", 0, message},
  };
  for (const auto& test : cases) {
    car_setup expected = marked_setup();
    if (test.message.empty()) {
      expected.brake = test.brake;
    }
    expect_conversion(describe(sheet_item::brake),
                      wings_line(" 12F/ 9R", "14,17,21,25,28,31", test.text), test.message,
                      expected);
  }
}

TEST(CarSettings, AntiRollIsTheIndexOfItsAxleTableEntry) {
  constexpr std::string_view front_message =
      "Error: Unable to obtain Front Anti-Roll information\n";
  constexpr std::string_view rear_message = "Error: Unable to obtain Rear Anti-Roll information\n";
  const struct {
    bool front;
    std::string_view text;
    // A number missing from the axle's table, such as 600, changes nothing and gives no message; a
    // text that cannot be read, or 40000, gives one. The tables differ: 5500 is entry 7 at the
    // front and absent at the rear.
    std::optional<std::uint16_t> index;  // none: the field is left alone
    std::string_view message;
  } cases[] = {
      {true, "5500", 7, ""},
      {true, "0", 0, ""},
      {true, "12500", 10, ""},
      {true, "600", std::nullopt, ""},
      {true, "550", std::nullopt, ""},
      {true, "40000", std::nullopt, front_message},
      {true, "n/a", std::nullopt, front_message},
      {false, "1250", 10, ""},
      {false, "1000", 9, ""},
      {false, "5500", std::nullopt, ""},
      {false, "", std::nullopt, rear_message},
  };
  for (const auto& test : cases) {
    car_setup expected = marked_setup();
    if (test.front) {
      if (test.index) {
        // The index takes two bytes, low byte first; these indexes all fit the first, so the
        // second is 0.
        expected.front_anti_roll = {static_cast<std::uint8_t>(*test.index), 0};
      }
      // The front setting sits on the front packers line.
      expect_conversion(
          describe(sheet_item::front_anti_roll),
          sheet_line(
              {{0, "Packers (mm)"}, {25, "10"}, {31, "Anti-roll"}, {40, test.text}, {55, "12"}}),
          test.message, expected);
    } else {
      if (test.index) {
        expected.rear_anti_roll = {static_cast<std::uint8_t>(*test.index), 0};
      }
      // The rear value starts at column 41, one further right than the front's 40.
      expect_conversion(describe(sheet_item::rear_anti_roll),
                        sheet_line({{0, "Rear"}, {32, "Anti-roll"}, {41, test.text}}), test.message,
                        expected);
    }
  }
}

}  // namespace
