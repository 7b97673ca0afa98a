#pragma once

#include <map>
#include <string>

// What a system call in strace's record (made with -y) does, in words that
// stay the same whichever call the C library makes for it: "stat by name"
// for newfstatat, statx, stat or lstat; "open for reading" for openat or
// open; "permission query" for faccessat2, faccessat or access. A call
// that none of these words describe gives "".

// The system call of a record's line: "openat" for "openat(AT_FDCWD, ...";
// "" for a line that records no call (a signal, the exit).
std::string call_name(const std::string& line);

// Where each descriptor stands in its file, as the calls so far moved it: a
// seek says which way it moves from there.
using descriptor_positions = std::map<int, long>;

// What the call on `line` does, `positions` brought up to date by it.
std::string effect_of(const std::string& line, descriptor_positions& positions);
