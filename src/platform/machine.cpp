#include "platform/machine.hpp"

#include <vector>

#include "platform/graphics.hpp"

namespace quorvel::platform {

namespace {

std::optional<std::string> take_key(machine& m, bool wait) {
  if (!m.keys.empty()) {
    std::string key = std::move(m.keys.front());
    m.keys.pop_front();
    return key;
  }
  if (m.port == nullptr) {
    if (wait) throw program_exit{1};
    return std::nullopt;
  }
  return m.port->next_key(wait);
}

// The answer being typed, one character (as typed, UTF-8) per entry, and
// where it stands on the screen.
struct answer_line {
  std::vector<std::string> chars;
  std::size_t cursor = 0;  // insertion point, 0 to chars.size()
  int start_row = 1;
  int start_column = 1;
  std::size_t shown = 0;   // characters drawn last time, to blank the rest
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
    if (i < a.chars.size()) {
      auto text = decode_text(a.chars[i]);
      put_char(s, text.empty() ? U' ' : text.front());
    } else {
      put_char(s, U' ');
    }
  }
  a.shown = a.chars.size();
  place_cursor(s, a, a.cursor);
}

bool is_typed_character(const std::string& key) {
  if (key.empty() || is_extended_key(key)) return false;
  auto lead = static_cast<unsigned char>(key[0]);
  return lead >= 32 && lead != 127;
}

}  // namespace

std::string poll_key(machine& m) {
  draw_text_into_picture(m.screen);
  if (m.keys.empty() && m.port != nullptr) m.port->present(m.screen);
  return take_key(m, false).value_or("");
}

std::string wait_key(machine& m) {
  draw_text_into_picture(m.screen);
  if (m.keys.empty() && m.port != nullptr) m.port->present(m.screen);
  return take_key(m, true).value_or("");
}

void present(machine& m) {
  draw_text_into_picture(m.screen);
  if (m.port != nullptr) m.port->present(m.screen);
}

clock_reading now(machine& m) { return m.port != nullptr ? m.port->now() : clock_reading{}; }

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
    std::string key = wait_key(m);
    if (key == "\r" || key == "\n") break;
    if (key == "\b") {
      if (a.cursor > 0) a.chars.erase(a.chars.begin() + static_cast<long>(--a.cursor));
    } else if (key == "\x1b") {
      a.chars.clear();
      a.cursor = 0;
    } else if (is_extended_key(key)) {
      switch (key[1]) {
        case scan::left: if (a.cursor > 0) --a.cursor; break;
        case scan::right: if (a.cursor < a.chars.size()) ++a.cursor; break;
        case scan::home: a.cursor = 0; break;
        case scan::end: a.cursor = a.chars.size(); break;
        case scan::del:
          if (a.cursor < a.chars.size()) a.chars.erase(a.chars.begin() + static_cast<long>(a.cursor));
          break;
        default: break;
      }
    } else if (is_typed_character(key)) {
      if (a.chars.size() < max_answer_length) {
        a.chars.insert(a.chars.begin() + static_cast<long>(a.cursor), key);
        ++a.cursor;
      }
    }
    redraw(s, a);
  }
  // Enter: the cursor goes to column 1 of the row after the answer.
  a.cursor = a.chars.size();
  place_cursor(s, a, a.cursor);
  line_end(s);
  std::string answer;
  for (const auto& c : a.chars) answer += c;
  return answer;
}

}  // namespace quorvel::platform
