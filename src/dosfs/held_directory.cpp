#include "dosfs/held_directory.hpp"

#include <utility>

#include "dosfs/descriptor.hpp"

namespace dosfs {

// A directory moved on from, or dropped, is let go at once: a walk through
// many directories holds one descriptor at a time.

held_directory::held_directory(held_directory&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), path_(std::move(other.path_)) {}

held_directory& held_directory::operator=(held_directory&& other) noexcept {
  if (this != &other) {
    if (descriptor_ >= 0) {
      host::close_descriptor(descriptor_);
    }
    descriptor_ = std::exchange(other.descriptor_, -1);
    path_ = std::move(other.path_);
  }
  return *this;
}

held_directory::~held_directory() {
  if (descriptor_ >= 0) {
    host::close_descriptor(descriptor_);
  }
}

}  // namespace dosfs
