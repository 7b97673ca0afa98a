#pragma once

#include <cstddef>
#include <string_view>

// A search for a label looks at the first character of every read, and
// most reads of a long sheet are not the one it wants. This finds, in
// `text`, whose first character begins a read, how many characters of whole
// reads can be passed over at once: it stops at the first read that begins
// with `first`, or that `text` does not hold whole (no line feed, and fewer
// than `read_length` characters left), or at the end of `text`. What it
// passes over is exactly what reading line by line would have rejected.
// `read_length` is at least 1.
std::size_t reads_to_skip(std::string_view text, char first, std::size_t read_length);
