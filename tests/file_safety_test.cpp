// The setup file's safety against what a hostile tester tries: files the user
// may not write, directories that cannot be read, symbolic and hard links, a
// temporary name already taken, and memory running out. Each test runs the
// built program and compares everything in its scratch directory afterwards.

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <iostream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

// AddressSanitizer reserves far more address space than any small limit.
#if defined(__SANITIZE_ADDRESS__)
#define VARDLE_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VARDLE_ADDRESS_SANITIZER 1
#endif
#endif

#include "support/run_vardle.hpp"
#include "support/scratch_dir.hpp"
#include "support/zero_sheet.hpp"

namespace fs = std::filesystem;

namespace {

constexpr uid_t unprivileged_user = 65534;

const std::string zero_setup_text(zero_setup.begin(), zero_setup.end());

// Makes the entries of `layout` under `dir`: "<dir>" a directory, "<fifo>" a
// FIFO, "->X" a symbolic link to X, "=>X" a hard link to X, anything else a
// file with that content. "{dir}" in a link stands for the scratch directory.
void make_tree(const scratch_dir& dir, const tree& layout) {
  for (const auto& [name, content] : layout) {
    const fs::path path = dir / name;
    fs::create_directories(path.parent_path());
    std::string target = content.substr(std::min<std::size_t>(2, content.size()));
    if (const auto at = target.find("{dir}"); at != std::string::npos) {
      target.replace(at, 5, dir.path.string());
    }
    if (content == "<dir>") {
      fs::create_directories(path);
    } else if (content == "<fifo>") {
      if (::mkfifo(path.c_str(), 0644) != 0) {
        ADD_FAILURE() << "cannot make the FIFO " << path;
      }
    } else if (content.starts_with("->")) {
      fs::create_symlink(target, path);
    } else if (content.starts_with("=>")) {
      fs::create_hard_link(dir / target, path);
    } else {
      write_file(path, content);
    }
  }
}

// The snapshot `layout` gives: with the directories that hold its entries,
// and hard links read as the files they share.
tree expected_snapshot(const scratch_dir& dir, tree layout) {
  for (const auto& [name, content] : tree(layout)) {
    for (fs::path up = fs::path(name).parent_path(); !up.empty(); up = up.parent_path()) {
      layout[up.string()] = "<dir>";
    }
  }
  for (auto& [name, content] : layout) {
    if (content.starts_with("->") && content.find("{dir}") != std::string::npos) {
      content.replace(content.find("{dir}"), 5, dir.path.string());
    }
    if (content.starts_with("=>")) {
      content = layout.at(content.substr(2));
    }
    if (content == "<fifo>") {
      content = "<special>";
    }
  }
  return layout;
}

// Options that run the program as an ordinary user, whom the system holds to
// file permissions: the tests' own user, or, when the tests run as root, an
// unprivileged one who is then given the scratch directory.
run_options as_ordinary_user(const scratch_dir& dir) {
  run_options options;
  options.directory = dir.path;
  if (::geteuid() == 0) {
    options.user = unprivileged_user;
    // A coverage build's program writes its counts on exit; that user may not
    // write them beside the build, so they go where it may (and are lost).
    static const scratch_dir counts;
    if (::chown(counts.path.c_str(), unprivileged_user, unprivileged_user) != 0) {
      ADD_FAILURE() << "cannot give away " << counts.path;
    }
    options.environment = {"GCOV_PREFIX=" + counts.path.string()};
    if (::lchown(dir.path.c_str(), unprivileged_user, unprivileged_user) != 0) {
      ADD_FAILURE() << "cannot give away " << dir.path;
    }
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir.path)) {
      if (::lchown(entry.path().c_str(), unprivileged_user, unprivileged_user) != 0) {
        ADD_FAILURE() << "cannot give away " << entry.path();
      }
    }
  }
  return options;
}

