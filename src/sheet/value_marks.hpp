#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "sheet/item_reading.hpp"
#include "sheet/items.hpp"

// Why the file would hold a value other than as the sheet writes it, in
// words a driver understands. Two kinds of reason:
// - the text as written is not what was read: characters stuck to the
//   number ("1O", "750mm"), a fraction where the item takes whole numbers, a
//   number written starting before its column, a blank that took the next
//   value's number, what a pattern leaves of its text ("14F/123R");
// - the item's rule does not keep what was read: a number beyond the range
//   the file keeps, a remainder or fraction dropped, a circuit or stiffness
//   not in its table.
// Each reason quotes the text, invisible characters named, says what each
// kind of them did, and says what is read or stored instead. Where a tab
// stands before a value, what a screen shows at a column is not what the
// read takes there: a tab counts as one column.

// A line as a step read it: its text, and the column of the file's line
// where the read began, past 0 only for the rest of a line longer than a
// read. Reasons give the file's columns.
struct read_text {
  std::string_view line;
  std::size_t first_column = 0;
};

// Value `index` of `item`, read from `text` as `reading` tells (the line's
// other items are taken from the item table): empty when the file holds it as
// written; else every reason, and what the file holds.
std::string value_marks(read_text text, const item_description& item, const item_reading& reading,
                        std::size_t index);

// Why the value that `reading` could not read was not read, naming its
// column and what stands there.
std::string unreadable_reason(read_text text, const item_description& item,
                              const item_reading& reading);

// A value of an item, in words: "gear 3", "the left value", "the brake".
std::string value_words(const item_description& item, std::size_t index);
