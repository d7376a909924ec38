/*
 * Feeds scripted keys to edit_line and checks the answer it returns and what it leaves on the text
 * screen. A headless_program holds the machine, whose key queue is filled from a string such as
 * "ab{Enter}" or assigned directly. edit_line takes keys until Enter, echoes them from the cursor
 * onwards and then goes to the next row, so tests that check positions place the cursor first.
 * wait_key reads single keys from the same queue.
 */
#include <gtest/gtest.h>

#include "platform/machine.hpp"
#include "support/headless_backend.hpp"
#include "support/headless_program.hpp"

namespace quorvel::platform {
namespace {

using quorvel::testing::headless_program;

struct edit_case {
  const char* keys;
  const char* answer;
};

TEST(LineEditor, EditingKeys) {
  const edit_case cases[] = {
      {"site.pts{Enter}", "site.pts"},
      {"sitx{BS}e{Enter}", "site"},
      {"ste{Left}{Left}i{Enter}", "site"},
      {"ite{Home}s{End}.pts{Enter}", "site.pts"},
      {"xsite{Home}{Del}{Enter}", "site"},
      {"wrong{Esc}right{Enter}", "right"},
      {"{BS}{Del}{Left}{Enter}", ""},
      {"ab{F1}{Up}{PgDn}c{Enter}", "abc"},
      {"caf\xC3\xA9.pts{Enter}", "caf\xC3\xA9.pts"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    headless_program p(c.keys);
    EXPECT_EQ(edit_line(p.state.machine), c.answer);
  }
}

TEST(LineEditor, ShiftedEditingKeysEditAndThoseWithCtrlOrAltDoNot) {
  headless_program p;
  const key keys[] = {U'a',
                      U'c',
                      {named_key::left, modifier::shift},
                      U'b',
                      {named_key::home, modifier::ctrl},
                      {named_key::backspace, modifier::alt},
                      U'd',
                      named_key::enter};
  p.state.machine.keys.assign(std::begin(keys), std::end(keys));
  // Shift+Left steps back between a and c, so b and then d land there. Had Ctrl+Home moved the
  // cursor, d would come first; had Alt+Backspace erased, b would be gone.
  EXPECT_EQ(edit_line(p.state.machine), "abdc");
}

TEST(LineEditor, EchoesAtTheCursorAndEnterGoesToTheNextRow) {
  headless_program p("caf\xC3\xA9x{BS}{Enter}");
  locate(p.state.machine.screen.text, 3, 10);
  edit_line(p.state.machine);
  EXPECT_EQ(p.row(3), std::string(9, ' ') + "caf\xC3\xA9");
  EXPECT_EQ(p.state.machine.screen.text.row, 4);
  EXPECT_EQ(p.state.machine.screen.text.column, 1);
}

TEST(LineEditor, AnswersStopAt255Characters) {
  headless_program p(std::string(300, 'a') + "{Enter}");
  // The last 45 letters are dropped, and Enter still ends the edit.
  EXPECT_EQ(edit_line(p.state.machine), std::string(255, 'a'));
}

TEST(LineEditor, AnAnswerThatWrapsOnTheLastScrollingRowScrolls) {
  headless_program p(std::string(85, 'b') + "{BS}{Enter}");
  locate(p.state.machine.screen.text, 24, 1);
  EXPECT_EQ(edit_line(p.state.machine), std::string(84, 'b'));
  // The answer scrolled once as it wrapped, and Enter on row 24 once more.
  EXPECT_EQ(p.row(22), std::string(80, 'b'));
  // Of the 85 letters 80 filled a row, five spilled over and {BS} took one back.
  EXPECT_EQ(p.row(23), "bbbb");
  EXPECT_EQ(p.state.machine.screen.text.row, 24);
  EXPECT_EQ(p.state.machine.screen.text.column, 1);
}

TEST(LineEditor, AnAnswerOfExactlyOneRowLeavesNoEmptyRow) {
  headless_program p(std::string(80, 'c') + "{Enter}");
  locate(p.state.machine.screen.text, 5, 1);
  edit_line(p.state.machine);
  // The 80th letter leaves the wrap pending on row 5, so Enter goes to row 6 and not 7.
  EXPECT_EQ(p.state.machine.screen.text.row, 6);
}

TEST(KeyWait, GivesACharacterOrANamedKey) {
  headless_program p("a{F1}");
  EXPECT_EQ(wait_key(p.state.machine), key(U'a'));
  EXPECT_EQ(wait_key(p.state.machine), key(named_key::f1));
  // With the script used up, the call throws instead of waiting.
  EXPECT_THROW(wait_key(p.state.machine), keys_exhausted);
}

}  // namespace
}  // namespace quorvel::platform

namespace quorvel::platform {
namespace {

TEST(LineEditor, AfterAPromptThatFillsItsRowTheAnswerStartsOnTheNext) {
  quorvel::testing::headless_program p("ab{Enter}");
  text_screen& s = p.state.machine.screen.text;
  locate(s, 3, 1);
  write_text(s, std::string(80, 'p'));
  // The prompt leaves the cursor on row 3 with its wrap pending, and the first letter of the
  // answer carries it to row 4.
  EXPECT_EQ(edit_line(p.state.machine), "ab");
  EXPECT_EQ(p.row(3), std::string(80, 'p'));
  EXPECT_EQ(p.row(4), "ab");
  EXPECT_EQ(s.row, 5);
}

}  // namespace
}  // namespace quorvel::platform
