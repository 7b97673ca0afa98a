// The I/O-error loop: each file operation of a run is made to fail in turn,
// by strace's fault injection against the built program, and the run must
// end with the message for that operation (or, where the failure cannot
// matter, as a fully correct run), leaving no temporary, no new setup file,
// an existing setup file byte for byte as it was, and the sheet untouched.
// The same operations are then interrupted by a signal, and the writes meet a
// full file system.
//
// strace's -P limits both the tracing and the count of calls to those on one
// path, so a run is recorded once per path to learn its operations there,
// then run again once for each. The program is started through a shell that
// execs strace -D, so its process id, and with it the temporary's name, is
// the shell's "$$".

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/run_vardle.hpp"
#include "support/scratch_dir.hpp"
#include "support/zero_sheet.hpp"

namespace fs = std::filesystem;

namespace {

// Why the program's system calls cannot be traced and failed here, or "".
std::string why_untraceable() {
  if (testing_windows_program()) {
    return "traces the host program's system calls; the Windows program's go through Wine";
  }
  static const bool works = command_works({"strace", "-qq", "-o", "/dev/null", "true"});
  return works ? "" : "strace is not installed or cannot trace here";
}

// A sheet of several read blocks: padding lines ahead of the zero sheet.
const std::string long_sheet = [] {
  std::string text;
  for (int i = 0; i < 2600; ++i) {
    text += "Note " + std::to_string(i) + ": a line of padding ahead of the sheet's items.\n";
  }
  return text + zero_sheet;
}();

const std::string zero_setup_text(zero_setup.begin(), zero_setup.end());

// One run's directory: the sheet in a lower-case subdirectory, typed by its
// absolute path so that strace sees every path whole, and, when `existing`,
// an old setup file of another case beside it.
struct loop_run {
  scratch_dir dir;
  fs::path root = fs::canonical(dir.path);
  bool existing = false;
  std::string sheet = (root / "sheets/lap.txt").string();
  std::string setup_name = (root / "sheets/LAP.CST").string();
  std::string old_setup_file = (root / "sheets/lap.cst").string();
  std::string directory = (root / "sheets").string();
  std::string temporary = (root / "sheets/vardle-$$-0.tmp").string();
  std::string shown_sheet = upper_case(sheet);
  std::string shown_setup = upper_case(setup_name);
  fs::path log = fs::canonical(dir.path).parent_path() / (dir.path.filename().string() + ".log");

  explicit loop_run(bool with_old_setup) : existing(with_old_setup) {
    fs::create_directory(root / "sheets");
    write_file(sheet, long_sheet);
    if (existing) {
      write_file(old_setup_file, old_setup);
    }
  }
  ~loop_run() { fs::remove(log); }

  tree before() const {
    tree files{{"sheets", "<dir>"}, {"sheets/lap.txt", long_sheet}};
    if (existing) {
      files["sheets/lap.cst"] = old_setup;
    }
    return files;
  }
  tree converted() const {
    tree files = before();
    files[existing ? "sheets/lap.cst" : "sheets/LAP.CST"] = zero_setup_text;
    return files;
  }

  // Runs the program under strace with `options` (strace's own) and its
  // record in `log`, after the shell commands `first`.
  run_result traced(const std::string& strace_options, const std::string& first = "") const {
    run_options options;
    options.directory = root;
    options.launcher = {"sh", "-c",
                        first + "exec strace -D -qq -o \"" + log.string() + "\" " + strace_options +
                            " \"$0\" \"$@\""};
    // LeakSanitizer cannot work under a tracer.
    options.environment = {"ASAN_OPTIONS=detect_leaks=0"};
    return run_vardle({sheet}, options);
  }

