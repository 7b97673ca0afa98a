#include "support/run_vardle.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <stdexcept>

namespace {

struct pipe_ends {
  int read = -1;
  int write = -1;
};

pipe_ends make_pipe() {
  std::array<int, 2> fds{};
  if (::pipe2(fds.data(), O_CLOEXEC) != 0) {
    throw std::runtime_error("cannot make a pipe");
  }
  return {fds[0], fds[1]};
}

// In the child, between fork and exec: only async-signal-safe calls.
[[noreturn]] void start_child(const char* program, char* const* argv, const char* directory,
                              const run_options& options, const pipe_ends& out,
                              const pipe_ends& err) {
  if (::dup2(out.write, STDOUT_FILENO) < 0 || ::dup2(err.write, STDERR_FILENO) < 0) {
    ::_exit(127);
  }
  if (directory != nullptr && ::chdir(directory) != 0) {
    ::_exit(127);
  }
  if (options.umask) {
    ::umask(*options.umask);
  }
  if (options.no_file_growth) {
    // An ignored signal stays ignored across exec.
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit none{0, 0};
    if (::setrlimit(RLIMIT_FSIZE, &none) != 0) {
      ::_exit(127);
    }
  }
  ::execv(program, argv);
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

}  // namespace

run_result run_vardle(const std::vector<std::string>& arguments, const run_options& options) {
  const char* const program = VARDLE_PROGRAM;
  std::vector<std::string> words{program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) {
    argv.push_back(word.data());
  }
  argv.push_back(nullptr);
  const std::string directory = options.directory.string();

  const pipe_ends out = make_pipe();
  const pipe_ends err = make_pipe();
  const pid_t child = ::fork();
  if (child < 0) {
    throw std::runtime_error("cannot fork");
  }
  if (child == 0) {
    start_child(program, argv.data(), directory.empty() ? nullptr : directory.c_str(), options, out,
                err);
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
  return result;
}
