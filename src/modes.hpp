#pragma once

#include <span>

// The run for the arguments after the program's name: `--check SHEET`,
// `--decode SETUP`, or else the conversion of the sheet they name (convert.hpp). Returns the
// exit status; fails on the first problem.
int run_chosen_mode(std::span<const char* const> arguments);
