#pragma once

#include <cstdint>

// `vardle --check SHEET`: finds and reads the sheet as a conversion does and
// prints on the standard output each finding of the check, as compilers
// report theirs, and then what its setup file would hold, item by item,
// marking each value the file would hold other than as written; with
// --json, the same as one JSON document. Writes no file. Returns 0, or 2
// when a value is marked; fails as the conversion would, with its message,
// after saying what the system refuses of the files and why, and the sheet
// alone where it cannot be opened.
enum class check_output : std::uint8_t { text, json };
int check_sheet(const char* typed, check_output output);
