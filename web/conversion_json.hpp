#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "sheet/conversion.hpp"
#include "sheet/decoding.hpp"

// The conversion of `sheet` as the page reads it, one JSON object:
//   ok          true when the setup file was made
//   message     the command line's message on failure, "" on success
//   setupName   the setup file's name, made from the sheet's name
//   file        on success, the setup file's 84 bytes as numbers
//   failedStep  the walk step the failure came from, or -1 (for a name
//               refused too, which fails before any line is read)
//   readLength  the most characters a read takes of a line
//   readColumns every column a scan starts at, in order, for a ruler
//   lines       for each step begun, [offset, length] of its line in the sheet
//               (a label never found has the sheet's end and length 0)
//   check       the check of the sheet, the document that `vardle --check
//               --json` prints (sheet/check_document.hpp), its sheet named
//               `sheet_name`, with the notes on its names; null when the
//               name gives no setup name, as --check then prints nothing
std::string conversion_json(const sheet_conversion& conversion, std::string_view sheet_name);

// The setup file `name` decoded, as the page reads it, one JSON object:
//   ok         true when the file was read
//   message    the command line's message on failure, "" on success
//   sheet      on success, the sheet that gives the file
//   sheetName  on success, the name to give the sheet, whose setup file is
//              `name` itself when `name` is a setup file's ("lap.cst" gives
//              "lap.txt"); `name` as it is when too short to give one
//   warnings   on success, the "Warning: ..." lines for the bytes no sheet
//              can write and those only a marked text writes, without their
//              line feeds
//   differsAt  on success, for each warning of the first kind, [offset,
//              size] of the bytes it is about, where the sheet's file differs
//              from this one
//   differsWords  on success, those bytes in words, as a list is written:
//              "byte 5 and bytes 76-77"; "" for none
std::string decode_json(const decode_result& result, std::string_view name);

// A file given to the page, `name`, as the page takes it: {"decode":
// false} for a sheet, to convert; else "decode": true and the members of
// decode_json.
std::string opened_file_json(std::span<const std::uint8_t> file, std::string_view name);
