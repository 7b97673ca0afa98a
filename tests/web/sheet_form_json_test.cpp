// What the page's form is built from, and the edit it makes of a sheet's
// bytes when a value is set, as JSON.

#include "sheet_form_json.hpp"

#include <gtest/gtest.h>

#include <string>

#include "sheet/items.hpp"
#include "support/zero_sheet.hpp"

namespace {

std::size_t index_of(sheet_item item) {
  return static_cast<std::size_t>(item);
}

TEST(SheetFormJson, DescribesEachItemWithItsBlanksAndChoices) {
  const std::string json = sheet_items_json();
  for (
      const std::string expected : {
          R"({"name":"Circuit","step":0,"block":"","searched":true,"kept":"Brazil to Australia","choices":["Brazil","Pacific","San Marino","Monaco","Spain","Canada","France","Great Britain","Germany","Hungary","Belgium","Italy","Portugal","Europe","Japan","Australia"],"values":[{"label":"","column":9,"width":13}]})",
          R"({"name":"Wings","step":1,"block":"","searched":false,"kept":"0 to 99","choices":[],"values":[{"label":"front","column":7,"width":2},{"label":"rear","column":11,"width":2}]})",
          R"({"label":"6","column":43,"width":3}]})",
          R"({"name":"Front Anti-Roll","step":2,"block":"front","searched":false,"kept":"0 to 12500","choices":["0","500","1000","1500","2000","3000","4000","5500","7500","10000","12500"],"values":[{"label":"","column":40,"width":5}]})",
          R"({"name":"Front Spring Rate","step":7,"block":"front","searched":false,"kept":"0 to 2550","choices":[],"values":[{"label":"left","column":24,"width":4},{"label":"right","column":55,"width":4}]})",
          R"({"name":"Rear Anti-Roll","step":16,"block":"rear","searched":false,"kept":"0 to 1250","choices":["0","50","100","150","200","300","400","550","750","1000","1250"],"values":[{"label":"","column":41,"width":4}]}]})",
      }) {
    EXPECT_NE(json.find(expected), std::string::npos) << expected << "\nin " << json;
  }
}

// The listing's own headings, which the page shows too, and the names of
// the characters nobody sees in a line, as the listing names them.
TEST(SheetFormJson, GivesTheListingsHeadingsAndNames) {
  const std::string json = sheet_items_json();
  EXPECT_TRUE(json.starts_with(R"({"columnHeadings":["","Item","Value","Line","Column",)"
                               R"("As written","File holds","Byte"],"items":[)"))
      << json;
  EXPECT_EQ(invisibles_json("a\tb\xC2\xA0"
                            "c\xE2\x80\x8B\x9B\xC3\xA0"),
            R"([[1,1,"<tab>"],[3,2,"<no-break space>"],[6,3,"<U+200B>"],[9,1,"<0x9B>"]])");
  EXPECT_EQ(invisibles_json("plain text"), "[]");
}

TEST(SheetFormJson, AnswersTheEditOrWhyNot) {
  // The zero sheet's front right packer, "0" at column 55 of its line.
  const std::size_t packer = zero_sheet.find(packers_line) + 55;
  const struct {
    const char* name;
    sheet_item item;
    std::size_t value;
    std::string text;
    std::string expected;
  } cases[] = {
      // The blank is three wide and the line ends after its first column:
      // two bytes go, three come.
      {"an edit", sheet_item::front_packers, 1, "17",
       R"({"ok":true,"at":)" + std::to_string(packer) + R"(,"removed":1,"inserted":[32,49,55]})"},
      {"too wide", sheet_item::front_packers, 1, "1234",
       R"({"ok":false,"message":"At most 3 characters fit its blank"})"},
      {"two lines", sheet_item::brake, 0, "5\n6",
       R"({"ok":false,"message":"A value stands on one line"})"},
      {"a carriage return, which some screens show as a line's end", sheet_item::brake, 0, "5\r6",
       R"({"ok":false,"message":"A value stands on one line"})"},
      {"no such value", sheet_item::brake, 1, "5", R"({"ok":false,"message":"No such value"})"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(value_written_json(zero_sheet, index_of(c.item), c.value, c.text), c.expected)
        << c.name;
  }
  EXPECT_EQ(value_written_json(zero_sheet, sheet_item_count, 0, "1"),
            R"({"ok":false,"message":"No such value"})");
}

}  // namespace
