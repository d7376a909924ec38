#include "shell/operation_table.hpp"

#include <array>

#include "cin/cin_to_pts.hpp"
#include "cin/pts_to_cin.hpp"
#include "dxfdraw/drafting.hpp"
#include "dxfimport/dxf_to_pts.hpp"
#include "fieldimport/crd_to_pts.hpp"
#include "fieldimport/sdr33_to_pts.hpp"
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

const operation_entry operations[] = {
    {'r', "SDR33 to PTS", [](session& s) { return fieldimport::convert_sdr33_to_pts(s, s.sdr33); }},
    {'c', "CRD to PTS", [](session& s) { return fieldimport::convert_crd_to_pts(s); }},
    {'i', "CIN to PTS", [](session& s) { return cin::cin_to_pts(s); }},
    {'d', "DXF to PTS", [](session& s) { return dxfimport::convert_dxf_to_pts(s, s.dxf_import); }},
    {'t', "HP48 directory to PTS", [](session& s) { return hp48::convert_hp48_to_pts(s); }},
    {'h', "PTS to HP48 directory", [](session& s) { return hp48::convert_pts_to_hp48(s); }},
    {'n', "PTS to CIN", [](session& s) { return cin::pts_to_cin(s); }},
    {'v', "screen plot", [](session& s) { return plot::plot_viewer(s, s.plot); }},
    {'p', "PTS to DXF drafting", [](session& s) { return dxfdraw::run_drafting(s, s.drafting); }},
    {'s', "radial stakeout", [](session& s) { return stakeout::stakeout(s); }},
    {'?', "help screen", [](session& s) { return show_help(s); }},
    {'q', "quit", [](session& s) { return quit_program(s); }},
    {'o', "radial stakeout (o)", [](session& s) { return stakeout::stakeout(s); }},
    {'u', "rectangular to polar", [](session& s) { return stakeout::rect_to_polar_utility(s); }},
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
