#include "sheet/visible_text.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "sheet/check_texts.hpp"

TEST(VisibleText, NamesEachCharacterNobodySees) {
  struct name_case {
    std::string_view text;
    std::string_view shown;
    unsigned kinds;
  };
  const name_case cases[] = {
      {"1250 lb", "1250 lb", 0},
      {"1250\xC2\xA0lb", "1250<no-break space>lb", no_break_space},
      {"1250\xA0lb", "1250<no-break space>lb", no_break_space},
      {"\xEF\xBB\xBF"
       "Circuit:",
       "<byte-order mark>Circuit:", byte_order_mark},
      {"1\t2\r3\x1A", "1<tab>2<carriage return>3<Ctrl-Z>",
       tab_character | carriage_return | ctrl_z},
      {"\x1B[31m\x7F", "<0x1B>[31m<0x7F>", control_character},
      // The C1 controls, of a one-byte encoding and of UTF-8: a terminal
      // takes 9B, and U+009B, as the start of a command.
      {"\x9B"
       "31m \xC2\x9B"
       "31m \xC2\x85",
       "<0x9B>31m <U+009B>31m <U+0085>", control_character},
      // What shapes text but shows nothing, and the spaces of other kinds.
      {"Mon\xE2\x80\x8B"
       "aco \xC2\xAD \xE2\x80\xAE \xE2\x81\xA0 \xE2\x80\xA8",
       "Mon<U+200B>aco <U+00AD> <U+202E> <U+2060> <U+2028>", format_character},
      {"1250\xE2\x80\xAF"
       "lb \xE2\x80\x87 \xE3\x80\x80",
       "1250<U+202F>lb <U+2007> <U+3000>", other_space},
      // A character is taken whole: the A0 that ends "à" or "Р" is no
      // no-break space.
      {"\xC3\xA0 \xD0\xA0 \xE2\x80\xA0", "\xC3\xA0 \xD0\xA0 \xE2\x80\xA0", 0},
      // A first byte of a named character begins others too: a degree sign
      // and a ligature of UTF-8, and in a one-byte encoding a letter of its own.
      {"56.5\xC2\xB0 \xEF\xAC\x81 \xC2 \xEF", "56.5\xC2\xB0 \xEF\xAC\x81 \xC2 \xEF", 0},
      // Other text passes as it is, UTF-8 or not.
      {"Fahrwerk \xC3\xBC \xE9", "Fahrwerk \xC3\xBC \xE9", 0},
  };
  for (const name_case& test : cases) {
    SCOPED_TRACE(std::string(test.shown));
    EXPECT_EQ(visible_text(test.text), test.shown);
    EXPECT_EQ(invisible_kinds(test.text), test.kinds);
  }
  EXPECT_EQ(first_invisible("12\xC2\xA0\t", tab_character), 4u);
  EXPECT_EQ(first_invisible("\xC3\xA0\xC2\xA0", no_break_space), 2u);
  EXPECT_EQ(first_invisible("12", tab_character), 2u);
}

// The bytes of a character that a text's ends cut are named by their codes,
// and nothing else is: a cut "à" ends in A0, which is no no-break space.
TEST(VisibleText, NamesTheBytesOfACharacterCutInTwo) {
  const struct {
    std::string_view text;
    cut_ends cut;
    std::string_view shown;
  } cases[] = {
      {"\xA9"
       "1",
       {.before = 1, .after = 0},
       "<0xA9>1"},
      {"\xA0"
       "1\t",
       {.before = 1, .after = 0},
       "<0xA0>1<tab>"},
      {"ab \xE2\x82", {.before = 0, .after = 2}, "ab <0xE2><0x82>"},
      {"\x82\xAC x\xC3", {.before = 2, .after = 1}, "<0x82><0xAC> x<0xC3>"},
      // Counts beyond the text name each byte once.
      {"\xBC", {.before = 1, .after = 1}, "<0xBC>"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(std::string(test.shown));
    EXPECT_EQ(visible_text(test.text, test.cut), test.shown);
  }
}

TEST(VisibleText, SizesACharacterByItsUtf8Sequence) {
  EXPECT_EQ(character_size("\xC2\xA0x"), 2u);
  EXPECT_EQ(character_size("\xEF\xBB\xBFx"), 3u);
  EXPECT_EQ(character_size("\xC2x"), 1u);  // not a sequence
  EXPECT_EQ(character_size("x"), 1u);
  EXPECT_EQ(character_size(""), 0u);
}

// Each look-alike is found by its code point in the table, and nothing
// between its rows or past them is one.
TEST(VisibleText, FindsTheLookAlikesOfTheTable) {
  const struct {
    std::string_view text;
    std::string_view name;  // "": none
    std::string_view plain;
  } cases[] = {
      {"\xE2\x88\x92"
       "12",
       "a minus sign", "-"},
      {"\xE2\x80\x93", "an en dash", "-"},
      {"\xEF\xBC\x97", "a fullwidth digit", "7"},
      {"\xE2\x80\x9D", "a right double quotation mark", ""},
      {"\xE2\x80\x96", "", ""},  // a double vertical line, between two rows
      {"\xEF\xBC\xA1", "", ""},  // a fullwidth A, past the last
      {"-12", "", ""},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(std::string(test.text));
    const std::optional<look_alike_seen> seen = look_alike_at(test.text);
    ASSERT_EQ(seen.has_value(), !test.name.empty());
    if (seen) {
      const check_texts::look_alike_character& row = check_texts::look_alikes.at(seen->row);
      EXPECT_EQ(row.name, test.name);
      EXPECT_EQ(row.plain.empty() ? "" : row.plain.substr(seen->point - row.first, 1), test.plain);
      EXPECT_EQ(seen->size, 3u);
    }
  }
}
