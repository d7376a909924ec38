// What a terminal sends at start-up on arbitrary bytes: answers to the
// questions, keys typed meanwhile, either cut short. The reading keeps the
// bytes that are no answer in their order, an answer read from the first
// part of the bytes stays read from all of them, and the keys typed
// meanwhile decode to the end.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "terminal/key_decoder.hpp"
#include "terminal/terminal_capabilities.hpp"

namespace {

using namespace quorvel;

// other is what remains of bytes with some bytes left out.
bool kept_in_order(std::string_view other, std::string_view bytes) {
  std::size_t at = 0;
  for (char c : other) {
    at = bytes.find(c, at);
    if (at == std::string_view::npos) return false;
    ++at;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const terminal::terminal_answers all = terminal::read_terminal_answers(bytes);
  if (!kept_in_order(all.other_bytes, bytes)) __builtin_trap();
  if (all.cell_width < 0 || all.cell_height < 0) __builtin_trap();
  if ((all.cell_width == 0) != (all.cell_height == 0)) __builtin_trap();
  if (!all.answered && !all.attributes.empty()) __builtin_trap();

  // The answers as they arrive: what the first part says, the whole says.
  const std::size_t cut = size == 0 ? 0 : data[0] % (size + 1);
  const terminal::terminal_answers first = terminal::read_terminal_answers(bytes.substr(0, cut));
  if (first.answered && !all.answered) __builtin_trap();
  if (first.kitty_graphics && !all.kitty_graphics) __builtin_trap();

  // The keys among the answers, as the keyboard then takes them.
  terminal::key_decoding keys;
  std::string_view rest = all.other_bytes;
  while (!rest.empty()) {
    const terminal::decoded_key d = terminal::decode_key(rest, keys, true);
    if (d.length == 0 || d.length > rest.size()) __builtin_trap();
    if (d.key && d.key->is_character() && d.key->character() >= 0xD800 &&
        d.key->character() <= 0xDFFF)
      __builtin_trap();
    rest.remove_prefix(d.length);
  }
  return 0;
}
