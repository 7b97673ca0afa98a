#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// What the page's form is built from and writes with, as JSON.

// The listing's words that the page shows too: {"columnHeadings", the
// table's, the mark's first (it has none)}, and with them every item, in
// the sheet's order, as the form shows it: {"items": [{name,
// step, block, searched, kept, choices, values: [{label, column, width}]}]}.
// `block` is the axle whose block of the sheet holds the item's line
// ("front", "rear", or "" above them), `searched` true for the circuit,
// whose name is found anywhere on its line, `kept` the values the file keeps as written ("0 to
// 255"), `choices` the texts the item takes, for the circuit and the
// anti-rolls (their names and stiffnesses), else empty; each value's
// `column` and `width` are its blank's in the template.
std::string sheet_items_json();

// Value `value` of item `item` (indices into sheet_items) written into
// `sheet` as `text` (sheet/value_writing.hpp), as the edit of the sheet's bytes that
// makes it: {"ok": true, "at", "removed", "inserted": [bytes]}, the bytes
// `removed` from `at` on replaced by `inserted`; or {"ok": false,
// "message"} for a text wider than its blank, on more than one line, or no
// such value.
std::string value_written_json(std::string_view sheet, std::size_t item, std::size_t value,
                               std::string_view text);

// Each character of `text` nobody sees, named as the listing names it
// (sheet/visible_text.hpp): [[at, size, name]], at and size in bytes.
std::string invisibles_json(std::string_view text);
