// The I/O-error loop: each file operation of a run is made to fail in turn,
// by strace's fault injection against the built program, and the run must
// end with the message for that operation (or, where the failure cannot
// matter, as a fully correct run), leaving no temporary, no new setup file,
// an existing setup file byte for byte as it was, and the sheet untouched.
// The same operations are then interrupted by a signal, and the writes meet a
// full file system. `vardle --check` and `vardle --decode` meet the same
// failures of the operations they make.
//
// A correct run is recorded once, with the path behind every descriptor
// (strace -y), to learn its operations and what each works on: most go
// through a held directory by a name within it, and the temporary's name is
// random. Each operation is then failed by its place among all calls of its
// kind (strace's when=).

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

// A sanitizer reads the process's memory map as it starts, in as many reads
// as the map's text needs, and where the system places things changes that
// length; run after run, the calls of each kind keep their places only when
// the placing is not randomized.
const std::string same_placing = command_works({"setarch", "-R", "true"}) ? "setarch -R " : "";

// A sheet of several read blocks: padding lines ahead of the zero sheet.
const std::string long_sheet = [] {
  std::string text;
  for (int i = 0; i < 2600; ++i) {
    text += "Note " + std::to_string(i) + ": a line of padding ahead of the sheet's items.\n";
  }
  return text + zero_sheet;
}();

const std::string zero_setup_text(zero_setup.begin(), zero_setup.end());

// The signal tests' own limit: a handler that raised its signal again
// without the default action back in place would run until killed, so a
// run (and its tracer) may take a few seconds of processor time only.
const std::string cpu_limit = "ulimit -t 2; ";

// One operation of a run: the nth call of a system call on one target, which
// is the `global`th call of that system call in the whole run, and its
// `order`th call of all.
struct operation {
  std::string target;  // what the call works on
  std::string call;
  int nth = 0;
  int global = 0;
  int order = 0;
  std::string label() const { return target + " " + call + "#" + std::to_string(nth); }
};

// What a run does with the file it is given: converts a sheet, checks it
// (--check), or reads a setup file back (--decode).
struct loop_mode {
  std::vector<std::string> words;  // the arguments before the file
  std::string file;                // the file's name in the sheets' directory
  std::string content;
  std::string target;  // what the calls on the file work on, as target_of names it
  bool converts() const { return words.empty(); }
};

const loop_mode conversion{{}, "lap.txt", long_sheet, "sheet"};
const loop_mode check{{"--check"}, "lap.txt", long_sheet, "sheet"};
const loop_mode decode{{"--decode"}, "copy.cst", zero_setup_text, "setup file"};

// One run's directory: the file given in a lower-case subdirectory, typed by
// its absolute path, and, when `existing`, an old setup file of another case
// beside it.
struct loop_run {
  scratch_dir dir;
  fs::path root = fs::canonical(dir.path);
  bool existing = false;
  loop_mode mode;
  std::string sheet = (root / "sheets" / mode.file).string();
  std::string shown_sheet = upper_case(sheet);
  std::string shown_setup = upper_case((root / "sheets/LAP.CST").string());
  fs::path log = log_beside(root);
  run_result correct;  // what a run that meets no failure gives

  explicit loop_run(bool with_old_setup, loop_mode run_mode = conversion)
      : existing(with_old_setup), mode(std::move(run_mode)) {
    fs::create_directory(root / "sheets");
    write_file(sheet, mode.content);
    if (existing) {
      write_file(root / "sheets/lap.cst", old_setup);
    }
  }
  ~loop_run() { fs::remove(log); }

