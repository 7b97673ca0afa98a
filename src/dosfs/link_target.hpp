#pragma once

#include <filesystem>
#include <optional>

namespace dosfs {

// The file that writing to `named` would replace: `named` itself, or, when it
// is a symbolic link, the file the link names (followed link by link; the
// file need not exist yet). Returns nothing where a create through `named`
// would fail: a link the system refuses to follow for this user (one in a
// sticky, world-writable directory, owned by neither the user nor the
// directory's owner), a chain of links that never ends, an existing file
// this user may not write, or an entry that cannot be examined.
std::optional<std::filesystem::path> replaceable_target(const std::filesystem::path& named);

}  // namespace dosfs
