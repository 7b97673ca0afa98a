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

}  // namespace check_texts