  tree before() const {
    tree files{{"sheets", "<dir>"}, {"sheets/" + mode.file, mode.content}};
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
                        first + "exec " + same_placing + "strace -D -qq -o \"" + log.string() +
                            "\" " + strace_options + " \"$0\" \"$@\""};
    // LeakSanitizer cannot work under a tracer.
    options.environment = {"ASAN_OPTIONS=detect_leaks=0"};
    std::vector<std::string> arguments = mode.words;
    arguments.push_back(sheet);
    return run_vardle(arguments, options);
  }

  // What a recorded call works on, from the names and the descriptors'
  // paths in its line; "" for calls on nothing of the run's (the program's
  // start, its messages). "walk" is a directory above the sheet's.
  std::string target_of(const std::string& call, std::string line) const {
    // Every call by a name relative to the working directory shows it.
    const std::string working = "AT_FDCWD<" + root.string() + ">";
    if (const auto at = line.find(working); at != std::string::npos) {
      line.replace(at, working.size(), "AT_FDCWD");
    }
    const auto has = [&](const std::string& text) { return line.find(text) != std::string::npos; };
    if (call == "getrandom") {
      // The C library's own, at the start, asks not to wait.
      return has("GRND_NONBLOCK") ? "" : "random source";
    }
    if (has("vardle-") && has(".tmp")) {
      return "temporary";
    }
    if (has("LAP.CST\"")) {
      return "setup name";
    }
    if (has("lap.cst\"")) {
      return "old setup";
    }
    if (has(mode.file)) {
      return mode.target;
    }
    if (has("/sheets>") || has("/sheets\"") || has("\"sheets\"")) {
      return "directory";
    }
    for (fs::path up = root; !up.empty(); up = up.parent_path()) {
      if (has("<" + up.string() + ">") || has("\"" + up.string() + "\"")) {
        return "walk";
      }
      if (up == up.root_path()) {
        break;
      }
    }
    return "";
  }

  // The operations of a correct run, in order; what it gives is kept in
  // `correct`.
  std::vector<operation> operations() {
    const run_result result = traced("-y");
    correct = result;
    if (mode.converts()) {
      expect_created(result, shown_setup);
    } else {
      EXPECT_EQ(result.err.find("Error: "), std::string::npos) << result.err;
      EXPECT_NE(result.status, 1);
      EXPECT_NE(result.out, "");
    }
    std::vector<operation> found;
    std::map<std::string, int> global;
    std::map<std::string, int> nth;
    int order = 0;
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);) {
      const auto open = line.find('(');
      if (open == std::string::npos || open == 0 || line[0] < 'a' || line[0] > 'z') {
        continue;
      }
      const std::string call = line.substr(0, open);
      const int index = ++global[call];
      ++order;
      const std::string target = target_of(call, line);
      if (!target.empty()) {
        found.push_back({target, call, ++nth[target + " " + call], index, order});
      }
    }
    restore();
    return found;
  }

  // Puts the directory back as it was before a run.
  void restore() const {
    fs::remove(root / "sheets/LAP.CST");
    if (existing) {
      write_file(root / "sheets/lap.cst", old_setup);
    }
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

std::string injection(const operation& op, const std::string& what) {
  return "-y -e trace=" + op.call + " -e inject=" + op.call + ":" + what +
         ":when=" + std::to_string(op.global);
}

// Whether the call that strace failed, or after which it sent a signal, was
// `op`, as the run's record shows it.
bool hit(const loop_run& run, const operation& op) {
  std::ifstream in(run.log);
  int nth = 0;
  bool last_is_op = false;
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with(op.call + "(")) {
      last_is_op = run.target_of(op.call, line) == op.target && ++nth == op.nth;
      if (line.find("(INJECTED") != std::string::npos) {
        return last_is_op;
      }
    } else if (line.find("si_code=SI_KERNEL") != std::string::npos) {
      return last_is_op;
    }
  }
  return false;
}

// Whether every call that strace failed was on `target`, and one was.
bool injected_only_on(const loop_run& run, const std::string& target) {
  std::ifstream in(run.log);
  bool any = false;
  for (std::string line; std::getline(in, line);) {
    if (line.find("(INJECTED") == std::string::npos) {
      continue;
    }
    const auto open = line.find('(');
    if (run.target_of(line.substr(0, open), line) != target) {
      return false;
    }
    any = true;
  }
  return any;
}

