#pragma once

#include <string>
#include <string_view>

#include "sheet/listing.hpp"

// The check of a sheet as one JSON document, which `vardle --check --json`
// prints and the page draws (doc/check-and-decode.md gives its shape):
//   sheet, setupFile  the names the check gives them
//   converts          whether the setup file would be made
//   findings          each finding, in the order they are said: {kind,
//                     severity, item, itemIndex, value, valueIndex, place,
//                     span, also, details, text}
//   items             every item, as the table lists it: {name, step, line,
//                     columns, values: [{label, state, mark, line, column,
//                     written, means, stored, findings}]}
//   marked, unreadable, unreached   the counts of each mark
//   toFill            of those unreadable, the blanks not filled in
//   summary           the table's last line
std::string check_document(const sheet_listing& listing, std::string_view sheet,
                           std::string_view setup_file);
