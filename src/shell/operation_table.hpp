#pragma once
// The one table of the main menu's operations: their keys, names and
// functions, with the items of the menu bar. The key loop, the menu bar, the
// tests and the fuzzer all read it; a new operation is added here and
// nowhere else.

#include <span>
#include <string_view>

#include "shell/session.hpp"

namespace quorvel::shell {

using operation = dialog::next_step (*)(session&);

struct operation_entry {
  char key;               // lower case; either case starts it
  std::string_view name;  // what it does, for messages of the tests
  operation run;
};

// An item of the menu bar on row 2: where it starts, its text, its colours.
struct menu_item {
  int column;
  std::string_view text;
  int fg, bg;
};

std::span<const operation_entry> operation_table();
// The menu bar's items in order, from column 1 to 80.
std::span<const menu_item> menu_bar();

// The operation of a menu key (already in lower case); nullptr for a key that
// starts nothing.
operation operation_for_key(char key);

}  // namespace quorvel::shell
