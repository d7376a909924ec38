/*
 * Holds the main menu as two constant tables, one of screen items and one of keys with the
 * functions they start, and looks a key up in the second. The tables are not linked: an operation
 * can have a key without an item in the bar, as 'o' and 'u' do. The spans handed out view static
 * arrays, so they stay valid for the whole run.
 */
#include "shell/operation_table.hpp"

#include <array>

#include "cin/cin_to_pts.hpp"
#include "cin/pts_to_cin.hpp"
#include "dxfimport/dxf_to_pts.hpp"
#include "fieldimport/crd_to_pts.hpp"
#include "fieldimport/sdr33_to_pts.hpp"
#include "dxfdraw/drafting.hpp"
#include "hp48/hp48_to_pts.hpp"
#include "hp48/pts_to_hp48.hpp"
#include "plot/plot_viewer.hpp"
#include "shell/main_menu.hpp"
#include "stakeout/rect_to_polar.hpp"
#include "stakeout/stakeout.hpp"

namespace quorvel::shell {

namespace {

// The items touch; " Q" starts on the trailing blank of " ? ".
constexpr std::array<menu_item, 12> bar{{
    {1, "SD[R]>Pts", 7, 8},
    {10, "[C]rd>Pts", 8, 7},
    {19, "C[I]N>Pts", 7, 8},
    {28, "[D]XF>Pts", 8, 7},
    {37, "HP>P[t]s", 7, 8},
    {45, "Pts>[H]P", 8, 7},
    {53, "[P]ts>DXF", 7, 8},
    {62, "Pts>CI[N]", 8, 7},
    {71, " V ", 7, 8},
    {74, " S ", 8, 7},
    {77, " ? ", 7, 8},
    {79, " Q", 8, 7},
}};

// Keys have to be unique, since the search takes the first match and a later duplicate would never
// start. The span takes its length from this array, so a new row needs no count changed.
const operation_entry operations[] = {
    {'r', "SDR33 to PTS", fieldimport::convert_sdr33_to_pts},
    {'c', "CRD to PTS", fieldimport::convert_crd_to_pts},
    {'i', "CIN to PTS", cin::cin_to_pts},
    {'d', "DXF to PTS", dxfimport::convert_dxf_to_pts},
    {'t', "HP48 directory to PTS", hp48::convert_hp48_to_pts},
    {'h', "PTS to HP48 directory", hp48::convert_pts_to_hp48},
    {'n', "PTS to CIN", cin::pts_to_cin},
    {'v', "screen plot", plot::plot_viewer},
    {'p', "PTS to DXF drafting", dxfdraw::run_drafting},
    {'s', "radial stakeout", stakeout::stakeout},
    {'?', "help screen", show_help},
    {'q', "quit", quit_program},
    {'o', "radial stakeout (o)", stakeout::stakeout},
    {'u', "rectangular to polar", stakeout::rect_to_polar_utility},
};

}  // namespace

std::span<const operation_entry> operation_table() { return operations; }

std::span<const menu_item> menu_bar() { return bar; }

operation operation_for_key(char key) {
  for (const operation_entry& op : operations)
    if (op.key == key) return op.run;
  return nullptr;
}

}  // namespace quorvel::shell
