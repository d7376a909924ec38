#include "terminal/terminal_backend.hpp"

#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <stdexcept>

#include "terminal/terminal_keys.hpp"
#include "terminal/terminal_session.hpp"
#include "terminal/terminal_signals.hpp"
#include "terminal/terminal_type.hpp"

namespace quorvel::terminal {

using platform::clock_reading;
using platform::display;
using platform::display_mode;
using platform::program_exit;

namespace {

// ncurses serves one terminal per process here, and the signal watch is
// process-wide: a second backend at the same time is refused.
bool session_open = false;

// How long the rest of a key's sequence may take: it comes at once from a
// terminal, as ESC and the next key typed never do.
constexpr int escape_delay_ms = 25;

// A terminfo string without its "$<5>" padding marks, written raw.
std::string terminfo_bytes(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return "";
  std::string out;
  for (const char* p = value; *p != '\0'; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* close = std::strchr(p, '>');
      if (close != nullptr) {
        p = close;
        continue;
      }
    }
    out += *p;
  }
  return out;
}

// The capability queries and their answers, read with a short deadline so
// that a terminal that answers nothing costs a moment at start-up and no
// more. An answer begun by the deadline gets a little longer to end. Keys
// typed meanwhile are kept in other_bytes for the keyboard.
terminal_answers ask_terminal() {
  terminal_answers answers;
  const terminal_environment env = current_environment();
  if (env.term == "linux" || env.term == "dumb" || env.forced == "symbols") return answers;
  const std::string all_queries = capability_queries(env);
  std::string_view queries = all_queries;
  while (!queries.empty()) {
    auto n = ::write(STDOUT_FILENO, queries.data(), queries.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return answers;
    queries.remove_prefix(static_cast<std::size_t>(n));
  }
  using clock = std::chrono::steady_clock;
  auto deadline = clock::now() + std::chrono::milliseconds(300);
  bool extended = false;
  std::string got;
  for (;;) {
    answers = read_terminal_answers(got);
    if (answers.answered) break;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now());
    if (left.count() <= 0) {
      bool begun = got.size() > answers.other_bytes.size();
      if (!begun || extended) break;
      extended = true;
      deadline += std::chrono::milliseconds(300);
      continue;
    }
    pollfd fd{STDIN_FILENO, POLLIN, 0};
    int ready = ::poll(&fd, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0 || (fd.revents & POLLIN) == 0) continue;
    char buffer[256];
    auto n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got.append(buffer, static_cast<std::size_t>(n));
  }
  return answers;
}

void restore_curses() {
  curs_set(1);
  endwin();
}

void show_model(terminal_session& t) {
  if (!t.have_last) return;
  if (too_small()) {
    if (!t.enlarge_message) show_enlarge_message(t);
    return;
  }
  if (t.last.mode == display_mode::text) {
    present_text(t, t.last.text);
  } else if (t.last.mode == display_mode::graphics_640x350) {
    present_plot_screen(t, t.last);
  } else {
    present_picture(t, t.last.graphics);
  }
}

void follow_resize(terminal_session& t) {
  winsize ws{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0)
    resizeterm(ws.ws_row, ws.ws_col);
  invalidate_screen(t);
  t.enlarge_message = false;
  show_model(t);
}

// Ctrl-Z or SIGTSTP: the terminal as the shell had it, the process stopped
// until the shell continues it, then the terminal set up again and the
// model drawn anew. Without job control (an orphaned process group) the
// stop is discarded by the system and the screen merely comes back.
void suspend(terminal_session& t) {
  if (t.picture_shown) remove_picture(t);
  restore_curses();
  restore_terminal_mode();

  struct sigaction stop {
  }, ours{};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  ::sigaction(SIGTSTP, &stop, &ours);
  sigset_t just_stop, before;
  sigemptyset(&just_stop);
  sigaddset(&just_stop, SIGTSTP);
  ::sigprocmask(SIG_UNBLOCK, &just_stop, &before);
  ::raise(SIGTSTP);
  // Here again after SIGCONT.
  ::sigprocmask(SIG_SETMASK, &before, nullptr);
  ::sigaction(SIGTSTP, &ours, nullptr);

  // The user may have changed the mode in the shell meanwhile: that is the
  // one to give back at the end.
  remember_terminal_mode();
  def_shell_mode();
  clearok(curscr, TRUE);
  refresh();  // ncurses takes the terminal again: raw keys, the alternate screen
  follow_resize(t);
}

void collect_signals(terminal_session& t, pending_signals& held) {
  pending_signals now = take_pending_signals();
  if (held.ending == 0) held.ending = now.ending;
  if (now.suspend) {
    suspend(t);
    now.resize = false;  // followed on the way back
  }
  if (now.resize) follow_resize(t);
}

// Keys act only on a screen the user can see: while the terminal is too
// small for it they are dropped, and the notice says why.
bool shown_for_keys(terminal_session& t) {
  if (!too_small()) return true;
  if (!t.enlarge_message) show_enlarge_message(t);
  return false;
}

void throw_if_ended(const pending_signals& held) {
  if (held.ending != 0) throw program_exit{128 + held.ending};
}

// Waits until the keyboard has something (true), a signal came or the
// time in milliseconds passed (-1: no limit). A terminal that has gone away
// ends the program as a hang-up would.
bool wait_for_input(int milliseconds) {
  pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {signal_wake_fd(), POLLIN, 0}};
  int ready = ::poll(fds, 2, milliseconds);
  if (ready < 0) {
    if (errno == EINTR) return false;
    throw program_exit{1, "quorvel: cannot read the keyboard"};
  }
  if ((fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) throw program_exit{129};
  return (fds[0].revents & POLLIN) != 0;
}

// Takes what the keyboard has sent into the input, without waiting. Readable
// with nothing to read is the end of the input.
void read_keyboard(terminal_session& t) {
  if (!wait_for_input(0)) return;
  char buffer[512];
  auto n = ::read(STDIN_FILENO, buffer, sizeof buffer);
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  if (n <= 0) throw program_exit{129};
  t.input.append(buffer, static_cast<std::size_t>(n));
}

// The next key decoded from the input, when it holds one. The rest of a
// sequence begun comes at once or not at all: after a moment without it,
// what there is counts as it stands (a lone ESC is the Escape key).
decoded_key next_decoded(terminal_session& t) {
  decoded_key d = decode_key(t.input, t.keys, false);
  if (d.length == 0 && !t.input.empty() && !wait_for_input(escape_delay_ms))
    d = decode_key(t.input, t.keys, true);
  t.input.erase(0, d.length);
  return d;
}

// Under an encoding other than UTF-8 a byte is the locale's character.
platform::key local_character(const terminal_session& t, platform::key k) {
  if (t.utf8 || !k.is_character() || k.character() < 0x80) return k;
  wint_t wide = ::btowc(static_cast<int>(k.character()));
  if (wide == WEOF) return {};
  return platform::key(static_cast<char32_t>(wide));
}

// A key that acts at once wherever it comes: Ctrl-C ends the program,
// Ctrl-Z suspends it. False for any other key.
bool acted_on_at_once(terminal_session& t, platform::key k) {
  if (k == interrupt_character) throw program_exit{130};
  if (k != suspend_character) return false;
  suspend(t);
  return true;
}

// How often long work reads the keyboard: a Ctrl-Z is carried out well
// within the 100 ms a user notices, and the work pays a poll() a few
// hundred times a second at most.
constexpr auto keyboard_heed_interval = std::chrono::milliseconds(5);

}  // namespace