  // The system calls of a correct run on `path`, in order.
  std::vector<std::string> calls_on(const std::string& path) const {
    const run_result result = traced("-y -P \"" + path + "\"");
    expect_created(result, shown_setup);
    std::vector<std::string> calls;
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);) {
      const auto open = line.find('(');
      if (open != std::string::npos && open > 0 && line[0] >= 'a' && line[0] <= 'z') {
        calls.push_back(line.substr(0, open));
      }
    }
    fs::remove(root / "sheets/LAP.CST");
    if (existing) {
      write_file(old_setup_file, old_setup);
    }
    return calls;
  }

  // Whether strace's record holds `mark`: "(INJECTED" after a failed call,
  // "si_code=SI_KERNEL" after a signal it sent.
  bool logged(const std::string& mark) const {
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);) {
      if (line.find(mark) != std::string::npos) {
        return true;
      }
    }
    return false;
  }
};

// One operation of a run: the nth call of a system call on one path.
struct operation {
  std::string target;  // what the path is, for messages
  std::string path;
  std::string call;
  int nth = 0;
  std::string label() const { return target + " " + call + "#" + std::to_string(nth); }
};

std::vector<operation> operations_of(const loop_run& run) {
  std::vector<std::pair<std::string, std::string>> targets{
      {"sheet", run.sheet}, {"directory", run.directory}, {"setup name", run.setup_name}};
  if (run.existing) {
    targets.emplace_back("old setup", run.old_setup_file);
  }
  targets.emplace_back("temporary", run.temporary);
  std::vector<operation> operations;
  for (const auto& [target, path] : targets) {
    std::map<std::string, int> seen;
    for (const std::string& call : run.calls_on(path)) {
      operations.push_back({target, path, call, ++seen[call]});
    }
  }
  return operations;
}

std::string injection(const operation& op, const std::string& what) {
  return "-P \"" + op.path + "\" -e trace=" + op.call + " -e inject=" + op.call + ":" + what +
         ":when=" + std::to_string(op.nth);
}

// What a failure of each operation must give: the message (by the kinds
// below) or a fully correct run, where the failure cannot matter: the sheet's
// stream buffer sized without fstat, the read after the sheet's last line,
// closing what was only read, the directory sync after the rename, and the
// reads by which the library moves within the checksum pass, which it
// replaces by a plain seek when they fail.
enum class kind { correct, open, read, create, write, update, checksum, seek, checksum_write };

const std::map<std::string, kind> common_outcomes{
    {"sheet newfstatat#1", kind::open},  // the name looked up
    {"sheet newfstatat#2", kind::open},  // not a directory
    {"sheet openat#1", kind::open},
    {"sheet fcntl#1", kind::open},  // the stream set up on it
    {"sheet read#1", kind::read},
    {"sheet read#2", kind::read},
    {"sheet read#3", kind::read},
    {"sheet read#4", kind::correct},
    {"sheet close#1", kind::correct},
    {"directory newfstatat#1", kind::open},  // the sheet's directory looked up
    // Listing it for a setup file of another case.
    {"directory openat#1", kind::create},
    {"directory newfstatat#2", kind::create},
    {"directory fcntl#1", kind::create},
    {"directory fcntl#2", kind::create},
    {"directory getdents64#1", kind::create},
    {"directory getdents64#2", kind::create},
    {"directory close#1", kind::correct},
    // The sync after the rename.
    {"directory openat#2", kind::correct},
    {"directory fsync#1", kind::correct},
    {"directory close#2", kind::correct},
    {"setup name newfstatat#1", kind::create},
    // The first pass.
    {"temporary openat#1", kind::create},
    {"temporary fcntl#1", kind::create},
    {"temporary newfstatat#1", kind::correct},
    {"temporary write#1", kind::write},
    {"temporary close#1", kind::write},
    // The checksum pass.
    {"temporary openat#2", kind::update},
    {"temporary fcntl#2", kind::update},
    {"temporary newfstatat#2", kind::correct},
    {"temporary newfstatat#3", kind::correct},
    {"temporary lseek#1", kind::checksum},
    {"temporary read#1", kind::correct},
    {"temporary lseek#2", kind::correct},
    {"temporary newfstatat#4", kind::correct},
    {"temporary lseek#3", kind::seek},
    {"temporary read#2", kind::correct},
    {"temporary lseek#4", kind::checksum_write},
    {"temporary write#2", kind::checksum_write},
    {"temporary fsync#1", kind::checksum_write},
    {"temporary close#2", kind::checksum_write},
    {"temporary rename#1", kind::create},
};

