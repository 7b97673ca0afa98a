// A value written into a sheet where the template has its blank: at its
// line and column, right-aligned, the rest of the sheet kept, and a line the
// sheet lacks taken from the template.

#include "sheet/value_writing.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "sheet/conversion.hpp"
#include "sheet/item_bytes.hpp"
#include "sheet/items.hpp"
#include "sheet/template_blanks.hpp"
#include "sheet/value_rules.hpp"
#include "support/example_setup.hpp"
#include "support/sheet_line.hpp"
#include "support/zero_sheet.hpp"

namespace {

std::string replaced(std::string text, std::string_view from, std::string_view to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

// The template's text from the end of the line that starts with `after` to
// the end of the line that starts with `through`.
std::string template_lines(std::string_view after, std::string_view through) {
  const std::string_view layout = layout_of_template().text;
  const std::size_t from = layout.find('\n', layout.find(after)) + 1;
  const std::size_t to = layout.find('\n', layout.find(through)) + 1;
  return std::string(layout.substr(from, to - from));
}

const std::string head = circuit_line + wings_line;
// The example sheet's line: its gears do not stand in the template's blanks.
const std::string example_wings = "Wings: 14F/11R  Gears: 13,17,21,25,28,31   Brake bal:   56.5\n";
const std::string template_packers = "Packers (mm)             ___            _____          ___";

TEST(SheetValue, WritesTheValueInItsBlankAndKeepsTheRest) {
  const struct {
    const char* name;
    std::string sheet;
    sheet_item item;
    std::size_t value;
    std::string text;
    std::string expected;
  } cases[] = {
      {"right-aligned, a note after it kept", head + template_packers + "  new tyres\n",
       sheet_item::front_packers, 1, "7",
       head + "Packers (mm)             ___            _____            7  new tyres\n"},
      {"a value as wide as its blank", head + template_packers + "\n", sheet_item::front_anti_roll,
       0, "12500", head + "Packers (mm)             ___            12500          ___\n"},
      {"a value already there replaced", zero_sheet, sheet_item::rear_spring_rate, 0, "1349",
       replaced(zero_sheet,
                sheet_line({{0, "Spring rate"}, {25, "0"}, {55, "0"}}) +
                    sheet_line({{0, "Ride height"}, {25, "0"}, {55, "0"}}) + rear_anti_roll_line,
                sheet_line({{0, "Spring rate"}, {24, "1349"}, {55, "0"}}) +
                    sheet_line({{0, "Ride height"}, {25, "0"}, {55, "0"}}) + rear_anti_roll_line)},
      {"a line shorter than the blank padded to reach it",
       head + template_packers + "\nFast bump                ___\n", sheet_item::front_fast_bump, 1,
       "9",
       head + template_packers + "\nFast bump                ___" + std::string(27, ' ') + "  9\n"},
      {"no text puts the underscores back", circuit_line + "Wings: 14F/11R\n", sheet_item::wings, 0,
       "", circuit_line + "Wings: __F/11R\n"},
      // Laid out otherwise than the template, a line keeps its own layout:
      // the number it holds is replaced, and the columns after it kept.
      {"a wing written narrower than its blank", head, sheet_item::wings, 1, "5",
       circuit_line + replaced(wings_line, "/ 0R", "/ 5R")},
      {"a shorter gear", circuit_line + example_wings, sheet_item::gears, 2, "5",
       circuit_line + replaced(example_wings, "17,21,", "17, 5,")},
      {"a gear that cannot be read", circuit_line + replaced(example_wings, "21", "x"),
       sheet_item::gears, 2, "21",
       circuit_line + replaced(example_wings, "31   Brake", "31  Brake")},
      {"a wing that cannot be read", circuit_line + "Wings: 14F/zR\n", sheet_item::wings, 1, "11",
       circuit_line + "Wings: 14F/11R\n"},
      {"a longer gear, taking a space after the gears", circuit_line + example_wings,
       sheet_item::gears, 5, "131",
       circuit_line + replaced(example_wings, "28,31   Brake", "28,131  Brake")},
      {"a longer first gear, the one space after the label kept", circuit_line + example_wings,
       sheet_item::gears, 0, "130",
       circuit_line + replaced(example_wings, "Gears: 13,17,21,25,28,31   Brake",
                               "Gears: 130,17,21,25,28,31  Brake")},
      {"the circuit's blank, the words after it kept", "Circuit: Brazil        wet\n",
       sheet_item::circuit, 0, "Great Britain", "Circuit: Great Britain wet\n"},
      {"a line the sheet lacks, in its own line ends", "Circuit: Brazil\r\n", sheet_item::wings, 1,
       "5",
       "Circuit: Brazil\r\n" +
           with_dos_line_ends(replaced(template_lines("Circuit:", "Wings:"), "__R", " 5R"))},
      {"after a last line without its line end", "Circuit: Brazil", sheet_item::wings, 0, "3",
       "Circuit: Brazil\n" + replaced(template_lines("Circuit:", "Wings:"), "__F", " 3F")},
      {"every line the walk needs before the item's", "Circuit: Brazil\n",
       sheet_item::rear_anti_roll, 0, "1250",
       "Circuit: Brazil\n" + replaced(template_lines("Circuit:", "Anti-roll bar (rear)"),
                                      "(rear)                     ____",
                                      "(rear)                     1250")},
      // The most rounds a sheet takes: its line end, then every line after it.
      {"every line after a lone line without its line end", "Circuit: Brazil",
       sheet_item::rear_anti_roll, 0, "1250",
       "Circuit: Brazil\n" + replaced(template_lines("Circuit:", "Anti-roll bar (rear)"),
                                      "(rear)                     ____",
                                      "(rear)                     1250")},
      {"a line the label search passes over kept, the line put after the last found",
       head + "packers (mm)\n", sheet_item::front_packers, 0, "4",
       head +
           template_lines("Wings:", "Packers (mm)")
               .replace(template_lines("Wings:", "Packers (mm)").find("___"), 3, "  4") +
           "packers (mm)\n"},
      {"an empty sheet is the template", "", sheet_item::brake, 0, "56.5",
       replaced(std::string(blank_template()), "Brake:  ______", "Brake:    56.5")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string written;
    EXPECT_NO_THROW(written = with_value(c.sheet, describe(c.item), c.value, c.text));
    EXPECT_EQ(written, c.expected);
  }
}

// Every value of a setup file written, one at a time, into an empty sheet
// gives a sheet that converts to that file.
TEST(SheetValue, EveryValueWrittenGivesTheFileBack) {
  for (const std::vector<std::uint8_t>* setup : {&example_setup, &zero_setup}) {
    setup_bytes file{};
    std::copy(setup->begin(), setup->end(), file.begin());
    std::string sheet;
    for (const item_description& item : sheet_items) {
      for (std::size_t value = 0; value < item.values; ++value) {
        sheet =
            with_value(sheet, item, value, sheet_text(item.rule, stored_value(file, item, value)));
      }
    }
    const sheet_conversion conversion = convert_sheet(sheet, "lap.txt");
    ASSERT_TRUE(conversion.ok) << conversion.message << sheet;
    EXPECT_TRUE(std::equal(file.begin(), file.end(), conversion.file.begin())) << sheet;
  }
}

}  // namespace