// Runs with `what` done to `op`. The calls a sanitizer makes of its own may
// differ a little from run to run, and with them the place of `op` among
// its kind; a run that hit another call is made again.
run_result run_injected(const loop_run& run, const operation& op, const std::string& what,
                        const std::string& first = "") {
  for (int attempt = 0; attempt < 5; ++attempt) {
    const run_result result = run.traced(injection(op, what), first);
    if (hit(run, op)) {
      return result;
    }
    run.restore();
  }
  ADD_FAILURE() << "no run hit " << op.label();
  return {};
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
    {"sheet fcntl#1", kind::open},         // the stream set up on it
    {"sheet newfstatat#3", kind::create},  // its identity, which the setup file must not have
    {"sheet newfstatat#4", kind::correct},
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
    // Walked to, and held for the rest of the run.
    {"directory newfstatat#3", kind::create},
    {"directory openat#2", kind::create},
    // The sync after the rename, and letting the directory go.
    {"directory openat#3", kind::correct},
    {"directory fsync#1", kind::correct},
    {"directory close#2", kind::correct},
    {"directory close#3", kind::correct},
    {"setup name newfstatat#1", kind::create},
    {"random source getrandom#1", kind::create},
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
    {"temporary renameat#1", kind::create},
};

std::map<std::string, kind> expected_outcomes(bool existing) {
  std::map<std::string, kind> outcomes = common_outcomes;
  if (existing) {
    // The old file is found by its other case and examined; the new one
    // takes its owner and permissions; it is looked at again before the
    // rename.
    outcomes["old setup newfstatat#1"] = kind::create;
    outcomes["old setup faccessat2#1"] = kind::create;
    outcomes["old setup newfstatat#2"] = kind::create;
    outcomes["temporary fchown#1"] = kind::correct;  // where this user may
    outcomes["temporary fchmod#1"] = kind::create;
    outcomes["old setup newfstatat#3"] = kind::create;
  } else {
    // No such name in the held directory, when resolved, when the new file
    // would take its permissions, and before the rename.
    outcomes["setup name newfstatat#2"] = kind::create;
    outcomes["setup name newfstatat#3"] = kind::create;
    outcomes["setup name newfstatat#4"] = kind::create;
  }
  return outcomes;
}

// --check finds and reads the sheet as the conversion does, then asks the
// system whether a file may be made in the held directory, where the
// conversion makes its temporary: where the conversion could not create the
// setup file, the check says so, and it makes nothing.
std::map<std::string, kind> check_outcomes(bool existing) {
  std::map<std::string, kind> outcomes{
      {"directory newfstatat#1", kind::open},
      {"sheet newfstatat#1", kind::open},
      {"sheet newfstatat#2", kind::open},
      {"sheet openat#1", kind::open},
      {"sheet fcntl#1", kind::open},
      {"sheet newfstatat#3", kind::create},  // its identity
      {"sheet newfstatat#4", kind::correct},
      {"sheet read#1", kind::read},
      {"sheet read#2", kind::read},
      {"sheet read#3", kind::read},
      {"sheet read#4", kind::correct},  // after the sheet's last line
      {"sheet close#1", kind::correct},
      {"setup name newfstatat#1", kind::create},
      {"directory openat#1", kind::create},
      {"directory newfstatat#2", kind::create},
      {"directory fcntl#1", kind::create},
      {"directory fcntl#2", kind::create},
      {"directory getdents64#1", kind::create},
      {"directory getdents64#2", kind::create},
      {"directory close#1", kind::correct},
      {"directory newfstatat#3", kind::create},
      {"directory openat#2", kind::create},
      {"directory faccessat2#1", kind::create},
      {"directory close#2", kind::correct},
  };
  if (existing) {
    outcomes["old setup newfstatat#1"] = kind::create;
    outcomes["old setup faccessat2#1"] = kind::create;
  } else {
    outcomes["setup name newfstatat#2"] = kind::create;
  }
  return outcomes;
}

