// A libFuzzer target for the whole conversion of a sheet. Beyond the crashes
// and undefined behaviour the sanitizers catch, it checks what every caller
// relies on: a success is a well-formed setup file, a failure is exactly one
// message, each step's line is where the walk says, a label search's bulk skip
// passes over what reading line by line would (the check's, which passes
// over only the lines its filter does not show, noting the same lines as one
// that sees them all), and a sheet read from a file in small blocks means the
// same as the same bytes in memory. The listing that
// `vardle --check` and the page show marks a value exactly when its text as
// written is not what the read took, when its number stood in another
// value's place (as a screen shows it), when the file means something else
// than the number read, or when its line misleads: the sheet's last line
// read again, the rest of a long line, a line labelled as another item or
// holding a carriage return inside it, or a block found only after a line
// that nearly held its label; each row's line and column point at its text
// in the sheet; and its first problem is the message the conversion fails
// with. A sheet in UTF-8 is shown, in every mode, in UTF-8 with no control
// character but the line feed.

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fail/fail.hpp"
#include "reader/read_skip.hpp"
#include "reader/sheet_source.hpp"
#include "setup/car_setup.hpp"
#include "sheet/check_document.hpp"
#include "sheet/check_report.hpp"
#include "sheet/conversion.hpp"
#include "sheet/decoding.hpp"
#include "sheet/finding_words.hpp"
#include "sheet/line_findings.hpp"
#include "sheet/line_labels.hpp"
#include "sheet/listing.hpp"
#include "sheet/tables.hpp"
#include "sheet/value_rules.hpp"
#include "sheet/walk.hpp"
#include "support/independent_checksum.hpp"
#include "support/near_label_search.hpp"
#include "support/plain_text.hpp"
#include "support/require.hpp"
#include "support/skip_read_by_read.hpp"

