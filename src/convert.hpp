#pragma once

#include <span>

// One whole run for the arguments after the program's name: reads the sheet
// they name and writes its setup file beside it, reporting on the standard
// error stream. Fails on the first problem; nothing is retried.
void convert_named_sheet(std::span<const char* const> arguments);
