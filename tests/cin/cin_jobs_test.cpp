// The CIN converters' jobs on a folder in memory: what they write, what
// their failures are and what they leave.

#include <gtest/gtest.h>

#include <string>

#include "cin/cin_to_pts_job.hpp"
#include "cin/pts_to_cin_job.hpp"
#include "platform/memory_file_system.hpp"
#include "support/fault_sweep.hpp"

namespace quorvel::cin {
namespace {

using testing::folder_files;
using textio::file_cause;
using textio::file_step;

// Keeps each line told with a "|" after it, so that one string shows the lines, their order and
// where each ends. Every progress report is also checked not to run past its total.
class lines_told : public core::line_listener {
 public:
  void line_written(std::string_view line) override { lines.append(line).append("|"); }
  void progress(std::uint64_t done, std::uint64_t total) override {
    ++progress_calls;
    EXPECT_LE(done, total);
  }
  std::string lines;
  int progress_calls = 0;
};

class CinJobs : public ::testing::Test {
 protected:
  // Must stand before disk, which is built from it: members are initialised in the order of their
  // declaration.
  platform::memory_file_system fs;
  textio::disk disk{fs};
  lines_told told;
  std::string contents(std::string_view name) const { return fs.contents(name).value_or("<none>"); }
};

TEST_F(CinJobs, EachRecordBecomesALineAndIsTold) {
  fs.add_file("job.pts", "101,5000.25,4000.5,100.2,CURB\r\n7,1,2,3,FENCE CORNER\r\n");
  core::record_conversion_result to_cin = write_cin_file(disk, "job.pts", "job.CIN", told);
  EXPECT_FALSE(to_cin.failure);
  EXPECT_EQ(to_cin.points, 2);
  EXPECT_EQ(contents("job.CIN"),
            " Set Units Feet\r\n Store 101 5000.25 4000.5 100.2 *CURB* /\r\n"
            " Store 7 1 2 3 *FENCE CORNER* /\r\n");
  // The listener hears of the records alone, without their line ends: the units line is in the
  // file but is not told.
  EXPECT_EQ(told.lines,
            " Store 101 5000.25 4000.5 100.2 *CURB* /| Store 7 1 2 3 *FENCE CORNER* /|");

  lines_told back;
  core::record_conversion_result to_pts = write_pts_from_cin(disk, "job.CIN", "back.pts", back);
  EXPECT_FALSE(to_pts.failure);
  EXPECT_EQ(to_pts.points, 2);
  // The items are copied as text both ways, so the second conversion gives back the first source
  // byte for byte.
  EXPECT_EQ(contents("back.pts"), contents("job.pts"));
  EXPECT_EQ(back.lines, "101,5000.25,4000.5,100.2,CURB|7,1,2,3,FENCE CORNER|");
}

TEST_F(CinJobs, ProgressIsToldEveryFewThousandRecords) {
  std::string pts;
  for (int i = 1; i <= 10000; ++i) pts += std::to_string(i) + ",1,2,3,A\r\n";
  fs.add_file("big.pts", pts);
  EXPECT_EQ(write_cin_file(disk, "big.pts", "big.CIN", told).points, 10000);
  // Two reports for 10,000 records, in both directions. With a report after every fixed number of
  // records, that number must lie between 3,334 and 5,000, so a change of the interval beyond
  // these breaks the test.
  EXPECT_EQ(told.progress_calls, 2);
  lines_told back;
  EXPECT_EQ(write_pts_from_cin(disk, "big.CIN", "back.pts", back).points, 10000);
  EXPECT_EQ(back.progress_calls, 2);
}

// A source that cannot be read through keeps the lines before the failing
// record; the failure names the source, the cause and the line.
TEST_F(CinJobs, ASourceThatFailsKeepsTheLinesBeforeIt) {
  struct {
    const char* what;
    bool to_cin;
    const char* source;  // nullptr: none
    file_cause cause;
    long line;
    const char* output;  // nullptr: none made
  } cases[] = {
      {"a missing source", true, nullptr, file_cause::missing, 0, nullptr},
      {"a record cut short", true, "1,2,3,4,A\r\n5,6\r\n", file_cause::ends_too_soon, 3,
       " Set Units Feet\r\n Store 1 2 3 4 *A* /\r\n"},
      {"an empty CIN file", false, "", file_cause::empty, 0, ""},
      {"a line that cannot be cut", false,
       " Set Units Feet\r\nStore 1 2 3 4 *A* /\r\nStore 2 2 3 4 B /\r\nStore 3 2 3 4 *C* /\r\n",
       file_cause::bad_record, 3, "1,2,3,4,A\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    platform::memory_file_system folder;
    textio::disk d(folder);
    // Without a source nothing is added, and the job meets an empty folder.
    if (c.source) folder.add_file("src", c.source);
    core::line_listener quiet;
    core::record_conversion_result r = c.to_cin ? write_cin_file(d, "src", "out", quiet)
                                                : write_pts_from_cin(d, "src", "out", quiet);
    ASSERT_TRUE(r.failure);
    // All these failures come from reading, so they name the source and not the output, even where
    // part of the output has been written.
    EXPECT_EQ(r.failure->file, "src");
    EXPECT_EQ(r.failure->step, file_step::read);
    EXPECT_EQ(r.failure->cause, c.cause);
    EXPECT_EQ(r.failure->line, c.line);
    EXPECT_EQ(folder.contents("out").value_or("<none>"), c.output ? c.output : "<none>");
  }
  fs.add_file("bad.cin", "x\r\nStore 2 2 3 4 B /\r\n");
  EXPECT_EQ(textio::failure_sentence(*write_pts_from_cin(disk, "bad.cin", "o", told).failure),
            "bad.cin has a line that cannot be cut at line 2");
}

TEST_F(CinJobs, AnOutputThatIsTheSourceOrCannotBeMadeIsRefused) {
  fs.add_file("s.pts", "1,2,3,4,A\r\n");
  // A hard link gives one file two names, so comparing the names would not show that output and
  // source are the same. The refusal has to come before anything is written, or the points would
  // be lost; the source is therefore read again below.
  fs.add_hard_link("s.CIN", "s.pts");
  core::record_conversion_result same = write_cin_file(disk, "s.pts", "s.CIN", told);
  ASSERT_TRUE(same.failure);
  EXPECT_EQ(textio::failure_sentence(*same.failure), "s.CIN is the same file as the source s.pts");
  EXPECT_EQ(contents("s.pts"), "1,2,3,4,A\r\n");

  fs.add_file("road.cin", " Set Units Feet\r\n");
  // Set only after the source is in place. The source can then be read, but the output cannot be
  // made, so the failure is one of the create step and no road.PTS appears.
  fs.set_read_only_folder("", true);
  core::record_conversion_result refused = write_pts_from_cin(disk, "road.cin", "road.PTS", told);
  ASSERT_TRUE(refused.failure);
  EXPECT_EQ(refused.failure->step, file_step::create);
  EXPECT_FALSE(fs.contents("road.PTS"));
}

TEST_F(CinJobs, AFailingWriteCloseOrRenameKeepsTheOldOutput) {
  // The output exists beforehand with the text "old", so that a failed run has something to keep.
  // The job is handed over as a callable that returns its failure, and takes the disk it is to
  // work on, so that it can be run again for each fault.
  const folder_files pts_before = {{"job.pts", "1,2,3,4,A\r\n2,5,6,7,B\r\n"}, {"job.CIN", "old"}};
  for (const auto& run : testing::sweep_faults(pts_before, [](textio::disk& d) {
         core::line_listener quiet;
         return write_cin_file(d, "job.pts", "job.CIN", quiet).failure;
       }))
    EXPECT_EQ(run.failure->file, "job.CIN");

  // The same for the other direction. The source needs its units line, because the first line is
  // passed over without being converted; the point is on the second. Each failure must name the
  // output, since the source itself is sound.
  const folder_files cin_before = {{"road.cin", " Set Units Feet\r\nStore 7 1 2 3 *A* /\r\n"},
                                   {"road.PTS", "old"}};
  for (const auto& run : testing::sweep_faults(cin_before, [](textio::disk& d) {
         core::line_listener quiet;
         return write_pts_from_cin(d, "road.cin", "road.PTS", quiet).failure;
       }))
    EXPECT_EQ(run.failure->file, "road.PTS");
}

}  // namespace
}  // namespace quorvel::cin