namespace {

// The checksum words by their own rule, not by the program's code.
void require_valid_setup_file(const setup_bytes& file) {
  static_assert(sizeof(file) == 84);
  constexpr std::array<std::uint8_t, 5> signature{0xBE, 0xA1, 0x3D, 0x85, 0x03};
  for (std::size_t at = 0; at < signature.size(); ++at) {
    require(file[at] == signature[at], "signature");
  }
  require(file[40] == 2 && file[42] == 0 && file[43] == 0x80, "fixed bytes 40, 42, 43");
  require(file[44] == 0x6E && file[45] == 0x6E && file[46] == 0x6E, "fixed bytes 44 to 46");
  const std::array<std::uint8_t, 4> checksum = independent_checksum(file);
  require(file[80] == checksum[0] && file[81] == checksum[1], "byte sum word");
  require(file[82] == checksum[2] && file[83] == checksum[3], "rotating sum word");
}

void require_one_message(const std::string& message) {
  require(message.starts_with("Error: "), "message begins with \"Error: \"", message);
  require(message.ends_with('\n'), "message ends with a line feed", message);
  require(message.find('\n') == message.size() - 1, "message is one line", message);
}

// Each step's line lies in the sheet, after the one before it (or on it, when
// the sheet ended), and a labelled step's line begins with its label.
void require_trace_in_sheet(std::string_view text, const walk_trace& trace) {
  require(steps_begun(trace) <= walk_step_count, "steps begun");
  for (std::size_t step = 0; step < steps_begun(trace); ++step) {
    require(trace.lines[step].offset <= text.size(), "line offset within the sheet");
    require(step == 0 || trace.lines[step].offset >= trace.lines[step - 1].offset,
            "line offsets in sheet order");
  }
  // Only found steps: a failed search is placed at the sheet's end.
  const std::size_t completed = trace.steps_found;
  require(completed <= steps_begun(trace), "steps found were begun");
  constexpr std::array<std::pair<std::size_t, std::string_view>, 4> labelled{{
      {step_index(walk_step::circuit_line), "Circuit:"},
      {step_index(walk_step::wings_line), "Wings:"},
      {step_index(walk_step::front_packers_line), "Packers (mm)"},
      {step_index(walk_step::rear_packers_line), "Packers (mm)"},
  }};
  for (const auto& [step, label] : labelled) {
    if (step < completed) {
      require(text.substr(trace.lines[step].offset).starts_with(label), "labelled line", label);
    }
  }
}

std::uint64_t hash_of(std::string_view text) {
  std::uint64_t hash = 14695981039346656037u;
  for (const char c : text) {
    hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211u;
  }
  return hash;
}

struct file_walk {
  car_setup setup{};
  walk_trace trace;
  std::string message;  // "" on success
};

// The same bytes walked from a temporary file, read `block_size` bytes at a
// time.
file_walk walk_from_file(std::string_view text, std::size_t block_size) {
  files::file_ptr file(std::tmpfile());
  require(file != nullptr, "temporary file for the sheet");
  require(std::fwrite(text.data(), 1, text.size(), file.get()) == text.size() &&
              std::fflush(file.get()) == 0,
          "sheet written to the temporary file");
  std::rewind(file.get());
  sheet_source sheet = file_source(std::move(file), "FUZZ.TXT", block_size);
  file_walk walk;
  try {
    read_every_item(sheet, walk.setup, walk.trace);
    if (walk.trace.first_problem) {
      fail_with(*walk.trace.first_problem);
    }
  } catch (const run_failure& failure) {
    walk.message = failure.message;
  }
  return walk;
}

void require_file_source_agrees(std::string_view text, const sheet_conversion& in_memory,
                                std::size_t block_size) {
  const file_walk from_file = walk_from_file(text, block_size);
  const std::string sizes = "block size " + std::to_string(block_size);
  require(from_file.message == in_memory.message, "same message from a file", sizes);
  require(steps_begun(from_file.trace) == steps_begun(in_memory.trace), "same steps from a file",
          sizes);
  for (std::size_t step = 0; step < steps_begun(in_memory.trace); ++step) {
    require(from_file.trace.lines[step].offset == in_memory.trace.lines[step].offset,
            "same lines from a file", sizes);
  }
  // On success the in-memory record also holds the fixed bytes and the
  // checksum; the walk alone does not store those.
  car_setup walked = from_file.setup;
  if (in_memory.ok) {
    stamp_fixed_bytes(walked);
    walked.byte_sum = in_memory.setup.byte_sum;
    walked.rotating_sum = in_memory.setup.rotating_sum;
  }
  require(encode_setup(walked) == encode_setup(in_memory.setup), "same record from a file", sizes);
}

// The conversion itself stops at its first problem: its message is the one
// the walk that reads on notes first.
void require_same_first_problem(std::string_view text, const sheet_conversion& result) {
  sheet_source sheet = memory_source(text);
  car_setup setup{};
  walk_trace trace;
  std::string message;
  try {
    walk_sheet(sheet, setup, trace);
  } catch (const run_failure& failure) {
    message = failure.message;
  }
  require(message == result.message, "the conversion's message is the first problem's", message);
}

// The column of the next value read from the line after `column`, or none.
std::size_t next_column(const item_description& item, std::size_t column) {
  std::size_t next = std::string_view::npos;
  for (const item_description& other : items_on(item.step)) {
    for (std::size_t scan = 0; scan < other.scans; ++scan) {
      if (other.rule != value_rule::circuit_name && other.columns[scan] > column) {
        next = std::min(next, other.columns[scan]);
      }
    }
  }
  return next;
}

// Whether what the file means, in the sheet's units, is the number read.
bool means_what_was_read(const item_description& item, const value_reading& value) {
  const std::string means = stored_meaning(item.rule, value.stored);
  if (item.rule == value_rule::circuit_name) {
    return value.matched;
  }
  if (reads_reals(item)) {
    return std::strtof(means.c_str(), nullptr) == value.real;
  }
  int meant = 0;
  const auto [end, error] = std::from_chars(means.data(), means.data() + means.size(), meant);
  return error == std::errc{} && end == means.data() + means.size() &&
         (value.matched && meant == value.integer);
}

// Where a screen shows the character at `column`: a tab moves on to the
// next multiple of eight.
std::size_t screen_column(std::string_view line, std::size_t column) {
  std::size_t screen = 0;
  for (std::size_t at = 0; at < column && at < line.size(); ++at) {
    screen = line[at] == '\t' ? screen / 8 * 8 + 8 : screen + 1;
  }
  return screen;
}

// Why the line of `step` misleads, told from the sheet's own bytes: the
// sheet ended and the line is the one before read again, the line is the
// rest of a longer one, or it holds a carriage return inside it.
bool line_misleads(std::string_view text, const walk_trace& trace, walk_step step) {
  const step_line& line = trace.line_of(step);
  const bool read_again = step_label(step).empty() && step_index(step) > 0 &&
                          line.offset == trace.lines[step_index(step) - 1].offset;
  const bool rest_of_a_line = line.offset > 0 && text[line.offset - 1] != '\n';
  const std::string_view read = line.text();
  bool return_inside = false;
  for (std::size_t at = 0; at + 1 < read.size(); ++at) {
    return_inside = return_inside || (read[at] == '\r' && read[at + 1] != '\n');
  }
  return read_again || rest_of_a_line || return_inside;
}

// A text's words of letters, in lower case, without an axle's word before
// them: "Front Fast Bump" gives "fast" and "bump".
std::vector<std::string> plain_words(std::string_view text) {
  std::vector<std::string> found(1);
  for (const char c : text) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
      found.back() += static_cast<char>(c | 0x20);
    } else if (!found.back().empty()) {
      found.emplace_back();
    }
  }
  if (found.back().empty()) {
    found.pop_back();
  }
  if (!found.empty() && (found.front() == "front" || found.front() == "rear")) {
    found.erase(found.begin());
  }
  return found;
}

