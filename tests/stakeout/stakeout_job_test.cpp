// The stakeout's job on a file system in memory: the blocks appended to the
// report and told to the listener, points not in the file, and a report
// that cannot be written.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/memory_file_system.hpp"
#include "stakeout/stakeout_job.hpp"
#include "support/fault_sweep.hpp"

namespace quorvel::stakeout {
namespace {

using platform::memory_file_system;

// Handed to each set-up and stake call below, so the expected angles all rest on this one value.
const double pi = 4 * std::atan(1.0);
const std::string tildes(62, '~');
// Each record is number, northing, easting, elevation, note. Seen from point 1, point 2 lies 100
// due north, point 3 lies 100 due east, and point 4 lies 100 south and 100 west; the blocks below
// follow from these offsets.
const std::string site_pts =
    "1,5000,5000,100,STA\r\n2,5100,5000,100,BS\r\n3,5000,5100,100,FS\r\n4,4900,4900,99,IRON\r\n";
// Due north is written as azimuth 360, not 0, and the coordinate lines keep a blank before the
// line end. Reports are compared byte for byte, so both matter.
const std::string set_up_1_2 = tildes +
                               "\r\nTransit @ 1:  N= 5000  E= 5000 \r\n"
                               "Backsight 2:  N= 5100  E= 5000 \r\n"
                               "Az:  360   N 0 E   Dist:  100\r\n" +
                               tildes + "\r\n";
// ARt is the foresight azimuth less the backsight azimuth, with 360 added when that falls below 0:
// 90 - 360 = -270, shown as 90.
const std::string foresight_3 =
    "\r\nForesight 3:  N= 5000  E= 5100 \r\nARt:  90\r\n"
    "Az:  90   N 90 E   Dist:  100\r\n";
// The heading keeps the typed "4A" though the point is looked up as 4. Offsets of -100 and -100
// give a distance of sqrt(20000) = 141.4214.
const std::string foresight_4a =
    "\r\nForesight 4A:  N= 4900  E= 4900 \r\nARt:  225\r\n"
    "Az:  225   S 45 W   Dist:  141.4214\r\n";

// What the listener was told, in order.
struct told : stakeout_listener {
  std::vector<std::string> events;
  std::vector<textio::file_error> failures;
  void block_made(const set_up_block& b) override {
    events.push_back("set-up " + b.occupied_text + " " + b.backsight_text);
  }
  void block_made(const foresight_block& b) override {
    events.push_back("foresight " + b.foresight_text);
  }
  // Kept twice: as an event, to show which block it follows, and as the error itself, which the
  // fault sweep returns.
  void block_not_saved(const textio::file_error& e) override {
    events.push_back("not saved: " + textio::failure_sentence(e));
    failures.push_back(e);
  }
  // The cast makes the event read "7"; to_string on the float would give "7.000000".
  void not_in_file(float number) override {
    events.push_back("not in file " + std::to_string(int(number)));
  }
};

class StakeoutJob : public ::testing::Test {
 protected:
  memory_file_system fs;
  // Built on fs, so fs has to be declared before it: members are constructed in the order of
  // declaration.
  textio::disk disk{fs};
  stakeout_files files{"site.pts", "RSO.sav"};
  told listener;

  void SetUp() override { fs.add_file("site.pts", site_pts); }

