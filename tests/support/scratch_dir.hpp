#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// A fresh directory for one test, removed with everything in it afterwards.
struct scratch_dir {
  std::filesystem::path path;

  scratch_dir();
  scratch_dir(const scratch_dir&) = delete;
  scratch_dir& operator=(const scratch_dir&) = delete;
  ~scratch_dir();

  std::filesystem::path operator/(const std::filesystem::path& name) const { return path / name; }
};

// The file beside `directory` named after it, ".log" added: where a run in
// `directory` keeps a record (a trace, for instance) that none of the
// directory's own entries shows. The test removes it.
inline std::filesystem::path log_beside(const std::filesystem::path& directory) {
  return directory.parent_path() / (directory.filename().string() + ".log");
}

void write_file(const std::filesystem::path& path, std::string_view content);
std::string read_file(const std::filesystem::path& path);
std::vector<std::uint8_t> read_bytes(const std::filesystem::path& path);

// The names in a directory, sorted.
std::vector<std::string> entry_names(const std::filesystem::path& directory);

// Everything under `directory`, by path relative to it: a file's content, a
// symbolic link's target after "->", "<dir>" for a directory, "<special>" for
// a FIFO, a device or a socket.
using tree = std::map<std::string, std::string>;
tree tree_snapshot(const std::filesystem::path& directory);
