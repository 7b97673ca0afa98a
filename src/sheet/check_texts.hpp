#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "fail/file_refusal.hpp"
#include "fail/messages.hpp"
#include "sheet/findings.hpp"

// Every text of `vardle --check`: its table's, and each kind of finding's
// (which the page shows too), each stated once here. A pattern's "%s"
// stands for a detail, counted when compiled as a message's is
// (message_pattern, fail/messages.hpp); make_message (fail/fail.hpp) makes
// the text, and finding_words (finding_words.hpp) a finding's. The item
// table (items.hpp) gives the words for the items and their values ("the
// front wing", "gear 3", "a packer"). The sheet's layer holds the table since
// it makes the findings, and the table's own texts are here beside them.
// Unlike the messages, the manual page does not list these: the tests of the
// listing expect their kinds, and a few tests their words.
namespace check_texts {

// The listing's heading: the setup file, and the sheet found for the name
// typed, which may differ from it in case.
inline constexpr message_pattern<2> would_hold = "%s would hold, from the sheet %s:\n";
inline constexpr message_pattern<2> would_not_be_made =
    "%s would not be made from the sheet %s, which reads:\n";
inline constexpr message_pattern<0> counting =
    "Here and in the texts above, lines count from 1 and columns from 0; the place before "
    "each text, SHEET:LINE:COLUMN, counts columns from 1, as editors do.\n";

// The columns' headings: the mark's has none.
inline constexpr std::array<std::string_view, 8> column_headings{
    "", "Item", "Value", "Line", "Column", "As written", "File holds", "Byte"};

// The mark before each value, by what became of it (a value held as
// written has none), and the line of a value whose line was not found.
inline constexpr std::string_view held_mark = "";
inline constexpr std::string_view marked_mark = "!";
inline constexpr std::string_view unreadable_mark = "X";
inline constexpr std::string_view unreached_mark = "-";
inline constexpr std::string_view no_line = "-";

// The last line, which counts the values of each mark (by its character
// above): "%s" is a count, of one value or of more.
struct counted_text {
  message_pattern<1> one;
  message_pattern<1> many;
};
inline constexpr counted_text unreadable_count{"%s value marked X cannot be read",
                                               "%s values marked X cannot be read"};
// A value that cannot be read because its blank is not filled in is counted
// apart: a sheet begun from the template has its blanks still to fill.
inline constexpr counted_text to_fill_count{"%s value to fill", "%s values to fill"};
inline constexpr std::string_view and_count = ", and ";
inline constexpr counted_text unreached_count{"%s value marked - is not read",
                                              "%s values marked - are not read"};
inline constexpr message_pattern<0> no_setup_file = ": no setup file would be made.";
inline constexpr counted_text marked_besides{
    " %s value marked ! would be held other than as written.",
    " %s values marked ! would be held other than as written."};
inline constexpr message_pattern<0> every_value_held = "Every value is held as written.\n";
// In place of the counts, for a sheet that could not be opened.
inline constexpr message_pattern<0> sheet_not_read =
    "The sheet is not read: no setup file would be made.\n";
inline constexpr counted_text marked_count{
    "%s value marked !: the file would hold it other than as written.\n",
    "%s values marked !: the file would hold them other than as written.\n"};

// The words of a list in a text: "a, b and c".
inline constexpr std::string_view between_words = ", ";
inline constexpr std::string_view before_last_word = " and ";

// How each finding's severity is named before its text.
inline constexpr std::array<std::string_view, 3> severity_words{"error", "warning", "note"};

// A finding as compilers report one: "lap.txt:18:58: warning: " before its
// words, and the gutter between a quoted line's number and its text.
inline constexpr message_pattern<4> diagnostic_place = "%s:%s:%s: %s: ";
inline constexpr std::string_view quote_gutter = " | ";

// A finding's place, for the page's link to it: its line; for one about the
// run's files, on no line, these words.
inline constexpr message_pattern<1> finding_line = "line %s";
inline constexpr std::string_view finding_files = "the files";

// A finding about the run's files as compilers report one about a file:
// "lap.txt: note: " before its words, with no line and no column.
inline constexpr message_pattern<2> file_diagnostic_place = "%s: %s: ";

// The command that prints the sheet a setup file gives, for
// looks-like-setup-file's "command".
inline constexpr message_pattern<1> decode_command = "vardle --decode %s";

// Why the system refuses a file, for cannot-open's and cannot-create's
// "cause", by file_refusal.
inline constexpr std::array<std::string_view, file_refusal_count> refusal_words{
    "no such file or directory",
    "permission denied: this user may not read it",
    "permission denied: its directory, or one on its way, cannot be read",
    "a directory has that name",
    "what has that name is not a regular file",
    "a read-only file has that name: this user may not write it",
    "permission denied: this user may not add a file to its directory",
    "its file system is read-only",
    "its directory is sticky, and another user's file has that name: only that user or the "
    "directory's owner may replace it",
    "a link on its way is another user's, in a sticky directory anyone may write: the system "
    "does not follow it for this user",
    "the system refuses it",
};

constexpr std::string_view refusal_text(file_refusal refusal) {
  return refusal_words[static_cast<std::size_t>(refusal)];
}

// Each kind of finding: its name in the JSON document, its severity, its
// text, and the names of the details its text takes, in order, a space
// between them (one text rather than one for each, since each pointer of a
// table is one more relocation when the program starts). A detail whose bit
// is set in `quoted` is sheet text, which the words quote with its invisible
// characters named.
struct finding_text {
  finding_kind kind;
  std::string_view key;
  severity level;
  std::string_view pattern;
  std::string_view detail_names;
  std::uint8_t details = 0;
  std::uint8_t quoted = 0;
};

// The words of `names`, split at single spaces.
constexpr std::size_t name_count(std::string_view names) {
  return names.empty() ? 0
                       : static_cast<std::size_t>(std::count(names.begin(), names.end(), ' ')) + 1;
}

template <std::size_t Details>
consteval finding_text described(finding_kind kind, std::string_view key, severity level,
                                 std::type_identity_t<message_pattern<Details>> pattern,
                                 std::string_view detail_names, unsigned quoted = 0) {
  if (Details > most_details || name_count(detail_names) != Details || quoted >= (1U << Details)) {
    throw "a finding's text names each of its details, and quotes only those";
  }
  return {.kind = kind,
          .key = key,
          .level = level,
          .pattern = pattern.text,
          .detail_names = detail_names,
          .details = static_cast<std::uint8_t>(Details),
          .quoted = static_cast<std::uint8_t>(quoted)};
}

consteval finding_text described(finding_kind kind, std::string_view key, severity level,
                                 message_pattern<0> pattern) {
  return described<0>(kind, key, level, pattern, "");
}

// The name of detail `index` of a kind's text.
constexpr std::string_view detail_name(const finding_text& text, std::size_t index) {
  std::string_view names = text.detail_names;
  for (; index > 0; --index) {
    names.remove_prefix(names.find(' ') + 1);
  }
  return names.substr(0, names.find(' '));
}

// The bit of `quoted` for the detail at `place`, from 0.
constexpr unsigned quoted_detail(std::size_t place) {
  return 1U << place;
}

inline constexpr std::array<finding_text, finding_kind_count> finding_texts = [] {
  using enum finding_kind;
  using enum severity;
  return std::array<finding_text, finding_kind_count>{{
      described<1>(label_not_found, "label-not-found", error,
                   "the sheet ends before a line that begins \"%s\"", "label"),
      described<1>(saved_as_utf16, "saved-as-utf-16", error,
                   "the sheet is saved as UTF-16 (%s); vardle reads plain text: save it as UTF-8 "
                   "or ANSI",
                   "sign"),
      described(return_line_ends, "return-line-ends", error,
                "the sheet's lines end with a carriage return alone, as an old Mac saves them; "
                "vardle ends a line only at a line feed: save it with Windows (CR LF) or Unix "
                "(LF) line ends"),
      described<2>(missing, "missing", error,
                   "%s is missing: nothing is written from column %s to the line's end",
                   "value column"),
      described<4>(missing_before_column, "missing-before-column", error,
                   "%s is missing: %s ends at column %s, before column %s, where the read begins",
                   "value written last column", quoted_detail(1)),
      described<5>(written_apart, "written-apart", error,
                   "the read of the %s begins at column %s of line %s, the \"%s\" line, not on "
                   "line %s",
                   "item column line label apart"),
      described<3>(not_filled_in, "not-filled-in", error, "%s is not filled in: column %s holds %s",
                   "value column found", quoted_detail(2)),
      described<3>(not_a_number, "not-a-number", error, "%s must be a number: column %s holds %s",
                   "value column found", quoted_detail(2)),
      described<3>(number_too_large, "number-too-large", error,
                   "%s is too large a number to read: column %s holds %s", "value column found",
                   quoted_detail(2)),
      described<3>(whole_number_too_large, "whole-number-too-large", error,
                   "%s is too large a number to read: column %s holds %s, and whole numbers go "
                   "from -32768 to 32767",
                   "value column found", quoted_detail(2)),
      described<4>(literal_not_after_digits, "literal-not-after-digits", error,
                   "%s's %s must follow its digits: column %s holds %s",
                   "value expected column found"),
      described<6>(literal_after_long_number, "literal-after-long-number", error,
                   "%s is %s: %s characters, but %s takes at most %s before its %s",
                   "value written count noun most expected", quoted_detail(1)),
      described<5>(missing_after, "missing-after", error,
                   "%s is missing: %s is followed by %s at column %s, not by its %s",
                   "value before found column expected"),
      described<3>(too_large_for_file, "too-large-for-file", error,
                   "%s is too large for the file: column %s holds %s", "value column found",
                   quoted_detail(2)),
      described<3>(not_read_after_number, "not-read-after-number", warning,
                   "%s reads %s: the %s after the number is not read", "value number rest",
                   quoted_detail(2)),
      described<6>(number_too_long, "number-too-long", warning,
                   "%s reads %s: %s has %s characters, and %s takes at most %s",
                   "value number written count noun most", quoted_detail(2)),
      described<3>(takes_whole_numbers, "takes-whole-numbers", warning,
                   "%s reads %s: %s has a fraction, and this item takes whole numbers",
                   "value number written", quoted_detail(2)),
      described<4>(starts_before_column, "starts-before-column", warning,
                   "%s reads %s: %s starts before column %s, where the read begins",
                   "value number written column", quoted_detail(2)),
      described<4>(blank_took_other, "blank-took-other", warning,
                   "%s is blank: the %s read here is %s's, at column %s",
                   "value number owner column"),
      described<5>(blank_shows_other, "blank-shows-other", warning,
                   "%s is blank: the %s read here shows at column %s, in %s's place, but is "
                   "column %s",
                   "value number shown owner column"),
      described<6>(early_number_took_other, "early-number-took-other", warning,
                   "%s is blank at its column: %s ends at column %s, before column %s, where the "
                   "read begins; the %s read here is %s's",
                   "value written last column number owner", quoted_detail(1)),
      described<5>(out_of_range, "out-of-range", warning,
                   "%s is %s, but %s holds %s: it comes round to %s",
                   "value number noun range holds"),
      described<5>(between_values, "between-values", warning,
                   "%s is %s, but the file keeps %s or %s, nothing between: it holds %s",
                   "value number below above holds"),
      described<3>(not_a_stiffness, "not-a-stiffness", warning,
                   "%s is %s, which is not a stiffness of the table: the file holds %s",
                   "value number holds"),
      described<1>(no_circuit, "no-circuit", warning,
                   "no circuit of the list is on this line: the file holds %s", "holds"),
      described<2>(circuits_named, "circuits-named", warning,
                   "the line names %s: the file holds the last of the list, %s", "circuits holds"),
      described<3>(line_read_again, "line-read-again", warning,
                   "the sheet ends at line %s: %s is read from line %s again", "line item again"),
      described<3>(long_line, "long-line", warning,
                   "line %s is longer than %s characters; from its column %s on it is read as the "
                   "next line",
                   "line limit column"),
      described<2>(line_end_read_as_line, "line-end-read-as-line", warning,
                   "line %s is %s characters long, as long as a read takes: its line end is read "
                   "as the next line, an empty one",
                   "line limit"),
      described<3>(labelled_otherwise, "labelled-otherwise", warning,
                   "line %s, read as %s, is labelled %s", "line item label", quoted_detail(2)),
      described<2>(return_inside_line, "return-inside-line", warning,
                   "line %s holds a carriage return at column %s, which ends no line: only a line "
                   "feed does",
                   "line column"),
      described<5>(label_found_late, "label-found-late", warning,
                   "\"%s\" is first found at line %s: line %s %s %s", "label found line text how",
                   quoted_detail(3)),
      described<4>(block_longer, "block-longer", warning,
                   "line %s, labelled %s, is passed over: the block has %s lines, and the "
                   "walk takes %s",
                   "line label has takes", quoted_detail(1)),
      described<3>(other_setup_passed, "other-setup-passed", warning,
                   "line %s begins another setup (%s); the circuit is read from line %s",
                   "line text circuit", quoted_detail(1)),
      described<2>(setup_name, "setup-name", note,
                   "the setup file is %s: the third and second characters from the end of a "
                   "sheet's name become \"CS\" (LAP.TXT gives LAP.CST), and %s has no "
                   "three-character extension",
                   "setup sheet"),
      described<2>(looks_like_setup_file, "looks-like-setup-file", note,
                   "%s looks like a setup file: `%s` gives its sheet", "sheet command"),
      described<2>(named_as_setup_file, "named-as-setup-file", note,
                   "the setup file would be the sheet itself, as %s is named as its own setup "
                   "file: named %s, the sheet gives it",
                   "sheet renamed"),
      described<2>(cannot_open, "cannot-open", note, "%s cannot be opened: %s", "sheet cause"),
      described<2>(cannot_create, "cannot-create", note, "%s cannot be created: %s", "setup cause"),
      described<3>(near_label, "near-label", note, "line %s %s %s", "line text how",
                   quoted_detail(1)),
      described<2>(near_circuit, "near-circuit", note, "%s is nearly \"%s\"", "written circuit",
                   quoted_detail(0)),
      described<1>(setup_after, "setup-after", note,
                   "line %s begins another setup, which is not read", "line"),
      described<4>(look_alike, "look-alike", note,
                   "the %s is %s (U+%s), not the %s that the scan reads",
                   "character name code plain", quoted_detail(0) | quoted_detail(3)),
      described<3>(quotation_mark, "quotation-mark", note,
                   "the %s is %s (U+%s): the scan reads no quotation marks", "character name code",
                   quoted_detail(0)),
      described<3>(would_read, "would-read", note,
                   "%s is not read, since %s could not be; as written it would read %s",
                   "value unreadable number"),
      described<2>(tab_shift, "tab-shift", note,
                   "a tab counts as one column, so what shows at column %s is column %s",
                   "shown column"),
      described<4>(cut_character, "cut-character", note,
                   "%s takes columns %s to %s, one for each of its bytes, and a read begins at "
                   "column %s, inside it",
                   "character first last column", quoted_detail(0)),
      described(tab_counts_one, "tab", note, "a tab counts as one column"),
      described(no_break_space_not_space, "no-break-space", note,
                "a no-break space is not a space to the scan"),
      described(byte_order_mark_not_space, "byte-order-mark", note,
                "a byte-order mark is three characters to the scan, not a space"),
      described(return_ends_no_line, "carriage-return", note,
                "a carriage return ends no line: only a line feed does"),
      described(ctrl_z_is_text, "ctrl-z", note,
                "Ctrl-Z is read as a character, not as the sheet's end"),
      described(control_is_text, "control-character", note,
                "a control character is text to the scan, though a screen hides it"),
      described(format_is_text, "format-character", note,
                "a character that shapes text but shows nothing is text to the scan"),
      described(other_space_not_space, "other-space", note,
                "a space of another width or script is not a space to the scan"),
  }};
}();

// The table holds each kind at its own place.
static_assert([] {
  for (std::size_t at = 0; at < finding_texts.size(); ++at) {
    if (kind_index(finding_texts[at].kind) != at) {
      return false;
    }
  }
  return true;
}());

constexpr const finding_text& text_of(finding_kind kind) {
  return finding_texts[kind_index(kind)];
}

// What a near label's line does with the label, for near-label and
// label-found-late's "how".
inline constexpr message_pattern<1> label_after_return = "holds %s after a carriage return";
inline constexpr message_pattern<1> label_without_line_feed =
    "begins %s but ends the sheet without a line feed, so it does not count";
inline constexpr message_pattern<2> differs_from_label = "differs from %s %s";
inline constexpr message_pattern<1> differs_only_in = "only in %s";
inline constexpr message_pattern<1> differs_in = "in %s";
inline constexpr std::string_view byte_order_mark_before = "a byte-order mark before it";
inline constexpr std::string_view indentation = "indentation";
inline constexpr std::string_view letter_case = "case";
inline constexpr std::string_view spacing = "spacing";

// How many lines a block has, in words where there are few.
inline constexpr std::array<std::string_view, 13> count_words{
    "no",    "one",   "two",  "three", "four",   "five",  "six",
    "seven", "eight", "nine", "ten",   "eleven", "twelve"};
// What tells that a sheet is saved as UTF-16, for saved-as-utf-16's "sign".
inline constexpr std::string_view little_endian_mark = "it begins with the byte-order mark FF FE";
inline constexpr std::string_view big_endian_mark = "it begins with the byte-order mark FE FF";
inline constexpr std::string_view nul_in_every_other_byte = "a NUL stands in every other byte";

// A value of another item on the line, by its item's name in lower case and
// its label: "the front packers right value".
inline constexpr message_pattern<2> other_item_value = "the %s %s value";

// What stands at a column, in words, and a pattern's comma.
inline constexpr std::string_view line_end = "the line's end";
inline constexpr std::string_view space = "a space";
inline constexpr std::string_view tab = "a tab";
inline constexpr std::string_view comma = "comma";

// The characters that a typesetting editor or another keyboard writes in
// place of one the scan reads, which look like it: what each is, and what
// the scan reads where it stands, one character for each code point from
// `first` to `last`; none for a curly quotation mark, which no value holds.
struct look_alike_character {
  char32_t first;
  char32_t last;
  std::string_view name;
  std::string_view plain;
};
inline constexpr std::array<look_alike_character, 16> look_alikes{{
    {0x2010, 0x2010, "a hyphen", "-"},
    {0x2011, 0x2011, "a non-breaking hyphen", "-"},
    {0x2012, 0x2012, "a figure dash", "-"},
    {0x2013, 0x2013, "an en dash", "-"},
    {0x2014, 0x2014, "an em dash", "-"},
    {0x2015, 0x2015, "a horizontal bar", "-"},
    {0x2018, 0x2018, "a left single quotation mark", ""},
    {0x2019, 0x2019, "a right single quotation mark", ""},
    {0x201C, 0x201C, "a left double quotation mark", ""},
    {0x201D, 0x201D, "a right double quotation mark", ""},
    {0x2212, 0x2212, "a minus sign", "-"},
    {0xFF0B, 0xFF0B, "a fullwidth plus sign", "+"},
    {0xFF0C, 0xFF0C, "a fullwidth comma", ","},
    {0xFF0D, 0xFF0D, "a fullwidth hyphen-minus", "-"},
    {0xFF0E, 0xFF0E, "a fullwidth full stop", "."},
    {0xFF10, 0xFF19, "a fullwidth digit", "0123456789"},
}};

// Each row gives one character the scan reads for each of its code points,
// or none, and the rows stand in the order of their code points.
static_assert([] {
  for (std::size_t at = 0; at < look_alikes.size(); ++at) {
    const look_alike_character& row = look_alikes[at];
    const std::size_t points = row.last - row.first + 1;
    if (row.last < row.first || (!row.plain.empty() && row.plain.size() != points) ||
        (at > 0 && row.first <= look_alikes[at - 1].last)) {
      return false;
    }
  }
  return true;
}());

// How a listing names each character nobody sees, and what each kind does to
// the scan (visible_text.cpp holds which bytes are which).
inline constexpr std::string_view byte_order_mark_name = "<byte-order mark>";
inline constexpr std::string_view no_break_space_name = "<no-break space>";
inline constexpr std::string_view tab_name = "<tab>";
inline constexpr std::string_view carriage_return_name = "<carriage return>";
inline constexpr std::string_view ctrl_z_name = "<Ctrl-Z>";
// Any other control byte, by its code in two hex digits: "<0x01>"; and any
// other UTF-8 character nobody sees, by its code point: "<U+200B>".
inline constexpr message_pattern<1> control_byte_name = "<0x%s>";
inline constexpr message_pattern<1> code_point_name = "<U+%s>";

}  // namespace check_texts
