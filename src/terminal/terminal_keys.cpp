/*
 * Builds the table by which typed byte sequences are recognised as keys. A fixed list pairs
 * terminfo capability names with the program's keys, and terminal_key_decoding asks terminfo for
 * the sequence behind each name. Names for which the terminal has no usable sequence are left out,
 * so the result varies with the terminal while the list does not.
 */
#include "terminal/terminal_keys.hpp"

#include <curses.h>

#include <array>

namespace quorvel::terminal {

using platform::key;
using platform::named_key;
namespace modifier = platform::modifier;

namespace {

struct key_capability {
  const char* name;
  // Two rows may share a key: khome and kfnd both give home.
  key value;
};

// The shifted forms and the keys that some terminals send in their place
// (Find for Home, Select for End) act as the plain keys, as before.
const std::array<key_capability, 36> key_capabilities{{
    {"kcuu1", named_key::up},
    {"kcud1", named_key::down},
    {"kcub1", named_key::left},
    {"kcuf1", named_key::right},
    {"khome", named_key::home},
    {"kend", named_key::end},
    {"kpp", named_key::page_up},
    {"knp", named_key::page_down},
    {"kich1", named_key::insert},
    {"kdch1", named_key::del},
    {"kbs", named_key::backspace},
    {"kent", named_key::enter},
    {"kfnd", named_key::home},
    {"kslt", named_key::end},
    {"kf1", named_key::f1},
    {"kf2", named_key::f2},
    {"kf3", named_key::f3},
    {"kf4", named_key::f4},
    {"kf5", named_key::f5},
    {"kf6", named_key::f6},
    {"kf7", named_key::f7},
    {"kf8", named_key::f8},
    {"kf9", named_key::f9},
    {"kf10", named_key::f10},
    {"kf11", named_key::f11},
    {"kf12", named_key::f12},
    {"kri", {named_key::up, modifier::shift}},
    {"kind", {named_key::down, modifier::shift}},
    {"kLFT", {named_key::left, modifier::shift}},
    {"kRIT", {named_key::right, modifier::shift}},
    {"kHOM", {named_key::home, modifier::shift}},
    {"kEND", {named_key::end, modifier::shift}},
    {"kPRV", {named_key::page_up, modifier::shift}},
    {"kNXT", {named_key::page_down, modifier::shift}},
    {"kIC", {named_key::insert, modifier::shift}},
    {"kDC", {named_key::del, modifier::shift}},
}};

}  // namespace

key_decoding terminal_key_decoding(bool utf8) {
  key_decoding keys;
  keys.utf8 = utf8;
  for (const key_capability& c : key_capabilities) {
    const char* value = tigetstr(c.name);
    // tigetstr gives null for a capability the terminal lacks and -1 cast to a pointer for a name
    // that is no string capability, so both must be ruled out before the first byte is read. An
    // empty string has no bytes to know a key by.
    if (value == nullptr || value == reinterpret_cast<const char*>(-1) || *value == '\0') continue;
    keys.sequences.push_back({value, c.value});
  }
  return keys;
}

}  // namespace quorvel::terminal
