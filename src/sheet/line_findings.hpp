#pragma once

#include <cstddef>
#include <vector>

#include "reader/sheet_source.hpp"
#include "sheet/findings.hpp"
#include "sheet/items.hpp"
#include "sheet/walk.hpp"

// What a check finds in the lines the walk read, whatever the values' own
// text: a line that is the sheet's last one read again, or the rest of a
// line longer than a read, or a line taken by its position whose label names
// another item, or one that holds a carriage return which a screen may show
// as its end; a label found only after a line that nearly held it; and a
// label not found at all.

// The labelled step whose search found the line of `step`: itself, or the
// one its block of lines taken by position follows.
walk_step found_by(walk_step step);

// The findings about the line of `step`, which the walk found; each is about
// every value read from it.
void find_line_slips(const walk_trace& trace, walk_step step, std::vector<finding>& found);

// The finding about a labelled step whose line was found only after one that
// nearly held its label, if so; it is about every value read from there on.
void find_label_found_late(const walk_trace& trace, walk_step step, std::vector<finding>& found);

// The finding about the lines just after the block before `step`, which its
// label search passed over though each is labelled as an item of the
// block; it is about every value of the block.
void find_block_rest(const walk_trace& trace, walk_step step, std::vector<finding>& found);

// Whether `block_step`, of the block before `step`, may have been given
// another item's line, where the block is longer than the walk takes: a
// line of the block up to its own is not labelled as its item, or a line
// the search passed over is. The lines a block holds as they should are
// held.
bool block_rest_misreads(const walk_trace& trace, walk_step step, walk_step block_step);

// The finding about a line that begins another setup, which `step`'s label
// search passed over; it is about every value read before it.
void find_other_setup(const walk_trace& trace, walk_step step, std::vector<finding>& found);

// The note about another setup written after the walk's last line.
void find_setup_after(const walk_trace& trace, std::vector<finding>& found);

// The finding about a step whose label was not found, and the note about the
// line that nearly held it, if there was one.
void find_missing_label(const walk_trace& trace, walk_step step, std::vector<finding>& found);

// Whether a later step read the rest of `line`, a read as long as a read
// takes, and found only its line end.
bool ends_where_read(const walk_trace& trace, const step_line& line);

// Whether the read cut the text of `value`, read from `line`, where its
// line, longer than a read, went on; a line exactly as long as a read, whose
// line end the walk read next, cuts nothing.
inline bool cut_by_the_read(const walk_trace& trace, const step_line& line,
                            const value_reading& value) {
  return line.size == max_line_length && line.text().back() != '\n' &&
         std::size_t{value.written_from} + value.written_size == line.size &&
         !ends_where_read(trace, line);
}

// The finding about value `index` of `item`, whose text the read cut.
void find_cut_value(const step_line& line, const item_description& item, std::size_t index,
                    const value_reading& value, std::vector<finding>& found);