std::map<std::string, kind> expected_outcomes(bool existing) {
  std::map<std::string, kind> outcomes = common_outcomes;
  if (existing) {
    // The old file is found by its other case, examined, and compared with
    // the sheet.
    outcomes["sheet newfstatat#3"] = kind::create;
    outcomes["sheet newfstatat#4"] = kind::correct;
    outcomes["old setup newfstatat#1"] = kind::create;
    outcomes["old setup faccessat2#1"] = kind::create;
    outcomes["old setup newfstatat#2"] = kind::create;
    outcomes["old setup newfstatat#3"] = kind::create;
  } else {
    outcomes["sheet newfstatat#3"] = kind::correct;
    outcomes["setup name newfstatat#2"] = kind::create;
    outcomes["setup name newfstatat#3"] = kind::create;
  }
  return outcomes;
}

std::string message(const loop_run& run, kind k) {
  switch (k) {
    case kind::correct:
      break;
    case kind::open:
      return "Error: Cannot open " + run.shown_sheet + "\n";
    case kind::read:
      return "Error: Cannot read " + run.shown_sheet + "\n";
    case kind::create:
      return "Error: Cannot create " + run.shown_setup + "\n";
    case kind::write:
      return "Error: Can't write setup to " + run.shown_setup + "\n";
    case kind::update:
      return "Error: cannot open " + run.shown_setup + " for update\n";
    case kind::checksum:
      return "Error: cannot create checksum\n";
    case kind::seek:
      return "Error: seek failed in " + run.shown_setup + "\n";
    case kind::checksum_write:
      return "Error: cannot write checksum\n";
  }
  return "";
}

// Puts the directory back as it was before a run.
void restore(const loop_run& run) {
  fs::remove(run.root / "sheets/LAP.CST");
  if (run.existing) {
    write_file(run.old_setup_file, old_setup);
  }
}

// Fails each operation in turn with `error` (those of `only`, when given).
void fail_each_operation(const char* error, const std::vector<std::string>& only = {}) {
  for (const bool existing : {false, true}) {
    SCOPED_TRACE(existing ? "setup file already there" : "no setup file yet");
    loop_run run(existing);
    const std::map<std::string, kind> outcomes = expected_outcomes(existing);
    const std::vector<operation> operations = operations_of(run);
    std::map<std::string, kind> seen;
    for (const operation& op : operations) {
      seen[op.label()] = outcomes.contains(op.label()) ? outcomes.at(op.label()) : kind::correct;
    }
    // Every operation the run makes has its expected outcome, and no more.
    EXPECT_EQ(seen, outcomes);
    for (const operation& op : operations) {
      if (!only.empty() && std::find(only.begin(), only.end(), op.call) == only.end()) {
        continue;
      }
      SCOPED_TRACE(op.label());
      const run_result result = run.traced(injection(op, std::string("error=") + error));
      ASSERT_TRUE(run.logged("(INJECTED")) << "the failure never happened";
      const kind expected = seen.at(op.label());
      if (expected == kind::correct) {
        expect_created(result, run.shown_setup);
        EXPECT_EQ(tree_snapshot(run.root), run.converted());
      } else {
        expect_failure(result, message(run, expected));
        EXPECT_EQ(tree_snapshot(run.root), run.before());
      }
      restore(run);
    }
  }
}

TEST(IoErrorLoop, EachOperationFailsInTurn) {
  if (const std::string why = why_untraceable(); !why.empty()) {
    GTEST_SKIP() << why;
  }
  fail_each_operation("EIO");
}

