#pragma once

#include <array>
#include <string_view>

#include "fail/messages.hpp"

// Every text of `vardle --check`'s listing and of the reasons it gives for a
// value (which the page shows too), each stated once here. A pattern's "%s"
// stands for a detail, counted when compiled as a message's is
// (message_pattern, fail/messages.hpp); make_message (fail/fail.hpp) makes
// the text. A reason built of parts keeps each part here by name. The item
// table (items.hpp) gives the words for the items and their values ("the
// front wing", "gear 3", "a packer"). The sheet's layer holds the table since
// it makes the reasons, and the listing's own texts are here beside them.
// Unlike the messages, the manual page does not list these: the tests of the
// listing expect them.
namespace check_texts {

// The listing's heading: the setup file, and the sheet found for the name
// typed, which may differ from it in case.
inline constexpr message_pattern<2> would_hold = "%s would hold, from the sheet %s:\n";
inline constexpr message_pattern<2> would_not_be_made =
    "%s would not be made from the sheet %s, which reads:\n";
inline constexpr message_pattern<0> counting = "Lines count from 1 and columns from 0.\n";

// The columns' headings: the mark's has none.
inline constexpr std::array<std::string_view, 8> column_headings{
    "", "Item", "Value", "Line", "Column", "As written", "File holds", "Byte"};

// The mark before each value, by what became of it, and the line of a value
// whose line was not found.
inline constexpr std::string_view held_mark = "  ";
inline constexpr std::string_view marked_mark = "! ";
inline constexpr std::string_view unreadable_mark = "X ";
inline constexpr std::string_view unreached_mark = "- ";
inline constexpr std::string_view no_line = "-";

// The last line, which counts the values of each mark (by its character
// above): "%s" is a count, of one value or of more.
struct counted_text {
  message_pattern<1> one;
  message_pattern<1> many;
};
inline constexpr counted_text unreadable_count{"%s value marked X cannot be read",
                                               "%s values marked X cannot be read"};
inline constexpr std::string_view and_count = ", and ";
inline constexpr counted_text unreached_count{"%s value marked - is not read",
                                              "%s values marked - are not read"};
inline constexpr message_pattern<0> no_setup_file = ": no setup file would be made.";
inline constexpr counted_text marked_besides{
    " %s value marked ! would be held other than as written.",
    " %s values marked ! would be held other than as written."};
inline constexpr message_pattern<0> every_value_held = "Every value is held as written.\n";
inline constexpr counted_text marked_count{
    "%s value marked !: the file would hold it other than as written.\n",
    "%s values marked !: the file would hold them other than as written.\n"};

// A value's reasons, one clause each, and the words of a list in a reason.
inline constexpr std::string_view between_clauses = "; ";
inline constexpr std::string_view between_words = ", ";
inline constexpr std::string_view before_last_word = " and ";

// A value not read: its line was not found, or a value before it could not
// be read.
inline constexpr message_pattern<1> label_not_found =
    "not read: the sheet ends before a line that begins \"%s\"";
inline constexpr message_pattern<0> line_not_found =
    "not read: the sheet ends before this item's line is found";
inline constexpr message_pattern<1> value_before_unread = "not read, since %s could not be";

// The line a value is read from: its number, and what is so of it.
inline constexpr message_pattern<3> line_read_again =
    "the sheet ends at line %s: %s is read from line %s again";
inline constexpr message_pattern<3> read_as_next_line =
    "line %s is longer than %s characters; from its column %s on it is read as the next line";
inline constexpr message_pattern<3> labelled_otherwise = "line %s, read as %s, is labelled %s";
inline constexpr message_pattern<2> return_inside_line =
    "line %s holds a carriage return at column %s, which ends no line: only a line feed does";
inline constexpr message_pattern<3> label_found_late = "\"%s\" is first found at line %s: %s";

// A line a label search passed over, which nearly begins with the label: the
// line, its text and how it differs.
inline constexpr message_pattern<3> passed_line = "line %s %s %s";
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

// A value of another item on the line, by its item's name in lower case and
// its label: "the front packers right value".
inline constexpr message_pattern<2> other_item_value = "the %s %s value";

// The text as written is not what the read took: the value, the number read
// and, for a blank that took another value's number, whose it is.
inline constexpr message_pattern<4> blank_took_other =
    "%s is blank: the %s read here is %s's, at column %s";
inline constexpr message_pattern<5> blank_shows_other =
    "%s is blank: the %s read here shows at column %s, in %s's place, but is column %s";
inline constexpr message_pattern<2> starts_before_column =
    "%s starts before column %s, where the read begins";
inline constexpr message_pattern<1> takes_whole_numbers = "%s: this item takes whole numbers";
inline constexpr message_pattern<2> not_read_after_number =
    "%s: the %s after the number is not read";
// After each of the three above: the value, and the number it reads.
inline constexpr message_pattern<2> so_value_reads = ", so %s reads %s";

// What the item's rule does not keep of the number read.
inline constexpr message_pattern<4> out_of_range = "%s holds %s: %s comes round to %s";
inline constexpr message_pattern<0> no_circuit = "no circuit of the list is on this line";
inline constexpr message_pattern<2> circuits_named =
    "the line names %s: the file holds the last of the list, %s";
inline constexpr message_pattern<1> not_a_stiffness = "%s is not a stiffness of the table";
inline constexpr message_pattern<1> not_whole_tens = "%s is not a whole number of tens";
inline constexpr message_pattern<1> below_fifty = "%s is below 50";
inline constexpr message_pattern<1> between_steps = "%s is between two steps of 0.125";
inline constexpr message_pattern<1> fraction_dropped = "%s has a fraction, which is dropped";
// After the rule's reasons, unless their last says it.
inline constexpr message_pattern<1> file_holds = ": the file holds %s";

// A value that cannot be read: the value, the column and what stands there.
inline constexpr message_pattern<4> missing_before_column =
    "%s is missing: %s ends at column %s, before column %s, where the read begins";
inline constexpr message_pattern<2> missing =
    "%s is missing: nothing is written from column %s to the line's end";
inline constexpr message_pattern<3> not_a_number = "%s must be a number: column %s holds %s";
inline constexpr message_pattern<3> too_large_to_read =
    "%s is too large a number to read: column %s holds %s";
// After it, for an item that takes whole numbers.
inline constexpr std::string_view whole_number_range =
    ", and whole numbers go from -32768 to 32767";
inline constexpr message_pattern<4> literal_not_after_digits =
    "%s's %s must follow its digits: column %s holds %s";
inline constexpr message_pattern<3> too_large_for_file =
    "%s is too large for the file: column %s holds %s";

// What stands at a column, in words, and a pattern's comma.
inline constexpr std::string_view line_end = "the line's end";
inline constexpr std::string_view space = "a space";
inline constexpr std::string_view tab = "a tab";
inline constexpr std::string_view comma = "comma";

// How a listing names each character nobody sees, and what each kind does to
// the scan (visible_text.cpp holds which bytes are which).
inline constexpr std::string_view byte_order_mark_name = "<byte-order mark>";
inline constexpr std::string_view no_break_space_name = "<no-break space>";
inline constexpr std::string_view tab_name = "<tab>";
inline constexpr std::string_view carriage_return_name = "<carriage return>";
inline constexpr std::string_view ctrl_z_name = "<Ctrl-Z>";
// Any other control byte, by its code in two hex digits: "<0x01>".
inline constexpr message_pattern<1> control_byte_name = "<0x%s>";
inline constexpr std::string_view tab_effect = "a tab counts as one column";
inline constexpr std::string_view no_break_space_effect =
    "a no-break space is not a space to the scan";
inline constexpr std::string_view byte_order_mark_effect =
    "a byte-order mark is three characters to the scan, not a space";
inline constexpr std::string_view carriage_return_effect =
    "a carriage return ends no line: only a line feed does";
inline constexpr std::string_view ctrl_z_effect =
    "Ctrl-Z is read as a character, not as the sheet's end";
inline constexpr std::string_view control_character_effect =
    "a control character is text to the scan, though a screen hides it";
// After the tab's effect, where a tab moves what a screen shows at a column.
inline constexpr message_pattern<2> shows_elsewhere = ", so what shows at column %s is column %s";

}  // namespace check_texts
