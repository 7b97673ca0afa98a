#pragma once

#include <filesystem>
#include <optional>

#include "fail/file_refusal.hpp"
#include "files/file_services.hpp"

namespace files {

// Where writing to `named` would put the file: `named` itself, or, when a
// symbolic link is met on the way (in a directory or at the end), where the
// links lead, each followed as the system would follow it. The file need not
// exist yet. Returns nothing where a create through `named` must not happen:
// a link the system refuses to follow for this user (one in a sticky,
// world-writable directory, owned by neither the user nor the directory's
// owner), more links than the system follows in one path, an existing entry
// that is not a regular file, a file this user may not write, or an entry
// that cannot be examined; `why`, where given, then says which.
std::optional<destination> find_destination(const std::filesystem::path& named,
                                            file_refusal* why = nullptr);

}  // namespace files