// Whether the line's label is, word for word but for case, another item's
// name without its axle: "FAST-BUMP" read as Fast Rebound.
bool labelled_plainly_as_another(std::string_view line, const item_description& item) {
  static const std::vector<std::vector<std::string>> names = [] {
    std::vector<std::vector<std::string>> all;
    for (const item_description& each : sheet_items) {
      all.push_back(plain_words(each.name));
    }
    return all;
  }();
  const std::vector<std::string> label =
      plain_words(line.substr(0, std::min(line.size(), item.columns[0])));
  return !label.empty() && std::any_of(names.begin(), names.end(), [&](const auto& name) {
    return name == label && name != names[item_index(item)];
  });
}

// Each row's line and column point at its text as written in the sheet.
void require_row_in_sheet(std::string_view text, const listed_item& item,
                          const listed_value& value) {
  if (!item.line_found || value.state == value_state::unreached) {
    return;
  }
  std::size_t start = 0;
  for (std::uint64_t line = 1; line < item.line_number; ++line) {
    start = text.find('\n', start);
    require(start != std::string_view::npos, "a row's line is in the sheet", item.item->name);
    ++start;
  }
  require(text.substr(start)
              .substr(std::min(text.size() - start, value.column))
              .starts_with(value.written),
          "a row's line and column hold its text", item.item->name);
}

// Whether a labelled step at or before `step` found its line only after
// passing over one that nearly held its label: what is read from there on
// may come from the wrong lines.
bool found_late_before(const sheet_listing& listing, const walk_trace& trace, walk_step step) {
  for (std::size_t at = 0; at <= step_index(step); ++at) {
    const auto labelled = static_cast<walk_step>(at);
    const auto& near = trace.line_of(labelled).near_label;
    if (step_label(labelled).empty() || !near) {
      continue;
    }
    // A near line is said once: as a label found late, or, where taking it
    // would have read nothing else, as a note.
    std::size_t late = 0;
    std::size_t noted = 0;
    for (const finding& found : listing.findings) {
      late += found.kind == finding_kind::label_found_late && found.span.line == near->line_number;
      noted += found.kind == finding_kind::near_label && found.span.line == near->line_number;
    }
    require(late + noted == 1, "a near line is said once", near->text);
    if (late > 0) {
      return true;
    }
  }
  return false;
}

