/*
 * Turns lines of a system call trace into short phrases for what each call does, such as "open for
 * reading" or "seek back to the start". effect_of takes the call's name, first descriptor and
 * result out of the line's text, then picks the phrase by the name. It also keeps a position for
 * each descriptor in the caller's map, so the lines of one run must be passed in trace order with
 * the same map.
 */
#include "support/traced_calls.hpp"

#include <cstdlib>
#include <set>

namespace {

bool has(const std::string& line, const char* text) {
  return line.find(text) != std::string::npos;
}

bool one_of(const std::string& call, const std::set<std::string>& calls) {
  return calls.contains(call);
}

// The descriptor that the call's first argument names ("3</tmp/x>"), or -1
// for a name or AT_FDCWD.
int first_descriptor(const std::string& line) {
  // For "read(3</tmp/x>, ..." strtol stops at "<" and gives 3; for AT_FDCWD it reads no digit, so
  // end stays at start and the answer is -1.
  const char* start = line.c_str() + line.find('(') + 1;
  char* end = nullptr;
  const long number = std::strtol(start, &end, 10);
  return end == start ? -1 : static_cast<int>(number);
}

// The number after the first argument: a seek's offset.
long second_number(const std::string& line) {
  return std::strtol(line.c_str() + line.find(", ") + 2, nullptr, 10);
}

// What the call returned: a count, a descriptor, a position, or -1.
long result_of(const std::string& line) {
  // Searched from the right, since a quoted argument earlier in the line may hold the same
  // characters.
  const auto equals = line.rfind(") = ");
  return equals == std::string::npos ? -1 : std::strtol(line.c_str() + equals + 4, nullptr, 10);
}

std::string opening(const std::string& call, const std::string& line) {
  // creat takes no flags argument, so only its name tells that it creates.
  if (call == "creat" || has(line, "O_CREAT")) {
    return "create";
  }
  // By path only: a directory walked through, or kept open for the run.
  if (has(line, "O_PATH")) {
    return "open by path";
  }
  return has(line, "O_RDWR") || has(line, "O_WRONLY") ? "open for writing" : "open for reading";
}

std::string seeking(const std::string& line, long from) {
  // Tested before the offset: a SEEK_CUR of 0 only asks for the position and must not count as a
  // return to the start.
  if (has(line, "SEEK_CUR")) {
    return "seek from here";
  }
  if (has(line, "SEEK_END")) {
    return "seek from the end";
  }
  if (second_number(line) != 0) {
    return "seek to a place";
  }
  return from == 0 ? "seek to the start" : "seek back to the start";
}

}  // namespace

std::string call_name(const std::string& line) {
  const auto open = line.find('(');
  if (open == std::string::npos || open == 0 || line[0] < 'a' || line[0] > 'z') {
    return "";
  }
  return line.substr(0, open);
}

std::string effect_of(const std::string& line, descriptor_positions& positions) {
  const std::string call = call_name(line);
  const int descriptor = first_descriptor(line);
  const long result = result_of(line);
  if (one_of(call, {"open", "openat", "openat2", "creat"})) {
    if (result >= 0) {
      // The kernel reuses closed descriptor numbers, so a new open starts again from 0.
      positions[static_cast<int>(result)] = 0;
    }
    return opening(call, line);
  }
  if (one_of(call, {"stat", "lstat", "fstat", "stat64", "lstat64", "fstat64", "newfstatat",
                    "fstatat64", "statx"})) {
    // fstatat64 also begins with "fstat" but takes a path; with an empty path it counts as a
    // descriptor's stat.
    const bool of_descriptor = call.starts_with("fstat") && !call.starts_with("fstatat");
    return of_descriptor || has(line, ", \"\", ") ? "stat of descriptor" : "stat by name";
  }
  if (one_of(call, {"read", "pread64", "readv", "preadv", "preadv2"})) {
    if (result > 0) {
      positions[descriptor] += result;
    }
    return result == 0 ? "read at end" : "read";
  }
  if (one_of(call, {"write", "pwrite64", "writev", "pwritev", "pwritev2"})) {
    if (result > 0) {
      positions[descriptor] += result;
    }
    return "write";
  }
  if (one_of(call, {"lseek", "_llseek"})) {
    // The phrase needs the position before this seek: after a read of 100 bytes, a seek to 0 is
    // "seek back to the start".
    const std::string effect = seeking(line, positions[descriptor]);
    positions[descriptor] = result;
    return effect;
  }
  if (one_of(call, {"getdents64", "getdents"})) {
    return "list";
  }
  if (one_of(call, {"fcntl", "fcntl64"})) {
    return "descriptor flags";
  }
  if (one_of(call, {"fsync", "fdatasync"})) {
    return "sync";
  }
  if (call == "close") {
    return "close";
  }
  if (one_of(call, {"rename", "renameat", "renameat2"})) {
    return "rename";
  }
  if (one_of(call, {"chmod", "fchmod", "fchmodat", "fchmodat2"})) {
    return "set permissions";
  }
  if (one_of(call, {"chown", "lchown", "fchown", "fchownat"})) {
    return "set owner";
  }
  if (one_of(call, {"access", "faccessat", "faccessat2"})) {
    return "permission query";
  }
  if (one_of(call, {"unlink", "unlinkat"})) {
    return "remove";
  }
  if (call == "getrandom") {
    return "random bytes";
  }
  return "";
}
