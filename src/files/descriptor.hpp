#pragma once

// Letting go of a descriptor the host's calls opened: the one call that a
// directory handle needs of them, apart so that it depends on nothing else
// of the host's (file_calls_posix.cpp, file_calls_windows.cpp define it).
namespace files::os {

int close_descriptor(int fd);

}  // namespace files::os
