#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sheet/findings.hpp"
#include "sheet/items.hpp"
#include "sheet/walk.hpp"

// Every item of a sheet as a walk read it: for each value, the text as
// written, what the file would hold of it, and whether that is what the
// sheet wrote; and every finding of the check, which says why where it is
// not. `vardle --check` prints it and the page shows it.

enum class value_state : std::uint8_t {
  held,        // the file holds it as written
  marked,      // the file holds something else: a warning says why
  unreadable,  // it cannot be read: an error says why; no file is written
  unreached,   // its line was not found, or an earlier value of its item could not be read
};

// Whether a value in that state was read, and so has a byte in the file.
constexpr bool was_read(value_state state) {
  return state == value_state::held || state == value_state::marked;
}

struct listed_value {
  std::string_view label;  // which of the item's values: "front", "3", "left"; may be empty
  value_state state = value_state::held;
  std::size_t column =
      0;  // in its line of the file: where its text as written begins, or where reading it failed
  std::string_view written;  // the text as written; where it failed, the text there
  cut_ends written_cut;      // the bytes at its ends of a character it does not hold whole
  unsigned stored = 0;       // the byte or word in the file, when read
  std::string means;         // the stored value in the sheet's units, when read
  // The listing's findings about it, or, for a value not read, about what
  // kept it from being read: indices into the listing's `findings`.
  std::vector<std::uint16_t> findings;
};

struct listed_item {
  const item_description* item = nullptr;
  bool line_found = false;
  std::uint64_t line_number = 0;         // where the walk counted lines
  std::span<const listed_value> values;  // in the listing's `values`
};

// Every value in one array, each item's a part of it, made in one allocation
// rather than one an item. Moving the listing keeps the parts; it is not
// copied.
struct sheet_listing {
  std::vector<listed_item> items;
  std::vector<listed_value> values;
  // Errors first, then warnings, then notes, each in the file's order.
  std::vector<finding> findings;
  std::size_t marked = 0;
  std::size_t unreadable = 0;
  std::size_t to_fill = 0;  // of those unreadable, the template's blanks not filled in
  std::size_t unreached = 0;
  // False for a sheet that could not be opened: no item, only the findings
  // about the run's files.
  bool read = true;
  // The sheet's name is its own setup file's, which the conversion refuses
  // whatever the sheet holds.
  bool refused_by_name = false;

  sheet_listing() = default;
  sheet_listing(sheet_listing&&) = default;
  sheet_listing& operator=(sheet_listing&&) = default;
  sheet_listing(const sheet_listing&) = delete;
  sheet_listing& operator=(const sheet_listing&) = delete;
};

// The listing's texts as written are views of the lines that `trace` holds.
// `about_files` are the findings about the run's files (file_findings.hpp),
// said with the rest in their order.
sheet_listing list_items(const walk_trace& trace, std::vector<finding> about_files = {});

// The listing of a sheet that could not be opened: the finding that says
// why, and nothing read.
sheet_listing unread_listing(finding why);

// Whether every value of the listing's sheet was read.
constexpr bool every_value_read(const sheet_listing& listing) {
  return listing.read && listing.unreadable == 0 && listing.unreached == 0;
}

// Whether the listing's sheet would convert: every value read, under a name
// the conversion takes.
constexpr bool converts(const sheet_listing& listing) {
  return every_value_read(listing) && !listing.refused_by_name;
}

// The mark before a value in that state: "!" for a value marked, none for
// one held.
std::string_view value_mark(value_state state);

// The listing's last line, which counts the values of each mark, with its
// line feed: "Every value is held as written.".
std::string listing_summary(const sheet_listing& listing);