bool terminal_available() { return ::isatty(STDIN_FILENO) == 1 && ::isatty(STDOUT_FILENO) == 1; }

terminal_backend::terminal_backend() {
  if (!terminal_available())
    throw std::runtime_error("standard input and output must be a terminal");
  if (session_open) throw std::runtime_error("the terminal is already in use");
  refuse_terminal_without_cursor_placement();
  // Characters only: numbers and messages keep the C locale's form.
  std::setlocale(LC_CTYPE, "");
  auto t = std::make_unique<terminal_session>();
  t->utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;

  remember_terminal_mode();
  // Installed before ncurses starts, so that it keeps our handlers and
  // leaves SIGWINCH to us.
  start_signal_watch();
  t->screen = newterm(nullptr, stdout, stdin);
  if (t->screen == nullptr) {
    stop_signal_watch();
    const char* term = std::getenv("TERM");
    throw std::runtime_error(std::string("cannot use the terminal type \"") +
                             (term != nullptr ? term : "") + "\" (check TERM)");
  }
  set_term(t->screen);
  raw();
  noecho();
  nonl();
  // The keys are read and decoded here, not by ncurses; the keypad is put
  // in application mode all the same, as full-screen programs do.
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  // Every refresh is carried out whole: keys waiting do not cut it short.
  typeahead(-1);
  t->keys = terminal_key_decoding(t->utf8);
  if (has_colors() && start_color() == OK) {
    t->depth = depth_for_colour_count(COLORS);
    t->pair_limit = COLOR_PAIRS;
  }
  arm_terminal_rescue(terminfo_bytes("sgr0") + terminfo_bytes("cnorm") + terminfo_bytes("rmkx") +
                          terminfo_bytes("rmcup"),
                      restore_curses);
  terminal_answers answers = ask_terminal();
  t->input = answers.other_bytes;
  choose_picture_protocol(*t, answers);
  if (t->protocol == picture_protocol::kitty)
    set_rescue_sequence(terminfo_bytes("sgr0") + terminfo_bytes("cnorm") + terminfo_bytes("rmkx") +
                        terminfo_bytes("rmcup") + "\033_Ga=d,d=A,q=2\033\\");
  session_ = std::move(t);
  session_open = true;
}

