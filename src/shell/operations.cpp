/*
 * Maps a lower-case menu key to the function that runs its operation, by a plain switch with no
 * state.
 */
#include "shell/operations.hpp"

#include "cin/cin_to_pts.hpp"
#include "cin/pts_to_cin.hpp"
#include "hp48/hp48_to_pts.hpp"
#include "hp48/pts_to_hp48.hpp"
#include "shell/main_menu.hpp"
#include "stakeout/rect_to_polar.hpp"
#include "stakeout/stakeout.hpp"

namespace quorvel::shell {

// Matching is exact, so 'Q' gives nullptr where 'q' gives quit_program; the caller lowers the key
// first and tests the result before calling it.
operation operation_for_key(char key) {
  switch (key) {
    case 'q': return quit_program;
    case '?': return show_help;
    case 't': return hp48::convert_hp48_to_pts;
    case 'h': return hp48::convert_pts_to_hp48;
    case 'n': return cin::pts_to_cin;
    case 'i': return cin::cin_to_pts;
    case 's': return stakeout::stakeout;
    case 'o': return stakeout::stakeout;
    case 'u': return stakeout::rect_to_polar_utility;
    // Each operation adds its key here.
    default: return nullptr;
  }
}

}  // namespace quorvel::shell
