#pragma once
// A key as the keyboard gives it: one id, either a character (a Unicode
// scalar) or a named key without a character, and the modifiers held where
// the terminal tells them. Callers switch on the id; they never size up
// bytes.

#include <cstdint>
#include <optional>

namespace quorvel::platform {

inline constexpr char32_t last_scalar = 0x10FFFF;

// Keys without a character. Their ids lie past the last Unicode scalar, so
// that no character shares one.
enum class named_key : char32_t {
  f1 = last_scalar + 1,
  f2,
  f3,
  f4,
  f5,
  f6,
  f7,
  f8,
  f9,
  f10,
  f11,
  f12,
  home,
  up,
  page_up,
  left,
  right,
  end,
  down,
  page_down,
  insert,
  del,
  enter,
  escape,
  backspace,
  tab,
};

// Bits of key::modifiers.
namespace modifier {
inline constexpr std::uint8_t shift = 1, alt = 2, ctrl = 4;
}

struct key {
  char32_t id = 0;
  std::uint8_t modifiers = 0;

  constexpr key() = default;
  // Implicit: a character is a key.
  constexpr key(char32_t character) : id(character) {}
  constexpr key(named_key k, std::uint8_t held = 0)
      : id(static_cast<char32_t>(k)), modifiers(held) {}

  constexpr bool is_character() const { return id <= last_scalar; }
  constexpr char32_t character() const { return id; }                       // when is_character()
  constexpr named_key named() const { return static_cast<named_key>(id); }  // when not
  // The named key, held with no modifier but Shift (Shift-Left acts as
  // Left, Ctrl-Left is another key).
  constexpr bool is(named_key k) const {
    return id == static_cast<char32_t>(k) && (modifiers & ~modifier::shift) == 0;
  }
  // The character when it is ASCII: all that the menus answer to.
  constexpr std::optional<char> ascii() const {
    if (id >= 128) return std::nullopt;
    return static_cast<char>(id);
  }
  constexpr bool operator==(const key&) const = default;
};

}  // namespace quorvel::platform
