/*
 * Makes and removes a test's own directory, and writes, reads and lists files for tests to
 * compare. Contents pass in binary mode, so line ends stay as they are. The byte reader and the
 * tree snapshot both go through read_file, so a file that cannot be opened throws instead of
 * looking empty.
 */
#include "support/scratch_dir.hpp"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

scratch_dir::scratch_dir() {
  std::string pattern = (fs::temp_directory_path() / "vardle-test-XXXXXX").string();
  // Fills in the X's within the pattern's own buffer, so the path is taken from it only
  // afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot make a scratch directory");
  }
  path = pattern;
}

scratch_dir::~scratch_dir() {
  // Taking an error code keeps a failed cleanup from throwing out of the destructor, which would
  // end the test process.
  std::error_code error;
  // A test may have taken the write permission away.
  fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, error);
  fs::remove_all(path, error);
}

void write_file(const fs::path& path, std::string_view content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  // Buffered output may fail only here; the stream's destructor would hide it.
  if (!out.flush()) {
    throw std::runtime_error("cannot write " + path.string());
  }
}

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    throw std::runtime_error("cannot read " + path.string());
  }
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> read_bytes(const fs::path& path) {
  const std::string content = read_file(path);
  return {content.begin(), content.end()};
}

std::vector<std::string> entry_names(const fs::path& directory) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
    names.push_back(entry.path().filename().string());
  }
  // Directory iteration has no specified order.
  std::sort(names.begin(), names.end());
  return names;
}

tree tree_snapshot(const fs::path& directory) {
  tree found;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(directory)) {
    const std::string name = entry.path().lexically_relative(directory).string();
    // Links come first because the later checks follow them: a link to a directory would be
    // recorded as "<dir>".
    if (entry.is_symlink()) {
      found[name] = "->" + fs::read_symlink(entry.path()).string();
    } else if (entry.is_directory()) {
      found[name] = "<dir>";
    } else if (!entry.is_regular_file()) {
      found[name] = "<special>";  // a FIFO, a device or a socket, never read
    } else {
      found[name] = read_file(entry.path());
    }
  }
  return found;
}
