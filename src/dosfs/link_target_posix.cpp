#include "dosfs/link_target.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace dosfs {
namespace fs = std::filesystem;

namespace {

// As many links as the system follows in one path.
constexpr int most_links = 40;

fs::path directory_of(const fs::path& path) {
  return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

// The system's rule for links in shared directories such as /tmp: a link
// there is followed only for its owner, or when the directory's owner made
// it, so that no one can plant a link that sends another user's file
// elsewhere.
bool may_follow(const fs::path& link, const struct stat& link_status) {
  struct stat directory {};
  if (::stat(directory_of(link).c_str(), &directory) != 0) {
    return false;
  }
  const bool shared = (directory.st_mode & S_ISVTX) != 0 && (directory.st_mode & S_IWOTH) != 0;
  return !shared || link_status.st_uid == ::geteuid() || link_status.st_uid == directory.st_uid;
}

}  // namespace

std::optional<fs::path> replaceable_target(const fs::path& named) {
  fs::path path = named;
  for (int links = 0;; ++links) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) {
      // Nothing there yet: the file is created under this name.
      return errno == ENOENT ? std::optional<fs::path>(path) : std::nullopt;
    }
    if (!S_ISLNK(status.st_mode)) {
      // The create step opens an existing file for writing; the system
      // decides whether this user may.
      if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
        return std::nullopt;
      }
      return path;
    }
    if (links == most_links || !may_follow(path, status)) {
      return std::nullopt;
    }
    std::error_code error;
    const fs::path contents = fs::read_symlink(path, error);
    if (error || contents.empty()) {
      return std::nullopt;
    }
    path = contents.is_absolute() ? contents : directory_of(path) / contents;
  }
}

}  // namespace dosfs
