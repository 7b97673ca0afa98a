#pragma once

#include <string>
#include <string_view>

#include "convert_sheet.hpp"

// The conversion of `sheet` as the page reads it, one JSON object:
//   ok          true when the setup file was made
//   message     the command line's message on failure, "" on success
//   setupName   the setup file's name, made from the sheet's name
//   file        on success, the setup file's 84 bytes as numbers
//   failedStep  the walk step the failure came from, or -1
//   lines       for each step begun, [offset, length] of its line in the sheet
//               (a label never found has the sheet's end and length 0)
//   items       on success, the held items: {name, step, values: [{label,
//               stored, means, written, asWritten, why}]}
std::string conversion_json(std::string_view sheet, const sheet_conversion& conversion);