// --decode looks the setup file up as a sheet is looked up, reads it whole
// and writes nothing. A read that fails, whether it is the first or the one
// that would find the end, gives no sheet.
const std::map<std::string, kind> decode_outcomes{
    {"directory newfstatat#1", kind::open},
    {"setup file newfstatat#1", kind::open},
    {"setup file newfstatat#2", kind::open},
    {"setup file openat#1", kind::open},
    {"setup file fcntl#1", kind::open},
    {"setup file newfstatat#3", kind::correct},  // the stream's buffer, sized without it
    {"setup file read#1", kind::read},
    {"setup file read#2", kind::read},
    {"setup file close#1", kind::correct},  // the file was only read
};

// The directories above the sheet's: looked up for the sheet before it is
// opened, then walked again for the setup file's directory. Closing one
// left behind cannot matter.
kind walk_outcome(const operation& op, int sheet_opened_at) {
  if (op.call == "close") {
    return kind::correct;
  }
  return op.order < sheet_opened_at ? kind::open : kind::create;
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

// The expected outcome of failing each operation of `operations`, those on
// the directories above the file given added to `outcomes`.
std::map<std::string, kind> outcomes_of(const loop_run& run,
                                        const std::vector<operation>& operations,
                                        std::map<std::string, kind> outcomes) {
  int sheet_opened_at = 0;
  for (const operation& op : operations) {
    if (op.label() == run.mode.target + " openat#1") {
      sheet_opened_at = op.order;
    }
  }
  for (const operation& op : operations) {
    if (op.target == "walk") {
      outcomes[op.label()] = walk_outcome(op, sheet_opened_at);
    }
  }
  return outcomes;
}

// Checks what a run whose operation failed gave: the message of `expected`,
// or, where the failure cannot matter, all that a correct run gives; and the
// files it left.
void expect_outcome(const loop_run& run, kind expected, const run_result& result) {
  if (run.mode.converts()) {
    if (expected == kind::correct) {
      expect_created(result, run.shown_setup);
      EXPECT_EQ(tree_snapshot(run.root), run.converted());
    } else {
      expect_failure(result, message(run, expected));
      EXPECT_EQ(tree_snapshot(run.root), run.before());
    }
    return;
  }
  // --check and --decode show no banner and write no file.
  if (expected == kind::correct) {
    EXPECT_EQ(result.out, run.correct.out);
    EXPECT_EQ(result.err, run.correct.err);
    EXPECT_EQ(result.status, run.correct.status);
  } else {
    EXPECT_EQ(result.err, message(run, expected));
    EXPECT_EQ(result.status, 1);
  }
  EXPECT_EQ(tree_snapshot(run.root), run.before());
}

// Fails each operation of `run` in turn with `error` (those of `only`, when
// given); `table` gives the outcome of each but those on the directories
// above the file given.
void fail_each_operation_of(loop_run& run, const std::map<std::string, kind>& table,
                            const char* error, const std::vector<std::string>& only = {}) {
  const std::vector<operation> operations = run.operations();
  const std::map<std::string, kind> outcomes = outcomes_of(run, operations, table);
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
    const run_result result = run_injected(run, op, std::string("error=") + error);
    ASSERT_TRUE(run.logged("(INJECTED")) << "the failure never happened";
    expect_outcome(run, seen.at(op.label()), result);
    run.restore();
  }
}