TEST(Permissions, SetupFileTheUserMayNotWriteIsKept) {
  if (testing_windows_program()) {
    GTEST_SKIP() << "runs the program as another user, and Wine runs only for its prefix's owner";
  }
  const struct {
    const char* name;
    tree layout;
    std::string protected_file;
  } cases[] = {
      {"the file itself", {{"r.txt", zero_sheet}, {"R.CST", old_setup}}, "R.CST"},
      {"the file a link names",
       {{"r.txt", zero_sheet}, {"R.CST", "->store/r.cst"}, {"store/r.cst", old_setup}},
       "store/r.cst"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scratch_dir dir;
    make_tree(dir, c.layout);
    const run_options options = as_ordinary_user(dir);
    fs::permissions(dir / c.protected_file, fs::perms(0444));
    expect_failure(run_vardle({"r.txt"}, options), "Error: Cannot create R.CST\n");
    EXPECT_EQ(tree_snapshot(dir.path), expected_snapshot(dir, c.layout));
  }
}

// A directory the user may search but not list: the sheet opens under its
// exact name, but whether a setup file of another case is there cannot be
// told.
TEST(Permissions, UnlistableDirectoryIsNotGuessedEmpty) {
  if (testing_windows_program()) {
    GTEST_SKIP() << "runs the program as another user, and Wine runs only for its prefix's owner";
  }
  const struct {
    std::string argument;
    std::string message;
  } cases[] = {
      {"sheets/lap.txt", "Error: Cannot create SHEETS/LAP.CST\n"},
      {"sheets/LAP.TXT", "Error: Cannot open SHEETS/LAP.TXT\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.argument);
    scratch_dir dir;
    const tree layout{{"sheets/lap.txt", zero_sheet}, {"sheets/lap.cst", old_setup}};
    make_tree(dir, layout);
    const run_options options = as_ordinary_user(dir);
    fs::permissions(dir / "sheets", fs::perms(0333));
    const run_result result = run_vardle({c.argument}, options);
    fs::permissions(dir / "sheets", fs::perms(0755));
    expect_failure(result, c.message);
    EXPECT_EQ(tree_snapshot(dir.path), expected_snapshot(dir, layout));
  }
}

// What the system refuses this user, `vardle --check` says in a note, beside
// the conversion's message: a sheet it may not read, a directory it may not
// list (for the sheet as typed and for the setup file), and a setup file it
// may not write.
TEST(Check, SaysWhatTheSystemRefusesThisUser) {
  if (testing_windows_program()) {
    GTEST_SKIP() << "runs the program as another user, and Wine runs only for its prefix's owner";
  }
  const struct {
    const char* name;
    tree layout;
    std::string protected_path;
    fs::perms mode;
    std::string argument;
    std::string message;
    std::string note;
  } cases[] = {
      {"a sheet this user may not read",
       {{"r.txt", zero_sheet}},
       "r.txt",
       fs::perms(0),
       "r.txt",
       "Error: Cannot open R.TXT\n",
       "r.txt: note: R.TXT cannot be opened: permission denied: this user may not read it\n"},
      {"a sheet in a directory this user may not list, typed in another case",
       {{"sheets/lap.txt", zero_sheet}},
       "sheets",
       fs::perms(0333),
       "sheets/LAP.TXT",
       "Error: Cannot open SHEETS/LAP.TXT\n",
       "sheets/LAP.TXT: note: SHEETS/LAP.TXT cannot be opened: permission denied: its "
       "directory, or one on its way, cannot be read\n"},
      {"a setup file in a directory this user may not list",
       {{"sheets/lap.txt", zero_sheet}},
       "sheets",
       fs::perms(0333),
       "sheets/lap.txt",
       "Error: Cannot create SHEETS/LAP.CST\n",
       "sheets/lap.txt: note: SHEETS/LAP.CST cannot be created: permission denied: its "
       "directory, or one on its way, cannot be read\n"},
      {"a setup file this user may not write",
       {{"r.txt", zero_sheet}, {"R.CST", old_setup}},
       "R.CST",
       fs::perms(0444),
       "r.txt",
       "Error: Cannot create R.CST\n",
       "r.txt: note: R.CST cannot be created: a read-only file has that name: this user may not "
       "write it\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scratch_dir dir;
    make_tree(dir, c.layout);
    const run_options options = as_ordinary_user(dir);
    fs::permissions(dir / c.protected_path, c.mode);
    const run_result conversion = run_vardle({c.argument}, options);
    const run_result check = run_vardle({"--check", c.argument}, options);
    fs::permissions(dir / c.protected_path, fs::perms(0755));
    expect_failure(conversion, c.message);
    EXPECT_EQ(check.err, c.message);
    EXPECT_EQ(check.status, 1);
    // The zero sheet's brake is a warning, said first; the note comes with
    // the notes.
    EXPECT_NE(check.out.find(c.note), std::string::npos) << check.out;
    EXPECT_EQ(tree_snapshot(dir.path), expected_snapshot(dir, c.layout));
  }
}

// A setup name that is a symbolic link: the file it names is replaced and the
// link kept, so a setup file kept elsewhere behind a link stays up to date.
// Another name of a hard-linked file keeps the old content.
TEST(Links, SetupFileBehindALinkIsReplacedInItsPlace) {
  if (testing_windows_program()) {
    GTEST_SKIP()
        << "symbolic and hard links are POSIX's; WindowsProgram covers replacing on Windows";
  }
  const struct {
    const char* name;
    tree layout;           // besides the sheet, lap.txt
    std::string replaced;  // the file that receives the setup, or "" when refused
  } cases[] = {
      {"relative link",
       {{"LAP.CST", "->store/lap.cst"}, {"store/lap.cst", old_setup}},
       "store/lap.cst"},
      {"absolute link",
       {{"LAP.CST", "->{dir}/store/lap.cst"}, {"store/lap.cst", old_setup}},
       "store/lap.cst"},
      {"link of another case",
       {{"lap.cst", "->store/LAP.CST"}, {"store/LAP.CST", old_setup}},
       "store/LAP.CST"},
      {"link to a link",
       {{"LAP.CST", "->store/a.cst"},
        {"store/a.cst", "->../deep/b.cst"},
        {"deep/b.cst", old_setup}},
       "deep/b.cst"},
      {"link to no file yet",
       {{"LAP.CST", "->store/new.cst"}, {"store", "<dir>"}},
       "store/new.cst"},
      {"link into no directory", {{"LAP.CST", "->nowhere/new.cst"}}, ""},
      {"link to itself", {{"LAP.CST", "->LAP.CST"}}, ""},
      {"link through a file", {{"LAP.CST", "->lap.txt/new.cst"}}, ""},
      {"link to a directory's path", {{"LAP.CST", "->store/"}, {"store", "<dir>"}}, ""},
      {"hard link", {{"LAP.CST", old_setup}, {"other.cst", "=>LAP.CST"}}, "LAP.CST"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scratch_dir dir;
    tree layout = c.layout;
    layout["lap.txt"] = zero_sheet;
    make_tree(dir, layout);
    const run_result result = run_in(dir, {"lap.txt"});
    tree expected = expected_snapshot(dir, layout);
    if (c.replaced.empty()) {
      expect_failure(result, "Error: Cannot create LAP.CST\n");
    } else {
      expect_created(result, "LAP.CST");
      expected[c.replaced] = zero_setup_text;
    }
    EXPECT_EQ(tree_snapshot(dir.path), expected);
  }
}

// A link whose text cannot be read names no file the run can know: it is
// refused, and the link and the file behind it stay as they were.
TEST(Links, LinkThatCannotBeReadIsRefused) {
  if (testing_windows_program() || !command_works({"strace", "-qq", "-o", "/dev/null", "true"})) {
    GTEST_SKIP() << "needs strace and the host program";
  }
  scratch_dir dir;
  const tree layout{
      {"lap.txt", zero_sheet}, {"LAP.CST", "->store/lap.cst"}, {"store/lap.cst", old_setup}};
  make_tree(dir, layout);
  run_options options;
  options.directory = dir.path;
  options.launcher = {"sh", "-c",
                      "exec strace -qq -o /dev/null -e trace=readlinkat "
                      "-e inject=readlinkat:error=EIO \"$0\" \"$@\""};
  options.environment = {"ASAN_OPTIONS=detect_leaks=0"};  // no leak check under a tracer
  expect_failure(run_vardle({"lap.txt"}, options), "Error: Cannot create LAP.CST\n");
  EXPECT_EQ(tree_snapshot(dir.path), expected_snapshot(dir, layout));
}

// In a sticky, world-writable directory the system follows a link only for
// its owner or when the directory's owner made it; the run follows no link
// that the system would refuse, wherever it meets it: at the setup name, or
// on the way to where that link leads. Needs root to own files as another
// user.
TEST(Links, LinkInASharedDirectoryIsFollowedOnlyAsTheSystemWould) {
  if (testing_windows_program()) {
    GTEST_SKIP() << "links and the sticky directory's rule are POSIX's";
  }
  if (::geteuid() != 0) {
    GTEST_SKIP() << "making a link owned by another user needs root";
  }
  const struct {
    const char* name;
    tree layout;
    std::string link;      // the link judged, in the directory judged
    std::string sheet;     // the argument; its setup name is shown in capitals
    std::string replaced;  // the file the setup file becomes when followed
  } placements[] = {
      {"the link at the setup name",
       {{"shared/lap.txt", zero_sheet},
        {"shared/LAP.CST", "->../store/lap.cst"},
        {"store/lap.cst", old_setup}},
       "shared/LAP.CST",
       "shared/lap.txt",
       "store/lap.cst"},
      {"a directory link on the way",
       {{"mine/lap.txt", zero_sheet},
        {"mine/LAP.CST", "->../shared/evil/LAP.CST"},
        {"shared/evil", "->../victim"},
        {"victim", "<dir>"}},
       "shared/evil",
       "mine/lap.txt",
       "victim/LAP.CST"},
  };
  const struct {
    const char* name;
    fs::perms mode;
    uid_t directory_owner;
    uid_t link_owner;
    bool followed;
  } cases[] = {
      {"made by another user", fs::perms(01777), 0, unprivileged_user, false},
      {"made by the directory's owner", fs::perms(01777), unprivileged_user, unprivileged_user,
       true},
      {"made by this user", fs::perms(01777), unprivileged_user, 0, true},
      {"not sticky", fs::perms(0777), 0, unprivileged_user, true},
  };
  for (const auto& place : placements) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(place.name) + ", " + c.name);
      scratch_dir dir;
      make_tree(dir, place.layout);
      ASSERT_EQ(::lchown((dir / place.link).c_str(), c.link_owner, c.link_owner), 0);
      ASSERT_EQ(::chown((dir / "shared").c_str(), c.directory_owner, c.directory_owner), 0);
      fs::permissions(dir / "shared", c.mode);
      const run_result result = run_in(dir, {place.sheet});
      std::string shown = upper_case(place.sheet);
      shown.replace(shown.size() - 3, 2, "CS");
      tree expected = expected_snapshot(dir, place.layout);
      if (c.followed) {
        expect_created(result, shown);
        expected[place.replaced] = zero_setup_text;
      } else {
        expect_failure(result, "Error: Cannot create " + shown + "\n");
        // The check says why.
        const run_result check = run_in(dir, {"--check", place.sheet});
        EXPECT_NE(check.out.find(place.sheet + ": note: " + shown +
                                 " cannot be created: a link on its way is another user's, in a "
                                 "sticky directory anyone may write: the system does not follow "
                                 "it for this user\n"),
                  std::string::npos)
            << check.out;
      }
      EXPECT_EQ(tree_snapshot(dir.path), expected);
    }
  }
}

bool strace_works() {
  static const bool works = command_works({"strace", "-qq", "-o", "/dev/null", "true"});
  return works;
}

// Runs the program with `arguments` and `options` under strace, its record
// in `log`, after the shell commands `first`.
run_result run_traced(run_options options, const std::vector<std::string>& arguments,
                      const std::string& strace_options, const fs::path& log,
                      const std::string& first = "") {
  options.launcher = {
      "sh", "-c",
      first + "exec strace -qq -o \"" + log.string() + "\" " + strace_options + " \"$0\" \"$@\""};
  // No leak check under a tracer.
  options.environment.push_back("ASAN_OPTIONS=detect_leaks=0");
  return run_vardle(arguments, options);
}

// A conversion of sheets/lap.txt in `dir`, so run.
run_result run_traced(const scratch_dir& dir, const std::string& strace_options,
                      const fs::path& log, const std::string& first = "") {
  run_options options;
  options.directory = dir.path;
  return run_traced(options, {"sheets/lap.txt"}, strace_options, log, first);
}

std::vector<std::string> lines_of(const fs::path& log) {
  std::vector<std::string> lines;
  std::istringstream in(read_file(log));
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  return lines;
}

// The place, among the calls of `call` in the run that `log` records, of the
// first whose line holds `mark`.
int place_of_call(const fs::path& log, const std::string& call, const std::string& mark) {
  int place = 0;
  for (const std::string& line : lines_of(log)) {
    if (line.starts_with(call + "(")) {
      ++place;
      if (line.find(mark) != std::string::npos) {
        return place;
      }
    }
  }
  ADD_FAILURE() << "no " << call << " with " << mark;
  return 0;
}

// How many lines of `log` hold each of `marks`.
int lines_holding(const fs::path& log, std::initializer_list<std::string> marks) {
  const std::vector<std::string> lines = lines_of(log);
  return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
    return std::all_of(marks.begin(), marks.end(), [&](const std::string& mark) {
      return line.find(mark) != std::string::npos;
    });
  }));
}

