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
// through the directory handle by a name within it, and the temporary's name is
// random. Each operation is then failed by its place among all calls of its
// kind (strace's when=). The outcomes are written by what each operation does
// to which file at which stage of the run, never by the system call's name or
// count, so that another C library's spelling of a call (statx for
// newfstatat, open for openat), or one more look at a file, leaves the
// tables as they are; an operation of a kind they do not know fails the test.

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/run_vardle.hpp"
#include "support/scratch_dir.hpp"
#include "support/traced_calls.hpp"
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
// `order`th call of all. `key` says what it does, to what, and when:
// "sheet read, directory open" (see operations_in).
struct operation {
  std::string target;  // what the call works on
  std::string call;
  int nth = 0;
  int global = 0;
  int order = 0;
  std::string key;
  std::string label() const {
    return key + " (" + call + " #" + std::to_string(global) + " of the run)";
  }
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

  // The stage of the run that follows a call of `effect` on `target` made
  // in `stage`. The run is "finding" the file given until it opens it; then
  // it has it "opened" until it opens the setup file's directory by path;
  // with the "directory open" it reads the sheet, until it creates the
  // temporary; "writing" is the temporary's first pass, "summing" its
  // checksum pass, up to the rename; then it is "renamed".
  std::string stage_after(const std::string& stage, const std::string& target,
                          const std::string& effect) const {
    if (target == mode.target && effect == "open for reading") {
      return "opened";
    }
    if (target == "directory" && effect == "open by path") {
      return "directory open";
    }
    if (target == "temporary" && effect == "create") {
      return "writing";
    }
    if (target == "temporary" && effect == "open for writing") {
      return "summing";
    }
    return effect == "rename" ? "renamed" : stage;
  }