// Whether a label search after `step` passed over what tells of a wrong
// line for it: a line that begins another setup, or the rest of its block.
bool passed_over_after(const walk_trace& trace, walk_step step) {
  for (std::size_t at = step_index(step) + 1; at < trace.steps_found; ++at) {
    const auto later = static_cast<walk_step>(at);
    if (step_label(later).empty()) {
      continue;
    }
    if (trace.line_of(later).other_setup) {
      return true;
    }
    const bool in_block_before = step_label(step).empty() && found_by(later) == later &&
                                 found_by(static_cast<walk_step>(at - 1)) == found_by(step);
    if (in_block_before && !trace.line_of(later).block_rest.empty() &&
        block_rest_misreads(trace, later, step)) {
      return true;
    }
  }
  return false;
}

// Whether what the item reads from its line is marked whatever its values'
// own text: the line misleads, is labelled as another item, or was read at
// or after a line found after one that nearly held its label; or it names
// two circuits.
bool line_marked(std::string_view text, const sheet_listing& listing, const walk_trace& trace,
                 const item_description& item) {
  const std::string_view line = trace.line(item.step);
  const bool labelled_as_another =
      step_label(item.step).empty() && !trace.line_of(item.step).read_again &&
      trace.line_of(item.step).column == 0 && names_another_item(line_label(line, item), item);
  const bool misleads = line_misleads(text, trace, item.step);
  if (labelled_plainly_as_another(line, item)) {
    require(!step_label(item.step).empty() || misleads || labelled_as_another,
            "a line labelled plainly as another item is held to its label", item.name);
  }
  std::size_t circuits = 0;
  for (const std::string_view circuit : circuit_names) {
    circuits += item.rule == value_rule::circuit_name && line.find(circuit) != line.npos;
  }
  return labelled_as_another || misleads || circuits > 1 ||
         found_late_before(listing, trace, item.step) || passed_over_after(trace, item.step);
}

// Whether the listing names a number written wholly before the value's own
// column `own` of `line`: one that ends, after white space, before it.
bool names_an_early_number(const sheet_listing& listing, const listed_value& value,
                           std::string_view line, std::size_t own) {
  for (const std::uint16_t index : value.findings) {
    const finding& found = listing.findings.at(index);
    if (found.kind != finding_kind::early_number_took_other) {
      continue;
    }
    std::string_view before = line.substr(0, std::min(own, line.size()));
    // White space as C's scanf takes it.
    while (!before.empty() &&
           std::string_view(" \t\n\v\f\r").find(before.back()) != std::string_view::npos) {
      before.remove_suffix(1);
    }
    require(!found.details[1].empty() && before.ends_with(found.details[1]),
            "an early number stands before the value's column", found.details[1]);
    return true;
  }
  return false;
}

// What the listing finds about a row, in words.
std::string words_of(const sheet_listing& listing, const listed_value& value) {
  std::string said;
  for (const std::uint16_t index : value.findings) {
    said += finding_words(listing.findings.at(index)) + "; ";
  }
  return said;
}

bool has_warning(const sheet_listing& listing, const listed_value& value) {
  return std::any_of(value.findings.begin(), value.findings.end(), [&](std::uint16_t index) {
    return severity_of(listing.findings.at(index).kind) == severity::warning;
  });
}

// Every row marked or unreadable has a finding whose span (or second span)
// is on the row's line, or one of a label found late, whose second span is
// that label's line, at or before the row's, or one about a line passed
// over below it. A sheet whose every value is
// held has no finding at all.
void require_findings_on_their_rows(const sheet_listing& listing) {
  for (const listed_item& item : listing.items) {
    for (const listed_value& value : item.values) {
      if (value.state != value_state::marked && value.state != value_state::unreadable) {
        continue;
      }
      const bool pointed_at =
          std::any_of(value.findings.begin(), value.findings.end(), [&](std::uint16_t index) {
            const finding& found = listing.findings.at(index);
            const bool on_row = found.span.line == item.line_number ||
                                (found.also && found.also->line == item.line_number);
            const bool found_late = found.kind == finding_kind::label_found_late && found.also &&
                                    found.also->line <= item.line_number;
            // A line passed over below the row, which tells of it.
            const bool passed_below = (found.kind == finding_kind::block_longer ||
                                       found.kind == finding_kind::other_setup_passed) &&
                                      found.span.line > item.line_number;
            return severity_of(found.kind) != severity::note &&
                   (on_row || found_late || passed_below);
          });
      require(pointed_at, "a marked row has a finding on its line", item.item->name);
    }
  }
  const bool clean = listing.marked == 0 && listing.unreadable == 0 && listing.unreached == 0;
  require(!clean || listing.findings.empty(), "a clean sheet has no finding");
  // The findings are said errors first, then warnings, then notes.
  require(std::is_sorted(listing.findings.begin(), listing.findings.end(),
                         [](const finding& one, const finding& other) {
                           return severity_of(one.kind) < severity_of(other.kind);
                         }),
          "findings in order of severity");
}

