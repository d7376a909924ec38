// Every conversion of the command line against the menu's operation on the
// same files and answers: the outputs byte for byte the same. Both run on
// the example job and small fixtures, each in a folder of its own.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "cli_fixture.hpp"
#include "shell/main_menu.hpp"
#include "shell/operation_table.hpp"
#include "support/headless_program.hpp"

namespace quorvel::cli {
namespace {

using namespace quorvel::testing;

// Three points, a repeated one and a point in a block definition, which
// gives none.
constexpr std::string_view small_drawing =
    "  0\r\nSECTION\r\n  2\r\nBLOCKS\r\n  0\r\nBLOCK\r\n  0\r\nPOINT\r\n 10\r\n1\r\n 20\r\n2\r\n"
    "  0\r\nENDBLK\r\n  0\r\nENDSEC\r\n"
    "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n"
    "  0\r\nPOINT\r\n  8\r\n0\r\n 10\r\n4000.5\r\n 20\r\n5000.25\r\n 30\r\n0\r\n"
    "  0\r\nLINE\r\n  8\r\n0\r\n 10\r\n4000.5\r\n 20\r\n5000.25\r\n 11\r\n4100\r\n 21\r\n5100\r\n"
    "  0\r\nCIRCLE\r\n  8\r\n0\r\n 10\r\n4200.125\r\n 20\r\n5300\r\n 40\r\n5\r\n"
    "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";

// A 16-character dump in gons, easting first, and the same records without
// their header, for --layout, --angle-unit and --coordinate-order.
std::string record16(std::string_view code, std::initializer_list<std::string_view> fields) {
  // The code goes out as it is and each field is set flush right in 16 columns: "STA" gets 13
  // spaces before it, so after a four-character code the fields start at offsets 4, 20, 36 and so
  // on.
  std::string line(code);
  // The min keeps the unsigned subtraction from wrapping: a field longer than 16 characters gets
  // no padding and is written whole, which would push the fields after it out of their columns.
  for (std::string_view f : fields)
    line += std::string(16 - std::min<std::size_t>(16, f.size()), ' ') + std::string(f);
  return line + "\r\n";
}
// Kept apart from the header so that both forms share the same bytes. It must stay above gon_dump,
// since strings at namespace scope are built in the order they are defined within one file and
// gon_dump copies this one.
const std::string gon_records = record16("02TP", {"STA", "6000", "5000", "100", "1.5", "STATION"}) +
                                record16("03NM", {"1.5"}) +
                                record16("07TP", {"STA", "BS", "100", "0"}) +
                                record16("09F1", {"STA", "7", "100", "100", "100", "CURB&.5"}) +
                                record16("08KI", {"8", "1", "2", "3", "IP"});
const std::string gon_dump = "00NMSDR33 V04-04.02     01-Jan-04 16:26 2111211\r\n" + gon_records;

// One row of the table, filled by position in cases(), so a new field belongs at the end with a
// default, or the rows have to change. A row that gives a summary but needs no setup writes
// nullptr for before.
struct equivalence_case {
  const char* what;
  std::vector<std::pair<const char*, std::string>> fixtures;  // besides the example job
  char key;                                                   // the menu's operation
  const char* answers;
  std::vector<std::string> arguments;
  std::vector<const char*> outputs;  // made by both, compared
  // Runs on the menu's side alone, after the fixtures are written and with the menu's folder
  // current. It can set session state that the command line takes as an option, as lines_on stands
  // for --lines, or replace a fixture for the menu only.
  std::function<void(shell::session&)> before = nullptr;
  // Compared with the whole of the command's error output, so the empty default demands that it
  // says nothing there.
  const char* summary = "";  // the command line's summary of a field conversion
};

// Each row's what is also the name of its folder, so it has to be unique and hold no slash; two
// rows of one name would find each other's outputs. The table is a local static, built on the
// first call, when the strings above it are ready.
const std::vector<equivalence_case>& cases() {
  static const std::vector<equivalence_case> all = {
      {"SDR33",
       {},
       'r',
       "job.sdr{Enter}job.pts{Enter}m",
       {"convert", "job.sdr"},
       {"job.pts"},
       nullptr,
       "quorvel: job.sdr: 11 points from 1 setup\n"},
      {"SDR33 of 16 characters, told by its header",
       {{"gon.sdr", gon_dump}},
       'r',
       "gon.sdr{Enter}out.pts{Enter}m",
       {"convert", "gon.sdr", "out.pts"},
       {"out.pts"},
       nullptr,
       "quorvel: gon.sdr: 4 points from 1 setup\n"},
      {"SDR33 of 16 characters, told on the command line",
       {{"gon.sdr", gon_records}},
       'r',
       "gon.sdr{Enter}out.pts{Enter}m",
       {"convert", "gon.sdr", "out.pts", "--layout", "16", "--angle-unit", "gons",
        "--coordinate-order", "EN"},
       {"out.pts"},
       // The menu reads the same records after a header that says so.
       [](shell::session&) { write_file("gon.sdr", gon_dump); },
       "quorvel: gon.sdr: 4 points from 1 setup\n"},
      {".crd",
       {},
       'c',
       "job.crd{Enter}crd.pts{Enter}m",
       {"convert", "job.crd", "crd.pts"},
       {"crd.pts"}},
      {"CIN to PTS", {}, 'i', "road.cin{Enter}x", {"convert", "road.cin"}, {"road.PTS"}},
      {"PTS to CIN",
       {},
       'n',
       "site.pts{Enter}x",
       {"convert", "site.pts", "--to", "cin"},
       {"site.CIN"}},
      {"HP48 listing to PTS",
       {},
       't',
       "JOB.H48{Enter}{Enter}x",
       {"convert", "JOB.H48"},
       {"JOB.pts"}},
      {"HP48 listing to PTS, renumbered",
       {},
       't',
       "JOB.H48{Enter}500{Enter}x",
       {"convert", "JOB.H48", "--first-number", "500"},
       {"JOB.pts"}},
      {"PTS to HP48 listing",
       {},
       'h',
       "site.pts{Enter}x",
       {"convert", "site.pts", "--to", "hp48"},
       {"SITE.H48"}},
      {"DXF to PTS",
       {{"plan.dxf", std::string(small_drawing)}},
       'd',
       "plan{Enter}plan{Enter}{Enter}{Enter}x",
       {"convert", "plan.dxf"},
       {"plan.PTS", "plan.TXT", "1plan.DXF"}},
      {"DXF to PTS, scale and first number",
       {{"plan.dxf", std::string(small_drawing)}},
       'd',
       "plan{Enter}surveyed{Enter}20{Enter}700{Enter}x",
       {"convert", "plan.dxf", "surveyed", "--scale", "20", "--first-number", "700"},
       {"surveyed.PTS", "surveyed.TXT", "1surveye.DXF"}},
      {"PTS to DXF",
       {},
       'p',
       "site.pts{Enter}site{Enter}{Enter}curb{Enter}q{Enter}",
       {"convert", "site.pts", "--to", "dxf"},
       {"site.DXF"}},
      {"PTS to DXF at a scale",
       {},
       'p',
       "site.pts{Enter}drawn{Enter}100{Enter}curb{Enter}q{Enter}",
       {"convert", "site.pts", "drawn.DXF", "--scale", "100"},
       {"drawn.DXF"}},
      {"the plot's picture", {}, 'v', "site.pts{Enter}pm", {"plot", "site.pts"}, {"site.png"}},
      {"the plot's picture with lines",
       {},
       'v',
       "site.pts{Enter}pm",
       {"plot", "site.pts", "--lines"},
       {"site.png"},
       [](shell::session& s) { s.plot.lines_on = true; }},
      {"the plot's picture zoomed and panned",
       {},
       'v',
       "site.pts{Enter}z.5{Enter}l-40{Enter}u30{Enter}a1{Enter}pm",
       {"plot", "site.pts", "--zoom", "0.5", "--pan-x", "-40", "--pan-y", "30", "--ratio", "1"},
       {"site.png"}},
      {"the stakeout's report",
       {},
       's',
       "site.pts{Enter}{Enter}1{Enter}2{Enter}3{Enter}10{Enter}27{Enter}{Enter}q{Enter}",
       {"stakeout", "site.pts", "--station", "1", "--backsight", "2", "--points", "3,10,27"},
       {"RSO.sav"}},
  };
  return all;
}

class MenuEquivalence : public in_temp_dir {};

TEST_F(MenuEquivalence, EveryConversionWritesTheMenusBytes) {
  for (const equivalence_case& c : cases()) {
    SCOPED_TRACE(c.what);
    // Both folders get the same files before either side runs, so a difference in the outputs
    // comes from the conversion and not from its input, save where before changes the menu's copy.
    for (const char* side : {"menu", "cli"}) {
      std::filesystem::create_directories(dir() / c.what / side);
      std::filesystem::current_path(dir() / c.what / side);
      copy_example_job();
      for (const auto& [name, bytes] : c.fixtures) write_file(name, bytes);
    }
    std::filesystem::current_path(dir() / c.what / "menu");
    {
      headless_program p;
      if (c.before) c.before(p.state);
      shell::enter_main_menu(p.state);
      p.type(c.answers);
      // An operation that asks for a key after the last answer throws keys_exhausted. It is
      // swallowed whatever prompt it came from, so answers that run out too early show up only
      // below, as an output that is missing or differs.
      try {
        shell::operation_for_key(c.key)(p.state);
      } catch (const platform::keys_exhausted&) {
        // At the closing key: the files are written.
      }
    }
    std::filesystem::current_path(dir() / c.what / "cli");
    const cli_run r = run_cli(c.arguments);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, c.summary);
    for (const char* output : c.outputs) {
      SCOPED_TRACE(output);
      const auto menu_file = dir() / c.what / "menu" / output;
      const auto cli_file = dir() / c.what / "cli" / output;
      // ASSERT leaves the whole test function, so a missing output also ends the rows still to
      // come; the EXPECT comparisons let them go on.
      ASSERT_TRUE(file_exists(menu_file));
      ASSERT_TRUE(file_exists(cli_file));
      const std::string made = read_file(cli_file), expected = read_file(menu_file);
      if (std::string_view(output).ends_with(".png"))  // bytes that say nothing when shown
        EXPECT_TRUE(made == expected) << made.size() << " bytes, the menu's " << expected.size();
      else
        EXPECT_EQ(made, expected);
    }
    std::filesystem::current_path(dir());
  }
}

// Both sides get the same values, though not always spelled alike: -0.25 on the command line is
// -.25 at the prompt. The -- stands before the negative numbers so that they are not taken for
// options.
TEST_F(MenuEquivalence, PolarGivesTheMenusLine) {
  const struct {
    std::vector<std::string> arguments;
    const char* answers;
  } cases[] = {
      {{"polar", "100", "100"}, "100{Enter}100{Enter}q"},
      {{"polar", "--", "-100.5", "-0.25"}, "-100.5{Enter}-.25{Enter}q"},
      {{"polar", "1D2", "0"}, "1D2{Enter}0{Enter}q"},
  };
  for (const auto& c : cases) {
    headless_program p(c.answers);
    shell::enter_main_menu(p.state);
    shell::operation_for_key('u')(p.state);
    const cli_run r = run_cli(c.arguments);
    EXPECT_EQ(r.status, 0);
    // The line the menu shows above its [C]ontinue line.
    std::string shown;
    // Stops at 24 because each pass looks one row ahead. If no row starts with [C]_Continue, shown
    // stays empty and the comparison fails unless the command printed a bare newline.
    for (int row = 1; row < 25; ++row)
      if (p.row(row + 1).starts_with("[C]_Continue")) shown = p.row(row);
    EXPECT_EQ(r.out, shown + "\n");
  }
}

}  // namespace
}  // namespace quorvel::cli
