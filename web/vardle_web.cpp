// The page's entries into the converter, exported from the WebAssembly
// module: the page copies a sheet's or a setup file's bytes and its name into
// the module's memory (malloc), calls vardle_open (for a file it is given),
// vardle_convert or vardle_decode and reads the JSON it returns. The form
// is built from vardle_items and writes a value into the sheet with
// vardle_write_value; vardle_invisibles names the characters nobody sees
// in a line the page shows.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "conversion_json.hpp"
#include "sheet/conversion.hpp"
#include "sheet/decoding.hpp"
#include "sheet_form_json.hpp"

extern "C" const char* vardle_convert(const char* sheet, std::size_t length, const char* name) {
  // Kept until the next call, so that the page can read it.
  static std::string json;
  const std::string_view text(sheet, length);
  json = conversion_json(convert_sheet(text, name), name);
  return json.c_str();
}

extern "C" const char* vardle_decode(const std::uint8_t* file, std::size_t length,
                                     const char* name) {
  static std::string json;
  json = decode_json(decode_in_memory(std::span(file, length), name), name);
  return json.c_str();
}

extern "C" const char* vardle_open(const std::uint8_t* file, std::size_t length, const char* name) {
  static std::string json;
  json = opened_file_json(std::span(file, length), name);
  return json.c_str();
}

extern "C" const char* vardle_invisibles(const char* text, std::size_t length) {
  static std::string json;
  json = invisibles_json(std::string_view(text, length));
  return json.c_str();
}

extern "C" const char* vardle_items() {
  static const std::string json = sheet_items_json();
  return json.c_str();
}

extern "C" const char* vardle_write_value(const char* sheet, std::size_t length, std::size_t item,
                                          std::size_t value, const char* text,
                                          std::size_t text_length) {
  static std::string json;
  json = value_written_json(std::string_view(sheet, length), item, value,
                            std::string_view(text, text_length));
  return json.c_str();
}
