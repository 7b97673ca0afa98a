#pragma once

#include <span>

// The whole program for the arguments after its name, as UTF-8 on Windows
// and as the bytes typed elsewhere; returns the exit status. Each host's
// entry point (main_posix.cpp, main_windows.cpp) calls it.
int answer_command_line(std::span<const char* const> arguments);
