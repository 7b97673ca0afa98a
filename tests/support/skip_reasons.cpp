// ctest shows that a test skipped itself, but not why. When VARDLE_SKIP_LOG
// names a file, each test that skips adds a line to it with its name and its
// reason, and the end of a ctest run shows the file (tests/CMakeLists.txt).

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

class skip_reasons : public testing::EmptyTestEventListener {
 public:
  explicit skip_reasons(const char* log) : log_(log) {}

  void OnTestEnd(const testing::TestInfo& test) override {
    const testing::TestResult& result = *test.result();
    if (!result.Skipped()) {
      return;
    }
    std::string reason;
    for (int part = 0; part < result.total_part_count(); ++part) {
      if (result.GetTestPartResult(part).skipped()) {
        reason = result.GetTestPartResult(part).message();
      }
    }
    // One line for each: the trace that GoogleTest adds is left out, and a
    // reason of several lines is joined.
    reason = reason.substr(0, reason.find("\nGoogle Test trace:"));
    for (char& c : reason) {
      if (c == '\n') {
        c = ' ';
      }
    }
    const std::string line = std::string("  ") + test.test_suite_name() + "." + test.name() + ": " +
                             (reason.empty() ? "no reason given" : reason) + "\n";
    // Appended in one write, so that tests run side by side do not mix lines.
    if (std::FILE* out = std::fopen(log_, "a")) {
      std::fwrite(line.data(), 1, line.size(), out);
      std::fclose(out);
    }
  }

 private:
  const char* log_;
};

[[maybe_unused]] const bool listening = [] {
  if (const char* log = std::getenv("VARDLE_SKIP_LOG"); log != nullptr && *log != '\0') {
    testing::UnitTest::GetInstance()->listeners().Append(new skip_reasons(log));
  }
  return true;
}();

}  // namespace
