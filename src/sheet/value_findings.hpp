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
// A value past one of its item that cannot be read is judged as written all
// the same, and an item of the wings line written on a line of its own is
// named where it is written.

// The findings about value `index` of `item`, read from its step's line as
// the trace tells (the line's other items are taken from the item table and
// the trace), added to `found`: none when the file holds it as written.
void find_value_slips(const walk_trace& trace, const item_description& item, std::size_t index,
                      std::vector<finding>& found);

// The finding about a value of `item` that could not be read, `failed`: why,
// at its column, with what stands there; and its notes.
void find_unreadable(const walk_trace& trace, const item_description& item,
                     const unreadable_value& failed, std::vector<finding>& found);

// The note about value `index` of `item`, read past the value before it
// that could not be read (read_past_unreadable), which find_value_slips
// judges as any value read: it is not read, and what it would read.
void find_would_read(const walk_trace& trace, const item_description& item, std::size_t index,
                     std::vector<finding>& found);
// Whether an item of the wings line cannot be read there because a line
// beside it writes the item on a line of its own (walk_trace's above_wings
// and below_wings); if so, the finding that says where the read looks, in
// place of why its value cannot be read, is added to `found`.
bool find_written_apart(const walk_trace& trace, const item_description& item,
                        std::vector<finding>& found);
