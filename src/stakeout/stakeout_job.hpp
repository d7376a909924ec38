#pragma once
// Radial stakeout from a PTS file: a station set up on an occupied point
// sighted on a backsight, then each foresight staked out from it, every
// result appended to the report file as a block. With site.pts holding
//
//   1,5000,5000,100,STA      station 1, backsight 2   ->  ~~~~ (62 of them)
//   2,5100,5000,100,BS                                    Transit @ 1:  N= 5000  E= 5000
//   3,5000,5100,100,FS                                    Backsight 2:  N= 5100  E= 5000
//                                                         Az:  360   N 0 E   Dist:  100
//                                                         ~~~~
//                            foresight 3              ->  (an empty line)
//                                                         Foresight 3:  N= 5000  E= 5100
//                                                         ARt:  90
//                                                         Az:  90   N 90 E   Dist:  100
//
// (each number a print item, followed by a blank). The angle right is the
// foresight's azimuth less the backsight's, 360 added when below 0, in
// DD.MMSS. A point is found by its number: the last record of that number
// wins, a record that cannot be read is skipped, and a northing of 0 is a
// point not found. Each step reads the PTS file afresh and has closed it
// before the report is appended to, so the PTS file may be the report
// itself.
//
// A block is appended whole or not at all (the report keeps every byte it
// had); a block that cannot be appended is given to the listener all the
// same, followed by the failure.

#include <optional>
#include <string>
#include <string_view>

#include "core/job.hpp"
#include "points/pts_file.hpp"
#include "stakeout/stakeout_report.hpp"
#include "textio/disk.hpp"
#include "textio/errors.hpp"
#include "textio/file_error.hpp"

namespace quorvel::stakeout {

// A point number as typed, and as searched: "12A" is 12.
struct typed_point {
  std::string text;
  float number = 0;
};

// A station set up: the occupied point, where it stands, and the azimuth
// from it to the backsight.
struct station {
  typed_point occupied;
  points::point_coordinates at;
  double backsight_azimuth = 0;
};

struct stakeout_files {
  std::string pts_name;     // the points, as typed
  std::string report_name;  // the report appended to, as typed
};

class stakeout_listener : public core::job_listener {
 public:
  // Each block made, once it has been appended or could not be.
  virtual void block_made(const set_up_block&) {}
  virtual void block_made(const foresight_block&) {}
  // Right after a block that could not be appended.
  virtual void block_not_saved(const textio::file_error&) {}
  // A point that is not in the file (or stands at northing 0).
  virtual void not_in_file(float /*number*/) {}
};

enum class stake_end {
  staked,             // the block made
  occupied_missing,   // the occupied point is not in the file
  backsight_missing,  // the backsight is not
  foresight_missing,  // the foresight is not
  pts_unreadable,     // the PTS file could not be read: failure says why
  cannot_compute,     // coordinates too far apart to compute with: computation says how
};

struct stake_result {
  stake_end end = stake_end::staked;
  // pts_unreadable: the PTS file's failure; staked: the report's, when the
  // block could not be appended.
  std::optional<textio::file_error> failure;
  textio::error_kind computation = textio::error_kind::overflow;  // cannot_compute
};

// The lines of a file, every line counting, or the failure to read it (a
// missing file included).
struct line_count {
  float lines = 0;
  std::optional<textio::file_error> failure;
};
line_count count_lines(textio::disk&, std::string_view name);

// Appends the header block to its save file.
std::optional<textio::file_error> begin_report(textio::disk&, const header_block&);

// Looks both points up, computes the backsight's direction into the
// station and appends the set-up block.
stake_result set_up_station(textio::disk&, const stakeout_files&, const typed_point& occupied,
                            const typed_point& backsight, double pi, station& out,
                            stakeout_listener&);

// Looks the foresight up and appends its block.
stake_result stake_out_point(textio::disk&, const stakeout_files&, const station&,
                             const typed_point& foresight, double pi, stakeout_listener&);

}  // namespace quorvel::stakeout
