/*
 * Turns text into paths and finds the entry that a name means when case is ignored. On Windows the
 * path is used as typed. Elsewhere find_existing walks the path from its root, and each step looks
 * for the exact name before scanning the directory for a case variant. find_replaceable does one
 * such step and falls back to the given name.
 */
#include "dosfs/names.hpp"

#include <algorithm>
#include <string>
#include <system_error>

namespace dosfs {
namespace {

namespace fs = std::filesystem;

bool entry_exists(const fs::path& path) {
  std::error_code error;
  // The link itself is looked at, so a dangling link still counts as an entry.
  return fs::exists(fs::symlink_status(path, error));
}

}  // namespace

fs::path path_from_text(std::string_view text) {
#ifdef _WIN32
  // A path made from char8_t text is read as UTF-8, not in the active code page.
  return fs::path(std::u8string(text.begin(), text.end()));
#else
  return fs::path(std::string(text));
#endif
}

#ifdef _WIN32

std::optional<fs::path> find_existing(const fs::path& typed) {
  if (!entry_exists(typed)) {
    return std::nullopt;
  }
  return typed;
}

fs::path find_replaceable(const fs::path& directory, const fs::path& name) {
  return directory / name;
}

#else

namespace {

template <class Char>
Char fold_ascii(Char c) {
  // Bytes outside a-z stay as they are, so accented letters must match exactly.
  return (c >= 'a' && c <= 'z') ? static_cast<Char>(c - 'a' + 'A') : c;
}

bool equal_ignoring_ascii_case(const fs::path::string_type& a, const fs::path::string_type& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](auto x, auto y) { return fold_ascii(x) == fold_ascii(y); });
}

// The entry of `directory` named `name` as DOS would find it, if any.
std::optional<fs::path> find_entry(const fs::path& directory, const fs::path& name) {
  const fs::path exact = directory / name;
  if (entry_exists(exact)) {
    return exact;
  }
  // A directory that cannot be read, wholly or in part, holds no match.
  std::error_code error;
  std::optional<fs::path::string_type> first;
  for (fs::directory_iterator entry(directory.empty() ? fs::path(".") : directory, error);
       !error && entry != fs::directory_iterator(); entry.increment(error)) {
    const fs::path::string_type candidate = entry->path().filename().native();
    // Directory order is arbitrary, so the smallest name is kept: for readme, with Readme and
    // README present, README wins.
    if (equal_ignoring_ascii_case(candidate, name.native()) && (!first || candidate < *first)) {
      first = candidate;
    }
  }
  if (error || !first) {
    return std::nullopt;
  }
  return directory / *first;
}

// Parts of a path that name no directory entry of their own.
bool is_fixed_component(const fs::path& component) {
  // A trailing slash yields an empty component, and appending it keeps the slash.
  return component.empty() || component == "." || component == ".." || component.has_root_name() ||
         component.has_root_directory();
}

}  // namespace

std::optional<fs::path> find_existing(const fs::path& typed) {
  fs::path found;
  for (const fs::path& component : typed) {
    if (is_fixed_component(component)) {
      found /= component;
      continue;
    }
    std::optional<fs::path> entry = find_entry(found, component);
    if (!entry) {
      return std::nullopt;
    }
    // The next lookup uses the stored spelling: docs/a.txt goes on in DOCS if that is the entry.
    found = std::move(*entry);
  }
  return found;
}

fs::path find_replaceable(const fs::path& directory, const fs::path& name) {
  return find_entry(directory, name).value_or(directory / name);
}

#endif

}  // namespace dosfs
