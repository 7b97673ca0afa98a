#include "files/destination.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

namespace files {
namespace fs = std::filesystem;

namespace {

// As many links as the system follows in one path.
constexpr int most_links = 40;

// A directory is kept open for lookups and changes in it only, which needs no
// permission to list it, where the system has such a mode.
#if defined(O_PATH)
constexpr int open_by_path = O_PATH;
#elif defined(O_SEARCH)
constexpr int open_by_path = O_SEARCH;
#else
constexpr int open_by_path = O_RDONLY;
#endif

directory_handle open_directory(int at, const char* name) {
  return directory_handle(::openat(at, name, open_by_path | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

// The system's rule for links in shared directories such as /tmp: a link
// there is followed only for its owner, or when the directory's owner made
// it, so that no one can plant a link that sends another user's file
// elsewhere.
bool may_follow(const directory_handle& directory, const struct stat& link) {
  struct stat parent {};
  if (::fstat(directory.descriptor(), &parent) != 0) {
    return false;
  }
  const bool shared = (parent.st_mode & S_ISVTX) != 0 && (parent.st_mode & S_IWOTH) != 0;
  return !shared || link.st_uid == ::geteuid() || link.st_uid == parent.st_uid;
}

// The text of the link `name` in `directory`; empty when it cannot be read.
std::string link_text(const directory_handle& directory, const std::string& name) {
  std::array<char, 4096> text{};
  const ssize_t length =
      ::readlinkat(directory.descriptor(), name.c_str(), text.data(), text.size());
  if (length <= 0 || static_cast<std::size_t>(length) >= text.size()) {
    return {};
  }
  return std::string(text.data(), static_cast<std::size_t>(length));
}

// Puts the names of `text`, a path, on the stack `names` (the last name of
// the path at the bottom), so that its first name is taken next.
void push_names(std::vector<std::string>& names, std::string_view text) {
  std::vector<std::string> in_order;
  for (std::size_t at = 0;;) {
    const std::size_t slash = text.find('/', at);
    in_order.emplace_back(text.substr(at, slash - at));
    if (slash == std::string_view::npos) {
      break;
    }
    at = slash + 1;
  }
  names.insert(names.end(), in_order.rbegin(), in_order.rend());
}

}  // namespace

// The path is walked one name at a time from an open directory, as the
// system walks it, so that each link met can be judged before it is
// followed and the directory reached is the one the write then uses.
std::optional<destination> find_destination(const fs::path& named, file_refusal* why) {
  const std::string& text = named.native();
  if (text.empty()) {
    return refused(why, file_refusal::other);
  }
  directory_handle current = open_directory(AT_FDCWD, text.front() == '/' ? "/" : ".");
  std::vector<std::string> names;
  push_names(names,
             text.front() == '/' ? std::string_view(text).substr(1) : std::string_view(text));
  int links = 0;
  while (current && !names.empty()) {
    const std::string name = std::move(names.back());
    names.pop_back();
    const bool last = names.empty();
    if (name.empty() || name == ".") {
      if (last) {
        return refused(why, file_refusal::directory);  // the path names a directory
      }
      continue;
    }
    struct stat status {};
    if (::fstatat(current.descriptor(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
      const int error = errno;
      // Nothing there yet: the file is created under this name.
      if (error == ENOENT && last) {
        return destination{.directory = std::move(current), .name = name, .existing = {}};
      }
      return refused(why, refusal_of_error(error, file_refusal::directory_not_readable));
    }
    if (S_ISLNK(status.st_mode)) {
      if (++links > most_links) {
        return refused(why, file_refusal::other);
      }
      if (!may_follow(current, status)) {
        return refused(why, file_refusal::link_not_followed);
      }
      const std::string contents = link_text(current, name);
      if (contents.empty()) {
        return refused(why, file_refusal::other);
      }
      if (contents.front() == '/') {
        current = open_directory(AT_FDCWD, "/");
        push_names(names, std::string_view(contents).substr(1));
      } else {
        push_names(names, contents);
      }
      continue;
    }
    if (last) {
      // Only a regular file is replaced, and only one this user may write:
      // the system would refuse to open it for writing.
      if (!S_ISREG(status.st_mode)) {
        return refused(why, S_ISDIR(status.st_mode) ? file_refusal::directory
                                                    : file_refusal::not_a_regular_file);
      }
      if (::faccessat(current.descriptor(), name.c_str(), W_OK, AT_EACCESS) != 0) {
        return refused(why, refusal_of_error(errno, file_refusal::read_only_file));
      }
      return destination{
          .directory = std::move(current),
          .name = name,
          .existing = file_identity{.device = static_cast<std::uint64_t>(status.st_dev),
                                    .number = static_cast<std::uint64_t>(status.st_ino)}};
    }
    if (!S_ISDIR(status.st_mode)) {
      return refused(why, file_refusal::no_such_file);  // a file where a directory is named
    }
    current = open_directory(current.descriptor(), name.c_str());
  }
  return refused(why, file_refusal::other);
}

}  // namespace files