// The name a temporary gets from random bytes that are all zero.
const std::string zero_name = "vardle-0000000000000000.tmp";

// A temporary's name comes from the system's random numbers: tracing the
// program, those of the first name it makes are left all zero (the call is
// answered without filling its buffer), and the shell has taken that name
// beforehand. (The C library may ask for random numbers of its own first,
// without waiting for them; the name's call waits.)
TEST(Writing, TakenTemporaryNamesAreSteppedOver) {
  if (testing_windows_program() || !strace_works()) {
    GTEST_SKIP() << "needs strace and the host program";
  }
  const struct {
    const char* name;
    std::string take;  // shell commands that take the name $T
    std::string left;  // what that name holds afterwards
    bool every_name;   // every name the run makes is the zero one
  } cases[] = {
      {"a file", "echo keep >$T", "keep\n", false},
      {"a link to no file", "ln -s nowhere $T", "->nowhere", false},
      {"a directory", "mkdir $T", "<dir>", false},
      // Then no name is left: the run gives up, taking over none of them.
      {"every name tried", "echo keep >$T", "keep\n", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scratch_dir dir;
    make_tree(dir, {{"sheets/lap.txt", zero_sheet}});
    const fs::path log = log_beside(dir.path);
    ASSERT_EQ(run_traced(dir, "-e trace=getrandom", log).status, 0);
    fs::remove(dir / "sheets/LAP.CST");
    const std::string first = std::to_string(place_of_call(log, "getrandom", ", 0)"));
    const run_result result =
        run_traced(dir,
                   "-e trace=getrandom,openat -e inject=getrandom:retval=8:when=" + first +
                       (c.every_name ? "+" : ""),
                   log, "T=sheets/" + zero_name + "; " + c.take + " || exit 99; ");
    const int tries = lines_holding(log, {zero_name, "O_EXCL", "EEXIST"});
    fs::remove(log);
    tree expected{
        {"sheets", "<dir>"}, {"sheets/lap.txt", zero_sheet}, {"sheets/" + zero_name, c.left}};
    if (c.every_name) {
      expect_failure(result, "Error: Cannot create SHEETS/LAP.CST\n");
      EXPECT_EQ(tries, 100);
    } else {
      expect_created(result, "SHEETS/LAP.CST");
      expected["sheets/LAP.CST"] = zero_setup_text;
      EXPECT_EQ(tries, 1);
    }
    EXPECT_EQ(tree_snapshot(dir.path), expected);
  }
}

// A signal that arrives while a name another file has is tried (held off
// until the try is over) ends the run and leaves that file in place: the
// name was never this run's to remove.
TEST(Writing, SignalWhileATakenNameIsTriedLeavesItsFile) {
  if (testing_windows_program() || !strace_works()) {
    GTEST_SKIP() << "needs strace and the host program";
  }
  scratch_dir dir;
  make_tree(dir, {{"sheets/lap.txt", zero_sheet}});
  const fs::path log = log_beside(dir.path);
  ASSERT_EQ(run_traced(dir, "-e trace=getrandom,rt_sigprocmask", log).status, 0);
  fs::remove(dir / "sheets/LAP.CST");
  const std::string first = std::to_string(place_of_call(log, "getrandom", ", 0)"));
  // The end of the first try, which lets the signal in.
  const std::string released = std::to_string(place_of_call(log, "rt_sigprocmask", "SIG_UNBLOCK"));
  const run_result result =
      run_traced(dir,
                 "-e trace=getrandom,rt_sigprocmask -e inject=getrandom:retval=8:when=" + first +
                     " -e inject=rt_sigprocmask:signal=SIGTERM:when=" + released,
                 // A handler that never lets the process end is stopped by the limit.
                 log, "ulimit -t 2; echo keep >sheets/" + zero_name + "; ");
  const bool sent = lines_holding(log, {"si_code=SI_KERNEL"}) > 0;
  fs::remove(log);
  ASSERT_TRUE(sent) << "the signal was never sent";
  EXPECT_EQ(result.status, 128 + SIGTERM);
  EXPECT_EQ(tree_snapshot(dir.path), (tree{{"sheets", "<dir>"},
                                           {"sheets/lap.txt", zero_sheet},
                                           {"sheets/" + zero_name, "keep\n"}}));
}

// Runs the program on sheets/lap.txt under strace, with the path behind each
// descriptor in its record, and once the record shows `mark` (a call the
// tracer holds, or one that waits for the sheet) runs the shell commands
// `change`; should the run end first, it waits no longer. `feed` opens a
// FIFO sheet first, and `fed` writes it after the change: opened for reading
// and writing, which on Linux never waits for a reader, so that a run that
// ends before it opens the sheet cannot leave the test waiting.
run_result run_while_changing(const scratch_dir& dir, const std::string& strace_options,
                              const std::string& mark, const std::string& change,
                              const std::string& feed = "", const std::string& fed = "") {
  const fs::path log = log_beside(dir.path);
  run_options options;
  options.directory = dir.path;
  options.launcher = {"sh", "-c",
                      "log='" + log.string() + "'; : >\"$log\"; strace -qq -y -o \"$log\" " +
                          strace_options + " \"$0\" \"$@\" & " + feed + " until grep -q -F -- '" +
                          mark +
                          "' \"$log\"; do kill -0 $! 2>/dev/null || break; sleep 0.01; done; " +
                          change + "; " + fed + " wait $!"};
  options.environment = {"ASAN_OPTIONS=detect_leaks=0"};  // no leak check under a tracer
  const run_result result = run_vardle({"sheets/lap.txt"}, options);
  fs::remove(log);
  return result;
}

// The tree changes while the temporary is synced, the tracer holding the
// sync: the run goes on in the directory it holds, whatever its name now,
// and decides what the setup name holds just before the rename.
TEST(ChangingTree, ChangeWhileTheSetupFileIsSynced) {
  if (testing_windows_program() || !strace_works()) {
    GTEST_SKIP() << "needs strace and the host program";
  }
  const struct {
    const char* name;
    std::string change;
    std::string message;  // "" when the file is made
    tree after;
  } cases[] = {
      {"the directory renamed",
       "mv sheets moved",
       "",
       {{"moved", "<dir>"}, {"moved/lap.txt", zero_sheet}, {"moved/LAP.CST", zero_setup_text}}},
      {"the sheet linked under the setup name",
       "ln sheets/lap.txt sheets/LAP.CST",
       "Error: Setup file SHEETS/LAP.CST would replace the sheet\n",
       {{"sheets", "<dir>"}, {"sheets/lap.txt", zero_sheet}, {"sheets/LAP.CST", zero_sheet}}},
      {"a FIFO put at the setup name",
       "mkfifo sheets/LAP.CST",
       "Error: Cannot create SHEETS/LAP.CST\n",
       {{"sheets", "<dir>"}, {"sheets/lap.txt", zero_sheet}, {"sheets/LAP.CST", "<special>"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scratch_dir dir;
    make_tree(dir, {{"sheets/lap.txt", zero_sheet}});
    const run_result result = run_while_changing(
        dir, "-e trace=fsync -e inject=fsync:delay_enter=2000000:when=1", "fsync(", c.change);
    if (c.message.empty()) {
      expect_created(result, "SHEETS/LAP.CST");
    } else {
      expect_failure(result, c.message);
    }
    EXPECT_EQ(tree_snapshot(dir.path), c.after);
  }
}

// The temporary is cut to 40 bytes in the middle of the checksum pass, after
// its length was taken: the pass reads fewer bytes than it sums, and the run
// fails rather than install a file of 40 bytes. The pass's first read, which
// would fill the stream with the whole file, fails, so that the summing reads
// the file itself; the tracer holds the seek back to its start while the
// shell cuts it.
TEST(Writing, TemporaryCutDuringTheChecksumPassIsNotInstalled) {
  if (testing_windows_program() || !strace_works()) {
    GTEST_SKIP() << "needs strace and the host program";
  }
  scratch_dir dir;
  make_tree(dir, {{"sheets/lap.txt", zero_sheet}});
  const fs::path log = log_beside(dir.path);
  ASSERT_EQ(run_traced(dir, "-y -e trace=read,lseek", log).status, 0);
  fs::remove(dir / "sheets/LAP.CST");
  const int first_read = place_of_call(log, "read", ".tmp>");
  const int first_seek = place_of_call(log, "lseek", ".tmp>");
  fs::remove(log);
  // The seeks of the pass: into the stream's fill, the plain seek that
  // replaces it once the fill failed, then back to the start.
  const run_result result = run_while_changing(
      dir,
      "-e trace=read,lseek -e inject=read:error=EIO:when=" + std::to_string(first_read) +
          " -e inject=lseek:delay_enter=2000000:when=" + std::to_string(first_seek + 2),
      "(INJECTED)", "truncate -s 40 sheets/vardle-*.tmp");
  expect_failure(result, "Error: cannot create checksum\n");
  EXPECT_EQ(tree_snapshot(dir.path), (tree{{"sheets", "<dir>"}, {"sheets/lap.txt", zero_sheet}}));
}

// A directory link on the way to the setup file's target is switched to
// the sheet's own directory while the run waits for the sheet (a FIFO): the
// file still goes where the link led when the name was resolved, and the
// sheet is never written over.
TEST(ChangingTree, LinkSwitchedWhileTheSheetIsRead) {
  if (testing_windows_program() || !strace_works()) {
    GTEST_SKIP() << "needs strace and the host program";
  }
  scratch_dir dir;
  const tree layout{{"zero.txt", zero_sheet},
                    {"sheets/lap.txt", "<fifo>"},
                    {"sheets/LAP.CST", "->d/lap.txt"},
                    {"sheets/d", "->../elsewhere"},
                    {"elsewhere", "<dir>"}};
  make_tree(dir, layout);
  const run_result result =
      run_while_changing(dir, "-e trace=read", "lap.txt>", "ln -sfn . sheets/d",
                         "exec 3<>sheets/lap.txt;", "cat zero.txt >&3; exec 3>&-;");
  expect_created(result, "SHEETS/LAP.CST");
  tree expected = expected_snapshot(dir, layout);
  expected["sheets/d"] = "->.";
  expected["elsewhere/lap.txt"] = zero_setup_text;
  EXPECT_EQ(tree_snapshot(dir.path), expected);
}

// As many links in a row as the system follows, and no more.
TEST(Links, ChainOfLinksEndsWhereTheSystemStops) {
  if (testing_windows_program()) {
    GTEST_SKIP() << "the Windows program leaves links to the system";
  }
  for (const auto& [links, followed] : {std::pair{40, true}, std::pair{41, false}}) {
    SCOPED_TRACE(links);
    scratch_dir dir;
    tree layout{{"lap.txt", zero_sheet}, {"store/lap.cst", old_setup}};
    layout["LAP.CST"] = "->c1";
    for (int n = 1; n < links - 1; ++n) {
      layout["c" + std::to_string(n)] = "->c" + std::to_string(n + 1);
    }
    layout["c" + std::to_string(links - 1)] = "->store/lap.cst";
    make_tree(dir, layout);
    const run_result result = run_in(dir, {"lap.txt"});
    tree expected = expected_snapshot(dir, layout);
    if (followed) {
      expect_created(result, "LAP.CST");
      expected["store/lap.cst"] = zero_setup_text;
    } else {
      expect_failure(result, "Error: Cannot create LAP.CST\n");
    }
    EXPECT_EQ(tree_snapshot(dir.path), expected);
  }
}

// Whether a link may be followed depends on its directory; a directory that
// cannot be examined then allows nothing.
TEST(Links, LinkWhoseDirectoryCannotBeExaminedIsRefused) {
  if (testing_windows_program() || !strace_works()) {
    GTEST_SKIP() << "needs strace and the host program";
  }
  scratch_dir dir;
  const tree layout{{"sheets/lap.txt", zero_sheet},
                    {"sheets/LAP.CST", "->../store/lap.cst"},
                    {"store/lap.cst", old_setup}};
  make_tree(dir, layout);
  const fs::path log = log_beside(dir.path);
  expect_created(run_traced(dir, "-y -e trace=newfstatat", log), "SHEETS/LAP.CST");
  write_file(dir / "store/lap.cst", old_setup);
  const std::string look = std::to_string(
      place_of_call(log, "newfstatat", "<" + fs::canonical(dir / "sheets").string() + ">, \"\""));
  const run_result result =
      run_traced(dir, "-e trace=newfstatat -e inject=newfstatat:error=EIO:when=" + look, log);
  const bool injected = lines_holding(log, {"(INJECTED"}) > 0;
  fs::remove(log);
  ASSERT_TRUE(injected) << "the failure never happened";
  expect_failure(result, "Error: Cannot create SHEETS/LAP.CST\n");
  EXPECT_EQ(tree_snapshot(dir.path), expected_snapshot(dir, layout));
}

// Makes a socket that listens at `path`, closed when the test is done with it.
struct listening_socket {
  int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  explicit listening_socket(const fs::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string name = path.string();
    EXPECT_LT(name.size(), sizeof address.sun_path);
    std::memcpy(address.sun_path, name.c_str(), std::min(name.size(), sizeof address.sun_path - 1));
    EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  }
  listening_socket(const listening_socket&) = delete;
  listening_socket& operator=(const listening_socket&) = delete;
  ~listening_socket() { ::close(fd); }
};

// Only a regular file is replaced: a FIFO, a socket or a device at the setup
// name, or where its link leads, is refused and left as it is.
TEST(SpecialFiles, SetupNameThatIsNoRegularFileIsRefused) {
  const struct {
    const char* name;
    tree layout;          // besides the sheet, lap.txt
    std::string special;  // made here besides: a socket, or a device with root
    bool device = false;
  } cases[] = {
      {"a FIFO", {{"LAP.CST", "<fifo>"}}, ""},
      {"a link to a FIFO", {{"LAP.CST", "->store/fifo"}, {"store/fifo", "<fifo>"}}, ""},
      {"a socket", {}, "LAP.CST"},
      {"a link to a character device",
       {{"LAP.CST", "->store/null"}, {"store", "<dir>"}},
       "store/null",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.device && ::geteuid() != 0) {
      std::cout << "skipped without root: " << c.name << "\n";
      continue;
    }
    scratch_dir dir;
    tree layout = c.layout;
    layout["lap.txt"] = zero_sheet;
    make_tree(dir, layout);
    std::optional<listening_socket> socket;
    if (c.device) {
      ASSERT_EQ(::mknod((dir / c.special).c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    } else if (!c.special.empty()) {
      socket.emplace(dir / c.special);
    }
    tree expected = expected_snapshot(dir, layout);
    if (!c.special.empty()) {
      expected[c.special] = "<special>";
    }
    expect_failure(run_in(dir, {"lap.txt"}), "Error: Cannot create LAP.CST\n");
    EXPECT_EQ(tree_snapshot(dir.path), expected);
  }
}

// Replacing a file widens no one's access to it: the new file has the old
// one's permission bits, and its owner and group where this user may give
// them (root may give any). The set-user-ID, set-group-ID and sticky bits are
// not carried over: a setup file is no program, and a new owner of it must
// not gain another's rights.
TEST(Permissions, ReplacedFileKeepsItsPermissionsAndOwner) {
  if (testing_windows_program()) {
    GTEST_SKIP() << "file modes and owners are POSIX's";
  }
  const struct {
    const char* name;
    fs::perms mode;
    fs::perms kept;  // the new file's
    bool through_link;
    bool other_owner;  // owned by another user, which needs root
  } cases[] = {
      {"for the owner only", fs::perms(0600), fs::perms(0600), false, false},
      {"readable by the group", fs::perms(0640), fs::perms(0640), false, false},
      {"behind a link", fs::perms(0600), fs::perms(0600), true, false},
      {"another user's", fs::perms(0640), fs::perms(0640), false, true},
      {"set-user-ID", fs::perms(04755), fs::perms(0755), false, false},
      {"set-group-ID", fs::perms(02755), fs::perms(0755), false, false},
      {"sticky", fs::perms(01755), fs::perms(0755), false, false},
      {"all three, another user's", fs::perms(07755), fs::perms(0755), false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.other_owner && ::geteuid() != 0) {
      std::cout << "skipped without root: " << c.name << "\n";
      continue;
    }
    scratch_dir dir;
    const std::string replaced = c.through_link ? "store/lap.cst" : "LAP.CST";
    tree layout{{"lap.txt", zero_sheet}, {replaced, old_setup}};
    if (c.through_link) {
      layout["LAP.CST"] = "->store/lap.cst";
    }
    make_tree(dir, layout);
    // Given away first: a change of owner clears the set-ID bits.
    if (c.other_owner) {
      ASSERT_EQ(::chown((dir / replaced).c_str(), unprivileged_user, unprivileged_user), 0);
    }
    fs::permissions(dir / replaced, c.mode);
    struct stat before {};
    ASSERT_EQ(::stat((dir / replaced).c_str(), &before), 0);
    ASSERT_EQ(before.st_mode & 07777, static_cast<mode_t>(c.mode));
    run_options options;
    options.umask = 022;
    expect_created(run_in(dir, {"lap.txt"}, options), "LAP.CST");
    EXPECT_EQ(read_bytes(dir / replaced), zero_setup);
    struct stat after {};
    ASSERT_EQ(::stat((dir / replaced).c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, static_cast<mode_t>(c.kept));
    EXPECT_EQ(after.st_uid, c.other_owner ? unprivileged_user : before.st_uid);
    EXPECT_EQ(after.st_gid, c.other_owner ? unprivileged_user : before.st_gid);
  }
}

// A user who may not give the new file the old one's owner still gives it
// the old one's group, when they are in that group: those who shared the
// file through its group keep their access. Needs root, to make the old
// file another user's and run the program as a member of its group.
TEST(Permissions, ReplacedFileKeepsItsGroupWhenTheOwnerCannotBeKept) {
  if (testing_windows_program()) {
    GTEST_SKIP() << "file owners and groups are POSIX's";
  }
  if (::geteuid() != 0) {
    GTEST_SKIP() << "a file of another user in a group of this one's needs root to make";
  }
  constexpr gid_t shared_group = 65533;
  scratch_dir dir;
  make_tree(dir, {{"lap.txt", zero_sheet}, {"LAP.CST", old_setup}});
  run_options options = as_ordinary_user(dir);
  options.supplementary_group = shared_group;
  ASSERT_EQ(::chown((dir / "LAP.CST").c_str(), 0, shared_group), 0);
  fs::permissions(dir / "LAP.CST", fs::perms(0664));
  expect_created(run_vardle({"lap.txt"}, options), "LAP.CST");
  EXPECT_EQ(read_bytes(dir / "LAP.CST"), zero_setup);
  struct stat after {};
  ASSERT_EQ(::stat((dir / "LAP.CST").c_str(), &after), 0);
  EXPECT_EQ(after.st_uid, unprivileged_user);
  EXPECT_EQ(after.st_gid, shared_group);
  EXPECT_EQ(after.st_mode & 07777, 0664u);
}

// No one can foretell a temporary's name: it is made of random digits, new
// for every run, and says nothing of the process.
TEST(Writing, TemporaryNamesAreUnforeseeable) {
  if (testing_windows_program() || !strace_works()) {
    GTEST_SKIP() << "needs strace and the host program";
  }
  scratch_dir dir;
  make_tree(dir, {{"sheets/lap.txt", zero_sheet}});
  const fs::path log = log_beside(dir.path);
  const std::regex created(R"re("(vardle-[0-9a-f]{16}\.tmp)", O_RDWR\|O_CREAT\|O_EXCL)re");
  std::vector<std::string> names;
  for (int run = 0; run < 2; ++run) {
    expect_created(run_traced(dir, "-e trace=openat", log), "SHEETS/LAP.CST");
    for (const std::string& line : lines_of(log)) {
      std::smatch found;
      if (std::regex_search(line, found, created)) {
        names.push_back(found[1]);
      }
    }
  }
  fs::remove(log);
  ASSERT_EQ(names.size(), 2u) << testing::PrintToString(names);
  EXPECT_NE(names[0], names[1]);
}

// The temporary is on storage before it takes the setup name: every byte of
// it, the checksum words included, is written before its sync, and the sync
// comes before the rename. A crash just after "Created" then cannot leave a
// setup file whose checksum words never reached the disk.
TEST(Writing, TemporaryIsWrittenThenSyncedThenRenamed) {
  if (testing_windows_program() || !strace_works()) {
    GTEST_SKIP() << "needs strace and the host program";
  }
  scratch_dir dir;
  make_tree(dir, {{"sheets/lap.txt", zero_sheet}});
  const fs::path log = log_beside(dir.path);
  expect_created(run_traced(dir, "-y -e trace=write,pwrite64,fsync,fdatasync,renameat", log),
                 "SHEETS/LAP.CST");
  std::vector<std::string> calls;
  for (const std::string& line : lines_of(log)) {
    if (line.find(".tmp") != std::string::npos) {
      calls.push_back(line.substr(0, line.find('(')));
    }
  }
  fs::remove(log);
  // The first pass's 84 bytes, then the checksum pass's four.
  EXPECT_EQ(calls, (std::vector<std::string>{"write", "write", "fsync", "renameat"}));
}

// Unmounts the file system mounted at `path` when dropped.
struct mounted {
  fs::path path;
  explicit mounted(fs::path at) : path(std::move(at)) {}
  mounted(const mounted&) = delete;
  mounted& operator=(const mounted&) = delete;
  ~mounted() { ::umount2(path.c_str(), MNT_DETACH); }
};

// Fills the file system that holds `directory`, so that no write there can
// grow a file any more.
void fill_file_system(const fs::path& directory) {
  const int fd = ::open((directory / "filler").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  ASSERT_GE(fd, 0);
  const std::string block(4096, 'f');
  while (::write(fd, block.data(), block.size()) > 0) {
  }
  EXPECT_EQ(errno, ENOSPC);
  ::close(fd);
}

// `vardle --check` judges the setup file's place as the conversion does:
// where the conversion cannot create the file, the check says so too, after
// its listing, with a note that says why, and leaves the directory as it
// was.
TEST(Check, FailsWhereTheConversionCannotCreateTheSetupFile) {
  if (testing_windows_program()) {
    GTEST_SKIP() << "runs the program as another user, and mounts a file system";
  }
  enum class place {
    unwritable_directory,
    read_only_file_system,
    fifo_at_the_name,
    another_users_file_in_a_sticky_directory,
  };
  const std::map<place, std::string> causes{
      {place::unwritable_directory,
       "permission denied: this user may not add a file to its directory"},
      {place::read_only_file_system, "its file system is read-only"},
      {place::fifo_at_the_name, "what has that name is not a regular file"},
      {place::another_users_file_in_a_sticky_directory,
       "its directory is sticky, and another user's file has that name: only that user or the "
       "directory's owner may replace it"},
  };
  for (const place test :
       {place::unwritable_directory, place::read_only_file_system, place::fifo_at_the_name,
        place::another_users_file_in_a_sticky_directory}) {
    SCOPED_TRACE(static_cast<int>(test));
    scratch_dir dir;
    tree layout{{"sheets/lap.txt", zero_sheet}};
    if (test == place::fifo_at_the_name) {
      layout["sheets/LAP.CST"] = "<fifo>";
    } else if (test == place::another_users_file_in_a_sticky_directory) {
      // Root's, and writable by anyone: only its owner or the directory's
      // may put another file in its place.
      layout["sheets/LAP.CST"] = std::string(84, '\0');
    }
    make_tree(dir, layout);
    std::optional<mounted> read_only;
    run_options options;
    options.directory = dir.path;
    if (test == place::unwritable_directory) {
      options = as_ordinary_user(dir);
      fs::permissions(dir / "sheets", fs::perms(0555));
    } else if (test == place::another_users_file_in_a_sticky_directory) {
      if (::geteuid() != 0) {
        continue;  // only root can give the setup file and its directory another owner
      }
      options = as_ordinary_user(dir);
      for (const char* root_owns : {"sheets", "sheets/LAP.CST"}) {
        ASSERT_EQ(::lchown((dir / root_owns).c_str(), 0, 0), 0) << root_owns;
      }
      fs::permissions(dir / "sheets", fs::perms(01777));
      fs::permissions(dir / "sheets/LAP.CST", fs::perms(0666));
    } else if (test == place::read_only_file_system) {
      if (::mount("tmpfs", (dir / "sheets").c_str(), "tmpfs", 0, "size=64k") != 0) {
        GTEST_SKIP() << "cannot mount a file system here: " << std::strerror(errno);
      }
      read_only.emplace(dir / "sheets");
      write_file(dir / "sheets/lap.txt", zero_sheet);
      ASSERT_EQ(::mount("", (dir / "sheets").c_str(), "", MS_REMOUNT | MS_RDONLY, nullptr), 0);
    }
    const tree before = tree_snapshot(dir.path);
    const run_result check = run_vardle({"--check", "sheets/lap.txt"}, options);
    EXPECT_EQ(check.err, "Error: Cannot create SHEETS/LAP.CST\n");
    EXPECT_EQ(check.status, 1);
    // The zero sheet's brake of 0 is said first; the table follows.
    EXPECT_NE(check.out.find("\n\nSHEETS/LAP.CST would hold, from the sheet sheets/lap.txt:\n"),
              std::string::npos)
        << check.out;
    EXPECT_NE(check.out.find("\nsheets/lap.txt: note: SHEETS/LAP.CST cannot be created: " +
                             causes.at(test) + "\n"),
              std::string::npos)
        << check.out;
    expect_failure(run_vardle({"sheets/lap.txt"}, options),
                   "Error: Cannot create SHEETS/LAP.CST\n");
    EXPECT_EQ(tree_snapshot(dir.path), before);
    if (test == place::unwritable_directory ||
        test == place::another_users_file_in_a_sticky_directory) {
      fs::permissions(dir / "sheets", fs::perms(0755));
    }
  }
}

// The calls in strace's record `log` (made with -y) that change entries
// under `root`, the run's working directory: those that make, remove, rename
// or link an entry, and the opens that may create or write one.
std::vector<std::string> changes_under(const fs::path& log, const std::string& root) {
  static const std::regex changing(
      "(creat|mkdir|mkdirat|mknod|mknodat|link|linkat|symlink|symlinkat|unlink|unlinkat|rmdir|"
      "rename|renameat|renameat2)\\(.*");
  static const std::regex writing_open("open(at|at2)?\\(.*(O_CREAT|O_TRUNC|O_WRONLY|O_RDWR).*");
  // A name relative to the working directory.
  static const std::regex relative(R"name((\(|AT_FDCWD, )"[^/])name");
  const std::string working = "AT_FDCWD<" + root + ">";
  std::vector<std::string> changes;
  for (std::string line : lines_of(log)) {
    if (!std::regex_match(line, changing) && !std::regex_match(line, writing_open)) {
      continue;
    }
    for (auto at = line.find(working); at != std::string::npos; at = line.find(working)) {
      line.replace(at, working.size(), "AT_FDCWD");
    }
    if (line.find(root) != std::string::npos || std::regex_search(line, relative)) {
      changes.push_back(line);
    }
  }
  return changes;
}

// `vardle --check` judges the setup file's place by asking the system and
// looking, and changes nothing on disk: no entry of the sheet's directory is
// made, removed or renamed, nor one opened for writing, and the directory's
// listing and modification time (set in the past first, so that any change
// shows) stay as they were; where the file cannot be created, it still says so.
TEST(Check, ChangesNothingInTheSheetsDirectory) {
  if (testing_windows_program() || !strace_works()) {
    GTEST_SKIP() << "needs strace and the host program";
  }
  const struct {
    const char* name;
    tree layout;
    bool writable;
  } cases[] = {
      {"no setup file yet", {{"sheets/lap.txt", zero_sheet}}, true},
      {"a setup file of another case",
       {{"sheets/lap.txt", zero_sheet}, {"sheets/lap.cst", old_setup}},
       true},
      {"a directory the user may not write", {{"sheets/lap.txt", zero_sheet}}, false},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    scratch_dir dir;
    make_tree(dir, test.layout);
    const fs::path log = log_beside(dir.path);
    run_options options;
    options.directory = dir.path;
    if (!test.writable) {
      options = as_ordinary_user(dir);
      fs::permissions(dir / "sheets", fs::perms(0555));
    }
    const auto long_ago = fs::file_time_type::clock::now() - std::chrono::hours(24 * 365);
    fs::last_write_time(dir / "sheets", long_ago);
    const tree before = tree_snapshot(dir.path);
    const run_result check =
        run_traced(options, {"--check", "sheets/lap.txt"}, "-y -e trace=%file", log);
    EXPECT_EQ(check.err, test.writable ? "" : "Error: Cannot create SHEETS/LAP.CST\n");
    EXPECT_NE(check.out.find("SHEETS/LAP.CST would hold"), std::string::npos) << check.out;
    EXPECT_EQ(changes_under(log, fs::canonical(dir.path).string()), std::vector<std::string>{});
    EXPECT_EQ(fs::last_write_time(dir / "sheets").time_since_epoch().count(),
              long_ago.time_since_epoch().count());
    EXPECT_EQ(tree_snapshot(dir.path), before);
    fs::remove(log);
    fs::permissions(dir / "sheets", fs::perms(0755));
  }
}

// Sets or clears the immutable flag of the directory `path`, which no one may
// then change, root included; false where the file system has no such flag.
bool set_immutable(const fs::path& path, bool immutable) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  int flags = 0;
  bool set = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (set) {
    flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    set = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  if (fd >= 0) {
    ::close(fd);
  }
  return set;
}

// The check's verdict on the place is the system's, not a reading of the
// directory's mode: root may create in a directory of mode 0555, and no one
// in an immutable one of mode 0755. The conversion agrees each time.
TEST(Check, JudgesThePlaceAsTheSystemDoesNotByItsMode) {
  if (testing_windows_program()) {
    GTEST_SKIP() << "file modes and the immutable flag are POSIX's";
  }
  if (::geteuid() != 0) {
    GTEST_SKIP() << "root's own rights, and setting the immutable flag, need root";
  }
  for (const bool immutable : {false, true}) {
    SCOPED_TRACE(immutable ? "immutable, mode 0755" : "mode 0555");
    scratch_dir dir;
    make_tree(dir, {{"sheets/lap.txt", zero_sheet}});
    if (immutable) {
      if (!set_immutable(dir / "sheets", true)) {
        GTEST_SKIP() << "the immutable flag cannot be set here: " << std::strerror(errno);
      }
    } else {
      fs::permissions(dir / "sheets", fs::perms(0555));
    }
    const std::string refusal = immutable ? "Error: Cannot create SHEETS/LAP.CST\n" : "";
    const run_result check = run_in(dir, {"--check", "sheets/lap.txt"});
    EXPECT_EQ(check.err, refusal);
    EXPECT_NE(check.out.find("SHEETS/LAP.CST would hold"), std::string::npos) << check.out;
    const run_result conversion = run_in(dir, {"sheets/lap.txt"});
    if (immutable) {
      expect_failure(conversion, refusal);
      EXPECT_TRUE(set_immutable(dir / "sheets", false));
    } else {
      expect_created(conversion, "SHEETS/LAP.CST");
    }
    fs::permissions(dir / "sheets", fs::perms(0755));
  }
}

// A real file system with no space left: a small one mounted for the test
// (which needs root) and filled. The first write of the new file fails.
TEST(FullDisk, NoSpaceLeftKeepsEverythingAsItWas) {
  if (testing_windows_program()) {
    GTEST_SKIP() << "Wine reports a full disk at a later step than the write that met it";
  }
  for (const bool existing : {false, true}) {
    SCOPED_TRACE(existing ? "setup file already there" : "no setup file yet");
    scratch_dir dir;
    fs::create_directory(dir / "sheets");
    if (::mount("tmpfs", (dir / "sheets").c_str(), "tmpfs", 0, "size=64k") != 0) {
      GTEST_SKIP() << "cannot mount a small file system here: " << std::strerror(errno);
    }
    const mounted small(dir / "sheets");
    write_file(dir / "sheets/lap.txt", zero_sheet);
    if (existing) {
      write_file(dir / "sheets/lap.cst", old_setup);
    }
    fill_file_system(dir / "sheets");
    const tree before = tree_snapshot(dir.path);
    expect_failure(run_in(dir, {"sheets/lap.txt"}), "Error: Can't write setup to SHEETS/LAP.CST\n");
    EXPECT_EQ(tree_snapshot(dir.path), before);
  }
}

// A sheet whose path is as long as the system takes still gets its setup
// file: the temporary is made in the directory the run holds, by a short
// name of its own, whatever the length of the path to it. The directories
// are made and removed one level at a time, since the whole path from the
// root is too long for the system.
TEST(Writing, SheetAtTheLongestPathGetsItsSetupFile) {
  if (testing_windows_program()) {
    GTEST_SKIP() << "the Windows program has shorter limits of its own";
  }
  constexpr std::size_t longest = 4095;  // the longest path the system opens
  const std::string sheet_name = "lap.txt";
  std::vector<std::string> levels;
  std::size_t length = 0;
  while (longest - length > sheet_name.size()) {
    levels.emplace_back(std::min<std::size_t>(250, longest - length - sheet_name.size() - 1), 'd');
    length += levels.back().size() + 1;
  }
  std::string sheet;
  for (const std::string& level : levels) {
    sheet += level + "/";
  }
  sheet += sheet_name;
  ASSERT_EQ(sheet.size(), longest);

  scratch_dir dir;
  const fs::path before = fs::current_path();
  fs::current_path(dir.path);
  for (const std::string& level : levels) {
    fs::create_directory(level);
    fs::current_path(level);
  }
  write_file(sheet_name, zero_sheet);
  fs::current_path(dir.path);

  run_options options;
  options.directory = dir.path;
  const run_result result = run_vardle({sheet}, options);
  std::string shown_setup = upper_case(sheet);
  shown_setup.replace(shown_setup.size() - 3, 2, "CS");
  expect_created(result, shown_setup);

  for (const std::string& level : levels) {
    fs::current_path(level);
  }
  EXPECT_EQ(entry_names("."), (std::vector<std::string>{"LAP.CST", sheet_name}));
  EXPECT_EQ(read_bytes("LAP.CST"), zero_setup);
  fs::remove("LAP.CST");
  fs::remove(sheet_name);
  for (auto level = levels.rbegin(); level != levels.rend(); ++level) {
    fs::current_path("..");
    fs::remove(*level);
  }
  fs::current_path(before);
}

// The walk to the setup file's directory holds one directory at a time: each
// is let go as the next is reached, so a sheet more directories deep than
// the run may hold descriptors still gets its setup file.
TEST(Writing, SheetDeeperThanTheDescriptorLimitGetsItsSetupFile) {
  if (testing_windows_program()) {
    GTEST_SKIP() << "descriptor limits and the walk by directory handles are POSIX's";
  }
  constexpr int levels = 1100;
  constexpr int descriptor_limit = 1024;
  std::string sheet;
  for (int level = 0; level < levels; ++level) {
    sheet += "d/";
  }
  scratch_dir dir;
  const fs::path before = fs::current_path();
  fs::current_path(dir.path);
  for (int level = 0; level < levels; ++level) {
    fs::create_directory("d");
    fs::current_path("d");
  }
  write_file("lap.txt", zero_sheet);
  fs::current_path(before);
  sheet += "lap.txt";

  run_options options;
  options.directory = dir.path;
  options.launcher = {"sh", "-c",
                      "ulimit -n " + std::to_string(descriptor_limit) + " && exec \"$0\" \"$@\""};
  std::string shown_setup = upper_case(sheet);
  shown_setup.replace(shown_setup.size() - 3, 2, "CS");
  expect_created(run_vardle({sheet}, options), shown_setup);
  const fs::path bottom = (dir / sheet).parent_path();
  EXPECT_EQ(entry_names(bottom), (std::vector<std::string>{"LAP.CST", "lap.txt"}));
  EXPECT_EQ(read_bytes(bottom / "LAP.CST"), zero_setup);
}

// Limits the address space from just below what a run needs to what it
// needs, a page at a time, so that memory runs out at every point of the run
// in turn. Below some limit the system cannot even load the program; that
// run shows no banner and must leave nothing either.
TEST(Memory, RunningOutEndsWithOneMessageAndLeavesNothing) {
#ifdef VARDLE_ADDRESS_SANITIZER
  GTEST_SKIP() << "AddressSanitizer cannot run under a small address-space limit";
#endif
  if (testing_windows_program()) {
    GTEST_SKIP() << "limits the address space of the host program; Wine itself needs far more";
  }
  constexpr rlim_t page = 4096;
  scratch_dir dir;
  make_tree(dir, {{"sheets/lap.txt", zero_sheet}});
  const tree before = tree_snapshot(dir.path);
  tree converted = before;
  converted["sheets/LAP.CST"] = zero_setup_text;
  const auto run_limited = [&](rlim_t limit) {
    run_options options;
    options.directory = dir.path;
    options.address_space = limit;
    return run_vardle({"sheets/lap.txt"}, options);
  };
  const auto converts = [&](rlim_t limit) {
    const bool done = run_limited(limit).status == 0;
    fs::remove(dir / "sheets/LAP.CST");
    return done;
  };

  // The least limit, in pages, under which the run converts the sheet.
  rlim_t failing = (1u << 20) / page;
  rlim_t enough = (1u << 30) / page;
  ASSERT_FALSE(converts(failing * page));
  ASSERT_TRUE(converts(enough * page));
  while (enough - failing > 1) {
    const rlim_t middle = failing + (enough - failing) / 2;
    (converts(middle * page) ? enough : failing) = middle;
  }

  int out_of_memory = 0;
  for (rlim_t pages = enough - 128; pages <= enough; ++pages) {
    SCOPED_TRACE(pages * page);
    const run_result result = run_limited(pages * page);
    const tree after = tree_snapshot(dir.path);
    if (result.status == 0) {
      expect_created(result, "SHEETS/LAP.CST");
      EXPECT_EQ(after, converted);
      fs::remove(dir / "sheets/LAP.CST");
      continue;
    }
    if (result.err.starts_with(banner)) {
      expect_failure(result, "Error: Out of memory\n");
      ++out_of_memory;
    }
    EXPECT_EQ(after, before);
  }
  EXPECT_GT(out_of_memory, 0) << "no limit made memory run out inside the run";
}

// Memory runs out at each allocation of a run in turn, in a copy of the
// program where the allocation chosen fails: the run converts the sheet or
// ends with the one message, leaving the directory as it was, and some of
// those failures come after the temporary exists, which the trace shows made
// and then removed. (Before the program's start no handler is in place, and
// such a run ends without a word; it must leave nothing either.) The first
// run that leaves something ends the test: each file left is one more entry
// for the next runs to list, and so one more allocation before the run that
// converts, which the loop would chase for thousands of runs.
TEST(Memory, EachAllocationFailingInTurnLeavesNothing) {
#ifdef VARDLE_ADDRESS_SANITIZER
  GTEST_SKIP() << "AddressSanitizer's allocator fails no allocation on request";
#endif
  if (testing_windows_program() || !strace_works()) {
    GTEST_SKIP() << "needs strace and the host program";
  }
  scratch_dir dir;
  make_tree(dir, {{"sheets/lap.txt", zero_sheet}});
  const tree before = tree_snapshot(dir.path);
  // Beside the directory compared, and removed however the test ends.
  const scratch_dir logs;
  const fs::path log = logs / "trace.log";
  int removed = 0;
  for (int failing = 1;; ++failing) {
    SCOPED_TRACE(failing);
    ASSERT_LT(failing, 10000) << "the run never converted the sheet";
    run_options options;
    options.directory = dir.path;
    options.environment = {"VARDLE_FAIL_ALLOCATION=" + std::to_string(failing)};
    options.launcher = {"sh", "-c",
                        "exec strace -qq -o '" + log.string() +
                            "' -e trace=openat,unlinkat '" VARDLE_FAILING_NEW_PROGRAM "' \"$@\""};
    const run_result result = run_vardle({"sheets/lap.txt"}, options);
    if (result.status == 0) {
      expect_created(result, "SHEETS/LAP.CST");
      break;
    }
    if (result.err.starts_with(banner)) {
      expect_failure(result, "Error: Out of memory\n");
    }
    ASSERT_EQ(tree_snapshot(dir.path), before);
    if (lines_holding(log, {"vardle-", "O_EXCL"}) == 1 &&
        lines_holding(log, {"unlinkat(", "vardle-"}) == 1) {
      ++removed;
    }
  }
  EXPECT_GT(removed, 0) << "memory never ran out while the temporary existed";
}

}  // namespace