terminal_backend::~terminal_backend() {
  terminal_session& t = *session_;
  if (t.picture_shown) remove_picture(t);
  disarm_terminal_rescue();
  restore_curses();
  delscreen(t.screen);
  restore_terminal_mode();
  stop_signal_watch();
  if (t.term_info != nullptr) chafa_term_info_unref(t.term_info);
  session_open = false;
}

void terminal_backend::present(const display& d) {
  terminal_session& t = *session_;
  collect_signals(t, t.held);
  t.last.mode = d.mode;
  t.last.text = d.text;
  if (d.mode != display_mode::text && !same_picture(d.graphics, t.last.graphics))
    t.last.graphics = d.graphics;
  t.have_last = true;
  show_model(t);
}

platform::key terminal_backend::next_key() {
  terminal_session& t = *session_;
  for (;;) {
    collect_signals(t, t.held);
    throw_if_ended(t.held);
    if (!t.typed_ahead.empty()) {
      platform::key k = t.typed_ahead.front();
      t.typed_ahead.pop_front();
      if (shown_for_keys(t)) return k;
      continue;
    }
    read_keyboard(t);
    decoded_key d = next_decoded(t);
    if (d.length > 0) {
      if (!d.key) continue;
      platform::key k = local_character(t, *d.key);
      if (acted_on_at_once(t, k)) continue;
      if (k != platform::key{} && shown_for_keys(t)) return k;
      continue;
    }
    wait_for_input(-1);
  }
}

void terminal_backend::heed_interruptions() {
  terminal_session& t = *session_;
  if (signal_noted()) {
    collect_signals(t, t.held);
    throw_if_ended(t.held);
  }
  const auto now = std::chrono::steady_clock::now();
  if (now - t.keyboard_heeded < keyboard_heed_interval) return;
  t.keyboard_heeded = now;
  read_keyboard(t);
  // Only keys that have come whole: the rest of a sequence waits for the
  // next look, or for next_key.
  for (;;) {
    decoded_key d = decode_key(t.input, t.keys, false);
    if (d.length == 0) break;
    t.input.erase(0, d.length);
    if (!d.key) continue;
    platform::key k = local_character(t, *d.key);
    if (!acted_on_at_once(t, k) && k != platform::key{}) t.typed_ahead.push_back(k);
  }
}

clock_reading terminal_backend::now() {
  timespec ts{};
  ::clock_gettime(CLOCK_REALTIME, &ts);
  tm local{};
  ::localtime_r(&ts.tv_sec, &local);
  clock_reading c;
  c.year = local.tm_year + 1900;
  c.month = local.tm_mon + 1;
  c.day = local.tm_mday;
  c.hour = local.tm_hour;
  c.minute = local.tm_min;
  c.second = std::min(local.tm_sec, 59);  // a leap second reads as :59
  c.hundredths = static_cast<int>(ts.tv_nsec / 10'000'000);
  return c;
}

}  // namespace quorvel::terminal