// Fails each operation of a conversion in turn with `error` (those of
// `only`, when given).
void fail_each_operation(const char* error, const std::vector<std::string>& only = {}) {
  for (const bool existing : {false, true}) {
    SCOPED_TRACE(existing ? "setup file already there" : "no setup file yet");
    loop_run run(existing);
    fail_each_operation_of(run, expected_outcomes(existing), error, only);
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

// --check and --decode on failing media: each operation they make fails in
// turn. A file that cannot be read is "Cannot read", never taken for a
// shorter file, and never a success.
TEST(IoErrorLoop, CheckMeetsEachFailureInTurn) {
  if (const std::string why = why_untraceable(); !why.empty()) {
    GTEST_SKIP() << why;
  }
  for (const bool existing : {false, true}) {
    SCOPED_TRACE(existing ? "setup file already there" : "no setup file yet");
    loop_run run(existing, check);
    fail_each_operation_of(run, check_outcomes(existing), "EIO");
  }
}

TEST(IoErrorLoop, DecodeMeetsEachFailureInTurn) {
  if (const std::string why = why_untraceable(); !why.empty()) {
    GTEST_SKIP() << why;
  }
  loop_run run(false, decode);
  fail_each_operation_of(run, decode_outcomes, "EIO");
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
  const std::vector<std::string> after_rename{"temporary renameat#1", "directory openat#3",
                                              "directory fsync#1", "directory close#2",
                                              "directory close#3"};
  for (const bool existing : {false, true}) {
    SCOPED_TRACE(existing ? "setup file already there" : "no setup file yet");
    loop_run run(existing);
    std::size_t turn = 0;
    for (const operation& op : run.operations()) {
      const auto& [number, name] = signals[turn++ % std::size(signals)];
      SCOPED_TRACE(op.label() + " " + name);
      const run_result result = run_injected(run, op, std::string("signal=") + name, cpu_limit);
      ASSERT_TRUE(run.logged("si_code=SI_KERNEL")) << "the signal was never sent";
      EXPECT_EQ(result.status, 128 + number);
      EXPECT_EQ(result.err.substr(0, banner.size()), banner);
      const bool renamed =
          std::find(after_rename.begin(), after_rename.end(), op.label()) != after_rename.end();
      EXPECT_EQ(tree_snapshot(run.root), renamed ? run.converted() : run.before());
      run.restore();
    }
  }
}

// The operation of `operations` labelled `label`.
operation find_operation(const std::vector<operation>& operations, const std::string& label) {
  for (const operation& op : operations) {
    if (op.label() == label) {
      return op;
    }
  }
  ADD_FAILURE() << "the run makes no " << label;
  return {};
}

// The checksum pass's first seek fills the stream from the file, so neither
// the seek back to the start nor the summing calls on the file unless that
// read failed. Failing it and then each of those reaches their errors.
TEST(IoErrorLoop, TemporaryThatCannotBeReadBack) {
  if (const std::string why = why_untraceable(); !why.empty()) {
    GTEST_SKIP() << why;
  }
  for (const bool existing : {false, true}) {
    loop_run run(existing);
    const std::vector<operation> operations = run.operations();
    const std::string first_read =
        std::to_string(find_operation(operations, "temporary read#1").global);
    // The seeks: to the end, where the failed read leaves it, then back.
    const std::string seek_back =
        std::to_string(find_operation(operations, "temporary lseek#3").global);
    // Both reads of the pass fail, and no other: the reads after them are
    // those by which a coverage build merges its counts as it exits, which
    // must not fail.
    const std::string last_read =
        std::to_string(find_operation(operations, "temporary read#2").global);
    const struct {
      const char* name;
      std::string injections;
    } cases[] = {
        {"every read",
         "-y -e trace=read -e inject=read:error=EIO:when=" + first_read + ".." + last_read},
        {"the first read, then the seek back to the start",
         "-y -e trace=read,lseek -e inject=read:error=EIO:when=" + first_read +
             " -e inject=lseek:error=EIO:when=" + seek_back},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (existing ? ", setup file already there" : ""));
      // As in run_injected: a sanitizer's own reads can move the
      // temporary's among all reads, and a run that failed another's is
      // made again.
      run_result result;
      bool on_the_temporary = false;
      for (int attempt = 0; attempt < 5 && !on_the_temporary; ++attempt) {
        run.restore();
        result = run.traced(c.injections);
        on_the_temporary = injected_only_on(run, "temporary");
      }
      ASSERT_TRUE(on_the_temporary) << "no run failed only the temporary's calls";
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
  const std::vector<operation> operations = run.operations();
  for (const char* label : {"temporary write#1", "temporary write#2"}) {
    SCOPED_TRACE(label);
    const operation write = find_operation(operations, label);
    expect_created(run_injected(run, write, "signal=SIGHUP", cpu_limit + "trap '' HUP; "),
                   run.shown_setup);
    ASSERT_TRUE(run.logged("si_code=SI_KERNEL")) << "the signal was never sent";
    EXPECT_EQ(tree_snapshot(run.root), run.converted());
    run.restore();
  }
}

}  // namespace