void require_marks_exactly(std::string_view text, const sheet_conversion& result,
                           const sheet_listing& listing) {
  for (const listed_item& listed : listing.items) {
    const item_description& item = *listed.item;
    const item_reading& reading = result.trace.items[item_index(item)];
    const std::string_view line = result.trace.line(item.step);
    const bool whole_line_marked =
        listed.line_found && line_marked(text, listing, result.trace, item);
    for (std::size_t index = 0; index < listed.values.size(); ++index) {
      const listed_value& shown = listed.values[index];
      require_row_in_sheet(text, listed, shown);
      if (!listed.line_found || index >= reading.read) {
        require(shown.state == value_state::unreadable || shown.state == value_state::unreached,
                "a value not read is listed so", item.name);
        continue;
      }
      const value_reading& value = reading.values[index];
      const bool text_differs =
          item.rule != value_rule::circuit_name &&
          (value.written_from != value.column || value.written_size != value.consumed);
      const std::size_t own = scan_column_of(item, index);
      const std::size_t shown_at = result.trace.line_of(item.step).column == 0
                                       ? screen_column(line, value.column)
                                       : value.column;
      // Only a blank, whose scan passed over white space, takes a number not
      // its own.
      const bool in_another_blank = item.rule != value_rule::circuit_name && value.column != own &&
                                    shown_at >= next_column(item, own);
      // A line exactly as long as a read is no cut one where a later step
      // read its rest, and found only its line end.
      const std::uint64_t after = result.trace.line_of(item.step).offset + line.size();
      const bool rest_read = std::any_of(
          result.trace.lines.begin(), result.trace.lines.begin() + steps_begun(result.trace),
          [&](const step_line& next) { return next.offset == after && next.size > 0; });
      const std::string_view rest = text.substr(std::min<std::size_t>(after, text.size()));
      const bool ends_there = rest.starts_with("\n") || rest.starts_with("\r\n");
      const bool cut = line.size() == max_line_length && line.back() != '\n' &&
                       std::size_t{value.written_from} + value.written_size == line.size() &&
                       !(rest_read && ends_there);
      // A blank whose read took a number reaching the next value's column,
      // past a number written wholly before the blank's own column.
      const bool early_named = names_an_early_number(listing, shown, line, own);
      if (early_named) {
        require(item.rule != value_rule::circuit_name && value.column != own &&
                    value.column + std::max<std::size_t>(value.number_size, 1) - 1 >=
                        next_column(item, own),
                "an early number is named only where the read took another value's", item.name);
      }
      const bool marked = whole_line_marked || text_differs || in_another_blank || cut ||
                          early_named || !means_what_was_read(item, value);
      require((shown.state == value_state::marked) == marked, "marked exactly when",
              std::string(item.name) + " " + std::string(shown.label) + ": " +
                  words_of(listing, shown));
      require(marked == has_warning(listing, shown), "a warning exactly for a mark", item.name);
    }
  }
  require_findings_on_their_rows(listing);
  require(result.ok == (listing.unreadable == 0 && listing.unreached == 0),
          "a sheet converts exactly when every value is read");
  // What the check says the file holds is what the conversion writes, byte
  // for byte (a word low byte first).
  for (const listed_item& listed : listing.items) {
    const item_description& item = *listed.item;
    for (std::size_t index = 0; result.ok && index < listed.values.size(); ++index) {
      const std::size_t at = item.offset + index * item.width;
      const unsigned low = result.file[at];
      const unsigned written = item.width == 1 ? low : low | (unsigned{result.file[at + 1]} << 8U);
      require(listed.values[index].stored == written, "the check's byte is the file's", item.name);
    }
  }
}

