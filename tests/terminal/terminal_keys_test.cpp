#include <gtest/gtest.h>

#include <curses.h>

#include "platform/backend.hpp"
#include "terminal/terminal_keys.hpp"

namespace quorvel::terminal {

namespace scan = platform::scan;
using platform::extended_key;
namespace {

std::string shown(const std::optional<std::string>& key) {
  if (!key) return "(none)";
  std::string out;
  for (unsigned char ch : *key) out += std::to_string(ch) + " ";
  return out;
}

TEST(TerminalKeys, CharactersAndControlKeys) {
  const std::pair<std::uint32_t, std::optional<std::string>> cases[] = {
      {'a', "a"},
      {'Q', "Q"},
      {'?', "?"},
      {10, "\r"},  // Enter in nl mode
      {13, "\r"},
      {8, "\b"},  // Ctrl-H
      {127, "\b"},
      {27, "\x1b"},
      {9, "\t"},
      {26, "\x1a"},
      {0xE9, "\xC3\xA9"},  // é typed in a UTF-8 locale
      {0x2592, "\xE2\x96\x92"},
      {0x1F600, "\xF0\x9F\x98\x80"},
      {0, std::nullopt},  // would read as half an extended key
      {0xD800, std::nullopt},
      {0x110000, std::nullopt},
  };
  for (const auto& [ch, expected] : cases) {
    SCOPED_TRACE(ch);
    EXPECT_EQ(shown(key_text(false, ch)), shown(expected));
  }
}

TEST(TerminalKeys, KeysWithoutACharacterGiveDosScanCodes) {
  auto code = [](int key) { return static_cast<std::uint32_t>(key); };
  const std::pair<std::uint32_t, std::optional<std::string>> cases[] = {
      {code(KEY_UP), extended_key(scan::up)},
      {code(KEY_DOWN), extended_key(scan::down)},
      {code(KEY_LEFT), extended_key(scan::left)},
      {code(KEY_RIGHT), extended_key(scan::right)},
      {code(KEY_HOME), extended_key(scan::home)},
      {code(KEY_END), extended_key(scan::end)},
      {code(KEY_PPAGE), extended_key(scan::page_up)},
      {code(KEY_NPAGE), extended_key(scan::page_down)},
      {code(KEY_IC), extended_key(scan::insert)},
      {code(KEY_DC), extended_key(scan::del)},
      {code(KEY_F(1)), extended_key(scan::f1)},
      {code(KEY_F(10)), extended_key(scan::f10)},
      {code(KEY_F(11)), extended_key(scan::f11)},
      {code(KEY_F(12)), extended_key(scan::f12)},
      // Keypad corners and shifted cursor keys act as the plain keys.
      {code(KEY_A1), extended_key(scan::home)},
      {code(KEY_C3), extended_key(scan::page_down)},
      {code(KEY_SLEFT), extended_key(scan::left)},
      {code(KEY_SDC), extended_key(scan::del)},
      // Editing keys that ncurses decodes.
      {code(KEY_BACKSPACE), "\b"},
      {code(KEY_ENTER), "\r"},
      // Keys the program has no use for.
      {code(KEY_F(13)), std::nullopt},
      {code(KEY_F(0)), std::nullopt},
      {code(KEY_B2), std::nullopt},
      {code(KEY_MOUSE), std::nullopt},
      {code(KEY_BTAB), std::nullopt},
  };
  for (const auto& [key, expected] : cases) {
    SCOPED_TRACE(key);
    EXPECT_EQ(shown(key_text(true, key)), shown(expected));
  }
}

}  // namespace
}  // namespace quorvel::terminal
