#include "sheet/visible_text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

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
      // Other text passes as it is, UTF-8 or not.
      {"Fahrwerk \xC3\xBC \xE9", "Fahrwerk \xC3\xBC \xE9", 0},
  };
  for (const name_case& test : cases) {
    SCOPED_TRACE(std::string(test.shown));
    EXPECT_EQ(visible_text(test.text), test.shown);
    EXPECT_EQ(invisible_kinds(test.text), test.kinds);
  }
  EXPECT_EQ(first_invisible("12\xC2\xA0\t", tab_character), 4u);
  EXPECT_EQ(first_invisible("12", tab_character), 2u);
}

TEST(VisibleText, SizesACharacterByItsUtf8Sequence) {
  EXPECT_EQ(character_size("\xC2\xA0x"), 2u);
  EXPECT_EQ(character_size("\xEF\xBB\xBFx"), 3u);
  EXPECT_EQ(character_size("\xC2x"), 1u);  // not a sequence
  EXPECT_EQ(character_size("x"), 1u);
  EXPECT_EQ(character_size(""), 0u);
}
