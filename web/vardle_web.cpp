// The page's one entry into the converter, exported from the WebAssembly
// module: the page copies the sheet's bytes and its name into the module's
// memory (malloc), calls vardle_convert and reads the JSON it returns.
#include <cstddef>
#include <string>
#include <string_view>

#include "conversion_json.hpp"
#include "convert_sheet.hpp"

extern "C" const char* vardle_convert(const char* sheet, std::size_t length, const char* name) {
  // Kept until the next call, so that the page can read it.
  static std::string json;
  const std::string_view text(sheet, length);
  json = conversion_json(convert_sheet(text, name));
  return json.c_str();
}
