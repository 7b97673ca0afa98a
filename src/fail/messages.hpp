#pragma once

#include <array>
#include <string_view>

// Every message the program gives, each a pattern stated once here: a "%s"
// stands for a detail (a path, a label, an axle's name, a number), which
// make_message shows by the "?" rule of shown_text (fail.hpp). make_message
// and fail are the only ways a pattern becomes a message. The manual page
// lists each of them (a test holds it to this table).
namespace messages {

inline constexpr std::string_view usage = "\nUsage: vardle htfile\n";
inline constexpr std::string_view check_usage = "\nUsage: vardle --check htfile\n";
inline constexpr std::string_view decode_usage = "\nUsage: vardle --decode setupfile\n";
inline constexpr std::string_view created = "\nCreated %s setup file.\n";

// The sheet and its names.
inline constexpr std::string_view cannot_open = "Error: Cannot open %s\n";
inline constexpr std::string_view cannot_read = "Error: Cannot read %s\n";
inline constexpr std::string_view no_setup_name = "Error: Cannot make a setup file name from %s\n";
inline constexpr std::string_view would_replace_sheet =
    "Error: Setup file %s would replace the sheet\n";
inline constexpr std::string_view label_missing = "Error: Cannot find \"%s\" field\n";

// A value that cannot be read; "%s" is the axle's name.
inline constexpr std::string_view wings_unreadable = "Error: Unable to obtain Wing information\n";
inline constexpr std::string_view gears_unreadable = "Error: Unable to obtain gear information\n";
inline constexpr std::string_view brake_unreadable = "Error: Unable to obtain Brake information\n";
inline constexpr std::string_view front_anti_roll_unreadable =
    "Error: Unable to obtain Front Anti-Roll information\n";
inline constexpr std::string_view rear_anti_roll_unreadable =
    "Error: Unable to obtain Rear Anti-Roll information\n";
inline constexpr std::string_view packers_unreadable =
    "Error: Unable to obtain %s Packer information\n";
inline constexpr std::string_view fast_bump_unreadable =
    "Error: Unable to obtain %s Fast Bump information\n";
inline constexpr std::string_view fast_rebound_unreadable =
    "Error: Unable to obtain %s Fast Rebound information\n";
inline constexpr std::string_view slow_bump_unreadable =
    "Error: Unable to obtain %s Slow Bump information\n";
inline constexpr std::string_view slow_rebound_unreadable =
    "Error: Unable to obtain %s Slow Rebound information\n";
inline constexpr std::string_view spring_rate_unreadable =
    "Error: Unable to obtain %s Spring Rate information\n";
inline constexpr std::string_view ride_height_unreadable =
    "Error: Unable to obtain %s Ride Height information\n";

// The setup file, as it is written.
inline constexpr std::string_view cannot_create = "Error: Cannot create %s\n";
inline constexpr std::string_view cannot_write_setup = "Error: Can't write setup to %s\n";
inline constexpr std::string_view cannot_open_for_update = "Error: cannot open %s for update\n";
inline constexpr std::string_view cannot_create_checksum = "Error: cannot create checksum\n";
inline constexpr std::string_view seek_failed = "Error: seek failed in %s\n";
inline constexpr std::string_view cannot_write_checksum = "Error: cannot write checksum\n";

// A setup file read back, and the bytes no sheet can write: where, what the
// file holds, what the sheet gives and, where it differs, what that means;
// and a byte that only a text the check marks writes: where, what the file
// holds, that text, and what the item keeps.
inline constexpr std::string_view not_84_bytes =
    "Error: %s is not a setup file: it is not 84 bytes long\n";
inline constexpr std::string_view no_signature =
    "Error: %s is not a setup file: it does not begin with the signature\n";
inline constexpr std::string_view checksum_mismatch =
    "Error: %s is damaged: its checksum does not match its first 80 bytes\n";
inline constexpr std::string_view byte_carried =
    "Warning: %s holds %s, which no sheet can write; the sheet gives %s\n";
inline constexpr std::string_view byte_carried_meaning =
    "Warning: %s holds %s, which no sheet can write; the sheet gives %s (%s)\n";
inline constexpr std::string_view word_carried =
    "Warning: %s hold %s, which no sheet can write; the sheet gives %s\n";
inline constexpr std::string_view word_carried_meaning =
    "Warning: %s hold %s, which no sheet can write; the sheet gives %s (%s)\n";
inline constexpr std::string_view byte_marked_text =
    "Warning: %s holds %s, which the sheet writes as %s, a text that vardle --check marks: %s "
    "holds %s\n";
inline constexpr std::string_view template_without_blank =
    "Error: The sheet template has no blank for %s\n";

// The run itself.
inline constexpr std::string_view cannot_write_output = "Error: Cannot write to standard output\n";
inline constexpr std::string_view out_of_memory = "Error: Out of memory\n";

// The whole table.
inline constexpr std::array all{
    usage,
    check_usage,
    decode_usage,
    created,
    cannot_open,
    cannot_read,
    no_setup_name,
    would_replace_sheet,
    label_missing,
    wings_unreadable,
    gears_unreadable,
    brake_unreadable,
    front_anti_roll_unreadable,
    rear_anti_roll_unreadable,
    packers_unreadable,
    fast_bump_unreadable,
    fast_rebound_unreadable,
    slow_bump_unreadable,
    slow_rebound_unreadable,
    spring_rate_unreadable,
    ride_height_unreadable,
    cannot_create,
    cannot_write_setup,
    cannot_open_for_update,
    cannot_create_checksum,
    seek_failed,
    cannot_write_checksum,
    not_84_bytes,
    no_signature,
    checksum_mismatch,
    byte_carried,
    byte_carried_meaning,
    word_carried,
    word_carried_meaning,
    byte_marked_text,
    template_without_blank,
    cannot_write_output,
    out_of_memory,
};

}  // namespace messages
