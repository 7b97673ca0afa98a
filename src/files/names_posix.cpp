#include "files/names.hpp"

#include <algorithm>
#include <string>
#include <system_error>

namespace files {
namespace fs = std::filesystem;

namespace {

// Whether the entry exists; nothing when that cannot be told.
std::optional<bool> entry_exists(const fs::path& path) {
  std::error_code error;
  const fs::file_status status = fs::symlink_status(path, error);
  if (status.type() == fs::file_type::not_found) {
    return false;
  }
  if (error) {
    return std::nullopt;
  }
  return true;
}

template <class Char>
Char fold_ascii(Char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<Char>(c - 'a' + 'A') : c;
}

bool equal_ignoring_ascii_case(const fs::path::string_type& a, const fs::path::string_type& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](auto x, auto y) { return fold_ascii(x) == fold_ascii(y); });
}

// An entry looked up in a directory: found, absent, or unknown because the
// directory could not be read.
struct lookup {
  std::optional<fs::path> entry;
  bool unreadable = false;
};

// The entry of `directory` named `name` as DOS would find it, if any.
lookup find_entry(const fs::path& directory, const fs::path& name) {
  const fs::path exact = directory / name;
  const std::optional<bool> exists = entry_exists(exact);
  if (!exists) {
    return {.entry = std::nullopt, .unreadable = true};
  }
  if (*exists) {
    return {.entry = exact};
  }
  // A directory that cannot be read, wholly or in part, may hold a match.
  std::error_code error;
  std::optional<fs::path::string_type> first;
  for (fs::directory_iterator entry(directory.empty() ? fs::path(".") : directory, error);
       !error && entry != fs::directory_iterator(); entry.increment(error)) {
    const fs::path::string_type candidate = entry->path().filename().native();
    if (equal_ignoring_ascii_case(candidate, name.native()) && (!first || candidate < *first)) {
      first = candidate;
    }
  }
  if (error) {
    return {.entry = std::nullopt, .unreadable = true};
  }
  if (!first) {
    return {};
  }
  return {.entry = directory / *first};
}

// Parts of a path that name no directory entry of their own.
bool is_fixed_component(const fs::path& component) {
  return component.empty() || component == "." || component == ".." || component.has_root_name() ||
         component.has_root_directory();
}

}  // namespace

std::optional<fs::path> find_existing(const fs::path& typed, file_refusal* why) {
  fs::path found;
  for (const fs::path& component : typed) {
    if (is_fixed_component(component)) {
      found /= component;
      continue;
    }
    lookup found_here = find_entry(found, component);
    if (!found_here.entry) {
      return refused(why, found_here.unreadable ? file_refusal::directory_not_readable
                                                : file_refusal::no_such_file);
    }
    found = std::move(*found_here.entry);
  }
  return found;
}

std::optional<fs::path> find_replaceable(const fs::path& directory, const fs::path& name,
                                         file_refusal* why) {
  lookup found = find_entry(directory, name);
  if (found.unreadable) {
    return refused(why, file_refusal::directory_not_readable);
  }
  return found.entry.value_or(directory / name);
}

}  // namespace files
