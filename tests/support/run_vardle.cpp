#include "support/run_vardle.hpp"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "support/scratch_dir.hpp"

extern char** environ;

namespace {

// The environment's value of `name`, or "" when it is not set.
std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

// The command that starts the program: the one built beside the tests, or
// the program in VARDLE_TEST_PROGRAM, run by the command in
// VARDLE_TEST_EMULATOR when that is set (the Windows program under Wine).
std::vector<std::string> program_command() {
  std::vector<std::string> command;
  if (std::string emulator = environment("VARDLE_TEST_EMULATOR"); !emulator.empty()) {
    command.push_back(std::move(emulator));
  }
  const std::string program = environment("VARDLE_TEST_PROGRAM");
  command.push_back(program.empty() ? std::string(VARDLE_PROGRAM) : program);
  return command;
}

struct pipe_ends {
  int read = -1;
  int write = -1;
};

// Both ends close on exec, so that a child holds only the ends it was given.
// (pipe2 would do it in one call, but not every host has it.)
pipe_ends make_pipe() {
  std::array<int, 2> fds{};
  if (::pipe(fds.data()) != 0) {
    throw std::runtime_error("cannot make a pipe");
  }
  for (const int fd : fds) {
    if (::fcntl(fd, F_SETFD, FD_CLOEXEC) != 0) {
      throw std::runtime_error("cannot make a pipe");
    }
  }
  return {fds[0], fds[1]};
}

// The signals whose action a test may depend on.
constexpr std::array<int, 6> reset_signals{SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGXFSZ, SIGPIPE};

// In the child, between fork and exec: only async-signal-safe calls.
[[noreturn]] void start_child(char* const* argv, char* const* envp, const char* directory,
                              const run_options& options, bool windows_program,
                              const pipe_ends& out, const pipe_ends& err) {
  const int out_fd = options.full_standard_output ? ::open("/dev/full", O_WRONLY) : out.write;
  if (out_fd < 0 || ::dup2(out_fd, STDOUT_FILENO) < 0 || ::dup2(err.write, STDERR_FILENO) < 0) {
    ::_exit(127);
  }
  if (directory != nullptr && ::chdir(directory) != 0) {
    ::_exit(127);
  }
  if (options.umask) {
    ::umask(*options.umask);
  }
  for (const int signal : reset_signals) {
    ::signal(signal, SIG_DFL);
  }
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  const rlimit no_core{0, 0};
  ::setrlimit(RLIMIT_CORE, &no_core);
  if (options.no_file_growth) {
    // The Windows program cannot ignore the signal a Unix host sends for it;
    // the emulator runs it with the signal ignored, as an ignored signal
    // stays ignored across exec.
    if (windows_program) {
      ::signal(SIGXFSZ, SIG_IGN);
    }
    const rlimit none_at_all{0, 0};
    if (::setrlimit(RLIMIT_FSIZE, &none_at_all) != 0) {
      ::_exit(127);
    }
  }
  if (options.address_space) {
    const rlimit limit{*options.address_space, *options.address_space};
    if (::setrlimit(RLIMIT_AS, &limit) != 0) {
      ::_exit(127);
    }
  }
  if (options.user) {
    const gid_t* groups = options.supplementary_group ? &*options.supplementary_group : nullptr;
    if (::setgroups(groups == nullptr ? 0 : 1, groups) != 0 || ::setgid(*options.user) != 0 ||
        ::setuid(*options.user) != 0) {
      ::_exit(127);
    }
  }
  ::execvpe(argv[0], argv, envp);
  ::_exit(127);
}

// Reads both pipes to their ends, whichever the child fills first.
void collect(int out_fd, int err_fd, run_result& result) {
  std::array<pollfd, 2> fds{pollfd{out_fd, POLLIN, 0}, pollfd{err_fd, POLLIN, 0}};
  std::array<std::string*, 2> sinks{&result.out, &result.err};
  std::array<char, 4096> buffer{};
  int open_count = 2;
  while (open_count > 0) {
    if (::poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) {
        continue;
      }
      throw std::runtime_error("poll failed");
    }
    for (std::size_t i = 0; i < fds.size(); ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) {
        continue;
      }
      const ssize_t got = ::read(fds[i].fd, buffer.data(), buffer.size());
      if (got > 0) {
        sinks[i]->append(buffer.data(), static_cast<std::size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        ::close(fds[i].fd);
        fds[i].fd = -1;
        --open_count;
      }
    }
  }
}

