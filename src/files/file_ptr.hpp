#pragma once

#include <cstdio>
#include <memory>

// An open stream and nothing more, so that code that only reads from a
// stream it was given (the sheet's reader) needs no other part of files/:
// a header alone, which no library has to be linked for.
namespace files {

struct file_closer {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
// A stream that is closed, unchecked, when dropped on a failure path; the
// paths that must know a close succeeded call close_file instead.
using file_ptr = std::unique_ptr<std::FILE, file_closer>;

}  // namespace files
