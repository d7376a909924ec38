// The key decoder on arbitrary bytes, read as the terminal backend reads
// them: in parts as they arrive, the rest once nothing more comes. The
// first byte picks the encoding and a terminal's description. A key read
// from the first part of the bytes is the key read from all of them, every
// step takes what it says it takes, and every key is a character or a
// named key.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "terminal/key_decoder.hpp"

namespace {

using namespace quorvel;
using platform::named_key;

// Descriptions whose sequences overlap the standard forms and each other.
terminal::key_decoding description(std::uint8_t choice) {
  terminal::key_decoding keys;
  keys.utf8 = (choice & 1) == 0;
  switch ((choice >> 1) % 3) {
    case 1:  // FreeBSD's console, and a longer sequence over a shorter
      keys.sequences = {{"\033[M", named_key::f1},   {"\033[MM", named_key::f12},
                        {"\033[H", named_key::home}, {"\177", named_key::backspace},
                        {"\033", named_key::escape}, {"a", named_key::up}};
      break;
    case 2:  // xterm's own
      keys.sequences = {{"\033OA", named_key::up},    {"\033[1;2D", {named_key::left, 1}},
                        {"\033OP", named_key::f1},    {"\033[3~", named_key::del},
                        {"\033OM", named_key::enter}, {"\b", named_key::backspace}};
      break;
    default: break;
  }
  return keys;
}

bool valid(const platform::key& k) {
  if (k.is_character()) return !(k.character() >= 0xD800 && k.character() <= 0xDFFF);
  return k.id <= static_cast<char32_t>(named_key::tab) && k.modifiers < 8;
}

bool same(const terminal::decoded_key& a, const terminal::decoded_key& b) {
  return a.length == b.length && a.key == b.key;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const terminal::key_decoding keys = description(data[0]);
  std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  while (!rest.empty()) {
    const terminal::decoded_key now = terminal::decode_key(rest, keys, false);
    if (now.length > rest.size()) __builtin_trap();
    if (now.length > 0) {
      // The end of the bytes changes nothing read; a part of them reads
      // nothing until it holds the key's bytes, then nothing or that key.
      if (!same(now, terminal::decode_key(rest, keys, true))) __builtin_trap();
      const std::size_t last_part = std::min(rest.size(), now.length + 8);
      for (std::size_t part = 1; part <= last_part; part = part < 80 ? part + 1 : part * 2) {
        const terminal::decoded_key d = terminal::decode_key(rest.substr(0, part), keys, false);
        if (d.length != 0 && (part < now.length || !same(d, now))) __builtin_trap();
      }
    }
    const terminal::decoded_key step =
        now.length > 0 ? now : terminal::decode_key(rest, keys, true);
    if (step.length == 0 || step.length > rest.size()) __builtin_trap();
    if (step.key && !valid(*step.key)) __builtin_trap();
    rest.remove_prefix(step.length);
  }
  return 0;
}
