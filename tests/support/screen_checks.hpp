#pragma once
// What a headless program's screen shows, checked a table at a time. A
// failure names the row or cell, and the line of the test that asked.
//
//   expect_rows(p, 2, {"   Input file needs to be P,N,E,Z,D.", "", "    Filename? job.pts"});
//   expect_colours(p, {{2, 24, 11, 3}, {10, 5, 0, 3}});   // row, column, foreground, background
//   expect_file_route(p, "JOB.pts is a folder.");

#include <initializer_list>
#include <span>
#include <string_view>

#include "dialog/next_step.hpp"
#include "support/headless_program.hpp"

namespace quorvel::testing {

// Where a check was asked: the file and line of its call, as default
// arguments give them (std::source_location is not in every standard
// library that clang builds with).
struct call_site {
  call_site(const char* file = __builtin_FILE(), int line = __builtin_LINE())
      : file(file), line(line) {}
  const char* file;
  int line;
};

// Rows from first_row on, each as row() gives it (trailing blanks dropped).
void expect_rows(const headless_program&, int first_row,
                 std::initializer_list<std::string_view> rows, call_site = {});

struct cell_colours {
  int row, column, fg, bg;
};
void expect_colours(const headless_program&, std::initializer_list<cell_colours>, call_site = {});

// The file route's screen: the name and its words on row 5, indented, and
// "Press any key" on row 7.
void expect_file_route(const headless_program&, std::string_view name_and_words, call_site = {});

// Left for the main menu: foreground 7 on 8, the screen cleared.
void expect_cleared_for_the_menu(const headless_program&, call_site = {});

// One run of an exchange dialog ("h", "n", "t", "i") on a source, and what
// it leaves.
struct exchange_case {
  const char* what;
  const char* source;  // the source's bytes; nullptr: no such file
  const char* output;  // what the output holds afterwards; nullptr: not made
  const char* said;    // the file route's words after the typed name; nullptr: done
};
using exchange_dialog = dialog::next_step (*)(dialog::program_state&);

// In a fresh program in the current folder: the source written as typed
// (the output removed first), the answers typed (the name, Enter, then
// more_answers), a key for the closing screen; the dialog ends in the main
// menu with every key taken, the output as the case says, the screen the
// route's or the "Done translating" one.
void check_exchange_case(exchange_dialog, std::string_view typed, std::string_view more_answers,
                         std::string_view output_name, const exchange_case&, call_site = {});

}  // namespace quorvel::testing
