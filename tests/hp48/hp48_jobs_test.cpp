// The HP48 converters' jobs on a folder in memory: what they write and
// tell, the work files of the listing's conversion, their failures and what
// they leave.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hp48/hp48_to_pts_job.hpp"
#include "hp48/pts_to_hp48_job.hpp"
#include "platform/memory_file_system.hpp"
#include "support/fault_sweep.hpp"

namespace quorvel::hp48 {
namespace {

using testing::folder_files;
using textio::file_cause;
using textio::file_step;

// The points stand out of order, Q9 is not a P object and the list of P2 runs over two lines, so
// one conversion has to sort, leave an object out and join lines. The disk capacities further down
// are reckoned from the size of this text.
const std::string listing =
    "%%HP: T(1)A(D)F(.);\r\nDIR\r\n P3\r\n{ 5003 4003 103 MH }\r\n P1\r\n{ 5001 4001 101 IP }\r\n"
    " Q9\r\n{ 1 2 3 SKIP }\r\n P2 { 5002\r\n4002 102 CP }\r\nEND\r\n";
const std::string pts = "1,5001,4001,101,IP\r\n2,5002,4002,102,CP\r\n3,5003,4003,103,MH\r\n";

// What the listing's job told, in order: "R1" for a number reached, the
// lines as written.
class told_events : public pts_listener {
 public:
  // The number is cut to a whole one, so a fraction would not show in the events.
  void reordering(float number) override { events.push_back("R" + std::to_string(int(number))); }
  void line_written(std::string_view line) override { events.emplace_back(line); }
  std::vector<std::string> events;
};

class Hp48Jobs : public ::testing::Test {
 protected:
  platform::memory_file_system fs;
  // The disk is built from fs, so fs has to stay declared before it: members are made in the order
  // of their declaration.
  textio::disk disk{fs};
  told_events told;

