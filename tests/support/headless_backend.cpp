/*
 * Turns a key script into a queue that next_key empties from the front and add_keys extends at the
 * back, so a test can supply keys in stages. Separately, it counts the calls to heed_interruptions
 * and can end the program at a chosen one.
 */
#include "support/headless_backend.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace quorvel::platform {

namespace {

struct key_name {
  std::string_view name;
  key value;
};

// Names match exactly, case included. The array size must equal the number of entries: spare ones
// would have an empty name, which "{}" would then match.
constexpr std::array<key_name, 26> key_names{{
    {"Enter", named_key::enter}, {"Esc", named_key::escape},   {"BS", named_key::backspace},
    {"Tab", named_key::tab},     {"Up", named_key::up},        {"Down", named_key::down},
    {"Left", named_key::left},   {"Right", named_key::right},  {"Home", named_key::home},
    {"End", named_key::end},     {"PgUp", named_key::page_up}, {"PgDn", named_key::page_down},
    {"Ins", named_key::insert},  {"Del", named_key::del},      {"F1", named_key::f1},
    {"F2", named_key::f2},       {"F3", named_key::f3},        {"F4", named_key::f4},
    {"F5", named_key::f5},       {"F6", named_key::f6},        {"F7", named_key::f7},
    {"F8", named_key::f8},       {"F9", named_key::f9},        {"F10", named_key::f10},
    {"F11", named_key::f11},     {"F12", named_key::f12},
}};

}  // namespace

std::deque<key> parse_key_script(std::string_view script) {
  std::deque<key> keys;
  std::size_t i = 0;
  while (i < script.size()) {
    if (script[i] == '{') {
      // The doubled brace is tested before a name is looked for, so "{{Enter}" gives "{" and then
      // the plain characters "Enter}".
      if (i + 1 < script.size() && script[i + 1] == '{') {
        keys.emplace_back(U'{');
        i += 2;
        continue;
      }
      auto close = script.find('}', i);
      if (close == std::string_view::npos) throw std::invalid_argument("unclosed { in key script");
      // In "site{Enter}q" the brace is at 4 and close is 10, so the name is the 5 characters from
      // 5 on, and reading resumes at 11.
      auto name = script.substr(i + 1, close - i - 1);
      auto found = std::find_if(key_names.begin(), key_names.end(),
                                [&](const key_name& k) { return k.name == name; });
      if (found == key_names.end())
        throw std::invalid_argument("unknown key {" + std::string(name) + "}");
      keys.push_back(found->value);
      i = close + 1;
      continue;
    }
    // Characters as the screen reads text: UTF-8, any other byte as its
    // code page 437 character.
    std::size_t end = std::min(script.find('{', i), script.size());
    // The whole stretch up to the next brace is decoded at once, which keeps the bytes of a
    // multi-byte character together.
    for (char32_t c : decode_text(script.substr(i, end - i))) keys.emplace_back(c);
    i = end;
  }
  return keys;
}

headless_backend::headless_backend(std::string_view script)
    : clock_{1998, 3, 7, 14, 5, 9, 0}, script_(parse_key_script(script)) {}

// The script is parsed completely before the first key is appended, so a malformed one throws and
// leaves the queue as it was.
void headless_backend::add_keys(std::string_view script) {
  for (key k : parse_key_script(script)) script_.push_back(k);
}

void headless_backend::heed_interruptions() {
  ++heeds_;
  // With end_work_at_heed(3, status), calls 1 and 2 return and the third throws, as does any later
  // one. The count runs from construction, so an n already passed ends the next call.
  if (end_at_heed_ > 0 && heeds_ >= end_at_heed_) throw program_exit{end_status_};
}

key headless_backend::next_key() {
  if (script_.empty()) throw keys_exhausted();
  key k = script_.front();
  script_.pop_front();
  return k;
}

}  // namespace quorvel::platform
