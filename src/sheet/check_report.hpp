#pragma once

#include <string>
#include <string_view>

#include "sheet/listing.hpp"

// The check of a sheet as the text that `vardle --check` prints: each
// finding as compilers report one, then the table of what the setup file
// would hold, one row a value, and a last line that sums up the marks.
// `sheet` and `setup_file` are the names its heading gives them.
std::string check_report(const sheet_listing& listing, std::string_view sheet,
                         std::string_view setup_file);
