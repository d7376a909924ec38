#include <gtest/gtest.h>

#include "support/headless_program.hpp"
#include "textio/print.hpp"
#include "textio/text_files.hpp"

namespace quorvel::textio {
namespace {

using namespace quorvel::testing;

class Printing : public in_temp_dir {
 protected:
  headless_program p;
  dialog::program_state& state = p.state;
  platform::text_screen& screen = state.machine.screen.text;
};

TEST_F(Printing, ItemsAreJoinedAndNumbersCarryTheirBlanks) {
  print(state, {5000.0f, "X", line_end});
  print(state, {"A", "B", line_end});
  print(state, {std::int16_t(-7), 0.5, line_end});
  EXPECT_EQ(p.row(1), " 5000 X");
  EXPECT_EQ(p.row(2), "AB");
  EXPECT_EQ(p.row(3), "-7  .5");
}

TEST_F(Printing, ZonesInAFile) {
  output_file out = create_output(state.disk, "z.txt");
  print_to_file(out, {std::int16_t(12), zone, 5000.125, zone, 4000.5, line_end});
  // An item that ends exactly on a zone start moves on by a whole zone.
  print_to_file(out, {"12345678901234", zone, "x", line_end});
  // In a file the blanks are written however long the line is.
  print_to_file(out, {std::string(90, 'y'), zone, "z", line_end});
  out.commit();
  EXPECT_EQ(read_file("z.txt"), " 12 " + std::string(10, ' ') + " 5000.125 " + std::string(4, ' ') +
                                    " 4000.5 \r\n" + "12345678901234" + std::string(14, ' ') +
                                    "x\r\n" + std::string(90, 'y') + std::string(8, ' ') + "z\r\n");
}

TEST_F(Printing, ZonesOnTheConsoleBreakTheLineNearItsEnd) {
  print(state, {"ab", zone, "cd", line_end});
  EXPECT_EQ(p.row(1), "ab            cd");
  // At column 61 the zone needs 8 blanks and 14 more columns: 20 are left.
  platform::locate(screen, 2, 61);
  print(state, {zone, "e"});
  EXPECT_EQ(screen.row, 3);
  EXPECT_EQ(p.row(3), "e");
  // At column 55 there are 26 columns: 2 blanks and 14 fit.
  platform::locate(screen, 5, 55);
  print(state, {zone, "f"});
  EXPECT_EQ(screen.row, 5);
  EXPECT_EQ(screen.column, 58);
}

TEST_F(Printing, AnItemThatDoesNotFitStartsOnTheNextRow) {
  platform::locate(screen, 1, 77);
  print(state, {"12345"});
  EXPECT_EQ(p.row(2), "12345");
  // A number counts its trailing blank: " 5000 " needs 6 columns.
  platform::locate(screen, 4, 76);
  print(state, {5000.0f});
  EXPECT_EQ(p.row(5), " 5000");
  // In column 1 a long item is written whole, wrapping.
  platform::locate(screen, 7, 1);
  print(state, {std::string(85, 'w')});
  EXPECT_EQ(p.row(8), "wwwww");
}

TEST_F(Printing, FileLinesNeverBreakByThemselves) {
  output_file out = create_output(state.disk, "long.txt");
  print_to_file(out, {std::string(200, 'x'), 1.5, line_end});
  out.commit();
  EXPECT_EQ(read_file("long.txt"), std::string(200, 'x') + " 1.5 \r\n");
}

}  // namespace
}  // namespace quorvel::textio
