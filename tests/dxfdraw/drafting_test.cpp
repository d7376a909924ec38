// The drafting command through the headless backend: the drawing and
// srcbak.bak byte for byte, the screen rows, the answers that are refused,
// the radii check, the failure route.

#include <gtest/gtest.h>

#include <cerrno>

#include "drafting_fixture.hpp"

namespace quorvel::dxfdraw::test {
namespace {

using Drafting = DraftingJob;

// The line from point 1 (E 1100, N 1000) to point 3 (E 900, N 1000). Groups 10 and 20 hold the
// start and 11 and 21 the end, east before north, although the source gives north first. Colour 03
// and DASHED come from the first CURB entry of the layer list.
constexpr std::string_view curb_line_1_to_3 =
    " 0 \r\nLINE\r\n 8 \r\nCURB\r\n 6 \r\nDASHED\r\n 62 \r\n03\r\n"
    " 10 \r\n 1100 \r\n 20 \r\n 1000 \r\n 11 \r\n 900 \r\n 21 \r\n 1000 \r\n";

TEST_F(Drafting, LinesCurvesAndALayerChangeMakeTheDrawing) {
  // 1 to 3; a right curve from 3 to 2 with its chord; layer EDGE; a left
  // curve typed at the beginning prompt, from 2 to 1, without a chord.
  EXPECT_EQ(run(std::string(to_first_point) +
                "1{Enter}3{Enter}*10{Enter}2{Enter}r{Enter}n{Enter}edge{Enter}"
                "*10{Enter}1{Enter}L{Enter}q{Enter}"),
            dialog::next_step::main_menu);
  EXPECT_EQ(
      read_file("job.DXF"),
      job_drawing_start() + std::string(curb_line_1_to_3) +
          " 0 \r\nARC\r\n 8 \r\nCURB\r\n 6 \r\nDASHED\r\n 62 \r\n03\r\n"
          " 10 \r\n 1000 \r\n 20 \r\n 1000 \r\n 40 \r\n 100 \r\n 50 \r\n 90 \r\n 51 \r\n 180 \r\n"
          " 0 \r\nLINE\r\n 8 \r\nCURB\r\n 6 \r\nDASHED\r\n 62 \r\n03\r\n"
          " 10 \r\n 900 \r\n 20 \r\n 1000 \r\n 11 \r\n 1000 \r\n 21 \r\n 1100 \r\n"
          // EDGE has no linetype: group 6 is left out.
          " 0 \r\nARC\r\n 8 \r\nEDGE\r\n 62 \r\n02\r\n"
          " 10 \r\n 1000 \r\n 20 \r\n 1000 \r\n 40 \r\n 100 \r\n 50 \r\n 90 \r\n 51 \r\n 0 \r\n" +
          std::string(drawing_end));
  EXPECT_EQ(read_file("srcbak.bak"), job_pts);
  EXPECT_EQ(p.state.drafting.from_text, "1");
  EXPECT_FALSE(file_exists("job.RAN"));
  EXPECT_TRUE(p.state.disk.open_files().empty());
}

TEST_F(Drafting, ALayerChangeStartsANewLineString) {
  // No line from 1 to 3: the line after the layer prompt starts at 3.
  EXPECT_EQ(
      run(std::string(to_first_point) + "1{Enter}N{Enter}edge{Enter}3{Enter}1{Enter}Quit{Enter}"),
      dialog::next_step::main_menu);
  EXPECT_EQ(read_file("job.DXF"),
            job_drawing_start() +
                " 0 \r\nLINE\r\n 8 \r\nEDGE\r\n 62 \r\n02\r\n"
                " 10 \r\n 900 \r\n 20 \r\n 1000 \r\n 11 \r\n 1100 \r\n 21 \r\n 1000 \r\n" +
                std::string(drawing_end));
}

TEST_F(Drafting, TheScreenMapWhileDrafting) {
  run_until_keys_run_out(std::string(to_first_point) + "1{Enter}3{Enter}");
  expect_rows(p, 3,
              {"job.pts( 4  points)", "Target: job.DXF", "Drawing scale:  50",
               "  Specify layer name at any time by"});
  expect_rows(p, 13,
              {"       the point number prompt", "", " Current layer:  CURB", "",
               " From point:  1                    To point:  3", "", " Next point number?"});
  expect_colours(p, {{3, 1, 0, 3},
                     {4, 1, 0, 3},
                     {5, 1, 0, 3},
                     {6, 1, 0, 3},
                     {6, 2, 8, 15},
                     {13, 36, 8, 15},
                     {13, 37, 11, 3},
                     {15, 1, 0, 3},
                     {15, 49, 0, 3},
                     {17, 35, 0, 3},
                     {19, 2, 0, 3}});
}

TEST_F(Drafting, TheStartPromptsAndTheLayerPrompt) {
  run_until_keys_run_out("");
  EXPECT_EQ(p.row(4), " Quorvel  Pts>DXF  drafting");
  EXPECT_EQ(p.at(4, 2).fg, 4);
  EXPECT_EQ(p.at(4, 2).bg, 2);
  EXPECT_EQ(p.row(6), "Source file ?");
  EXPECT_EQ(p.row(7), "(include the extension):");

  headless_program q;
  p.type("job.pts{Enter}");
  EXPECT_THROW(shell::run_guarded(p.state, drafting), platform::keys_exhausted);
  EXPECT_EQ(p.row(3), "job.pts( 4  points)");
  EXPECT_EQ(p.row(4), "Name for .DXF file?");
  EXPECT_EQ(p.row(5), "Do NOT include extension -");

  p.type("job.pts{Enter}job{Enter}");
  EXPECT_THROW(shell::run_guarded(p.state, drafting), platform::keys_exhausted);
  EXPECT_EQ(p.row(4), "Target: job.DXF");
  EXPECT_EQ(p.row(5), "Drawing scale?");

  p.type("job.pts{Enter}job{Enter}20{Enter}");
  EXPECT_THROW(shell::run_guarded(p.state, drafting), platform::keys_exhausted);
  EXPECT_EQ(p.row(5), "Drawing scale:  20");
  EXPECT_EQ(p.row(19), "     Layer name? " + std::string(52, '.'));
  EXPECT_EQ(p.at(19, 6).fg, 4);
  EXPECT_EQ(p.at(19, 30).fg, 3);
  EXPECT_EQ(p.at(19, 30).bg, 3);
}

TEST_F(Drafting, AnEmptyNameReturnsToTheMainMenu) {
  for (std::string_view keys : {"{Enter}", "job.pts{Enter}{Enter}"}) {
    SCOPED_TRACE(keys);
    EXPECT_EQ(run(keys), dialog::next_step::main_menu);
    EXPECT_FALSE(file_exists("job.DXF"));
  }
}

TEST_F(Drafting, APointTheSourceLacksIsRefusedAtEveryPrompt) {
  // At the beginning prompt, the next-point prompt, after "*" and at the
  // P.T. prompt; the same prompt follows each refusal.
  struct refusal {
    const char* answers;
    const char* message;
    const char* prompt;
  };
  const refusal cases[] = {
      {"7{Enter}", " No point 7 in job.pts - try again", " Enter beg. point number"},
      {"{Enter}", " Type a point number - try again", " Enter beg. point number"},
      {"0{Enter}", " No point 0 in job.pts - try again", " Enter beg. point number"},
      {"1{Enter}40000{Enter}", " No point 40000 in job.pts - try again", " Next point number?"},
      {"1{Enter}1E999{Enter}", " No point 1E999 in job.pts - try again", " Next point number?"},
      {"1{Enter}*9{Enter}", " No point 9 in job.pts - try again", " Next point number?"},
      {"1{Enter}*{Enter}", " Type a point number - try again", " Next point number?"},
      {"*10{Enter}", " No point to start the curve from - try again", " Enter beg. point number"},
      {"1{Enter}*10{Enter}5{Enter}", " No point 5 in job.pts - try again", " Enter P.T. number ?"},
  };
  for (const refusal& c : cases) {
    SCOPED_TRACE(c.answers);
    p.state.drafting.from_text.clear();
    run_until_keys_run_out(std::string(to_first_point) + c.answers);
    EXPECT_EQ(p.row(23), c.message);
    EXPECT_EQ(p.at(23, 2).fg, 7);
    EXPECT_EQ(p.at(23, 2).bg, 4);
    EXPECT_EQ(p.row(19), c.prompt);
    // The keys ran out at the prompt: the drawing is ended all the same.
    EXPECT_EQ(read_file("job.DXF"), job_drawing_start() + std::string(drawing_end));
  }
  // A number that is taken clears the message, and the line is drawn.
  run(std::string(to_first_point) + "1{Enter}7{Enter}3{Enter}q{Enter}");
  EXPECT_EQ(p.row(23), "");
  EXPECT_EQ(read_file("job.DXF"),
            job_drawing_start() + std::string(curb_line_1_to_3) + std::string(drawing_end));
}

TEST_F(Drafting, ACurveAboutItsOwnEndPointIsRefused) {
  // The radius point on the from point, then on the P.T. point: no ARC, no
  // chord, and drafting goes on from the same point.
  EXPECT_EQ(
      run(std::string(to_first_point) + "1{Enter}*1{Enter}*10{Enter}10{Enter}3{Enter}q{Enter}"),
      dialog::next_step::main_menu);
  EXPECT_EQ(read_file("job.DXF"),
            job_drawing_start() + std::string(curb_line_1_to_3) + std::string(drawing_end));
}

TEST_F(Drafting, TheDirectionIsAskedUntilLOrR) {
  run_until_keys_run_out(std::string(to_first_point) + "1{Enter}*10{Enter}2{Enter}x{Enter}");
  EXPECT_EQ(p.row(22), " * Invalid response - Try again *");
  // Only the prompt's own 53 characters are compared; the rest of the row is left out of the
  // check.
  EXPECT_EQ(p.row(21).substr(0, 53), "Curve left? Press [L][Enter]. Right? Press [R][Enter]");
  // A curve's P.T. stands one blank after the colon, where the end of a line stands two.
  EXPECT_EQ(p.row(17), " From point:  1                    To point: 2");
}

TEST_F(Drafting, AnEmptyPtAnswerEndsTheDrawing) {
  EXPECT_EQ(run(std::string(to_first_point) + "1{Enter}3{Enter}*10{Enter}{Enter}"),
            dialog::next_step::main_menu);
  EXPECT_EQ(read_file("job.DXF"),
            job_drawing_start() + std::string(curb_line_1_to_3) + std::string(drawing_end));
}

TEST_F(Drafting, RadiiThatDifferEndTheProgramWithTheDrawingClosed) {
  // Point 4 is 100.03 from the centre: more than .02 off the from point's 100.
  write_file("job.pts", std::string(job_pts) + "4,1100.03,1000,0,FAR\r\n");
  EXPECT_EQ(run(std::string(to_first_point) + "1{Enter}3{Enter}*10{Enter}4{Enter}l{Enter}"),
            dialog::next_step::quit);
  const std::string drawing = read_file("job.DXF");
  ASSERT_GE(drawing.size(), drawing_end.size());
  EXPECT_EQ(drawing.substr(drawing.size() - drawing_end.size()), drawing_end);
  EXPECT_NE(drawing.find(curb_line_1_to_3), std::string::npos);
  EXPECT_EQ(drawing.find("ARC"), std::string::npos);
  EXPECT_EQ(p.row(22), "          RADII ARE DIFFERENT LENGTHS (exceeds .02) - PLEASE CORRECT");
  EXPECT_EQ(p.row(23), "             YOUR COORDINATE FILE BEFORE PROCEEDING");
  EXPECT_NE(p.state.farewell.find("RADII ARE DIFFERENT LENGTHS"), std::string::npos);
  EXPECT_TRUE(p.state.disk.open_files().empty());
}

TEST_F(Drafting, TheFailureRouteNamesTheFileThatFailed) {
  struct failure {
    bool layers;  // false: no Layers.Dat
    const char* answers;
    const char* message;
    bool drawing_made;
  };
  const failure cases[] = {
      {false, "job.pts{Enter}job{Enter}{Enter}curb{Enter}",
       "Layers.Dat doesn't exist.  Hit any key...", true},
      {true, "nosuch.pts{Enter}", "nosuch.pts doesn't exist.  Hit any key...", false},
      // Point number 0 and one beyond 32767 cannot be indexed.
      {true, "zero.pts{Enter}job{Enter}{Enter}",
       "zero.pts: point number 0 at line 2 is less than 1.  Hit any key...", true},
      {true, "big.pts{Enter}job{Enter}{Enter}",
       "big.pts: point number 40000 at line 2 is more than 32767.  Hit any key...", true},
  };
  write_file("zero.pts", "1,1000,1100,1,A\r\n0,5,5,5,ZERO\r\n");
  write_file("big.pts", "1,1000,1100,1,A\r\n40000,5,5,5,BIG\r\n");
  for (const failure& c : cases) {
    SCOPED_TRACE(c.answers);
    std::filesystem::remove("Layers.Dat");
    std::filesystem::remove("job.DXF");
    if (c.layers) write_file("Layers.Dat", job_layers);
    // After the message and a key, the command starts again at its source prompt.
    run_until_keys_run_out(std::string(c.answers) + "x");
    EXPECT_EQ(p.row(3), c.message);
    EXPECT_EQ(p.row(6), "Source file ?");
    if (!c.drawing_made) continue;
    const std::string drawing = read_file("job.DXF");
    EXPECT_EQ(drawing.substr(drawing.size() - drawing_end.size()), drawing_end);
  }
}

TEST_F(Drafting, AFullDiskIsSaidAsSuchWithTheFileThatFailed) {
  write_file("job.DXF", "OLD DRAWING\r\n");
  p.inject_faults({1, ENOSPC, true});
  run_until_keys_run_out("job.pts{Enter}x");
  EXPECT_EQ(p.row(3), "srcbak.bak cannot be written: disk full.  Hit any key...");
  EXPECT_EQ(p.row(6), "Source file ?");
  EXPECT_EQ(read_file("job.DXF"), "OLD DRAWING\r\n");
}

TEST_F(Drafting, ADrawingThatCannotBeCompletedIsSaidAndTheOldOneKept) {
  // The copy's write, sync and close pass; the drawing's last write, at Q,
  // fails.
  write_file("job.DXF", "OLD DRAWING\r\n");
  p.inject_faults({4, ENOSPC, false});
  // "y": the old drawing is to be replaced.
  run_until_keys_run_out(
      "job.pts{Enter}job.dwg{Enter}{Enter}ycurb{Enter}1{Enter}3{Enter}q{Enter}x");
  EXPECT_EQ(p.row(3), "job.DXF cannot be written: disk full.  Hit any key...");
  EXPECT_EQ(p.row(6), "Source file ?");
  EXPECT_EQ(read_file("job.DXF"), "OLD DRAWING\r\n");
  for (const auto& entry : std::filesystem::directory_iterator(dir()))
    EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
}

// A run taken away (a signal, the terminal gone) before the first answer
// after the loading drops the new drawing, the old one staying; after it,
// the drawing gets its end lines and is put in place. A failure before the
// first layer is taken keeps the old drawing too, and says so.
TEST_F(Drafting, TheDrawingIsKeptOnlyOnceSomethingIsAnswered) {
  constexpr std::string_view old_drawing = "OLD DRAWING\r\n";
  write_file("job.DXF", old_drawing);
  run_until_keys_run_out("job.pts{Enter}job{Enter}{Enter}y");  // at the layer prompt
  EXPECT_EQ(read_file("job.DXF"), old_drawing);
  std::filesystem::remove("Layers.Dat");
  run_until_keys_run_out("job.pts{Enter}job{Enter}{Enter}ycurb{Enter}x");
  EXPECT_EQ(p.row(3), "Layers.Dat doesn't exist.  job.DXF is kept as it was.  Hit any key...");
  EXPECT_EQ(read_file("job.DXF"), old_drawing);
  write_file("Layers.Dat", job_layers);
  run_until_keys_run_out("job.pts{Enter}job{Enter}{Enter}ycurb{Enter}1{Enter}");
  const std::string drawing = read_file("job.DXF");
  EXPECT_TRUE(drawing.ends_with(drawing_end));
  EXPECT_NE(drawing.find("\r\nPOINT\r\n"), std::string::npos);
  for (const auto& entry : std::filesystem::directory_iterator(dir()))
    EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
}

TEST_F(Drafting, NoSourceIsWrittenOver) {
  // The drawing named as its own source is refused before it is written;
  // the backup drafted from leaves itself as it is.
  write_file("job.DXF", job_pts);
  run_until_keys_run_out("job.DXF{Enter}job{Enter}{Enter}x");
  EXPECT_EQ(p.row(3), "job.DXF is the same file as the source job.DXF.  Hit any key...");
  EXPECT_EQ(read_file("job.DXF"), job_pts);
  const std::string lf_only = "1,1000,1100,1,A\n3,1000,900,1,B\n";
  write_file("srcbak.bak", lf_only);
  EXPECT_EQ(run("srcbak.bak{Enter}bak{Enter}{Enter}curb{Enter}1{Enter}3{Enter}q{Enter}"),
            dialog::next_step::main_menu);
  EXPECT_EQ(read_file("srcbak.bak"), lf_only);
  EXPECT_NE(read_file("bak.DXF").find(curb_line_1_to_3), std::string::npos);
}

TEST_F(Drafting, AnIndexFileOfTheSameNameIsNeverTouched) {
  write_file("job.RAN", "an old index");
  EXPECT_EQ(run(std::string(to_first_point) + "1{Enter}3{Enter}q{Enter}"),
            dialog::next_step::main_menu);
  EXPECT_EQ(read_file("job.RAN"), "an old index");
}

TEST_F(Drafting, TheFromPointOutlivesTheCommand) {
  // A curve at the first prompt of a later run starts at the last from point.
  EXPECT_EQ(run(std::string(to_first_point) + "1{Enter}3{Enter}q{Enter}"),
            dialog::next_step::main_menu);
  EXPECT_EQ(run(std::string(to_first_point) + "*10{Enter}2{Enter}r{Enter}q{Enter}"),
            dialog::next_step::main_menu);
  EXPECT_EQ(
      read_file("job.DXF"),
      job_drawing_start() +
          " 0 \r\nARC\r\n 8 \r\nCURB\r\n 6 \r\nDASHED\r\n 62 \r\n03\r\n"
          " 10 \r\n 1000 \r\n 20 \r\n 1000 \r\n 40 \r\n 100 \r\n 50 \r\n 90 \r\n 51 \r\n 180 \r\n" +
          std::string(drawing_end));
}

}  // namespace
}  // namespace quorvel::dxfdraw::test
