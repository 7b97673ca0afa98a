#include "conversion_json.hpp"

#include "held_items.hpp"

namespace {

// A JSON string. Bytes from 0x80 up pass as they are: the names and messages
// that reach here are the page's own UTF-8.
void add_string(std::string& json, std::string_view text) {
  json += '"';
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      constexpr std::string_view hex = "0123456789abcdef";
      json += "\\u00";
      json += hex[static_cast<unsigned char>(c) >> 4];
      json += hex[static_cast<unsigned char>(c) & 0xF];
    } else {
      json += c;
    }
  }
  json += '"';
}

void add_key(std::string& json, std::string_view key) {
  if (json.back() != '{') {
    json += ',';
  }
  add_string(json, key);
  json += ':';
}

void add_items(std::string& json, std::string_view sheet, const sheet_conversion& conversion) {
  json += '[';
  for (const held_item& item : held_items(sheet, conversion)) {
    if (json.back() != '[') {
      json += ',';
    }
    json += '{';
    add_key(json, "name");
    add_string(json, item.name);
    add_key(json, "step");
    json += std::to_string(item.step);
    add_key(json, "values");
    json += '[';
    for (const held_value& value : item.values) {
      if (json.back() != '[') {
        json += ',';
      }
      json += '{';
      add_key(json, "label");
      add_string(json, value.label);
      add_key(json, "stored");
      json += std::to_string(value.stored);
      add_key(json, "means");
      add_string(json, value.means);
      add_key(json, "written");
      add_string(json, value.written);
      add_key(json, "asWritten");
      json += value.as_written ? "true" : "false";
      add_key(json, "why");
      add_string(json, value.why);
      json += '}';
    }
    json += "]}";
  }
  json += ']';
}

}  // namespace

std::string conversion_json(std::string_view sheet, const sheet_conversion& conversion) {
  std::string json = "{";
  add_key(json, "ok");
  json += conversion.ok ? "true" : "false";
  add_key(json, "message");
  add_string(json, conversion.message);
  add_key(json, "setupName");
  add_string(json, conversion.setup_name);
  if (conversion.ok) {
    add_key(json, "file");
    json += '[';
    for (const std::uint8_t byte : conversion.file) {
      if (json.back() != '[') {
        json += ',';
      }
      json += std::to_string(byte);
    }
    json += ']';
  }
  add_key(json, "failedStep");
  const std::size_t begun = conversion.trace.steps_begun;
  json += conversion.ok || begun == 0 ? "-1" : std::to_string(begun - 1);
  add_key(json, "lines");
  json += '[';
  for (std::size_t step = 0; step < begun; ++step) {
    const std::uint64_t offset = conversion.trace.line_offset[step];
    if (json.back() != '[') {
      json += ',';
    }
    json +=
        '[' + std::to_string(offset) + ',' + std::to_string(line_at(sheet, offset).size()) + ']';
  }
  json += ']';
  if (conversion.ok) {
    add_key(json, "items");
    add_items(json, sheet, conversion);
  }
  json += '}';
  return json;
}
