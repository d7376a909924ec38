// The keys of a terminal's terminfo entry, where they differ from the
// standard forms and where they agree.
#include <gtest/gtest.h>

#include <curses.h>

#include <cstdio>

#include "terminal/terminal_keys.hpp"

namespace quorvel::terminal {
namespace {

using platform::key;
using platform::named_key;

std::optional<key> decoded(std::string_view bytes, const key_decoding& keys) {
  return decode_key(bytes, keys, true).key;
}

TEST(TerminalKeys, FromTheTerminfoEntry) {
  struct test_case {
    const char* term;
    const char* bytes;
    key expected;
  } cases[] = {
      {"cons25", "\033[M", named_key::f1},  // no key in the standard forms
      {"cons25", "\033[X", named_key::f12},
      {"xterm", "\033OA", named_key::up},
      {"xterm", "\033[1;2D", {named_key::left, platform::modifier::shift}},
      {"linux", "\033[[A", named_key::f1},
      {"rxvt", "\033[7$", {named_key::home, platform::modifier::shift}},
  };
  for (const test_case& c : cases) {
    SCOPED_TRACE(std::string(c.term) + " " + ::testing::PrintToString(std::string(c.bytes)));
    std::FILE* out = std::fopen("/dev/null", "w");
    std::FILE* in = std::fopen("/dev/null", "r");
    SCREEN* screen = newterm(c.term, out, in);
    ASSERT_NE(screen, nullptr);
    key_decoding keys = terminal_key_decoding(true);
    EXPECT_EQ(decoded(c.bytes, keys), c.expected);
    endwin();
    delscreen(screen);
    std::fclose(out);
    std::fclose(in);
  }
}

}  // namespace
}  // namespace quorvel::terminal