  pts_result to_pts(std::string_view name, float beginning = 0) {
    return write_pts_from_listing(disk, name, pts_name_for(name), beginning, told);
  }
  // A name without a "." is taken whole, because substr with npos runs to the end. Nothing is
  // shortened to 8 characters here.
  static std::string pts_name_for(std::string_view name) {
    return std::string(name.substr(0, name.find('.'))) + ".pts";
  }
  std::string contents(std::string_view name) const { return fs.contents(name).value_or("<none>"); }
};

TEST_F(Hp48Jobs, TheListingComesOutInOrderAndItsWorkFilesGo) {
  fs.add_file("JOB.h48", listing);
  // Leftovers of an earlier run under the three work names. The list of all names at the end shows
  // that a conversion that succeeds clears them away.
  for (const char* work : {"ordersrc2", "index.num", "JOB.non"}) fs.add_file(work, "old\r\n");
  pts_result r = to_pts("JOB.h48");
  ASSERT_FALSE(r.failure) << textio::failure_sentence(*r.failure);
  EXPECT_EQ(contents("JOB.pts"), pts);
  EXPECT_EQ(r.report.count, 3.0f);
  EXPECT_EQ(r.report.smallest, 1.0f);
  EXPECT_EQ(r.report.largest, 3.0f);
  // All three numbers are told before the first line, so the sorting is finished when the writing
  // begins.
  EXPECT_EQ(told.events, (std::vector<std::string>{"R1", "R2", "R3", "1,5001,4001,101,IP",
                                                   "2,5002,4002,102,CP", "3,5003,4003,103,MH"}));
  EXPECT_EQ(fs.all_names(), (std::vector<std::string>{"JOB.h48", "JOB.pts"}));
}

TEST_F(Hp48Jobs, AWorkFileThatIsTheListingStays) {
  // In the third case the typed name lot.h48 differs from the work file's name and yet both lead
  // to one file, so comparing names would not be enough to spare the listing.
  struct {
    const char* listing_name;
    const char* work_file;  // the listing itself, reached by this name
  } cases[] = {{"index.num", "index.num"}, {"JOB.non", "JOB.non"}, {"lot.h48", "index.num"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.listing_name);
    platform::memory_file_system folder;
    textio::disk d(folder);
    folder.add_file(c.work_file, listing);
    if (c.listing_name != std::string(c.work_file))
      folder.add_hard_link(c.listing_name, c.work_file);
    std::string output = pts_name_for(c.listing_name);
    EXPECT_FALSE(write_pts_from_listing(d, c.listing_name, output, 0, told).failure);
    EXPECT_EQ(folder.contents(c.work_file), listing);
    EXPECT_EQ(folder.contents(output), pts);
  }
}

// The header goes to the work file as it is read: a listing that ends
// within it leaves the work file with what was read.
TEST_F(Hp48Jobs, AListingOfFewerThanTwoLinesLeavesTheWorkFileBehind) {
  for (const std::string short_listing : {"%%HP: T(1)A(D)F(.);\r\n", ""}) {
    SCOPED_TRACE(short_listing);
    fs.add_file("short.h48", short_listing);
    pts_result r = to_pts("short.h48");
    ASSERT_TRUE(r.failure);
    EXPECT_EQ(r.failure->file, "short.h48");
    EXPECT_EQ(r.failure->cause,
              short_listing.empty() ? file_cause::empty : file_cause::ends_too_soon);
    EXPECT_EQ(contents("ordersrc2"), short_listing);
    EXPECT_FALSE(fs.contents("short.pts"));
  }
}

// A failure after the header drops the output and the work file; the other
// work files are removed only after a conversion.
TEST_F(Hp48Jobs, AFailureDropsTheOutputAndTheWorkFile) {
  enum class setting { unreadable, output_is_listing, small_disk, disk_full_at_output };
  struct {
    const char* what;
    setting how;
    const char* sentence;
    // False for the unreadable listing: the run fails before the work file is touched, so the old
    // ordersrc2 is still there.
    bool work_file_gone;
  } cases[] = {
      {"a listing that cannot be read", setting::unreadable,
       "JOB.h48 cannot be read: permission denied", false},
      {"the output is the listing", setting::output_is_listing,
       "JOB.pts is the same file as the source JOB.h48", true},
      {"a full disk at the work file", setting::small_disk,
       "ordersrc2 cannot be written: disk full", true},
      {"a full disk at the output", setting::disk_full_at_output,
       "JOB.pts cannot be written: disk full", true},
  };
  // Sizes in bytes of what shares the disk: the two header lines take 21 and 5, "kept\r\n" takes 6
  // and "old\r\n" takes 5. They have to follow the texts if those change.
  const std::size_t header = 26, index = 6, old_work_file = 5;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    platform::memory_file_system folder;
    textio::disk d(folder);
    folder.add_file("JOB.h48", listing);
    folder.add_file("ordersrc2", "old\r\n");
    folder.add_file("index.num", "kept\r\n");
    if (c.how == setting::unreadable) folder.set_unreadable("JOB.h48");
    if (c.how == setting::output_is_listing) folder.add_hard_link("JOB.pts", "JOB.h48");
    // This leaves 10 bytes free beside the three files. Even with the 5 of the old work file given
    // back, the 26 of the header do not fit.
    if (c.how == setting::small_disk)
      folder.set_capacity(listing.size() + index + old_work_file + 10);
    // With the new work file of 26 bytes in place, 59 bytes remain for an output of 60, so the
    // work file succeeds and the output fails at its last byte.
    if (c.how == setting::disk_full_at_output)
      folder.set_capacity(listing.size() + index + header + pts.size() - 1);
    pts_result r = write_pts_from_listing(d, "JOB.h48", "JOB.pts", 0, told);
    ASSERT_TRUE(r.failure);
    EXPECT_EQ(textio::failure_sentence(*r.failure), c.sentence);
    EXPECT_EQ(folder.contents("JOB.h48"), listing);
    EXPECT_EQ(folder.contents("ordersrc2").has_value(), !c.work_file_gone);
    EXPECT_EQ(folder.contents("index.num"), "kept\r\n");
  }
}

TEST_F(Hp48Jobs, AFailingWriteCloseOrRenameKeepsTheOldFiles) {
  // JOB.pts and ordersrc2 both exist beforehand, but a failing run does not bring the old
  // ordersrc2 back, as the last check in the loop shows. That is why it is named to the sweep
  // separately.
  const folder_files before = {{"JOB.h48", listing}, {"JOB.pts", "old"}, {"ordersrc2", "old"}};
  auto runs = testing::sweep_faults(
      before,
      [](textio::disk& d) {
        pts_listener quiet;
        return write_pts_from_listing(d, "JOB.h48", "JOB.pts", 0, quiet).failure;
      },
      {"ordersrc2"});
  // The number is exact, so a step added to or taken from the writing of either file shows up
  // here.
  EXPECT_EQ(runs.size(), 16u);  // the work file's and the output's write, sync, close, rename
  for (const auto& run : runs) {
    EXPECT_TRUE(run.failure->file == "ordersrc2" || run.failure->file == "JOB.pts")
        << run.failure->file;
    EXPECT_FALSE(run.after.count("ordersrc2"));
  }
}

TEST_F(Hp48Jobs, PtsToListingCopiesTheTextsAndKeepsWhatWasWrittenBeforeABadRecord) {
  fs.add_file("cut.pts", "1,10,20,30,A\r\n2,11,21\r\n");
  listing_listener quiet;
  listing_result r = write_hp48_listing(disk, "cut.pts", "CUT.H48", quiet);
  ASSERT_TRUE(r.failure);
  EXPECT_EQ(textio::failure_sentence(*r.failure), "cut.pts ends too soon at line 3");
  EXPECT_EQ(r.points, 1);
  EXPECT_EQ(contents("CUT.H48"), "%%HP: T(1)A(D)F(.);\r\nDIR\r\n P1\r\n{ 10 20 30 A }\r\n");

  // Here the source is sound and the writing fails, so each failure has to name the output and not
  // job.pts.
  const folder_files before = {{"job.pts", pts}, {"JOB.H48", "old"}};
  for (const auto& run : testing::sweep_faults(before, [](textio::disk& d) {
         listing_listener none;
         return write_hp48_listing(d, "job.pts", "JOB.H48", none).failure;
       }))
    EXPECT_EQ(run.failure->file, "JOB.H48");
}

}  // namespace
}  // namespace quorvel::hp48
