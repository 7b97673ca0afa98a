// The prose that states the sheet's layout and ranges, held to the item
// table, so that a column or range changed in the code cannot stay behind in
// what users read.

#include "information.hpp"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <string_view>

#include "sheet/items.hpp"
#include "sheet/tables.hpp"
#include "sheet/value_rules.hpp"
#include "support/scratch_dir.hpp"

namespace {

// Every column a value is read from.
std::set<std::size_t> columns_read() {
  std::set<std::size_t> columns;
  for (const item_description& item : sheet_items) {
    if (item.rule != value_rule::circuit_name) {
      columns.insert(item.columns.begin(), item.columns.begin() + item.scans);
    }
  }
  return columns;
}

// The columns a text names as "at N" or "at N and M".
std::set<std::size_t> named_columns(const std::string& text) {
  std::set<std::size_t> columns;
  const std::regex at(R"(\bat (\d+)(?: and (\d+))?)");
  for (auto match = std::sregex_iterator(text.begin(), text.end(), at);
       match != std::sregex_iterator(); ++match) {
    for (std::size_t group = 1; group < match->size(); ++group) {
      if ((*match)[group].matched) {
        columns.insert(std::stoul((*match)[group].str()));
      }
    }
  }
  return columns;
}

// A document of the source tree: README.md, or a page under doc/.
std::string document(std::string_view name) {
  return read_file(std::filesystem::path(VARDLE_EXAMPLES).parent_path() / name);
}

// A document's text from `heading` to the next heading.
std::string document_section(std::string_view name, std::string_view heading) {
  const std::string text = document(name);
  const std::size_t start = text.find(heading);
  EXPECT_NE(start, std::string::npos) << name << ": " << heading;
  return text.substr(start, text.find("\n#", start + 1) - start);
}

template <class Values>
std::string listed(const Values& values) {
  std::string list;
  for (const auto& value : values) {
    list += (list.empty() ? "" : ", ") + std::string(value);
  }
  return list;
}

}  // namespace

TEST(Help, NamesEveryColumnTheItemsAreReadFrom) {
  const std::array<const char*, 1> help{"--help"};
  const std::optional<information> shown = information_for(help);
  ASSERT_TRUE(shown);
  EXPECT_EQ(named_columns(shown->text), columns_read()) << shown->text;
}

TEST(Docs, ReadmeNamesEveryColumnTheItemsAreReadFrom) {
  EXPECT_EQ(named_columns(document_section("README.md", "| Line | How it is found |")),
            columns_read());
}

// doc/sheet.md's table of what the file keeps gives each rule's range, and
// the tables' entries, as the program has them.
TEST(Docs, SheetPageGivesTheRangesTheFileKeeps) {
  const std::string table = document_section("doc/sheet.md", "| Item | Kept as written |");
  const struct {
    std::string_view row;
    value_rule rule;
  } rows[] = {
      {"| wings | ", value_rule::two_characters},
      {"| gears, packers, fast and slow bump and rebound | ", value_rule::low_byte},
      {"| brake | ", value_rule::brake_eighths},
      {"| spring rate | ", value_rule::tens},
      {"| ride height | ", value_rule::half_millimetres},
  };
  for (const auto& [row, rule] : rows) {
    EXPECT_NE(table.find(std::string(row) + kept_range(rule)), std::string::npos)
        << row << kept_range(rule);
  }
  std::array<std::string, 11> front{};
  std::array<std::string, 11> rear{};
  for (std::size_t index = 0; index < front.size(); ++index) {
    front[index] = std::to_string(front_anti_roll_table[index]);
    rear[index] = std::to_string(rear_anti_roll_table[index]);
  }
  EXPECT_NE(table.find("| front anti-roll | " + listed(front) + " |"), std::string::npos);
  EXPECT_NE(table.find("| rear anti-roll | " + listed(rear) + " |"), std::string::npos);
  EXPECT_NE(table.find("| circuit | " + listed(circuit_names)), std::string::npos);
}
