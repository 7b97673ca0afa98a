#include "sheet/visible_text.hpp"

#include <algorithm>
#include <array>
#include <cstddef>

#include "fail/fail.hpp"
#include "sheet/check_texts.hpp"

namespace {

using invisible_character = named_invisible;

constexpr std::array<invisible_character, 6> named_characters{{
    {byte_order_mark, utf8_byte_order_mark, check_texts::byte_order_mark_name},
    {no_break_space, utf8_no_break_space, check_texts::no_break_space_name},
    {no_break_space, latin1_no_break_space, check_texts::no_break_space_name},
    {tab_character, "\t", check_texts::tab_name},
    {carriage_return, "\r", check_texts::carriage_return_name},
    {ctrl_z, "\x1A", check_texts::ctrl_z_name},
}};

// Whether a byte may begin an invisible character; most text holds none.
// Looked up, since a listing asks it of every byte it quotes.
constexpr std::array<bool, 256> begins_invisible = [] {
  std::array<bool, 256> begins{};
  for (std::size_t byte = 0; byte < begins.size(); ++byte) {
    begins[byte] =
        is_control_byte(static_cast<char>(byte)) || byte == 0xA0 || byte == 0xC2 || byte == 0xEF;
  }
  return begins;
}();

constexpr bool may_begin_invisible(char c) {
  return begins_invisible[static_cast<unsigned char>(c)];
}

// The invisible character that `text` begins with, if any; `size` its bytes.
const invisible_character* invisible_at(std::string_view text, std::size_t& size) {
  size = 1;
  if (!may_begin_invisible(text.front())) {
    return nullptr;
  }
  for (const invisible_character& named : named_characters) {
    if (text.starts_with(named.bytes)) {
      size = named.bytes.size();
      return &named;
    }
  }
  static constexpr invisible_character other{control_character, {}, {}};
  return is_control_byte(text.front()) ? &other : nullptr;
}

// A control byte without a name of its own, by its code: "<0x01>".
std::string control_name(unsigned char c) {
  constexpr std::string_view hex = "0123456789ABCDEF";
  const std::array<char, 2> digits{hex[c >> 4], hex[c & 0xF]};
  return make_message(check_texts::control_byte_name, std::string_view(digits.data(), 2));
}

}  // namespace

std::span<const named_invisible> named_invisibles() {
  return named_characters;
}

std::size_t character_size(std::string_view text) {
  if (text.empty()) {
    return 0;
  }
  const auto lead = static_cast<unsigned char>(text.front());
  const std::size_t size = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 1;
  if (size == 1 || lead > 0xF4 || text.size() < size) {
    return 1;
  }
  for (std::size_t at = 1; at < size; ++at) {
    if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) {
      return 1;
    }
  }
  return size;
}

std::string visible_text(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  append_visible_text(shown, text);
  return shown;
}

void append_visible_text(std::string& out, std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    // Runs of ordinary bytes, which most text is, go in one piece.
    const auto ordinary = std::find_if(text.begin() + static_cast<std::ptrdiff_t>(at), text.end(),
                                       may_begin_invisible);
    const auto run = static_cast<std::size_t>(ordinary - text.begin()) - at;
    out.append(text.substr(at, run));
    at += run;
    if (at == text.size()) {
      break;
    }
    std::size_t size = 1;
    const invisible_character* found = invisible_at(text.substr(at), size);
    if (found == nullptr) {
      out += text[at];
    } else if (found->name.empty()) {
      out += control_name(static_cast<unsigned char>(text[at]));
    } else {
      out += found->name;
    }
    at += size;
  }
}

unsigned invisible_kinds(std::string_view text) {
  if (std::none_of(text.begin(), text.end(), may_begin_invisible)) {
    return 0;
  }
  unsigned kinds = 0;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t size = 1;
    if (const invisible_character* found = invisible_at(text.substr(at), size)) {
      kinds |= found->kind;
    }
    at += size;
  }
  return kinds;
}

std::size_t first_invisible(std::string_view text, invisible_kind kind) {
  for (std::size_t at = 0; at < text.size();) {
    std::size_t size = 1;
    if (const invisible_character* found = invisible_at(text.substr(at), size);
        found != nullptr && found->kind == kind) {
      return at;
    }
    at += size;
  }
  return text.size();
}
