// Every operation that writes a file of the user's asks first, on the row
// after its last prompt: Y goes on exactly as if it had not asked, N, Esc
// and Enter write nothing and go where an empty name goes.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "shell/main_menu.hpp"
#include "shell/operation_table.hpp"
#include "support/headless_program.hpp"

namespace quorvel::shell {
namespace {

using namespace quorvel::testing;

class ReplaceQuestion : public in_temp_dir {};

const std::string pts = "1,5000,5000,100,A\r\n2,5100,5000,100.5,B\r\n";
const std::string old_text = "A FILE OF THE USER'S\r\n";

struct asking_operation {
  char key;
  std::string source, source_text;
  std::string answers;                // up to the question
  std::vector<std::string> existing;  // the user's files, as named on disk
  int row;                            // where the question stands
  std::string question;
  std::string closing;  // the keys after the work
};

const std::string listing = "%%HP: T(1)A(D)F(.);\r\nDIR\r\n P1\r\n{ 5000 5000 100 A }\r\nEND\r\n";
const std::string drawing = "  0\r\nPOINT\r\n 10\r\n4000\r\n 20\r\n5000\r\n  0\r\nEOF\r\n";

const asking_operation operations[] = {
    {'h',
     "site.pts",
     pts,
     "site.pts{Enter}",
     {"site.h48"},
     11,
     " site.h48 already exists.  Replace it? (Y/N)",
     "x"},
    {'n',
     "site.pts",
     pts,
     "site.pts{Enter}",
     {"site.cin"},
     9,
     " site.cin already exists.  Replace it? (Y/N)",
     "x"},
    {'i',
     "road.cin",
     " Set Units Feet\r\n Store 1 5000 5000 100 *A* /\r\n",
     "road.cin{Enter}",
     {"road.pts"},
     8,
     " road.pts already exists.  Replace it? (Y/N)",
     "x"},
    // "h" on site.pts, then "t" on its listing: SITE.pts is the survey.
    {'t',
     "SITE.H48",
     listing,
     "SITE.H48{Enter}{Enter}",
     {"site.pts"},
     14,
     " site.pts already exists.  Replace it? (Y/N)",
     "x"},
    // The README's own example: source site, target site.
    {'d',
     "site.dxf",
     drawing,
     "site{Enter}site{Enter}{Enter}{Enter}",
     {"site.pts"},
     12,
     " site.pts already exists.  Replace it? (Y/N)",
     "x"},
    {'d',
     "site.dxf",
     drawing,
     "site{Enter}site{Enter}{Enter}{Enter}",
     {"site.pts", "site.txt", "1SITE.dxf"},
     12,
     " site.pts, site.txt and 1SITE.dxf already exist.  Replace them? (Y/N)",
     "x"},
    {'p',
     "job.pts",
     pts,
     "job.pts{Enter}site{Enter}{Enter}",
     {"site.dxf"},
     6,
     " site.dxf already exists.  Replace it? (Y/N)",
     "curb{Enter}q{Enter}"},
};

struct outcome {
  dialog::next_step step;
  std::string screen;
  std::string question_row;
  std::vector<std::string> existing;  // what the user's files hold afterwards
};

outcome run(const asking_operation& op, bool with_files, const std::string& answer) {
  std::filesystem::path folder = std::filesystem::current_path() / "case";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directory(folder);
  std::filesystem::current_path(folder);
  write_file(op.source, op.source_text);
  write_file("Layers.Dat", "CURB               03        DASHED\r\n");
  if (with_files)
    for (const std::string& name : op.existing) write_file(name, old_text);
  headless_program p;
  enter_main_menu(p.state);
  p.type(op.answers);
  std::string question_row;
  p.backend.on_present = [&](const platform::display&) {
    if (p.row(op.row).find("already exist") != std::string::npos) question_row = p.row(op.row);
  };
  p.type(answer + op.closing);
  outcome o;
  o.step = run_guarded(p.state, operation_for_key(op.key));
  o.screen = p.screen();
  o.question_row = question_row;
  for (const std::string& name : op.existing) o.existing.push_back(read_file(name));
  std::filesystem::current_path(folder.parent_path());
  return o;
}

TEST_F(ReplaceQuestion, YesGoesOnAsIfNotAskedAndNoWritesNothing) {
  for (const asking_operation& op : operations) {
    SCOPED_TRACE(std::string("key ") + op.key + ": " + op.question);
    const outcome unasked = run(op, false, "");
    EXPECT_EQ(unasked.question_row, "");

    const outcome yes = run(op, true, "y");
    EXPECT_EQ(yes.question_row, op.question);
    EXPECT_EQ(yes.step, unasked.step);
    EXPECT_EQ(yes.screen, unasked.screen);
    for (const std::string& now : yes.existing) EXPECT_NE(now, old_text);

    for (const char* no : {"n", "N", "{Esc}", "{Enter}", "x{F1}n"}) {
      SCOPED_TRACE(no);
      const outcome refused = run(op, true, no);
      EXPECT_EQ(refused.question_row, op.question);
      EXPECT_EQ(refused.step, dialog::next_step::main_menu);
      for (const std::string& now : refused.existing) EXPECT_EQ(now, old_text);
    }
  }
}

// A source that cannot be read through after the Y: the output that would
// have replaced the user's file is dropped, the file kept byte for byte, and
// the failure says so, naming it as on disk.
TEST_F(ReplaceQuestion, AFailureAfterYesKeepsTheFileAndSaysSo) {
  const std::map<char, std::string> bad_sources{
      {'h', pts + "3,5200"},
      {'n', pts + "3,5200"},
      {'i', " Set Units Feet\r\n Store 1 5000 5000 100 *A* /\r\n Store 2\r\n"},
      {'d', "  0\r\nPOINT\r\n 10\r\n4000\r\n 20\r\nx\r\n"},
      {'p', pts + "0,5,5,5,ZERO\r\n"},
  };
  for (asking_operation op : operations) {
    if (!bad_sources.count(op.key)) continue;
    SCOPED_TRACE(std::string("key ") + op.key + ": " + op.question);
    op.source_text = bad_sources.at(op.key);
    op.closing = op.key == 'p' ? "x{Enter}" : "x";
    const std::string kept = op.existing.front() + " is kept as it was.";
    bool said = false;
    std::filesystem::path folder = std::filesystem::current_path() / "case";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    std::filesystem::current_path(folder);
    write_file(op.source, op.source_text);
    write_file("Layers.Dat", "CURB               03        DASHED\r\n");
    for (const std::string& name : op.existing) write_file(name, old_text);
    headless_program p;
    enter_main_menu(p.state);
    p.backend.on_present = [&](const platform::display&) {
      said = said || p.screen().find(kept) != std::string::npos;
    };
    p.type(op.answers + "y" + op.closing);
    EXPECT_EQ(run_guarded(p.state, operation_for_key(op.key)), dialog::next_step::main_menu);
    EXPECT_TRUE(said) << p.screen();
    for (const std::string& name : op.existing) EXPECT_EQ(read_file(name), old_text) << name;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
    std::filesystem::current_path(folder.parent_path());
  }
}

// Not asked: a file this program wrote in this run, however often the menu
// was entered since, as long as nobody changed it; an empty file.
TEST_F(ReplaceQuestion, AFileThisRunWroteOrAnEmptyOneIsNotAskedAbout) {
  write_file("site.pts", pts);
  write_file("SITE.H48", "");
  headless_program p;
  for (int run = 0; run < 3; ++run) {
    SCOPED_TRACE(run);
    if (run == 2) write_file("SITE.H48", old_text);  // changed by someone else
    enter_main_menu(p.state);
    p.type(run == 2 ? "site.pts{Enter}Yx" : "site.pts{Enter}x");
    EXPECT_EQ(run_guarded(p.state, operation_for_key('h')), dialog::next_step::main_menu);
    EXPECT_EQ(p.backend.keys_left(), 0u);  // each key where it belongs: asked only the last time
  }
  EXPECT_NE(read_file("SITE.H48"), old_text);
}

}  // namespace
}  // namespace quorvel::shell