// A full file system: the writes, the flush to storage and the closes of the
// setup file's passes find no space.
TEST(IoErrorLoop, FullFileSystem) {
  if (const std::string why = why_untraceable(); !why.empty()) {
    GTEST_SKIP() << why;
  }
  fail_each_operation("ENOSPC", {"write", "fsync", "close"});
}

// Each operation again, now interrupted by a signal that ends the run: the
// temporary is removed and the run ends by that signal. Up to the rename the
// directory is as it was; from the rename on the new file is complete.
TEST(IoErrorLoop, EachOperationInterruptedBySignal) {
  if (const std::string why = why_untraceable(); !why.empty()) {
    GTEST_SKIP() << why;
  }
  const std::pair<int, const char*> signals[] = {
      {SIGINT, "SIGINT"}, {SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}, {SIGQUIT, "SIGQUIT"}};
  const std::vector<std::string> after_rename{"temporary rename#1", "directory openat#2",
                                              "directory fsync#1", "directory close#2"};
  for (const bool existing : {false, true}) {
    SCOPED_TRACE(existing ? "setup file already there" : "no setup file yet");
    loop_run run(existing);
    std::size_t turn = 0;
    for (const operation& op : operations_of(run)) {
      const auto& [number, name] = signals[turn++ % std::size(signals)];
      SCOPED_TRACE(op.label() + " " + name);
      const run_result result = run.traced(injection(op, std::string("signal=") + name));
      ASSERT_TRUE(run.logged("si_code=SI_KERNEL")) << "the signal was never sent";
      EXPECT_EQ(result.status, 128 + number);
      EXPECT_EQ(result.err.substr(0, banner.size()), banner);
      const bool renamed =
          std::find(after_rename.begin(), after_rename.end(), op.label()) != after_rename.end();
      EXPECT_EQ(tree_snapshot(run.root), renamed ? run.converted() : run.before());
      restore(run);
    }
  }
}

// The checksum pass's first seek fills the stream from the file, so neither
// the seek back to the start nor the summing calls on the file unless that
// read failed. Failing it and then each of those reaches their errors.
TEST(IoErrorLoop, TemporaryThatCannotBeReadBack) {
  if (const std::string why = why_untraceable(); !why.empty()) {
    GTEST_SKIP() << why;
  }
  const struct {
    const char* name;
    std::string injections;
  } cases[] = {
      {"every read", "-e inject=read:error=EIO:when=1+"},
      // The seeks: to the end, where the failed read leaves it, then back.
      {"the first read, then the seek back to the start",
       "-e inject=read:error=EIO:when=1 -e inject=lseek:error=EIO:when=3"},
  };
  for (const auto& c : cases) {
    for (const bool existing : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (existing ? ", setup file already there" : ""));
      loop_run run(existing);
      const run_result result =
          run.traced("-P \"" + run.temporary + "\" -e trace=read,lseek " + c.injections);
      ASSERT_TRUE(run.logged("(INJECTED")) << "the failure never happened";
      expect_failure(result, "Error: cannot create checksum\n");
      EXPECT_EQ(tree_snapshot(run.root), run.before());
    }
  }
}

// A run started with a signal ignored (as nohup starts it) keeps ignoring
// it, also while it writes.
TEST(IoErrorLoop, SignalIgnoredAtTheStartStaysIgnored) {
  if (const std::string why = why_untraceable(); !why.empty()) {
    GTEST_SKIP() << why;
  }
  loop_run run(true);
  for (const int nth : {1, 2}) {
    const operation write{"temporary", run.temporary, "write", nth};
    SCOPED_TRACE(write.label());
    expect_created(run.traced(injection(write, "signal=SIGHUP"), "trap '' HUP; "), run.shown_setup);
    ASSERT_TRUE(run.logged("si_code=SI_KERNEL")) << "the signal was never sent";
    EXPECT_EQ(tree_snapshot(run.root), run.converted());
    restore(run);
  }
}

}  // namespace
