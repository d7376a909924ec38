#include "shell/operations.hpp"

#include "shell/main_menu.hpp"

namespace quorvel::shell {

operation operation_for_key(char key) {
  switch (key) {
    case 'q': return quit_program;
    case '?': return show_help;
    // Each operation adds its key here.
    default: return nullptr;
  }
}

}  // namespace quorvel::shell