  // The set-up on 1 and 2, then the foresights, on the disk given.
  std::vector<stake_end> run(textio::disk& d, std::vector<typed_point> foresights) {
    // Filled by the set-up and read by each foresight after it, so the set-up has to come first.
    station at;
    std::vector<stake_end> ends{set_up_station(d, files, {"1", 1}, {"2", 2}, pi, at, listener).end};
    for (const typed_point& f : foresights)
      ends.push_back(stake_out_point(d, files, at, f, pi, listener).end);
    return ends;
  }
  // The fallback text keeps a report that was never made apart from an empty one.
  std::string report() const { return fs.contents("RSO.sav").value_or("<none>"); }
};

TEST_F(StakeoutJob, EachBlockIsAppendedThenTold) {
  fs.add_file("RSO.sav", "OLD\r\n\x1a");
  station at;
  stake_result r = set_up_station(disk, files, {"1", 1}, {"2", 2}, pi, at, listener);
  EXPECT_EQ(r.end, stake_end::staked);
  EXPECT_FALSE(r.failure);
  EXPECT_EQ(at.backsight_azimuth, 360.0);
  EXPECT_EQ(at.at.easting, 5000.0);
  EXPECT_EQ(report(), "OLD\r\n" + set_up_1_2);  // the Ctrl-Z written over
  for (const typed_point& f : {typed_point{"3", 3}, typed_point{"4A", 4}})
    EXPECT_EQ(stake_out_point(disk, files, at, f, pi, listener).end, stake_end::staked);
  EXPECT_EQ(report(), "OLD\r\n" + set_up_1_2 + foresight_3 + foresight_4a);
  EXPECT_EQ(listener.events,
            (std::vector<std::string>{"set-up 1 2", "foresight 3", "foresight 4A"}));
  EXPECT_TRUE(disk.open_files().empty());
}

TEST_F(StakeoutJob, PointsNotFoundAreToldAndAppendNothing) {
  // Point 6 is in the file, but its northing of 0 makes it count as not found.
  fs.add_file("site.pts", site_pts + "6,0,5000,0,ZERO\r\n");
  station at;
  struct {
    typed_point occupied, backsight;
    stake_end end;
    const char* event;
  } set_ups[] = {
      {{"7", 7}, {"2", 2}, stake_end::occupied_missing, "not in file 7"},
      {{"7", 7}, {"8", 8}, stake_end::occupied_missing, "not in file 7"},   // the occupied first
      {{"1", 1}, {"6", 6}, stake_end::backsight_missing, "not in file 6"},  // at northing 0
  };
  for (const auto& c : set_ups) {
    SCOPED_TRACE(c.event);
    // One listener serves all rows, so what the row before was told has to go first.
    listener.events.clear();
    EXPECT_EQ(set_up_station(disk, files, c.occupied, c.backsight, pi, at, listener).end, c.end);
    EXPECT_EQ(listener.events, std::vector<std::string>{c.event});
  }
  EXPECT_FALSE(fs.contents("RSO.sav"));
  // No set-up above succeeded, so the station is filled in by hand: on point 1, with the backsight
  // at azimuth 360.
  at = station{{"1", 1}, {5000, 5000}, 360};
  listener.events.clear();
  EXPECT_EQ(stake_out_point(disk, files, at, {"9", 9}, pi, listener).end,
            stake_end::foresight_missing);
  EXPECT_EQ(listener.events, std::vector<std::string>{"not in file 9"});
  EXPECT_FALSE(fs.contents("RSO.sav"));
}

TEST_F(StakeoutJob, APtsFileThatCannotBeReadOrComputedWithEndsTheStep) {
  // The northings are 2E300 apart. A double holds that, but neither its square nor a distance in
  // single can be held, so the computation overflows.
  fs.add_file("far.pts", "1,1E300,0,0,A\r\n2,-1E300,0,0,B\r\n");
  struct {
    const char* pts;
    stake_end end;
    std::optional<textio::file_cause> cause;
  } cases[] = {{"none.pts", stake_end::pts_unreadable, textio::file_cause::missing},
               {"far.pts", stake_end::cannot_compute, std::nullopt}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pts);
    station at;
    stake_result r = set_up_station(disk, {c.pts, "RSO.sav"}, {"1", 1}, {"2", 2}, pi, at, listener);
    EXPECT_EQ(r.end, c.end);
    // Reduces the failure to its cause, or to nothing, so one comparison covers both rows: an
    // overflow comes back in computation and carries no file failure.
    EXPECT_EQ(r.failure ? std::optional(r.failure->cause) : std::nullopt, c.cause);
    if (c.end == stake_end::cannot_compute) {
      EXPECT_EQ(r.computation, textio::error_kind::overflow);
    }
  }
  // Both cases are reported through the result alone; the listener hears nothing, not even for the
  // missing file.
  EXPECT_TRUE(listener.events.empty());
  EXPECT_FALSE(fs.contents("RSO.sav"));
}

// The PTS file is closed again before the report is appended to: it may be
// the report itself.
TEST_F(StakeoutJob, TheReportMayBeThePtsFile) {
  files = {"site.pts", "site.pts"};
  // By the second step the file already ends with the set-up block, so point 3 has to be found
  // among lines that are no point records.
  EXPECT_EQ(run(disk, {{"3", 3}}), (std::vector<stake_end>{stake_end::staked, stake_end::staked}));
  EXPECT_EQ(fs.contents("site.pts"), site_pts + set_up_1_2 + foresight_3);
}

// The nth write or close failing, once or for good: every block is told,
// each one that could not be appended followed by its failure, and the
// report holds what it held and the blocks appended, each whole.
TEST_F(StakeoutJob, AFailureAtAnyWriteOrCloseKeepsOnlyWholeBlocks) {
  const std::string before = "OLD\r\n";
  // Keyed by the exact event strings the listener records, so a told block leads to the bytes it
  // should have appended.
  const std::map<std::string, std::string> text_of = {
      {"set-up 1 2", set_up_1_2}, {"foresight 3", foresight_3}, {"foresight 4A", foresight_4a}};
  auto job = [&](textio::disk& d) -> std::optional<textio::file_error> {
    // The job runs once per injected fault, so events of an earlier run must not be counted again.
    listener = told{};
    // A block that cannot be saved still ends as staked; the failure reaches only the listener.
    EXPECT_EQ(run(d, {{"3", 3}, {"4A", 4}}), std::vector<stake_end>(3, stake_end::staked));
    const std::vector<std::string>& e = listener.events;
    EXPECT_EQ(e.size(), 3 + listener.failures.size());
    std::string saved;
    for (std::size_t i = 0; i < e.size(); ++i) {
      // A failure belongs to the block told just before it. With the events set-up, not saved,
      // foresight 3, foresight 4A, only the two foresight texts are expected after the old
      // content.
      bool not_saved = i + 1 < e.size() && e[i + 1].starts_with("not saved: RSO.sav cannot be");
      if (text_of.count(e[i]) && !not_saved) saved += text_of.at(e[i]);
    }
    std::string report;
    // Read through the disk the job was given, since that is the one it wrote to.
    d.fs().read_whole("RSO.sav", report);
    EXPECT_EQ(report, before + saved);
    if (listener.failures.empty()) return std::nullopt;
    return listener.failures.front();
  };
  auto runs =
      testing::sweep_faults({{"site.pts", site_pts}, {"RSO.sav", before}}, job, {"RSO.sav"});
  EXPECT_EQ(runs.size(), 12u);  // a write and a close a block; once and for good
}

TEST_F(StakeoutJob, LinesAreCountedAndTheHeaderAppended) {
  fs.add_file("two.sav", "a\r\nb");
  // The last line has no line end and still counts.
  EXPECT_EQ(count_lines(disk, "two.sav").lines, 2);
  EXPECT_EQ(count_lines(disk, "new.sav").failure->cause, textio::file_cause::missing);
  EXPECT_FALSE(begin_report(disk, {"site.pts", "new.sav", "03-07-1998", "14:05:09"}));
  EXPECT_EQ(fs.contents("new.sav"),
            tildes +
                "\r\nQ u o r v e l    R a d i a l    S t a k e o u t \r\n\r\n"
                "Source File: site.pts 03-07-1998 14:05:09\r\nStakeout File: new.sav\r\n" +
                tildes + "\r\n");
  // From here a new file cannot be created, so the report under a new name fails at its creation
  // and leaves no file behind.
  fs.set_read_only_folder("", true);
  auto failure = begin_report(disk, {"site.pts", "other.sav", "", ""});
  ASSERT_TRUE(failure);
  EXPECT_EQ(textio::failure_sentence(*failure), "other.sav cannot be created: permission denied");
  EXPECT_FALSE(fs.contents("other.sav"));
}

}  // namespace
}  // namespace quorvel::stakeout
