#pragma once

#include <cstddef>
#include <vector>

#include "sheet/findings.hpp"
#include "sheet/item_reading.hpp"
#include "sheet/items.hpp"
#include "sheet/walk.hpp"

// What a check finds in one value, read from its step's line. Two kinds of
// slip:
// - the text as written is not what was read: characters stuck to the
//   number ("1O", "750mm"), a fraction where the item takes whole numbers, a
//   number written starting before its column, a blank that took the next
//   value's number, what a pattern leaves of its text ("14F/123R");
// - the item's rule does not keep what was read: the number the stored byte
//   means, by the rule's own reading back, is not the number written (a
//   number beyond the range the file keeps, one between two of its steps, a
//   circuit or stiffness not in its table).
// Where a tab stands before a value, what a screen shows at a column is not
// what the read takes there: a tab counts as one column, and a note says so.

// The findings about value `index` of `item`, read from `line` as `reading`
// tells (the line's other items are taken from the item table), added to
// `found`: none when the file holds it as written.
void find_value_slips(const step_line& line, const item_description& item,
                      const item_reading& reading, std::size_t index, std::vector<finding>& found);

// The finding about the value that `reading` could not read: why, at its
// column, with what stands there; and its notes.
void find_unreadable(const step_line& line, const item_description& item,
                     const item_reading& reading, std::vector<finding>& found);
