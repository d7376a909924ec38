// What the bytes of a terminal's keys mean: characters, the control keys,
// the sequences of the VT100 line in their forms from xterm, rxvt, the
// Linux console and the keypad, answers that are no keys, sequences cut
// short.
#include <gtest/gtest.h>

#include <string>

#include "terminal/key_decoder.hpp"

namespace quorvel::terminal {
namespace {

using platform::key;
using platform::named_key;
namespace modifier = platform::modifier;

constexpr auto shift = modifier::shift, alt = modifier::alt, ctrl = modifier::ctrl;

// "3 bytes: U+0061 held 0", "0 bytes: nothing", for readable failures.
std::string shown(const decoded_key& d) {
  std::string out = std::to_string(d.length) + " bytes: ";
  if (!d.key) return out + "nothing";
  char id[16];
  std::snprintf(id, sizeof id, "U+%04X", static_cast<unsigned>(d.key->id));
  return out + id + " held " + std::to_string(d.key->modifiers);
}

struct decode_case {
  std::string bytes;
  std::size_t length;
  std::optional<key> expected;
};

void check(const decode_case& c, const key_decoding& keys, bool complete) {
  SCOPED_TRACE(::testing::PrintToString(c.bytes) + (complete ? " complete" : ""));
  EXPECT_EQ(shown(decode_key(c.bytes, keys, complete)), shown({c.length, c.expected}));
}

TEST(KeyDecoder, CharactersAndControlKeys) {
  const decode_case cases[] = {
      {"ab", 1, key(U'a')},
      {"Q", 1, key(U'Q')},
      {"\xC3\xA9x", 2, key(U'\u00E9')},
      {"\xE2\x96\x92", 3, key(U'\u2592')},
      {"\xF0\x9F\x98\x80", 4, key(U'\U0001F600')},
      {"\r", 1, key(named_key::enter)},
      {"\n", 1, key(named_key::enter)},  // Enter where the terminal maps CR to LF
      {"\x7f", 1, key(named_key::backspace)},
      {"\b", 1, key(named_key::backspace)},
      {"\t", 1, key(named_key::tab)},
      {"\x01", 1, key(U'\x01')},  // Ctrl-A: its control character
      {"\x03", 1, key(U'\x03')},
      {std::string(1, '\0'), 1, std::nullopt},  // Ctrl-Space
      // Bytes that are no UTF-8: dropped one by one.
      {"\xC3x", 1, std::nullopt},
      {"\xE0\x80\x80", 1, std::nullopt},      // overlong
      {"\xED\xA0\x80", 1, std::nullopt},      // a surrogate
      {"\xF4\x90\x80\x80", 1, std::nullopt},  // past U+10FFFF
      {"\xFF", 1, std::nullopt},
      {"\x80", 1, std::nullopt},
  };
  for (const decode_case& c : cases) check(c, {}, false);

  key_decoding latin1;
  latin1.utf8 = false;
  check({"\xE9\xC3", 1, key(U'\u00E9')}, latin1, false);
}

TEST(KeyDecoder, KeysWithoutACharacter) {
  const decode_case cases[] = {
      {"\033[A", 3, key(named_key::up)},
      {"\033OA", 3, key(named_key::up)},  // cursor-key mode
      {"\033[B", 3, key(named_key::down)},
      {"\033OC", 3, key(named_key::right)},
      {"\033[D", 3, key(named_key::left)},
      {"\033[H", 3, key(named_key::home)},
      {"\033OF", 3, key(named_key::end)},
      {"\033[1~", 4, key(named_key::home)},
      {"\033[7~", 4, key(named_key::home)},  // rxvt
      {"\033[4~", 4, key(named_key::end)},
      {"\033[8~", 4, key(named_key::end)},
      {"\033[2~", 4, key(named_key::insert)},
      {"\033[3~x", 4, key(named_key::del)},
      {"\033[5~", 4, key(named_key::page_up)},
      {"\033[6~", 4, key(named_key::page_down)},
      {"\033OP", 3, key(named_key::f1)},
      {"\033OS", 3, key(named_key::f4)},
      {"\033[11~", 5, key(named_key::f1)},  // rxvt
      {"\033[[A", 4, key(named_key::f1)},   // the Linux console
      {"\033[[E", 4, key(named_key::f5)},
      {"\033[15~", 5, key(named_key::f5)},
      {"\033[17~", 5, key(named_key::f6)},
      {"\033[21~", 5, key(named_key::f10)},
      {"\033[23~", 5, key(named_key::f11)},
      {"\033[24~", 5, key(named_key::f12)},
      // Modifiers: xterm's parameter, rxvt's final bytes and letters.
      {"\033[1;2C", 6, key(named_key::right, shift)},
      {"\033[1;5D", 6, key(named_key::left, ctrl)},
      {"\033[1;3A", 6, key(named_key::up, alt)},
      {"\033[1;8H", 6, key(named_key::home, shift | alt | ctrl)},
      {"\033[1;9B", 6, key(named_key::down, alt)},  // Meta
      {"\033[5;5~", 6, key(named_key::page_up, ctrl)},
      {"\033[1;2P", 6, key(named_key::f1, shift)},
      {"\033[15;2~", 7, key(named_key::f5, shift)},
      {"\033O5A", 4, key(named_key::up, ctrl)},  // older xterms
      {"\033[2$", 4, key(named_key::insert, shift)},
      {"\033[7^", 4, key(named_key::home, ctrl)},
      {"\033[3@", 4, key(named_key::del, shift | ctrl)},
      {"\033[a", 3, key(named_key::up, shift)},
      {"\033Od", 3, key(named_key::left, ctrl)},
      {"\033[Z", 3, key(named_key::tab, shift)},
      // The keypad in application mode: what its keys are labelled with.
      {"\033Op", 3, key(U'0')},
      {"\033Ot", 3, key(U'4')},
      {"\033Ow", 3, key(U'7')},
      {"\033Oy", 3, key(U'9')},
      {"\033On", 3, key(U'.')},
      {"\033Ok", 3, key(U'+')},
      {"\033Om", 3, key(U'-')},
      {"\033Oj", 3, key(U'*')},
      {"\033Oo", 3, key(U'/')},
      {"\033OM", 3, key(named_key::enter)},
  };
  for (const decode_case& c : cases) check(c, {}, false);
}

TEST(KeyDecoder, SequencesOfNoKeyAreDroppedWhole) {
  const decode_case cases[] = {
      {"\033[?63;1;2;4c", 12, std::nullopt},       // device attributes, late
      {"\033[6;20;10tq", 10, std::nullopt},        // the cell size
      {"\033_Gi=31;OK\033\\q", 12, std::nullopt},  // kitty's graphics answer
      {"\033[200~", 6, std::nullopt},              // bracketed paste
      {"\033[E", 3, std::nullopt},                 // the keypad's 5
      {"\033[25~", 5, std::nullopt},               // F13
      {"\033[<0;10;5M", 10, std::nullopt},         // a mouse report
      {"\033[I", 3, std::nullopt},                 // focus
      {"\033Oz", 3, std::nullopt},
      {"\033[1 q", 5, std::nullopt},  // an intermediate byte
  };
  for (const decode_case& c : cases) check(c, {}, false);
}

TEST(KeyDecoder, EscapeAndSequencesCutShort) {
  // Waiting for more, then taken as Escape once nothing more comes; the
  // rest follows as typed.
  for (std::string cut : {"\033", "\033[", "\033O", "\033[1;5", "\033[[", "\033[?63;1",
                          "\033_Gi=31;OK", "\033_Gi=31;OK\033"}) {
    check({cut, 0, std::nullopt}, {}, false);
    check({cut, 1, key(named_key::escape)}, {}, true);
  }
  const decode_case cases[] = {
      {"\033x", 1, key(named_key::escape)},  // Alt-x in most terminals: Escape, x
      {"\033\033[A", 1, key(named_key::escape)},
      {"\033[1\x01", 1, key(named_key::escape)},  // a control code inside
      {"\033[\xC3\xA9", 1, key(named_key::escape)},
      {"\033[" + std::string(70, '1') + "~", 1, key(named_key::escape)},  // runs on too long
  };
  for (const decode_case& c : cases) check(c, {}, false);
  // UTF-8 cut short likewise: waited for, then dropped.
  check({"\xE2\x96", 0, std::nullopt}, {}, false);
  check({"\xE2\x96", 1, std::nullopt}, {}, true);
  check({"", 0, std::nullopt}, {}, true);
}

TEST(KeyDecoder, TheTerminalsDescriptionComesFirst) {
  key_decoding cons25;  // FreeBSD's console: F1 is "CSI M"
  cons25.sequences = {{"\033[M", named_key::f1},
                      {"\033[N", named_key::f2},
                      {"\033[MM", named_key::f12},
                      {"x", named_key::home}};
  const decode_case cases[] = {
      {"\033[Ma", 3, key(named_key::f1)},
      {"\033[MMa", 4, key(named_key::f12)},  // the longest
      {"\033[A", 3, key(named_key::up)},     // the standard forms all the same
      {"x", 1, key(U'x')},                   // a typed character is never a description's
  };
  for (const decode_case& c : cases) check(c, cons25, false);
  // The start of a longer one: waited for, then the shorter.
  check({"\033[M", 0, std::nullopt}, cons25, false);
  check({"\033[M", 3, key(named_key::f1)}, cons25, true);
  check({"\033[M", 3, std::nullopt}, {}, false);
}

}  // namespace
}  // namespace quorvel::terminal