// A sheet in UTF-8 is shown in UTF-8 that a terminal shows as it is, in
// every mode: the text of --check, its JSON document (whose strings then
// need no escape but a quotation mark's and a backslash's: no control
// character reaches them, and no byte of a character cut in two), and the
// sheet that the setup file made decodes into.
void require_plain_output(const sheet_conversion& result, const sheet_listing& listing) {
  const std::string report = check_report(listing, "fuzz.txt", "FUZZ.CST");
  require(plain_text_fault(report).empty(), "--check prints plain UTF-8", plain_text_fault(report));
  const std::string json = check_document(listing, "fuzz.txt", "FUZZ.CST");
  require(plain_text_fault(json).empty(), "--check --json prints plain UTF-8",
          plain_text_fault(json));
  std::size_t escape = 0;
  for (; escape + 1 < json.size(); escape += json[escape] == '\\' ? 2 : 1) {
    if (json[escape] == '\\' && json[escape + 1] == 'u') {
      broken("the JSON document's strings need no \\u escape", json.substr(escape, 80));
    }
  }
  if (result.ok) {
    const decoded_sheet back = decode_setup(result.file, "FUZZ.CST");
    std::string decoded = back.sheet;
    for (const std::string& warning : back.warnings) {
      decoded += warning;
    }
    require(plain_text_fault(decoded).empty(), "--decode prints plain UTF-8",
            plain_text_fault(decoded));
  }
}

// The check's label searches pass over in bulk the lines that their filter
// does not show: what they find and the first line each notes as nearly
// holding its label are what searches shown every line give, and the bulk
// skip with the filter passes over what reading one by one does not show.
void require_filtered_searches_agree(std::string_view text) {
  const read_filter every = showing_every_read();
  sheet_source filtered = memory_source(text, line_counting::on);
  sheet_source unfiltered = memory_source(text, line_counting::on);
  for (const std::string_view label : {"Circuit:", "Wings:", "Packers (mm)", "Packers (mm)"}) {
    const read_filter shown = nearly_beginning({label});
    const reads_passed fast = unshown_reads_to_skip(text, label.front(), shown, max_line_length);
    const reads_passed plain = unshown_read_by_read(text, label.front(), shown, max_line_length);
    require(fast.size == plain.size && fast.line_feeds == plain.line_feeds &&
                fast.after_last_feed == plain.after_last_feed,
            "filtered bulk skip passes over the reads that reading one by one does not show",
            label);
    const near_label_search search = search_noting_near(filtered, label, shown);
    require(search == search_noting_near(unfiltered, label, every),
            "a filtered search notes what one shown every line notes", label);
    if (!search.found) {
      break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const sheet_conversion result = convert_sheet(text, "fuzz.txt");
  require(result.setup_name == "FUZZ.CST", "setup name");
  require_trace_in_sheet(text, result.trace);
  require_same_first_problem(text, result);
  const sheet_listing listing = list_items(result.trace);
  require_marks_exactly(text, result, listing);
  if (!first_malformed(text)) {
    require_plain_output(result, listing);
  }
  if (result.ok) {
    require(result.message.empty(), "no message on success", result.message);
    require(steps_begun(result.trace) == walk_step_count, "every step on success");
    require_valid_setup_file(result.file);
  } else {
    require_one_message(result.message);
    require(steps_begun(result.trace) > 0, "a failure comes from a step");
    require(result.file == setup_bytes{}, "no file bytes on failure");
  }

  for (const char first : {'C', 'W', 'P', text.empty() ? '\n' : text.back()}) {
    require(reads_to_skip(text, first, max_line_length) ==
                skip_read_by_read(text, first, max_line_length),
            "bulk skip passes over the reads that reading one by one rejects",
            std::string(1, first));
  }
  require_filtered_searches_agree(text);

  // A sample of inputs, with block sizes that cut lines, and the line limit,
  // at every place.
  const std::uint64_t hash = hash_of(text);
  if (hash % 16 == 0) {
    constexpr std::array<std::size_t, 5> block_sizes{1, 7, 126, 127, 128};
    require_file_source_agrees(text, result, block_sizes[(hash / 16) % block_sizes.size()]);
  }
  return 0;
}
