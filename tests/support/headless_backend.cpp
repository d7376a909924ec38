/*
 * Turns a script string into a queue of key strings and serves them to the program in place of a
 * keyboard. The constructor and add_keys both send their text through parse_key_script, which
 * yields one string per key press: a UTF-8 character, a control character or an extended key.
 * next_key then takes them from the front, so keys added later come after those still waiting.
 */
#include "support/headless_backend.hpp"

#include <array>
#include <utility>

namespace quorvel::platform {

namespace {

struct named_key {
  std::string_view name;
  std::string key;
};

// Built at the first call and kept for the rest of the run. Names are compared byte for byte, so
// {enter} is an unknown key.
const std::array<named_key, 26>& named_keys() {
  static const std::array<named_key, 26> keys{{
      {"Enter", "\r"},
      {"Esc", "\x1b"},
      {"BS", "\b"},
      {"Tab", "\t"},
      {"Up", extended_key(scan::up)},
      {"Down", extended_key(scan::down)},
      {"Left", extended_key(scan::left)},
      {"Right", extended_key(scan::right)},
      {"Home", extended_key(scan::home)},
      {"End", extended_key(scan::end)},
      {"PgUp", extended_key(scan::page_up)},
      {"PgDn", extended_key(scan::page_down)},
      {"Ins", extended_key(scan::insert)},
      {"Del", extended_key(scan::del)},
      {"F1", extended_key(scan::f1)},
      {"F2", extended_key(scan::f2)},
      {"F3", extended_key(scan::f3)},
      {"F4", extended_key(scan::f4)},
      {"F5", extended_key(scan::f5)},
      {"F6", extended_key(scan::f6)},
      {"F7", extended_key(scan::f7)},
      {"F8", extended_key(scan::f8)},
      {"F9", extended_key(scan::f9)},
      {"F10", extended_key(scan::f10)},
      {"F11", extended_key(scan::f11)},
      {"F12", extended_key(scan::f12)},
  }};
  return keys;
}

// A stray continuation byte (0x80 to 0xBF) counts as one byte, so the parser moves on whatever it
// meets. 0xC3 gives 2 and 0xE2 gives 3.
std::size_t utf8_length(unsigned char lead) {
  if (lead < 0xC0) return 1;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  return 4;
}

}  // namespace

std::deque<std::string> parse_key_script(std::string_view script) {
  std::deque<std::string> keys;
  std::size_t i = 0;
  while (i < script.size()) {
    if (script[i] == '{') {
      // Tested before the search for "}", or "{{Esc}" would look up a key named "{Esc".
      if (i + 1 < script.size() && script[i + 1] == '{') {
        keys.emplace_back("{");
        i += 2;
        continue;
      }
      auto close = script.find('}', i);
      if (close == std::string_view::npos) throw std::invalid_argument("unclosed { in key script");
      auto name = script.substr(i + 1, close - i - 1);
      bool found = false;
      for (const auto& k : named_keys()) {
        if (k.name == name) {
          keys.push_back(k.key);
          found = true;
          break;
        }
      }
      if (!found) throw std::invalid_argument("unknown key {" + std::string(name) + "}");
      i = close + 1;
      continue;
    }
    std::size_t n = utf8_length(static_cast<unsigned char>(script[i]));
    // substr stops at the end of the script, so a sequence cut short there becomes a shorter key
    // and i passes the size, which ends the loop.
    keys.emplace_back(script.substr(i, n));
    i += n;
  }
  return keys;
}

headless_backend::headless_backend(std::string_view script)
    : clock_{1998, 3, 7, 14, 5, 9, 0}, script_(parse_key_script(script)) {}

void headless_backend::add_keys(std::string_view script) {
  // The whole script is parsed before the first push, so one that throws leaves the queue as it
  // was.
  for (auto& k : parse_key_script(script)) script_.push_back(std::move(k));
}

std::optional<std::string> headless_backend::next_key(bool wait) {
  if (script_.empty()) {
    // Only a waiting call throws; a poll on an empty queue just reports that there is no key.
    if (wait) throw keys_exhausted();
    return std::nullopt;
  }
  std::string key = std::move(script_.front());
  script_.pop_front();
  return key;
}

}  // namespace quorvel::platform
