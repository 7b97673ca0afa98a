#include "files/directory_handle.hpp"

#include <utility>

#include "files/descriptor.hpp"

namespace files {

// A directory moved on from, or dropped, is let go at once: a walk through
// many directories holds one descriptor at a time.

directory_handle::directory_handle(directory_handle&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), path_(std::move(other.path_)) {}

directory_handle& directory_handle::operator=(directory_handle&& other) noexcept {
  if (this != &other) {
    if (descriptor_ >= 0) {
      os::close_descriptor(descriptor_);
    }
    descriptor_ = std::exchange(other.descriptor_, -1);
    path_ = std::move(other.path_);
  }
  return *this;
}

directory_handle::~directory_handle() {
  if (descriptor_ >= 0) {
    os::close_descriptor(descriptor_);
  }
}

}  // namespace files
