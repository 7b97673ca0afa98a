#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "files/file_services.hpp"
#include "setup/car_setup.hpp"

// A setup file on its way to disk. It is written and checksummed under a
// temporary name beside its destination and takes the destination's name
// only when complete, so a failure never leaves a damaged file in place of
// the user's previous one.
struct setup_file {
  files::destination destination;
  std::string shown_path;                       // the name that messages give
  std::optional<files::file_identity> sheet{};  // the file it must never replace
  files::temporary_file temporary{};            // removed before its directory is let go
};

// Creates the file and writes the 84 bytes of `setup`, after stamping the
// signature and fixed bytes into it. The checksum words are still zero.
void write_setup(setup_file& file, car_setup& setup);

// Reads the written file back and stores the two checksum words over its
// last four bytes, then puts it on stable storage.
void add_checksum(setup_file& file);

// Why write_setup would fail with "Cannot create" at `place`, judged by
// asking the system, which creates nothing: what a check of a sheet learns
// of the destination without changing anything on disk. Nothing where the
// file can be created.
std::optional<file_refusal> refusal_to_create(const files::destination& place);

// Gives the finished file its destination's name, replacing any regular file
// there but the sheet.
void install_setup(setup_file& file);
