#include "terminal/key_decoder.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

namespace quorvel::terminal {

using platform::key;
using platform::named_key;
namespace modifier = platform::modifier;

namespace {

constexpr char esc = '\033';
// Longer than any key's sequence: what runs on without an end is no key.
constexpr std::size_t longest_sequence = 64;

decoded_key taken(std::size_t length, key k) { return {length, k}; }
decoded_key dropped(std::size_t length) { return {length, std::nullopt}; }
constexpr decoded_key wait_for_more{0, std::nullopt};
decoded_key escape_key() { return taken(1, named_key::escape); }

// xterm's modifier parameter: 1 plus a bit each for Shift, Alt, Ctrl and
// Meta, which counts as Alt.
std::uint8_t modifiers_of(int parameter) {
  if (parameter < 2) return 0;
  int bits = parameter - 1;
  std::uint8_t held = 0;
  if ((bits & 1) != 0) held |= modifier::shift;
  if ((bits & (2 | 8)) != 0) held |= modifier::alt;
  if ((bits & 4) != 0) held |= modifier::ctrl;
  return held;
}

// The keys of "CSI n ~" (VT220, xterm, rxvt's 7 and 8, the Linux console).
std::optional<named_key> tilde_key(int n) {
  switch (n) {
    case 1:
    case 7: return named_key::home;
    case 2: return named_key::insert;
    case 3: return named_key::del;
    case 4:
    case 8: return named_key::end;
    case 5: return named_key::page_up;
    case 6: return named_key::page_down;
    case 11: return named_key::f1;
    case 12: return named_key::f2;
    case 13: return named_key::f3;
    case 14: return named_key::f4;
    case 15: return named_key::f5;
    case 17: return named_key::f6;
    case 18: return named_key::f7;
    case 19: return named_key::f8;
    case 20: return named_key::f9;
    case 21: return named_key::f10;
    case 23: return named_key::f11;
    case 24: return named_key::f12;
    default: return std::nullopt;
  }
}

// The keys of a final letter, as CSI and SS3 share them: the cursor keys,
// Home, End and F1 to F4.
std::optional<named_key> letter_key(char final) {
  switch (final) {
    case 'A': return named_key::up;
    case 'B': return named_key::down;
    case 'C': return named_key::right;
    case 'D': return named_key::left;
    case 'H': return named_key::home;
    case 'F': return named_key::end;
    case 'P': return named_key::f1;
    case 'Q': return named_key::f2;
    case 'R': return named_key::f3;
    case 'S': return named_key::f4;
    default: return std::nullopt;
  }
}

// rxvt's cursor keys with a modifier in the case of the letter: "CSI a" is
// Shift-Up, "SS3 a" Ctrl-Up.
std::optional<named_key> rxvt_arrow(char final) {
  switch (final) {
    case 'a': return named_key::up;
    case 'b': return named_key::down;
    case 'c': return named_key::right;
    case 'd': return named_key::left;
    default: return std::nullopt;
  }
}

// The keypad in application mode ("SS3 p" to "SS3 y" are 0 to 9): what
// its keys are labelled with.
std::optional<key> keypad_key(char final) {
  if (final >= 'p' && final <= 'y') return key(static_cast<char32_t>(U'0' + (final - 'p')));
  switch (final) {
    case 'M': return key(named_key::enter);
    case 'I': return key(named_key::tab);
    case 'j': return key(U'*');
    case 'k': return key(U'+');
    case 'l': return key(U',');
    case 'm': return key(U'-');
    case 'n': return key(U'.');
    case 'o': return key(U'/');
    case 'X': return key(U'=');
    default: return std::nullopt;
  }
}

// A control sequence after its introducer, ECMA-48's way: parameter bytes,
// intermediate bytes, one final byte.
struct sequence_parts {
  enum class state { complete, cut_short, malformed } status = state::malformed;
  std::size_t length = 0;           // up to and with the final byte
  std::array<int, 4> parameters{};  // numbers between ";", the first four; 0 when empty
  std::size_t parameter_count = 0;
  bool private_marker = false;  // "<", "=", ">" or "?": answers and reports
  bool intermediates = false;
  char final = 0;
};

// rxvt ends the modified forms of "CSI n ~" with "$" (Shift), "^" (Ctrl)
// and "@" (both); "$" alone is no final byte in ECMA-48.
sequence_parts read_sequence(std::string_view bytes, std::size_t start) {
  sequence_parts p;
  int value = 0;
  bool any_parameter = false;
  for (std::size_t i = start; i < bytes.size(); ++i) {
    if (i >= longest_sequence) return p;
    auto c = static_cast<unsigned char>(bytes[i]);
    bool parameter_byte = c >= 0x30 && c <= 0x3F;
    if (parameter_byte && !p.intermediates) {
      any_parameter = true;
      if (c >= '0' && c <= '9') {
        value = std::min(value * 10 + (c - '0'), 9999);
      } else if (c == ';' || c == ':') {
        if (p.parameter_count < p.parameters.size()) p.parameters[p.parameter_count] = value;
        ++p.parameter_count;
        value = 0;
      } else {
        p.private_marker = true;
      }
      continue;
    }
    if (c == '$' || (c >= 0x40 && c <= 0x7E)) {
      if (any_parameter) {
        if (p.parameter_count < p.parameters.size()) p.parameters[p.parameter_count] = value;
        ++p.parameter_count;
      }
      p.final = static_cast<char>(c);
      p.length = i + 1;
      p.status = sequence_parts::state::complete;
      return p;
    }
    if (c >= 0x20 && c <= 0x2F) {
      p.intermediates = true;
      continue;
    }
    return p;  // a control code or a byte beyond ASCII: no sequence
  }
  p.status = sequence_parts::state::cut_short;
  return p;
}

int parameter(const sequence_parts& p, std::size_t index, int absent) {
  return index < p.parameter_count && index < p.parameters.size() ? p.parameters[index] : absent;
}

// What a complete "CSI ..." means.
std::optional<key> csi_key(const sequence_parts& p) {
  if (p.private_marker || p.intermediates) return std::nullopt;
  std::uint8_t held = modifiers_of(parameter(p, 1, 1));
  switch (p.final) {
    case '~':
      if (auto k = tilde_key(parameter(p, 0, 0))) return key(*k, held);
      return std::nullopt;
    case '$':
    case '^':
    case '@': {
      std::uint8_t rxvt_held = p.final == '$'   ? modifier::shift
                               : p.final == '^' ? modifier::ctrl
                                                : modifier::shift | modifier::ctrl;
      if (auto k = tilde_key(parameter(p, 0, 0))) return key(*k, rxvt_held);
      return std::nullopt;
    }
    case 'Z': return key(named_key::tab, modifier::shift);
    default: break;
  }
  if (auto k = letter_key(p.final)) return key(*k, held);
  if (auto k = rxvt_arrow(p.final)) return key(*k, modifier::shift);
  return std::nullopt;
}

// What a complete "SS3 ..." means; a modifier may stand before the final
// letter ("SS3 5 A", older xterms).
std::optional<key> ss3_key(const sequence_parts& p) {
  if (p.private_marker || p.intermediates || p.final == '$') return std::nullopt;
  std::uint8_t held = modifiers_of(parameter(p, p.parameter_count > 1 ? 1 : 0, 1));
  if (auto k = letter_key(p.final)) return key(*k, held);
  if (auto k = rxvt_arrow(p.final)) return key(*k, modifier::ctrl);
  return keypad_key(p.final);
}

decoded_key from_parts(const sequence_parts& p, bool complete,
                       std::optional<key> (*meaning)(const sequence_parts&)) {
  switch (p.status) {
    case sequence_parts::state::complete:
      if (auto k = meaning(p)) return taken(p.length, *k);
      return dropped(p.length);
    case sequence_parts::state::cut_short: return complete ? escape_key() : wait_for_more;
    case sequence_parts::state::malformed: break;
  }
  return escape_key();
}

// The Linux console's F1 to F5: "CSI [ A" to "CSI [ E".
decoded_key linux_function_key(std::string_view bytes, bool complete) {
  if (bytes.size() < 4) return complete ? escape_key() : wait_for_more;
  char c = bytes[3];
  if (c >= 'A' && c <= 'E')
    return taken(4, static_cast<named_key>(static_cast<char32_t>(named_key::f1) + (c - 'A')));
  return escape_key();
}

// An application program command ("APC ... ST"), as kitty answers: no key.
decoded_key command_string(std::string_view bytes, bool complete) {
  std::size_t end = bytes.find("\033\\", 2);
  if (end != std::string_view::npos) return dropped(end + 2);
  return complete ? escape_key() : wait_for_more;
}

decoded_key escape_sequence(std::string_view bytes, bool complete) {
  if (bytes.size() < 2) return complete ? escape_key() : wait_for_more;
  switch (bytes[1]) {
    case '[':
      if (bytes.size() >= 3 && bytes[2] == '[') return linux_function_key(bytes, complete);
      return from_parts(read_sequence(bytes, 2), complete, csi_key);
    case 'O': return from_parts(read_sequence(bytes, 2), complete, ss3_key);
    case '_': return command_string(bytes, complete);
    default:
      // ESC and a character: Escape, and then the character (as Alt-x
      // comes from most terminals).
      return escape_key();
  }
}

// A key of the terminal's description: the longest one that the bytes
// start with. While the bytes are the start of a longer one, more may come:
// the bytes are read as they arrive, and a key read from the first part of
// a sequence would differ from the key of the whole.
std::optional<decoded_key> described_key(std::string_view bytes, const key_decoding& keys,
                                         bool complete) {
  const key_sequence* best = nullptr;
  bool begun = false;
  for (const key_sequence& s : keys.sequences) {
    if (s.bytes.empty()) continue;
    auto lead = static_cast<unsigned char>(s.bytes[0]);
    if (lead >= 0x20 && lead != 0x7F) continue;
    if (bytes.starts_with(s.bytes)) {
      if (best == nullptr || s.bytes.size() > best->bytes.size()) best = &s;
    } else if (std::string_view(s.bytes).starts_with(bytes)) {
      begun = true;
    }
  }
  if (begun && !complete) return wait_for_more;
  if (best != nullptr) return taken(best->bytes.size(), best->key);
  return std::nullopt;
}

decoded_key utf8_character(std::string_view bytes, bool complete) {
  auto lead = static_cast<unsigned char>(bytes[0]);
  std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  if (lead < 0xC2 || lead > 0xF4) return dropped(1);
  char32_t value = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= bytes.size()) return complete ? dropped(1) : wait_for_more;
    auto c = static_cast<unsigned char>(bytes[i]);
    // The second byte's range rules out overlong forms, surrogates and
    // values past the last scalar.
    unsigned char low = 0x80, high = 0xBF;
    if (i == 1) {
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    }
    if (c < low || c > high) return dropped(1);
    value = (value << 6) | (c & 0x3F);
  }
  return taken(length, key(value));
}

}  // namespace

decoded_key decode_key(std::string_view bytes, const key_decoding& keys, bool complete) {
  if (bytes.empty()) return wait_for_more;
  auto lead = static_cast<unsigned char>(bytes[0]);
  if (lead < 0x20 || lead == 0x7F) {
    if (auto k = described_key(bytes, keys, complete)) return *k;
  }
  switch (lead) {
    case 0x00:  // Ctrl-Space
      return dropped(1);
    case '\b':
    case 0x7F: return taken(1, named_key::backspace);
    case '\t': return taken(1, named_key::tab);
    case '\r':
    case '\n': return taken(1, named_key::enter);
    case esc: return escape_sequence(bytes, complete);
    default: break;
  }
  if (lead < 0x80 || !keys.utf8) return taken(1, key(static_cast<char32_t>(lead)));
  return utf8_character(bytes, complete);
}

}  // namespace quorvel::terminal
