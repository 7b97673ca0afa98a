#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <vector>

#include "sheet/items.hpp"
#include "sheet/visible_text.hpp"
#include "sheet/walk.hpp"

// What a check of a sheet finds, as data: each slip is one finding, of a kind
// from a closed set, about an item's value, an item's line or a line alone,
// at a span of the file. Its words are made in one place
// (finding_words.hpp), from the texts of check_texts.hpp, so that the
// command line, its JSON and the page say each one the same way.

// How much a finding weighs: no setup file would be made; the file would hold
// something other than as written; or a word to help the reader.
enum class severity : std::uint8_t { error, warning, note };

enum class finding_kind : std::uint8_t {
  // Errors: a label not found, a sheet saved so that no label can be, and
  // the ways a value cannot be read, the template's blank not filled in
  // among them.
  label_not_found,
  saved_as_utf16,
  return_line_ends,
  missing,
  missing_before_column,
  written_apart,
  not_filled_in,
  not_a_number,
  number_too_large,
  whole_number_too_large,
  literal_not_after_digits,
  literal_after_long_number,
  missing_after,
  too_large_for_file,
  // Warnings about a value's text: the read took other than what is written.
  not_read_after_number,
  number_too_long,
  takes_whole_numbers,
  starts_before_column,
  blank_took_other,
  blank_shows_other,
  early_number_took_other,
  // Warnings about what the item's rule keeps of the number read.
  out_of_range,
  between_values,
  not_a_stiffness,
  no_circuit,
  circuits_named,
  // Warnings about the line a value is read from.
  line_read_again,
  long_line,
  line_end_read_as_line,
  labelled_otherwise,
  return_inside_line,
  label_found_late,
  block_longer,
  other_setup_passed,
  // Notes about the run's files rather than a line, at line 0: the setup
  // file's name where it surprises, and why the system refuses the sheet
  // or the setup file.
  setup_name,
  looks_like_setup_file,
  named_as_setup_file,
  cannot_open,
  cannot_create,
  // Notes: a line that nearly held a missing label, a circuit nearly named,
  // a character that looks like one the scan reads, a character the scan's
  // column cuts, what a value past one that cannot be read would read, and
  // what characters nobody sees did.
  near_label,
  near_circuit,
  setup_after,
  look_alike,
  quotation_mark,
  would_read,
  tab_shift,
  cut_character,
  tab_counts_one,
  no_break_space_not_space,
  byte_order_mark_not_space,
  return_ends_no_line,
  ctrl_z_is_text,
  control_is_text,
  format_is_text,
  other_space_not_space,
};

inline constexpr std::size_t finding_kind_count =
    static_cast<std::size_t>(finding_kind::other_space_not_space) + 1;

constexpr std::size_t kind_index(finding_kind kind) {
  return static_cast<std::size_t>(kind);
}

// A run of one line's characters: the line in the file, from 1, and its
// first and last columns, from 0 and both within the run (the same column
// for one character, or for a place where nothing is written). `offset` is
// where its first column stands in the sheet, in bytes, as if the line were
// long enough: `offset - first` is where the line begins, even for a place
// past the line's end. A finding about the run's files is on no line: its
// span is all 0, line 0.
struct text_span {
  std::uint64_t line = 0;
  std::uint64_t first = 0;
  std::uint64_t last = 0;
  std::uint64_t offset = 0;

  bool operator==(const text_span&) const = default;
};

// A line's text as the walk kept it, and where it stands: its number, the
// column its text starts at (past 0 only for the rest of a line longer than
// a read) and the text's place in the sheet. No text past the sheet's end.
struct kept_line {
  std::string_view text;
  std::uint64_t number = 0;
  std::uint64_t column = 0;
  std::uint64_t offset = 0;
  // The bytes of a character that the read cut, at the text's ends: the
  // end of one the read before began, where the text is the rest of a
  // longer line; the start of one the next read goes on with, where the
  // line is longer than a read.
  cut_ends cut;
};

// The most details a finding's text takes.
inline constexpr std::size_t most_details = 6;

struct finding {
  finding_kind kind{};
  const item_description* item = nullptr;  // none for a finding about a line alone
  std::optional<std::uint8_t> value;       // which of the item's values; none for the whole item
  text_span span;
  std::optional<text_span> also;  // a second place: the label nearly meant, where a read begins
  kept_line line;                 // the line of `span`
  // In the order its kind's text takes them; sheet text as it is written,
  // which the words quote.
  std::array<std::string, most_details> details;
  // For each detail that is a part of the line, the bytes at its ends of a
  // character it does not hold whole, which the words name by their codes.
  std::array<cut_ends, most_details> cut{};
};

// A line's text without its line end, a line feed or a carriage return and
// a line feed.
std::string_view without_line_end(std::string_view text);

// A step's line, and a line a label search passed over, as findings see them.
kept_line kept(const step_line& line);
kept_line kept(const passed_label_line& line);
kept_line kept(const passed_line& line);

// The bytes at the ends of `part`, a part of `line`'s text, of a character
// that the part does not hold whole: one that a column of the part's ends
// falls inside, or one that the read cut.
cut_ends cut_in(const kept_line& line, std::string_view part);

// The part of `line`'s text from `from` to `to`, widened to the whole
// characters it holds bytes of, as far as the text holds them: where a
// quoted line is underlined.
std::pair<std::size_t, std::size_t> whole_characters(const kept_line& line, std::size_t from,
                                                     std::size_t to);
kept_line kept(const beside_line& line);

// The characters of `line`'s text from `from`, `size` of them, as a span;
// one column where `size` is 0.
text_span span_in(const kept_line& line, std::size_t from, std::size_t size);

// A finding of `kind` at `span` on `line`, added to `found`.
finding& add_finding(std::vector<finding>& found, finding_kind kind, const kept_line& line,
                     text_span span, const item_description* item = nullptr,
                     std::optional<std::uint8_t> value = std::nullopt);

// Sets a finding's details, in its kind's order.
template <typename... Detail>
void set_details(finding& found, Detail&&... details) {
  static_assert(sizeof...(Detail) <= most_details);
  std::size_t at = 0;
  ((found.details[at++] = std::forward<Detail>(details)), ...);
}

// Notes what each kind of invisible character in `quoted`, a part of
// `line`'s text that a finding quotes, does, at the first of them; a note
// already made there is not made again.
void note_invisible(std::vector<finding>& found, const kept_line& line, std::string_view quoted,
                    const item_description* item = nullptr,
                    std::optional<std::uint8_t> value = std::nullopt);
