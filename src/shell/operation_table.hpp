#pragma once
// The one table of the main menu's operations: their keys, names and
// functions, their items of the menu bar and their lines of the help
// screen. The key loop, the menu bar, the help screen, the tests and the
// fuzzer all read it; a new operation is added here and nowhere else.

#include <span>
#include <string_view>

#include "shell/session.hpp"

namespace quorvel::shell {

using operation = dialog::next_step (*)(session&);

// An item of the menu bar on row 2: where it starts, its text, its colours.
struct menu_item {
  int column = 0;  // 0: the operation has no item
  std::string_view text{};
  int fg = 0, bg = 0;
};

struct operation_entry {
  char key;               // lower case; either case starts it
  std::string_view name;  // what it does, for messages of the tests
  operation run;
  menu_item item{};              // its item of the menu bar, if it has one
  std::string_view help_line{};  // its line of the help screen, in table order; "": none
};

std::span<const operation_entry> operation_table();
// The menu bar's items in order, from column 1 to 80 (the operations' items
// by their columns).
std::span<const menu_item> menu_bar();
// The help screen's lines: what it says of the program, then each
// operation's line in table order, then how to leave.
std::span<const std::string_view> help_lines();

// The operation of a menu key (already in lower case); nullptr for a key that
// starts nothing.
operation operation_for_key(char key);

}  // namespace quorvel::shell
