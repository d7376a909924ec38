#include "platform/machine.hpp"

#include <string>

#include "platform/graphics.hpp"

namespace quorvel::platform {

namespace {

key take_key(machine& m) {
  if (!m.keys.empty()) {
    key k = m.keys.front();
    m.keys.pop_front();
    return k;
  }
  if (m.port == nullptr) throw program_exit{1};
  return m.port->next_key();
}

// The answer being typed, one character per entry, and where it stands on
// the screen.
struct answer_line {
  std::u32string chars;
  std::size_t cursor = 0;  // insertion point, 0 to chars.size()
  int start_row = 1;
  int start_column = 1;
  std::size_t shown = 0;  // characters drawn last time, to blank the rest
};

// Puts the cursor at the insertion point. Right after a character in
// column 80 at the end of the answer it waits past the end of that row, as
// the screen leaves it after writing there.
void place_cursor(text_screen& s, const answer_line& a, std::size_t index) {
  int offset = a.start_column - 1 + static_cast<int>(index);
  int row = a.start_row + offset / text_columns;
  int column = offset % text_columns + 1;
  if (column == 1 && index > 0 && index == a.chars.size()) {
    locate(s, row - 1, text_columns);
    s.past_end = true;
  } else {
    locate(s, row, column);
  }
}

// Writes the answer from its start, blanking what an earlier, longer text
// left; keeps the start right when the screen scrolls.
void redraw(text_screen& s, answer_line& a) {
  locate(s, a.start_row, a.start_column);
  std::size_t total = std::max(a.shown, a.chars.size());
  for (std::size_t i = 0; i < total; ++i) {
    if (s.past_end && s.row == scroll_rows) --a.start_row;
    put_char(s, i < a.chars.size() ? a.chars[i] : U' ');
  }
  a.shown = a.chars.size();
  place_cursor(s, a, a.cursor);
}

// Control characters type nothing.
bool is_typed_character(const key& k) {
  return k.is_character() && k.character() >= 32 && k.character() != 127;
}

// What an editing key does to the answer; false for a key that is none.
// With Ctrl or Alt held a key edits nothing.
bool edit(answer_line& a, const key& k) {
  if (k.is_character() || (k.modifiers & ~modifier::shift) != 0) return false;
  switch (k.named()) {
    case named_key::backspace:
      if (a.cursor > 0) a.chars.erase(--a.cursor, 1);
      return true;
    case named_key::escape:
      a.chars.clear();
      a.cursor = 0;
      return true;
    case named_key::left:
      if (a.cursor > 0) --a.cursor;
      return true;
    case named_key::right:
      if (a.cursor < a.chars.size()) ++a.cursor;
      return true;
    case named_key::home: a.cursor = 0; return true;
    case named_key::end: a.cursor = a.chars.size(); return true;
    case named_key::del:
      if (a.cursor < a.chars.size()) a.chars.erase(a.cursor, 1);
      return true;
    default: return false;
  }
}

}  // namespace

key wait_key(machine& m) {
  draw_text_into_picture(m.screen);
  if (m.keys.empty() && m.port != nullptr) m.port->present(m.screen);
  return take_key(m);
}

void present(machine& m) {
  draw_text_into_picture(m.screen);
  if (m.port != nullptr) m.port->present(m.screen);
}

clock_reading now(machine& m) { return m.port != nullptr ? m.port->now() : clock_reading{}; }

void heed_interruptions(machine& m) {
  if (m.port != nullptr) m.port->heed_interruptions();
}

namespace {

// The cursor shows while an answer is typed, also on a graphics screen,
// which otherwise shows none.
struct cursor_shown {
  text_screen& s;
  bool before = s.cursor_visible;
  explicit cursor_shown(text_screen& screen) : s(screen) { s.cursor_visible = true; }
  ~cursor_shown() { s.cursor_visible = before; }
  cursor_shown(const cursor_shown&) = delete;
  cursor_shown& operator=(const cursor_shown&) = delete;
};

}  // namespace

std::string edit_line(machine& m) {
  text_screen& s = m.screen.text;
  cursor_shown shown(s);
  answer_line a;
  // After a prompt that filled its row the answer starts on the next row,
  // as the next character would.
  if (s.past_end) line_end(s);
  a.start_row = s.row;
  a.start_column = s.column;
  for (;;) {
    key k = wait_key(m);
    if (k.is(named_key::enter)) break;
    if (!edit(a, k) && is_typed_character(k) && a.chars.size() < max_answer_length)
      a.chars.insert(a.cursor++, 1, k.character());
    redraw(s, a);
  }
  // Enter: the cursor goes to column 1 of the row after the answer.
  a.cursor = a.chars.size();
  place_cursor(s, a, a.cursor);
  line_end(s);
  std::string answer;
  for (char32_t c : a.chars) answer += encode_utf8(c);
  return answer;
}

}  // namespace quorvel::platform
