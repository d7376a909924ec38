#include "terminal/terminal_keys.hpp"

#include <curses.h>

#include "platform/backend.hpp"
#include "platform/display.hpp"

namespace quorvel::terminal {

using platform::encode_utf8;
namespace scan = platform::scan;
using platform::extended_key;

namespace {

std::optional<std::string> function_key_text(std::uint32_t code) {
  static constexpr char f_scans[12] = {scan::f1, scan::f2, scan::f3, scan::f4,
                                       scan::f5, scan::f6, scan::f7, scan::f8,
                                       scan::f9, scan::f10, scan::f11, scan::f12};
  auto first = static_cast<std::uint32_t>(KEY_F(1));
  if (code >= first && code < first + 12) return extended_key(f_scans[code - first]);
  return std::nullopt;
}

// Cursor and editing keys; the keypad's corner keys and the shifted forms
// act as the plain keys, as they did on a PC's grey keys.
std::optional<char> navigation_scan(std::uint32_t code) {
  switch (code) {
    case KEY_UP:
    case KEY_SR:
      return scan::up;
    case KEY_DOWN:
    case KEY_SF:
      return scan::down;
    case KEY_LEFT:
    case KEY_SLEFT:
      return scan::left;
    case KEY_RIGHT:
    case KEY_SRIGHT:
      return scan::right;
    case KEY_HOME:
    case KEY_SHOME:
    case KEY_A1:
    case KEY_FIND:
      return scan::home;
    case KEY_END:
    case KEY_SEND:
    case KEY_C1:
    case KEY_SELECT:
      return scan::end;
    case KEY_PPAGE:
    case KEY_SPREVIOUS:
    case KEY_A3:
      return scan::page_up;
    case KEY_NPAGE:
    case KEY_SNEXT:
    case KEY_C3:
      return scan::page_down;
    case KEY_IC:
    case KEY_SIC:
      return scan::insert;
    case KEY_DC:
    case KEY_SDC:
      return scan::del;
    default:
      return std::nullopt;
  }
}

std::optional<std::string> character_text(std::uint32_t ch) {
  switch (ch) {
    case 10:
    case 13:
      return "\r";
    case 8:
    case 127:
      return "\b";
    case 0:  // Ctrl-Space: a lone code 0 would read as half an extended key
      return std::nullopt;
    default:
      break;
  }
  bool is_character = ch <= 0x10FFFF && !(ch >= 0xD800 && ch <= 0xDFFF);
  if (!is_character) return std::nullopt;
  return encode_utf8(static_cast<char32_t>(ch));
}

}  // namespace

std::optional<std::string> key_text(bool is_key_code, std::uint32_t value) {
  if (!is_key_code) return character_text(value);
  switch (value) {
    case KEY_BACKSPACE:
      return "\b";
    case KEY_ENTER:
      return "\r";
    default:
      break;
  }
  if (auto scan_code = navigation_scan(value)) return extended_key(*scan_code);
  return function_key_text(value);
}

}  // namespace quorvel::terminal
