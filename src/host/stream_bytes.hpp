#pragma once

#include <cstdio>
#include <string_view>

// Writes `text` as it is and flushes it; whether all of it got there.
bool write_stream_bytes(std::FILE* stream, std::string_view text);
