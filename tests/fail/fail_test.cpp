#include "fail/fail.hpp"

#include <gtest/gtest.h>

#include <string>

#include "fail/messages.hpp"

namespace {

// The edges of the rule: the bytes below 0x20 and 0x7F are control bytes;
// space, the printable bytes and every byte above 0x7F are shown as they are.
TEST(ShownText, ControlBytesBecomeQuestionMarks) {
  const struct {
    char byte;
    char shown;
  } cases[] = {
      {'\x00', '?'}, {'\x1F', '?'},    {'\x20', ' '},    {'\x7E', '~'},
      {'\x7F', '?'}, {'\x80', '\x80'}, {'\xFF', '\xFF'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(c.byte)));
    const std::string text = std::string("a") + c.byte + "b";
    const std::string shown = std::string("a") + c.shown + "b";
    EXPECT_EQ(shown_text(text), shown);
    EXPECT_EQ(make_message(messages::cannot_open, text), "Error: Cannot open " + shown + "\n");
  }
}

}  // namespace
