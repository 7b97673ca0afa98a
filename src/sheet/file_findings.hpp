#pragma once

#include <string_view>
#include <vector>

#include "fail/file_refusal.hpp"
#include "sheet/findings.hpp"
#include "sheet/walk.hpp"

// Findings about the run's files rather than a line of the sheet, each at
// line 0, on no line: what the check of a sheet, on the command line and on
// the page alike, says of the sheet's name and its setup file's, and why the
// system refuses a file.

// The notes on the names: `sheet_path` and `setup_path` as the messages
// show them, and `trace`, the sheet's walk, which tells whether the file
// holds a sheet at all. A setup name that is the sheet's own is either a
// setup file given in place of its sheet (no "Circuit:" line: it decodes)
// or a sheet named as its setup file; a sheet name without a
// three-character extension gives a setup name that surprises, said with
// why.
std::vector<finding> name_findings(std::string_view sheet_path, std::string_view setup_path,
                                   const walk_trace& trace);

// The note that `path` cannot be opened (`kind` cannot_open) or created
// (cannot_create), and why.
finding refusal_finding(finding_kind kind, std::string_view path, file_refusal why);
