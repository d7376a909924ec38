/*
 * One constant array drives everything here: key lookup scans it directly, while the menu bar and
 * the help lines are built from it on the first call and kept until the program exits. The spans
 * handed out view static storage, so callers may hold on to them. Each entry's lambda adapts an
 * operation to the shared function type and passes on the session or the values it needs. An entry
 * without a bar item or a help line still answers its key.
 */
#include "shell/operation_table.hpp"

#include <algorithm>
#include <iterator>
#include <vector>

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

// In the order of the help screen's lines. The bar's items touch; " Q"
// starts on the trailing blank of " ? ".
const operation_entry operations[] = {
    {'r',
     "SDR33 to PTS",
     [](session& s) { return fieldimport::sdr33_to_pts(s, s.sdr33); },
     {1, "SD[R]>Pts", 7, 8},
     "[S]DR>Pts - Sokkia SDR33 OBS or POS to .pts "},
    {'c',
     "CRD to PTS",
     [](session& s) { return fieldimport::crd_to_pts(s); },
     {10, "[C]rd>Pts", 8, 7},
     "[C]rd>Pts - Tamberlyn Kardo .crd to .pts "},
    {'d',
     "DXF to PTS",
     [](session& s) { return dxfimport::dxf_to_pts(s, s.dxf_import); },
     {28, "[D]XF>Pts", 8, 7},
     "[D]XF>Pts - AutoCad produced DXF to .pts"},
    {'p',
     "PTS to DXF drafting",
     [](session& s) { return dxfdraw::run_drafting(s, s.drafting); },
     {53, "[P]ts>DXF", 7, 8},
     "[P]ts>DXF - .Pts to DXF. Interactive, with user modifiable Layers.Dat"},
    {'v',
     "screen plot",
     [](session& s) { return plot::plot_viewer(s, s.plot); },
     {71, " V ", 7, 8},
     "[V]iew - Screen plot of .pts file"},
    {'t',
     "HP48 directory to PTS",
     [](session& s) { return hp48::hp48_to_pts(s); },
     {37, "HP>P[t]s", 7, 8},
     "[I]nHP - HP48 dir to .pts"},
    {'h',
     "PTS to HP48 directory",
     [](session& s) { return hp48::pts_to_hp48(s); },
     {45, "Pts>[H]P", 8, 7},
     "[O]utHP - .Pts to HP48 dir "},
    {'s',
     "radial stakeout",
     [](session& s) { return stakeout::stakeout(s); },
     {74, " S ", 8, 7},
     "[R]adSo - Radial SO using .pts as source."},
    {'u',
     "rectangular to polar",
     [](session& s) { return stakeout::rect_to_polar_utility(s); },
     {},
     "[U]til - Just a rect to pol function now. User could add more to source."},
    {'?',
     "help screen",
     [](session& s) { return show_help(s); },
     {77, " ? ", 7, 8},
     "[H]elp - View this screen"},
    {'i', "CIN to PTS", [](session& s) { return cin::cin_to_pts(s); }, {19, "C[I]N>Pts", 7, 8}},
    {'n', "PTS to CIN", [](session& s) { return cin::pts_to_cin(s); }, {62, "Pts>CI[N]", 8, 7}},
    {'q', "quit", [](session& s) { return quit_program(s); }, {79, " Q", 8, 7}},
    {'o', "radial stakeout (o)", [](session& s) { return stakeout::stakeout(s); }},
};

// What the help screen says before the operations' lines, and after them.
constexpr std::string_view help_opening[] = {
    " .Pts format refers to an ascii file formatted as p,n,e,z,d.",
    " 'HP' refers to HP48 directory files containing named list ",
    " objects { n e z d }. The variable name serves as the point number.",
    " Used with ZEPH4 application for the 48, included with this program.",
    "",
    "  One feature of the SDR and Tamberlyn .crd conversion ",
    " routines is a point creation function which is activated by a character",
    " string appended to the point description. Appending &.5 to the description",
    " 'CURB' would produce a new point with the same horizontal coordinates, an",
    " elevation .5' higher than the original point, and a description of 'TCURB'",
    " (for top). A negative value would produce 'BCURB'(for bottom). The elevation",
    " of course would be .5' lower. ",
    "",
};
constexpr std::string_view help_closing =
    "   Hitting [Enter] at any file prompt escapes to Main.        (Any key to quit)";

}  // namespace

std::span<const operation_entry> operation_table() { return operations; }

// The bar needs its own sorted copy because the table keeps the help screen's order: there
// "[P]ts>DXF" at column 53 comes before "HP>P[t]s" at column 37.
std::span<const menu_item> menu_bar() {
  static const std::vector<menu_item> bar = [] {
    std::vector<menu_item> items;
    // Column 0 keeps 'u' and 'o' off the bar; the other twelve entries start at columns 1 to 79.
    for (const operation_entry& op : operations)
      if (op.item.column > 0) items.push_back(op.item);
    // Drawn from the left, so that an item that overlaps the one before it
    // stands.
    std::ranges::sort(items, {}, &menu_item::column);
    // " ? " covers columns 77 to 79 and " Q" covers 79 and 80, so drawing in this order lets " Q"
    // have column 79.
    return items;
  }();
  // The vector is not changed after it is built, so spans from earlier calls stay valid.
  return bar;
}

// The 13 opening lines, 10 operation lines and the closing line make 24, which fits the 25 rows of
// the text screen with the cursor below them. A further line uses up that room.
std::span<const std::string_view> help_lines() {
  static const std::vector<std::string_view> lines = [] {
    std::vector<std::string_view> all(std::begin(help_opening), std::end(help_opening));
    for (const operation_entry& op : operations)
      if (!op.help_line.empty()) all.push_back(op.help_line);
    all.push_back(help_closing);
    return all;
  }();
  return lines;
}

// The match is exact and the first one wins: 'R' finds nothing, so the caller lowers the key
// first, and a second entry with the same key would not be reached.
operation operation_for_key(char key) {
  for (const operation_entry& op : operations)
    if (op.key == key) return op.run;
  // Callers must test for this before they call the result, as main_menu_key_loop does.
  return nullptr;
}

}  // namespace quorvel::shell
