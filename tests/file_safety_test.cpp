// The setup file's safety against what a hostile tester tries: files the user
// may not write, directories that cannot be read, symbolic and hard links, a
// temporary name already taken, and memory running out. Each test runs the
// built program and compares everything in its scratch directory afterwards.

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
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

// Makes the entries of `layout` under `dir`: "<dir>" a directory, "->X" a
// symbolic link to X, "=>X" a hard link to X, anything else a file with that
// content. "{dir}" in a link stands for the scratch directory.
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
  const fs::path root = fs::canonical(dir.path);
  const tree layout{
      {"lap.txt", zero_sheet}, {"LAP.CST", "->store/lap.cst"}, {"store/lap.cst", old_setup}};
  make_tree(dir, layout);
  run_options options;
  options.directory = root;
  // Typed whole, so that strace's -P sees the link's own path.
  options.launcher = {"sh", "-c",
                      "exec strace --quiet=attach,exit,path-resolution -o /dev/null -P \"" +
                          (root / "LAP.CST").string() +
                          "\" -e trace=readlink -e inject=readlink:error=EIO \"$0\" \"$@\""};
  options.environment = {"ASAN_OPTIONS=detect_leaks=0"};  // no leak check under a tracer
  const std::string shown_setup = upper_case((root / "LAP.CST").string());
  expect_failure(run_vardle({(root / "lap.txt").string()}, options),
                 "Error: Cannot create " + shown_setup + "\n");
  EXPECT_EQ(tree_snapshot(dir.path), expected_snapshot(dir, layout));
}

// In a sticky, world-writable directory the system follows a link only for
// its owner or when the directory's owner made it; the run follows no link
// that the system would refuse. Needs root to own files as another user.
TEST(Links, LinkInASharedDirectoryIsFollowedOnlyAsTheSystemWould) {
  if (testing_windows_program()) {
    GTEST_SKIP() << "links and the sticky directory's rule are POSIX's";
  }
  if (::geteuid() != 0) {
    GTEST_SKIP() << "making a link owned by another user needs root";
  }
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
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scratch_dir dir;
    const tree layout{{"shared/lap.txt", zero_sheet},
                      {"shared/LAP.CST", "->../store/lap.cst"},
                      {"store/lap.cst", old_setup}};
    make_tree(dir, layout);
    ASSERT_EQ(::lchown((dir / "shared/LAP.CST").c_str(), c.link_owner, c.link_owner), 0);
    ASSERT_EQ(::chown((dir / "shared").c_str(), c.directory_owner, c.directory_owner), 0);
    fs::permissions(dir / "shared", c.mode);
    const run_result result = run_in(dir, {"shared/lap.txt"});
    tree expected = expected_snapshot(dir, layout);
    if (c.followed) {
      expect_created(result, "SHARED/LAP.CST");
      expected["store/lap.cst"] = zero_setup_text;
    } else {
      expect_failure(result, "Error: Cannot create SHARED/LAP.CST\n");
    }
    EXPECT_EQ(tree_snapshot(dir.path), expected);
  }
}

// The program is started through a shell that knows its process id in
// advance and first takes the temporary names that the run would try.
TEST(Writing, TakenTemporaryNamesAreSteppedOver) {
  if (testing_windows_program()) {
    GTEST_SKIP() << "the temporary's name holds the process id, which the shell knows only for the "
                    "host program";
  }
  const struct {
    const char* name;
    std::string take;  // shell commands; $T stands for each taken name
    int taken;         // how many names, from the first
    std::string left;  // what each taken name holds afterwards
    bool created = true;
  } cases[] = {
      {"a file", "echo keep >$T", 1, "keep\n"},
      {"a link to no file", "ln -s nowhere $T", 1, "->nowhere"},
      {"a directory", "mkdir $T", 1, "<dir>"},
      {"three files", "echo keep >$T", 3, "keep\n"},
      // The last name the run tries, then none left: it gives up, taking
      // over none of them.
      {"ninety-nine files", "echo keep >$T", 99, "keep\n"},
      {"a hundred files", "echo keep >$T", 100, "keep\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scratch_dir dir;
    make_tree(dir, {{"sheets/lap.txt", zero_sheet}});
    run_options options;
    options.directory = dir.path;
    options.launcher = {"sh", "-c",
                        "echo $$ >pid && for n in $(seq 0 " + std::to_string(c.taken - 1) +
                            "); do T=sheets/vardle-$$-$n.tmp; " + c.take +
                            " || exit 99; done && exec \"$0\" \"$@\""};
    const run_result result = run_vardle({"sheets/lap.txt"}, options);
    const std::string pid = read_file(dir / "pid").substr(0, read_file(dir / "pid").size() - 1);
    tree expected{{"pid", pid + "\n"}, {"sheets", "<dir>"}, {"sheets/lap.txt", zero_sheet}};
    if (c.created) {
      expect_created(result, "SHEETS/LAP.CST");
      expected["sheets/LAP.CST"] = zero_setup_text;
    } else {
      expect_failure(result, "Error: Cannot create SHEETS/LAP.CST\n");
    }
    for (int n = 0; n < c.taken; ++n) {
      expected["sheets/vardle-" + pid + "-" + std::to_string(n) + ".tmp"] = c.left;
    }
    EXPECT_EQ(tree_snapshot(dir.path), expected);
  }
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

// A sheet whose path is as long as the system takes has a temporary beside
// it whose name is longer still: the run refuses that name before it keeps
// it for removal (where it would overrun the room kept for it), and leaves
// nothing. The directories are made and removed one level at a time, since
// the whole path from the root is too long for the system.
TEST(Writing, TemporaryNameBeyondTheLongestPathIsRefused) {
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
  expect_failure(result, "Error: Cannot create " + shown_setup + "\n");

  for (const std::string& level : levels) {
    fs::current_path(level);
  }
  EXPECT_EQ(entry_names("."), std::vector<std::string>{sheet_name});
  fs::remove(sheet_name);
  for (auto level = levels.rbegin(); level != levels.rend(); ++level) {
    fs::current_path("..");
    fs::remove(*level);
  }
  fs::current_path(before);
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

}  // namespace
