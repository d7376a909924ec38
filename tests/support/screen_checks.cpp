/*
 * Compares a program's screen and files with what a test expects. The checks use non-fatal
 * expectations, so one call can report several mismatches. Each opens a trace with the caller's
 * place, and check_exchange_case hands its own on to the check it calls, so failures point at the
 * test's line and not at this helper.
 */
#include "support/screen_checks.hpp"

#include <filesystem>
#include <string>

namespace quorvel::testing {

// Each check names the line of the test that asked for it.
#define QUORVEL_ASKED_AT(at) ::testing::ScopedTrace trace((at).file, (at).line, "asked here")

void expect_rows(const headless_program& p, int first_row,
                 std::initializer_list<std::string_view> rows, call_site at) {
  QUORVEL_ASKED_AT(at);
  int row = first_row;
  for (std::string_view expected : rows) {
    EXPECT_EQ(p.row(row), expected) << "row " << row;
    ++row;
  }
}

void expect_colours(const headless_program& p, std::initializer_list<cell_colours> cells,
                    call_site at) {
  QUORVEL_ASKED_AT(at);
  for (const cell_colours& c : cells) {
    EXPECT_EQ(p.at(c.row, c.column).fg, c.fg) << "foreground at " << c.row << "," << c.column;
    EXPECT_EQ(p.at(c.row, c.column).bg, c.bg) << "background at " << c.row << "," << c.column;
  }
}

void expect_file_route(const headless_program& p, std::string_view name_and_words, call_site at) {
  QUORVEL_ASKED_AT(at);
  // The name follows 24 blanks, so a change to the route's indent has to be made here too.
  EXPECT_EQ(p.row(5), std::string(24, ' ') + std::string(name_and_words));
  EXPECT_EQ(p.row(7), "                              Press any key");
}

void expect_cleared_for_the_menu(const headless_program& p, call_site at) {
  QUORVEL_ASKED_AT(at);
  EXPECT_EQ(p.state.machine.screen.text.fg, 7);
  EXPECT_EQ(p.state.machine.screen.text.bg, 8);
  // All 25 rows empty leave just the 24 line breaks that join them.
  EXPECT_EQ(p.screen(), std::string(24, '\n'));
}

void check_exchange_case(exchange_dialog dialog, std::string_view typed,
                         std::string_view more_answers, std::string_view output_name,
                         const exchange_case& c, call_site at) {
  QUORVEL_ASKED_AT(at);
  SCOPED_TRACE(c.what);
  const std::string source(typed), output(output_name);
  // Cases may share a folder, so files of an earlier one are removed first; otherwise an old
  // output could pass for a new one. Removing a missing file is no error.
  std::filesystem::remove(source);
  std::filesystem::remove(output);
  // A null source leaves the file missing, while "" creates an empty one.
  if (c.source) write_file(source, c.source);
  // For "a.pts" with the answers "n" the script is "a.pts{Enter}nx", the final x being for the
  // closing screen. A dialog that asks for more keys ends in keys_exhausted; one that asks for
  // fewer fails the keys_left check.
  headless_program run(source + "{Enter}" + std::string(more_answers) + "x");
  EXPECT_EQ(dialog(run.state), dialog::next_step::main_menu);
  EXPECT_EQ(run.backend.keys_left(), 0u);
  if (c.said) {
    expect_file_route(run, source + c.said, at);
  } else {
    EXPECT_NE(run.screen().find("    Done translating "), std::string::npos) << run.screen();
  }
  if (c.output) {
    EXPECT_EQ(read_file(output), c.output);
  } else {
    EXPECT_FALSE(file_exists(output));
  }
}

}  // namespace quorvel::testing
