/*
 * Builds the page's JSON objects for a conversion, a decoding and a newly opened file, each
 * appended piece by piece to one string. The opening brace goes in first, because the writing
 * functions look at the string's last character to decide whether a comma is due. A decoding's
 * members are written by one shared function into an object that its caller has opened and will
 * close. After a failure the members that need a result are left out, so a reader must look at
 * "ok" first.
 */
#include "conversion_json.hpp"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "fail/fail.hpp"
#include "names/setup_name.hpp"
#include "opened_file.hpp"
#include "reader/sheet_source.hpp"
#include "sheet/check_document.hpp"
#include "sheet/file_findings.hpp"
#include "sheet/finding_words.hpp"
#include "sheet/items.hpp"
#include "sheet/json_writing.hpp"
#include "sheet/listing.hpp"

namespace {

void add_read_columns(std::string& json) {
  std::vector<std::size_t> columns;
  for (const item_description& item : sheet_items) {
    // The circuit is found by its name and not at a column, so it has no place on the ruler.
    if (item.rule != value_rule::circuit_name) {
      columns.insert(columns.end(), item.columns.begin(), item.columns.begin() + item.scans);
    }
  }
  std::sort(columns.begin(), columns.end());
  // std::unique drops only neighbouring duplicates, hence the sort before it: 25, 55, 25, 55
  // becomes 25, 25, 55, 55 and then 25, 55.
  columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
  add_numbers(json, columns);
}

}  // namespace

std::string conversion_json(const sheet_conversion& conversion, std::string_view sheet_name) {
  std::string json = "{";
  add_member(json, "ok", conversion.ok ? "true" : "false");
  add_text_member(json, "message", conversion.message);
  add_text_member(json, "setupName", conversion.setup_name);
  if (conversion.ok) {
    add_key(json, "file");
    json += '[';
    for (const std::uint8_t byte : conversion.file) {
      next_element(json);
      json += std::to_string(byte);
    }
    json += ']';
  }
  const std::size_t begun = steps_begun(conversion.trace);
  const auto& problem = conversion.trace.first_problem;
  // A name refused fails before any line is read, whatever the sheet holds.
  add_member(
      json, "failedStep",
      problem && !conversion.replaces_sheet ? std::to_string(step_index(problem->step)) : "-1");
  add_member(json, "readLength", std::to_string(max_line_length));
  add_key(json, "readColumns");
  add_read_columns(json);
  add_key(json, "lines");
  json += '[';
  for (std::size_t step = 0; step < begun; ++step) {
    next_element(json);
    const step_line& line = conversion.trace.lines[step];
    json += '[' + std::to_string(line.offset) + ',' + std::to_string(line.size) + ']';
  }
  json += ']';
  // A name that gives no setup name leaves nothing to check, as the command
  // line's --check then prints nothing.
  if (begun == 0) {
    add_member(json, "check", "null");
  } else {
    sheet_listing listing =
        list_items(conversion.trace,
                   name_findings(conversion.sheet_path, conversion.setup_name, conversion.trace));
    listing.refused_by_name = conversion.replaces_sheet;
    // check_document's result goes in unquoted, as a nested object and not as a text.
    add_member(json, "check", check_document(listing, sheet_name, conversion.setup_name));
  }
  json += '}';
  return json;
}

namespace {

void add_decoding(std::string& json, const decode_result& result, std::string_view name) {
  add_member(json, "ok", result.ok ? "true" : "false");
  add_text_member(json, "message", result.message);
  // A failed decoding adds just "ok" and "message"; the caller still closes the object.
  if (!result.ok) {
    return;
  }
  add_text_member(json, "sheet", result.back.sheet);
  // A name too short for the rule is kept, and the conversion then says
  // what is wrong with it, as the command line would.
  add_text_member(json, "sheetName",
                  has_setup_name(name) ? sheet_name_for(name) : std::string(name));
  add_key(json, "warnings");
  json += '[';
  for (const std::string& warning : result.back.warnings) {
    next_element(json);
    // Each warning must end in its line feed, since the last character is dropped without a look
    // at it.
    add_string(json, std::string_view(warning).substr(0, warning.size() - 1));
  }
  json += ']';
  add_key(json, "differsAt");
  json += '[';
  std::vector<std::string> places;
  for (const file_bytes& at : result.back.differs_at) {
    next_element(json);
    add_numbers(json, std::array{at.offset, at.size});
    places.push_back(file_bytes_words(at));
  }
  json += ']';
  // The views point into the strings of `places`, so they are taken once it is complete: a later
  // push_back could move the strings and leave the views dangling.
  const std::vector<std::string_view> listed(places.begin(), places.end());
  add_text_member(json, "differsWords", listed_in_words(listed));
}

}  // namespace

std::string decode_json(const decode_result& result, std::string_view name) {
  std::string json = "{";
  add_decoding(json, result, name);
  json += '}';
  return json;
}

std::string opened_file_json(std::span<const std::uint8_t> file, std::string_view name) {
  if (!reads_back(file, name)) {
    return R"({"decode":false})";
  }
  // Left without its closing brace, so that add_decoding goes on in the same object: its first key
  // finds no '{' at the end and puts a comma before itself.
  std::string json = R"({"decode":true)";
  add_decoding(json, decode_in_memory(file, name), name);
  json += '}';
  return json;
}