  // The operations that a run's strace record (made with -y) shows, in
  // order, each keyed by what it works on, what it does (effect_of) and the
  // stage in which it does it: "temporary seek back to the start, summing".
  std::vector<operation> operations_in(std::istream& record) const {
    std::vector<operation> found;
    std::map<std::string, int> global;
    std::map<std::string, int> nth;
    int order = 0;
    descriptor_positions positions;
    std::string stage = "finding";
    for (std::string line; std::getline(record, line);) {
      const std::string call = call_name(line);
      if (call.empty()) {
        continue;
      }
      const int index = ++global[call];
      ++order;
      const std::string target = target_of(call, line);
      std::string effect = effect_of(line, positions);
      if (target.empty()) {
        continue;
      }
      if (effect.empty()) {
        ADD_FAILURE() << "a call of a kind that the outcomes do not know: " << line;
        effect = "unknown " + call;
      }
      found.push_back({target, call, ++nth[target + " " + call], index, order,
                       target + " " + effect + ", " + stage});
      stage = stage_after(stage, target, effect);
    }
    return found;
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
    std::ifstream in(log);
    std::vector<operation> found = operations_in(in);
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

// The operations of `operations` keyed `key`, in the run's order.
std::vector<operation> keyed(const std::vector<operation>& operations, const std::string& key) {
  std::vector<operation> found;
  std::copy_if(operations.begin(), operations.end(), std::back_inserter(found),
               [&](const operation& op) { return op.key == key; });
  EXPECT_FALSE(found.empty()) << "the run makes no " << key;
  return found;
}

// What a failure of each operation must give: the message (by the kinds
// below) or a fully correct run, where the failure cannot matter: the sheet's
// stream buffer sized without fstat, the read after the sheet's last line,
// closing what was only read, the directory sync after the rename, and the
// reads by which the library moves within the checksum pass, which it
// replaces by a plain seek when they fail.
enum class kind { correct, open, read, create, write, update, checksum, seek, checksum_write };

// A conversion's operations, those on the setup file's name aside.
const std::map<std::string, kind> common_outcomes{
    // The sheet found by its name: the directories above it, its own, itself.
    {"walk stat by name, finding", kind::open},
    {"directory stat by name, finding", kind::open},
    {"sheet stat by name, finding", kind::open},  // the name looked up; not a directory
    {"sheet open for reading, finding", kind::open},
    {"sheet descriptor flags, opened", kind::open},  // the stream set up on it
    // Its identity, which the setup file must not have.
    {"sheet stat of descriptor, opened", kind::create},
    // Its directory listed for a setup file of another case.
    {"directory open for reading, opened", kind::create},
    {"directory stat of descriptor, opened", kind::create},
    {"directory descriptor flags, opened", kind::create},
    {"directory list, opened", kind::create},
    {"directory close, opened", kind::correct},
    // Walked to from the root, and kept open for the rest of the run. Letting go
    // of a step left behind cannot matter.
    {"walk open by path, opened", kind::create},
    {"walk stat by name, opened", kind::create},
    {"walk close, opened", kind::correct},
    {"directory stat by name, opened", kind::create},
    {"directory open by path, opened", kind::create},
    {"walk close, directory open", kind::correct},
    // The sheet read.
    {"sheet stat of descriptor, directory open", kind::correct},
    {"sheet read, directory open", kind::read},
    {"sheet read at end, directory open", kind::correct},
    {"sheet close, directory open", kind::correct},
    {"random source random bytes, directory open", kind::create},
    // The first pass.
    {"temporary create, directory open", kind::create},
    {"temporary descriptor flags, writing", kind::create},
    {"temporary stat of descriptor, writing", kind::correct},
    {"temporary write, writing", kind::write},
    {"temporary close, writing", kind::write},
    // The checksum pass: the seeks to the file's end, the sum read from the
    // start, the checksum written and flushed to storage.
    {"temporary open for writing, writing", kind::update},
    {"temporary descriptor flags, summing", kind::update},
    {"temporary stat of descriptor, summing", kind::correct},
    {"temporary seek to the start, summing", kind::checksum},
    {"temporary read, summing", kind::correct},
    {"temporary seek to a place, summing", kind::correct},
    {"temporary seek back to the start, summing", kind::seek},
    {"temporary seek from here, summing", kind::checksum_write},
    {"temporary write, summing", kind::checksum_write},
    {"temporary sync, summing", kind::checksum_write},
    {"temporary close, summing", kind::checksum_write},
    {"temporary rename, summing", kind::create},
    // The sync after the rename, and letting the directory go.
    {"directory open for reading, renamed", kind::correct},
    {"directory sync, renamed", kind::correct},
    {"directory close, renamed", kind::correct},
};

std::map<std::string, kind> expected_outcomes(bool existing) {
  std::map<std::string, kind> outcomes = common_outcomes;
  // The setup file's name looked up by the whole path first.
  outcomes["setup name stat by name, opened"] = kind::create;
  if (existing) {
    // The old file is found by its other case and examined; the new one
    // takes its owner and permissions; it is looked at again before the
    // rename.
    outcomes["old setup stat by name, directory open"] = kind::create;
    outcomes["old setup permission query, directory open"] = kind::create;
    outcomes["old setup stat by name, writing"] = kind::create;
    outcomes["temporary set owner, writing"] = kind::correct;  // where this user may
    outcomes["temporary set permissions, writing"] = kind::create;
    outcomes["old setup stat by name, summing"] = kind::create;
  } else {
    // No such name in the setup file's directory, when resolved, when the new file
    // would take its permissions, and before the rename.
    outcomes["setup name stat by name, directory open"] = kind::create;
    outcomes["setup name stat by name, writing"] = kind::create;
    outcomes["setup name stat by name, summing"] = kind::create;
  }
  return outcomes;
}

// --check finds and reads the sheet as the conversion does, then asks the
// system whether a file may be made in the setup file's directory, where the
// conversion makes its temporary: where the conversion could not create the
// setup file, the check says so, and it makes nothing.
std::map<std::string, kind> check_outcomes(bool existing) {
  std::map<std::string, kind> outcomes;
  for (const auto& [key, outcome] : common_outcomes) {
    if (!key.starts_with("temporary ") && !key.starts_with("random ") &&
        !key.ends_with(", renamed")) {
      outcomes[key] = outcome;
    }
  }
  outcomes["setup name stat by name, opened"] = kind::create;
  outcomes["directory permission query, directory open"] = kind::create;
  // The directory's mode, for the sticky rule: where it cannot be told, the
  // place is refused as one the check cannot judge.
  outcomes["directory stat of descriptor, directory open"] = kind::create;
  outcomes["directory close, directory open"] = kind::correct;
  // The check reads on to the sheet's end, for a second setup below the
  // first: a failing read there is one it cannot pass over.
  outcomes["sheet read at end, directory open"] = kind::read;
  if (existing) {
    outcomes["old setup stat by name, directory open"] = kind::create;
    outcomes["old setup permission query, directory open"] = kind::create;
  } else {
    outcomes["setup name stat by name, directory open"] = kind::create;
  }
  return outcomes;
}

// --decode looks the setup file up as a sheet is looked up, reads it whole
// and writes nothing. A read that fails, whether it is the first or the one
// that would find the end, gives no sheet.
const std::map<std::string, kind> decode_outcomes{
    {"walk stat by name, finding", kind::open},
    {"directory stat by name, finding", kind::open},
    {"setup file stat by name, finding", kind::open},
    {"setup file open for reading, finding", kind::open},
    {"setup file descriptor flags, opened", kind::open},
    {"setup file stat of descriptor, opened",
     kind::correct},  // the stream's buffer, sized without it
    {"setup file read, opened", kind::read},
    {"setup file read at end, opened", kind::read},
    {"setup file close, opened", kind::correct},  // the file was only read
};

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

// The outcome that `outcomes` gives each of `operations`, by its key, or
// a fully correct run for a key it lacks (which then differs from it).
std::map<std::string, kind> outcomes_met(const std::vector<operation>& operations,
                                         const std::map<std::string, kind>& outcomes) {
  std::map<std::string, kind> met;
  for (const operation& op : operations) {
    met[op.key] = outcomes.contains(op.key) ? outcomes.at(op.key) : kind::correct;
  }
  return met;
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
// given); `outcomes` gives the outcome of each.
void fail_each_operation_of(loop_run& run, const std::map<std::string, kind>& outcomes,
                            const char* error, const std::vector<std::string>& only = {}) {
  const std::vector<operation> operations = run.operations();
  const std::map<std::string, kind> seen = outcomes_met(operations, outcomes);
  // Every operation the run makes has its expected outcome, and no more.
  EXPECT_EQ(seen, outcomes);
  for (const operation& op : operations) {
    if (!only.empty() && std::find(only.begin(), only.end(), op.call) == only.end()) {
      continue;
    }
    SCOPED_TRACE(op.label());
    const run_result result = run_injected(run, op, std::string("error=") + error);
    ASSERT_TRUE(run.logged("(INJECTED")) << "the failure never happened";
    expect_outcome(run, seen.at(op.key), result);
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

// `record` with each line replaced by what `rewrite` gives for it (one or
// more lines).
std::string rewritten(const std::string& record,
                      const std::function<std::string(const std::string&)>& rewrite) {
  std::istringstream in(record);
  std::string result;
  for (std::string line; std::getline(in, line);) {
    result += rewrite(line) + "\n";
  }
  return result;
}

// Another C library may make other calls for the same work, and a change
// of the program may look at the sheet once more: a correct run's record so
// rewritten gives each operation the outcome that the record as made gives.
TEST(IoErrorLoop, OutcomesOutlastOtherCallsForTheSameWork) {
  if (const std::string why = why_untraceable(); !why.empty()) {
    GTEST_SKIP() << why;
  }
  const std::regex stat_call(R"(^newfstatat\((.*), ("[^"]*"), (.*), ([A-Z_|0-9]+)\) = (.*)$)");
  const std::regex open_call(R"(^openat\(AT_FDCWD<[^>]*>, (.*)$)");
  const std::regex access_call(R"(^faccessat2\((.*), AT_EACCESS\) = (.*)$)");
  const std::regex rename_call(R"(^renameat\((.*)\) = (.*)$)");
  for (const bool existing : {false, true}) {
    loop_run run(existing);
    run.operations();
    const std::string record = read_file(run.log);
    const struct {
      const char* name;
      std::function<std::string(const std::string&)> rewrite;
    } changes[] = {
        {"statx for newfstatat",
         [&](const std::string& line) {
           return std::regex_replace(
               line, stat_call,
               "statx($1, $2, AT_STATX_SYNC_AS_STAT|$4, STATX_BASIC_STATS, $3) = $5");
         }},
        {"open, faccessat and renameat2 for openat, faccessat2 and renameat",
         [&](const std::string& line) {
           const std::string opened = std::regex_replace(line, open_call, "open($1");
           const std::string asked = std::regex_replace(opened, access_call, "faccessat($1) = $2");
           return std::regex_replace(asked, rename_call, "renameat2($1, 0) = $2");
         }},
        {"each stat of the sheet made twice",
         [&](const std::string& line) {
           descriptor_positions unused;
           const bool sheet_stat = run.target_of(call_name(line), line) == "sheet" &&
                                   effect_of(line, unused).starts_with("stat ");
           return sheet_stat ? line + "\n" + line : line;
         }},
    };
    for (const auto& change : changes) {
      SCOPED_TRACE(std::string(change.name) + (existing ? ", setup file already there" : ""));
      const std::string changed = rewritten(record, change.rewrite);
      ASSERT_NE(changed, record) << "no line was rewritten";
      std::istringstream in(changed);
      const std::map<std::string, kind> outcomes = expected_outcomes(existing);
      EXPECT_EQ(outcomes_met(run.operations_in(in), outcomes), outcomes);
    }
  }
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
  for (const bool existing : {false, true}) {
    SCOPED_TRACE(existing ? "setup file already there" : "no setup file yet");
    loop_run run(existing);
    const std::vector<operation> operations = run.operations();
    const int renamed_at = keyed(operations, "temporary rename, summing").at(0).order;
    std::size_t turn = 0;
    for (const operation& op : operations) {
      const auto& [number, name] = signals[turn++ % std::size(signals)];
      SCOPED_TRACE(op.label() + " " + name);
      const run_result result = run_injected(run, op, std::string("signal=") + name, cpu_limit);
      ASSERT_TRUE(run.logged("si_code=SI_KERNEL")) << "the signal was never sent";
      EXPECT_EQ(result.status, 128 + number);
      EXPECT_EQ(result.err.substr(0, banner.size()), banner);
      EXPECT_EQ(tree_snapshot(run.root), op.order >= renamed_at ? run.converted() : run.before());
      run.restore();
    }
  }
}

// The checksum pass's first seek fills the stream from the file, so neither
// the seek back to the start nor the summing calls on the file unless that
// read failed. Failing it and then each of those reaches their errors.
TEST(IoErrorLoop, TemporaryThatCannotBeReadAgain) {
  if (const std::string why = why_untraceable(); !why.empty()) {
    GTEST_SKIP() << why;
  }
  for (const bool existing : {false, true}) {
    loop_run run(existing);
    const std::vector<operation> operations = run.operations();
    const std::vector<operation> reads = keyed(operations, "temporary read, summing");
    const std::vector<operation> seeks_back =
        keyed(operations, "temporary seek back to the start, summing");
    ASSERT_FALSE(reads.empty());
    ASSERT_FALSE(seeks_back.empty());
    const std::string first_read = std::to_string(reads.front().global);
    // The seeks: to the end, where the failed read leaves it, then back.
    const std::string seek_back = std::to_string(seeks_back.front().global);
    // The pass's reads fail, and no other: the reads after them are those by
    // which a coverage build merges its counts as it exits, which must not
    // fail.
    const std::string last_read = std::to_string(reads.back().global);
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
  for (const char* key : {"temporary write, writing", "temporary write, summing"}) {
    SCOPED_TRACE(key);
    const std::vector<operation> writes = keyed(operations, key);
    ASSERT_FALSE(writes.empty());
    const operation& write = writes.front();
    expect_created(run_injected(run, write, "signal=SIGHUP", cpu_limit + "trap '' HUP; "),
                   run.shown_setup);
    ASSERT_TRUE(run.logged("si_code=SI_KERNEL")) << "the signal was never sent";
    EXPECT_EQ(tree_snapshot(run.root), run.converted());
    run.restore();
  }
}

}  // namespace
