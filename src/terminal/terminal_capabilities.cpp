/*
 * Works out how pictures can be shown, from the environment and the terminal's raw reply bytes.
 * The environment decides which queries go out and is weighed again, with the answers, when the
 * protocol is chosen. The reply parser walks the bytes once, offers each escape to three readers
 * that write what they learn into one shared result, and hands unclaimed bytes back as keyboard
 * input. No state is kept between calls, so a reply that was cut short has to be passed in again
 * from its beginning.
 */
#include "terminal/terminal_capabilities.hpp"

#include <algorithm>
#include <cstdlib>

namespace quorvel::terminal {

namespace {

constexpr char esc = '\033';

// "63;1;2;4" -> 63, 1, 2, 4; empty fields count as 0, as terminals treat them.
std::vector<int> parameters(std::string_view text) {
  std::vector<int> out;
  int value = 0;
  for (char c : text) {
    if (c == ';') {
      out.push_back(value);
      value = 0;
    } else {
      // The cap keeps a long run of digits from overflowing int: from 1,000,000 the next step
      // reaches at most 10,000,009 before it is cut back. The text must hold digits and semicolons
      // alone, which both callers ensure by ending it at the first other character.
      value = std::min(value * 10 + (c - '0'), 1'000'000);
    }
  }
  // The last field has no semicolon to close it, so it is added here; "63;" therefore gives 63, 0,
  // while empty text gives no parameters.
  if (!text.empty()) out.push_back(value);
  return out;
}

// The length of an answer starting at the front of bytes and what it said,
// nothing when the front is no answer we asked for, or is cut short.
struct answer {
  // Zero means the front is not this answer. A non-zero length with complete still false means the
  // bytes ran out, and it then covers all that is left.
  std::size_t length = 0;
  bool complete = false;
};

answer read_device_attributes(std::string_view bytes, terminal_answers& out) {
  // CSI ? Ps ; ... c
  if (bytes.substr(0, 3) != "\033[?") return {};
  std::size_t end = bytes.find_first_not_of("0123456789;", 3);
  if (end == std::string_view::npos) return {bytes.size(), false};
  if (bytes[end] != 'c') return {};
  out.answered = true;
  out.attributes = parameters(bytes.substr(3, end - 3));
  return {end + 1, true};
}

answer read_cell_size(std::string_view bytes, terminal_answers& out) {
  // CSI 6 ; height ; width t
  if (bytes.substr(0, 4) != "\033[6;") return {};
  std::size_t end = bytes.find_first_not_of("0123456789;", 4);
  if (end == std::string_view::npos) return {bytes.size(), false};
  if (bytes[end] != 't') return {};
  // Starts at the 6, which becomes p[0]: "6;20;10" gives height 20 in p[1] and width 10 in p[2].
  std::vector<int> p = parameters(bytes.substr(2, end - 2));
  if (p.size() == 3 && p[1] > 0 && p[2] > 0) {
    out.cell_height = p[1];
    out.cell_width = p[2];
  }
  // A size with a zero or missing field is consumed as well, so it does not turn into key presses;
  // the stored size stays as it was.
  return {end + 1, true};
}

answer read_kitty_graphics(std::string_view bytes, terminal_answers& out) {
  // APC G i=31 ; OK ST, or an error text in place of OK.
  if (bytes.substr(0, 3) != "\033_G") return {};
  std::size_t end = bytes.find("\033\\");
  if (end == std::string_view::npos) return {bytes.size(), false};
  std::string_view body = bytes.substr(3, end - 3);
  std::size_t semicolon = body.find(';');
  if (semicolon != std::string_view::npos) {
    std::string_view keys = body.substr(0, semicolon);
    std::string_view message = body.substr(semicolon + 1);
    if (keys.find("i=31") != std::string_view::npos && message == "OK") out.kitty_graphics = true;
  }
  // An error text is consumed like an OK; the 2 covers the ESC and backslash that end it.
  return {end + 2, true};
}

// The start of what may still become one of our answers.
bool could_be_answer_start(std::string_view rest) {
  for (std::string_view prefix :
       {std::string_view("\033[?"), std::string_view("\033[6;"), std::string_view("\033_G")}) {
    // Compares as many characters as both have, so a lone ESC matches.
    std::size_t n = std::min(rest.size(), prefix.size());
    if (rest.substr(0, n) == prefix.substr(0, n)) return true;
  }
  return false;
}

}  // namespace

terminal_answers read_terminal_answers(std::string_view bytes) {
  terminal_answers out;
  std::size_t i = 0;
  while (i < bytes.size()) {
    std::string_view rest = bytes.substr(i);
    if (rest[0] == esc) {
      answer a;
      for (auto reader : {read_device_attributes, read_cell_size, read_kitty_graphics}) {
        a = reader(rest, out);
        if (a.length != 0) break;
      }
      if (a.complete) {
        i += a.length;
        continue;
      }
      // Cut short by the deadline: dropped rather than taken for keys.
      if (a.length == rest.size() || (rest.size() < 4 && could_be_answer_start(rest))) break;
    }
    // Other escapes pass through byte by byte: an arrow key's ESC [ A differs from every prefix at
    // its third character.
    out.other_bytes += rest[0];
    ++i;
  }
  return out;
}

terminal_environment current_environment() {
  auto text = [](const char* name) {
    const char* value = std::getenv(name);
    return std::string(value != nullptr ? value : "");
  };
  terminal_environment e;
  e.term = text("TERM");
  e.term_program = text("TERM_PROGRAM");
  e.kitty_window = std::getenv("KITTY_WINDOW_ID") != nullptr;
  e.multiplexed = std::getenv("TMUX") != nullptr || std::getenv("STY") != nullptr;
  e.forced = text("QUORVEL_PICTURES");
  return e;
}

bool inside_multiplexer(const terminal_environment& env) {
  return env.multiplexed || env.term.starts_with("screen") || env.term.starts_with("tmux");
}

std::string capability_queries(const terminal_environment& env) {
  std::string queries;
  if (!inside_multiplexer(env)) queries += kitty_graphics_query;
  queries += size_and_attribute_queries;
  return queries;
}

std::string_view protocol_name(picture_protocol p) {
  switch (p) {
    case picture_protocol::sixel: return "sixel";
    case picture_protocol::kitty: return "kitty";
    case picture_protocol::iterm2: return "iterm2";
    case picture_protocol::symbols: break;
  }
  return "symbols";
}

picture_protocol choose_protocol(const terminal_answers& answers, const terminal_environment& env) {
  // Checked first, so a forced name wins even inside a multiplexer.
  for (picture_protocol p : {picture_protocol::symbols, picture_protocol::sixel,
                             picture_protocol::kitty, picture_protocol::iterm2})
    if (env.forced == protocol_name(p)) return p;
  if (inside_multiplexer(env)) return picture_protocol::symbols;
  if (answers.kitty_graphics) return picture_protocol::kitty;
  if (env.term_program == "iTerm.app") return picture_protocol::iterm2;
  // The first parameter is the terminal's class (1, 62, 63, ...), the
  // attributes follow it.
  bool sixel = answers.attributes.size() > 1 &&
               std::find(answers.attributes.begin() + 1, answers.attributes.end(), 4) !=
                   answers.attributes.end();
  if (sixel) return picture_protocol::sixel;
  // The kitty variables count only when DA1 went unanswered; a terminal that did answer is judged
  // by its answers.
  if (!answers.answered && (env.term == "xterm-kitty" || env.kitty_window))
    return picture_protocol::kitty;
  return picture_protocol::symbols;
}

}  // namespace quorvel::terminal
