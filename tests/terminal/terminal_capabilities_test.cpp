// The choice of picture presentation from what terminals answered to
// capability_queries. The answers were recorded with record_answers.py
// where the terminal was at hand (xterm 379, tmux 3.3a); the kitty and VTE
// answers are as their documentation gives them.
#include <gtest/gtest.h>

#include <string>

#include "terminal/terminal_capabilities.hpp"

namespace quorvel::terminal {
namespace {

// xterm -ti vt340 (decTerminalID 340): class 63, attribute 4 is sixel.
constexpr const char* xterm_vt340 = "\033[?63;1;2;4;6;9;15;16;22;28c";
// xterm as installed (a VT420, no sixel); it keeps XTWINOPS reports off.
constexpr const char* xterm_default = "\033[?64;1;2;6;9;15;16;17;18;21;22;28c";
// tmux 3.3a answers for the outer terminal, and lets no picture through.
constexpr const char* tmux_33 = "\033[?1;2c";
// kitty: the graphics query, the cell size, then DA1.
constexpr const char* kitty = "\033_Gi=31;OK\033\\\033[6;20;10t\033[?62;c";
// VTE (GNOME Terminal): ignores the kitty query.
constexpr const char* vte = "\033[?65;1;9c";

terminal_environment env(std::string term, std::string program = "", bool multiplexed = false) {
  terminal_environment e;
  e.term = std::move(term);
  e.term_program = std::move(program);
  e.multiplexed = multiplexed;
  return e;
}

TEST(TerminalAnswers, RecordedAnswersRead) {
  terminal_answers vt340 = read_terminal_answers(xterm_vt340);
  EXPECT_TRUE(vt340.answered);
  EXPECT_EQ(vt340.attributes, (std::vector<int>{63, 1, 2, 4, 6, 9, 15, 16, 22, 28}));
  EXPECT_FALSE(vt340.kitty_graphics);
  EXPECT_EQ(vt340.cell_width, 0);
  EXPECT_EQ(vt340.other_bytes, "");

  terminal_answers k = read_terminal_answers(kitty);
  EXPECT_TRUE(k.answered);
  EXPECT_TRUE(k.kitty_graphics);
  EXPECT_EQ(k.cell_width, 10);
  EXPECT_EQ(k.cell_height, 20);
  EXPECT_EQ(k.attributes, (std::vector<int>{62, 0}));
  EXPECT_EQ(k.other_bytes, "");

  terminal_answers none = read_terminal_answers("");
  EXPECT_FALSE(none.answered);
  EXPECT_TRUE(none.attributes.empty());
}

TEST(TerminalAnswers, KeysAmongAnswersKeptInOrder) {
  // Typed before, between and after the answers; an arrow key is no answer.
  terminal_answers a = read_terminal_answers(std::string("ab") + "\033[6;16;8t" + "\033[A" + "?" +
                                             xterm_vt340 + "q");
  EXPECT_TRUE(a.answered);
  EXPECT_EQ(a.cell_width, 8);
  EXPECT_EQ(a.cell_height, 16);
  EXPECT_EQ(a.other_bytes, "ab\033[A?q");
}

TEST(TerminalAnswers, KittyRefusalIsNoSupport) {
  terminal_answers a =
      read_terminal_answers(std::string("\033_Gi=31;ENOTSUPPORTED:no\033\\") + vte);
  EXPECT_FALSE(a.kitty_graphics);
  EXPECT_TRUE(a.answered);
  EXPECT_EQ(a.other_bytes, "");
}

TEST(TerminalAnswers, AnswerCutShortIsNeitherAnswerNorKeys) {
  for (std::string cut :
       {"\033[?63;1;2;4", "\033[?", "\033[", "\033", "\033_Gi=31;O", "\033[6;20"}) {
    SCOPED_TRACE(cut);
    terminal_answers a = read_terminal_answers("x" + cut);
    EXPECT_FALSE(a.answered);
    EXPECT_TRUE(a.attributes.empty());
    EXPECT_FALSE(a.kitty_graphics);
    EXPECT_EQ(a.other_bytes, "x");
  }
}

TEST(PictureProtocol, FromRecordedAnswersAndEnvironment) {
  struct test_case {
    const char* what;
    const char* answers;
    terminal_environment environment;
    picture_protocol expected;
  };
  const test_case cases[] = {
      {"xterm -ti vt340", xterm_vt340, env("xterm"), picture_protocol::sixel},
      // The same xterm with TERM=xterm-256color: the answer decides, not TERM.
      {"xterm -ti vt340, 256 colours", xterm_vt340, env("xterm-256color"), picture_protocol::sixel},
      {"xterm as a VT420", xterm_default, env("xterm"), picture_protocol::symbols},
      {"kitty", kitty, env("xterm-kitty"), picture_protocol::kitty},
      // kitty under another TERM still answers its query.
      {"kitty as xterm-256color", kitty, env("xterm-256color"), picture_protocol::kitty},
      {"VTE", vte, env("xterm-256color"), picture_protocol::symbols},
      {"never answers", "", env("vt100"), picture_protocol::symbols},
      {"never answers, kitty's TERM", "", env("xterm-kitty"), picture_protocol::kitty},
      {"iTerm2 with sixel attribute", "\033[?62;4c", env("xterm-256color", "iTerm.app"),
       picture_protocol::iterm2},
      // Inside tmux: tmux's own answer, and the outer terminal's variables.
      {"tmux", tmux_33, env("tmux-256color", "tmux", true), picture_protocol::symbols},
      {"tmux in a vt340", xterm_vt340, env("tmux-256color", "", true), picture_protocol::symbols},
      {"tmux in kitty", kitty, env("xterm-kitty", "", true), picture_protocol::symbols},
      {"screen without STY", tmux_33, env("screen-256color"), picture_protocol::symbols},
  };
  for (const test_case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(choose_protocol(read_terminal_answers(c.answers), c.environment), c.expected);
  }
}

// tmux and screen keep an APC string as the window's title: inside them
// the kitty query is not sent, the size and attributes still are.
TEST(CapabilityQueries, NoKittyQueryInsideAMultiplexer) {
  struct test_case {
    terminal_environment environment;
    bool asks_kitty;
  };
  const test_case cases[] = {
      {env("xterm-256color"), true},
      {env("xterm-kitty"), true},
      {env("tmux-256color", "tmux", true), false},
      {env("xterm-256color", "", true), false},  // TMUX or STY set, TERM from outside
      {env("screen.xterm-256color"), false},     // over ssh from inside screen
      {env("tmux-256color"), false},
  };
  for (const test_case& c : cases) {
    SCOPED_TRACE(c.environment.term);
    const std::string queries = capability_queries(c.environment);
    EXPECT_EQ(queries.find("\033_G") != std::string::npos, c.asks_kitty);
    EXPECT_EQ(queries.find("\033_") != std::string::npos, c.asks_kitty);  // no APC at all
    EXPECT_TRUE(queries.ends_with("\033[16t\033[c"));                     // DA1 last, closing
  }
}

TEST(PictureProtocol, KittyWindowVariableOnlyWhenNothingAnswered) {
  terminal_environment e = env("xterm-256color");
  e.kitty_window = true;
  EXPECT_EQ(choose_protocol(read_terminal_answers(""), e), picture_protocol::kitty);
  // A terminal started from kitty inherits the variable but answers as itself.
  EXPECT_EQ(choose_protocol(read_terminal_answers(xterm_default), e), picture_protocol::symbols);
}

TEST(PictureProtocol, ForcedByVariable) {
  struct test_case {
    const char* forced;
    const char* answers;
    bool multiplexed;
    picture_protocol expected;
  };
  const test_case cases[] = {
      {"symbols", kitty, false, picture_protocol::symbols},
      {"symbols", xterm_vt340, false, picture_protocol::symbols},
      {"sixel", "", false, picture_protocol::sixel},
      {"sixel", tmux_33, true, picture_protocol::sixel},  // the user knows tmux passes it
      {"kitty", xterm_default, false, picture_protocol::kitty},
      {"iterm2", "", false, picture_protocol::iterm2},
      // Unknown values are ignored: the answers decide.
      {"SIXEL", "", false, picture_protocol::symbols},
      {"pixels", xterm_vt340, false, picture_protocol::sixel},
      {"", xterm_vt340, false, picture_protocol::sixel},
  };
  for (const test_case& c : cases) {
    SCOPED_TRACE(std::string(c.forced) + " / " + c.answers);
    terminal_environment e = env("xterm", "", c.multiplexed);
    e.forced = c.forced;
    EXPECT_EQ(choose_protocol(read_terminal_answers(c.answers), e), c.expected);
  }
}

TEST(PictureProtocol, NamesAreTheVariablesValues) {
  for (picture_protocol p : {picture_protocol::symbols, picture_protocol::sixel,
                             picture_protocol::kitty, picture_protocol::iterm2}) {
    terminal_environment e = env("xterm");
    e.forced = std::string(protocol_name(p));
    EXPECT_EQ(choose_protocol(read_terminal_answers(""), e), p) << protocol_name(p);
  }
}

}  // namespace
}  // namespace quorvel::terminal
