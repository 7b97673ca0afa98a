#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// Whether the page reads a file it is given (chosen or dropped) back as a
// setup file rather than convert it as a sheet. A file is told by its bytes:
// one that begins with the setup file's signature is decoded. So is one
// named as its own setup file ("lap.cst") that holds no sheet: converted, it
// would only hear that it would replace itself, which guards a sheet on disk
// that the page does not have; decoded, it hears why it is no setup file.
bool reads_back(std::span<const std::uint8_t> file, std::string_view name);

// Whether `text` is a sheet: the walk finds its first line there, whatever
// becomes of the rest.
bool holds_a_sheet(std::string_view text);
