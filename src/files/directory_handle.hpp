#pragma once

#include <cstdint>
#include <filesystem>
#include <utility>

// What the file services and the host's calls under them both speak of: a
// file's identity and a handle on a directory for a write. The directory's own
// functions are in directory_handle.cpp, over the host's calls.
namespace files {

// Which file a name or a stream leads to: the same for every name of it.
struct file_identity {
  std::uint64_t device = 0;
  std::uint64_t number = 0;
  friend bool operator==(const file_identity&, const file_identity&) = default;
};

// A directory kept open from the moment a name in it is resolved until the write
// into it is done, so that the directory renamed, or a link on the way to it
// switched, changes nothing for the write: every step happens in the
// directory first found. Where the host has no calls relative to an open
// directory (Windows), it is kept by its path.
class directory_handle {
 public:
  directory_handle() = default;
  explicit directory_handle(int descriptor) : descriptor_(descriptor) {}
  explicit directory_handle(std::filesystem::path path) : path_(std::move(path)) {}
  directory_handle(directory_handle&& other) noexcept;
  directory_handle& operator=(directory_handle&& other) noexcept;
  ~directory_handle();

  explicit operator bool() const { return descriptor_ >= 0 || !path_.empty(); }
  int descriptor() const { return descriptor_; }
  const std::filesystem::path& path() const { return path_; }

 private:
  int descriptor_ = -1;
  std::filesystem::path path_;
};

}  // namespace files
