#pragma once

#include <string>

#include "sheet/items.hpp"
#include "sheet/walk.hpp"

// Why the values an item reads from its step's line do not say what the
// sheet seems to say, whatever their own text: the line is the sheet's last
// one read again, or the rest of a line longer than a read, or a line taken
// by its position whose label names another item, or a line that holds a
// carriage return which a screen may show as its end, or the line its label
// search found only after passing over one that nearly held the label.
// Empty when none of these is so.
std::string line_marks(const walk_trace& trace, const item_description& item);

// Why a label search that found nothing may have missed its line: the line it
// passed over that nearly held the label, and how it differs; empty when
// there was none.
std::string near_label_words(const walk_trace& trace, walk_step step);

// The reason a value read from the end of a line longer than a read, whose
// text the read cut, is marked.
std::string cut_line_words(const step_line& line);