// Text streams on Windows end each line with a carriage return and a line
// feed, as DOS did; the tests compare the text.
void drop_carriage_returns(std::string& text) {
  std::string plain;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (!(text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n')) {
      plain += text[at];
    }
  }
  text = std::move(plain);
}

std::vector<char*> pointers_to(std::vector<std::string>& words) {
  std::vector<char*> pointers;
  for (std::string& word : words) {
    pointers.push_back(word.data());
  }
  pointers.push_back(nullptr);
  return pointers;
}

run_result run_command(std::vector<std::string> words, const run_options& options) {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view name(*entry, std::strcspn(*entry, "="));
    const bool replaced = std::any_of(
        options.environment.begin(), options.environment.end(),
        [&](const std::string& added) { return added.starts_with(std::string(name) + "="); });
    if (!replaced) {
      environment.emplace_back(*entry);
    }
  }
  environment.insert(environment.end(), options.environment.begin(), options.environment.end());
  const std::vector<char*> argv = pointers_to(words);
  const std::vector<char*> envp = pointers_to(environment);
  const std::string directory = options.directory.string();

  const pipe_ends out = make_pipe();
  const pipe_ends err = make_pipe();
  const bool windows_program = testing_windows_program();
  const pid_t child = ::fork();
  if (child < 0) {
    throw std::runtime_error("cannot fork");
  }
  if (child == 0) {
    start_child(argv.data(), envp.data(), directory.empty() ? nullptr : directory.c_str(), options,
                windows_program, out, err);
  }
  ::close(out.write);
  ::close(err.write);

  run_result result;
  collect(out.read, err.read, result);
  int wait_status = 0;
  while (::waitpid(child, &wait_status, 0) < 0) {
    if (errno != EINTR) {
      throw std::runtime_error("cannot wait for the program");
    }
  }
  if (WIFEXITED(wait_status)) {
    result.status = WEXITSTATUS(wait_status);
  } else if (WIFSIGNALED(wait_status)) {
    result.status = 128 + WTERMSIG(wait_status);
  }
  if (testing_windows_program() && !options.carriage_returns_kept) {
    drop_carriage_returns(result.out);
    drop_carriage_returns(result.err);
  }
  return result;
}

}  // namespace

std::string upper_case(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
    }
  }
  return text;
}

bool testing_windows_program() {
  const std::string program = program_command().back();
  return program.size() >= 4 && program.compare(program.size() - 4, 4, ".exe") == 0;
}

namespace {

namespace fs = std::filesystem;

// A copy of `program` that any user may run: the build tree may lie under a
// directory that only its owner may enter, such as root's home.
std::string program_for_any_user(const std::string& program) {
  static const scratch_dir place;
  static const std::string copy = [&] {
    fs::permissions(place.path, fs::perms(0755));
    const fs::path target = place / fs::path(program).filename();
    fs::copy_file(program, target);
    return target.string();
  }();
  return copy;
}

}  // namespace

run_result run_vardle(const std::vector<std::string>& arguments, const run_options& options) {
  std::vector<std::string> words = options.launcher;
  std::vector<std::string> program = program_command();
  if (options.user && program.size() == 1) {
    program.back() = program_for_any_user(program.back());
  }
  words.insert(words.end(), program.begin(), program.end());
  words.insert(words.end(), arguments.begin(), arguments.end());
  return run_command(std::move(words), options);
}

bool command_works(const std::vector<std::string>& command) {
  return run_command(command, {}).status == 0;
}
