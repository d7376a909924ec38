/*
 * Carries out the steps of a radial stakeout, from reading points out of the PTS file to appending
 * blocks to the report. Setting up a station and staking a foresight take the same path: look_up
 * finds the coordinates, direction_to computes the line between them, and report_block appends the
 * result and tells the listener. The station filled in by the set-up carries the backsight azimuth
 * that later foresights are measured from, so set_up_station has to succeed first. Failures to
 * read, append or compute come back as values in the result.
 */
#include "stakeout/stakeout_job.hpp"

#include "stakeout/direction.hpp"
#include "textio/errors.hpp"
#include "textio/text_files.hpp"

namespace quorvel::stakeout {

namespace {

stake_result ended(stake_end end, std::optional<textio::file_error> failure = std::nullopt) {
  return stake_result{end, std::move(failure)};
}

// Holds a reference, so the typed_point has to outlive the look-up; if_missing is the end reported
// when that point is not found.
struct wanted_point {
  const typed_point& point;
  stake_end if_missing;
};

// Looks the points up, found[i] from the last record numbered as
// wanted[i], the file closed again when it returns. The end of the step
// when the file cannot be read or a point is not in it (the first one
// missing is told); nothing when every point is found.
template <std::size_t N>
std::optional<stake_result> look_up(textio::disk& disk, std::string_view pts_name,
                                    const wanted_point (&wanted)[N],
                                    points::point_coordinates (&found)[N],
                                    stakeout_listener& listener) {
  float numbers[N];
  for (std::size_t i = 0; i < N; ++i) numbers[i] = wanted[i].point.number;
  try {
    textio::input_text in = textio::open_input(disk, pts_name);
    // One pass serves all N numbers. A failure while opening or while reading lands in the same
    // catch.
    points::search_points(in, numbers, found);
  } catch (const textio::file_failure& f) {
    return ended(stake_end::pts_unreadable, f.error());
  }
  // A northing of 0 is the mark of a point not found.
  for (std::size_t i = 0; i < N; ++i) {
    if (found[i].northing != 0) continue;
    listener.not_in_file(numbers[i]);
    return ended(wanted[i].if_missing);
  }
  return std::nullopt;
}

template <class Block>
std::optional<textio::file_error> append_block(textio::disk& disk, std::string_view report_name,
                                               const Block& block) {
  try {
    textio::output_file out = textio::open_append(disk, report_name);
    write_block(out, block);
    // Reached only when the whole block has been written: an exception from write_block skips the
    // commit.
    out.commit();
  } catch (const textio::file_failure& f) {
    return f.error();
  }
  return std::nullopt;
}

template <class Block>
stake_result report_block(textio::disk& disk, std::string_view report_name, const Block& block,
                          stakeout_listener& listener) {
  stake_result result;
  // A failed append leaves end at staked, so callers must look at failure as well to know whether
  // the block reached the report.
  result.failure = append_block(disk, report_name, block);
  listener.block_made(block);
  if (result.failure) listener.block_not_saved(*result.failure);
  return result;
}

// The direction from the station to a point; false when the coordinates
// are too far apart to compute with.
bool direction_to(double pi, const points::point_coordinates& from,
                  const points::point_coordinates& to, direction& d, stake_result& result) {
  try {
    // Target less station, northing first: from 5000,5000 to 5000,5100 the differences are 0 and
    // 100, due east, azimuth 90.
    d = compute_direction(pi, to.northing - from.northing, to.easting - from.easting);
    return true;
  } catch (const textio::basic_error& e) {
    result = ended(stake_end::cannot_compute);
    result.computation = e.kind();
    return false;
  }
}

}  // namespace

line_count count_lines(textio::disk& disk, std::string_view name) {
  line_count count;
  try {
    textio::input_text in = textio::open_input(disk, name);
    // When reading fails this assignment does not happen, and lines stays 0 beside the failure.
    count.lines = points::count_records(in);
  } catch (const textio::file_failure& f) {
    count.failure = f.error();
  }
  return count;
}

std::optional<textio::file_error> begin_report(textio::disk& disk, const header_block& header) {
  return append_block(disk, header.save_name, header);
}

stake_result set_up_station(textio::disk& disk, const stakeout_files& files,
                            const typed_point& occupied, const typed_point& backsight, double pi,
                            station& out, stakeout_listener& listener) {
  points::point_coordinates found[2];
  // The order here fixes found[0] as the occupied point and found[1] as the backsight; with both
  // missing, the occupied point is the one reported.
  if (auto end = look_up(
          disk, files.pts_name,
          {{occupied, stake_end::occupied_missing}, {backsight, stake_end::backsight_missing}},
          found, listener))
    return *end;
  direction d;
  stake_result result;
  if (!direction_to(pi, found[0], found[1], d, result)) return result;
  // Set before the report is appended to, so the station is usable even when the block could not
  // be saved. After a failed look-up or computation, out keeps its former value.
  out = station{occupied, found[0], d.azimuth};
  return report_block(disk, files.report_name,
                      set_up_block{occupied.text, found[0], backsight.text, found[1], d.line},
                      listener);
}

stake_result stake_out_point(textio::disk& disk, const stakeout_files& files, const station& from,
                             const typed_point& foresight, double pi, stakeout_listener& listener) {
  points::point_coordinates found[1];
  if (auto end = look_up(disk, files.pts_name, {{foresight, stake_end::foresight_missing}}, found,
                         listener))
    return *end;
  direction d;
  stake_result result;
  if (!direction_to(pi, from.at, found[0], d, result)) return result;
  double angle_right = d.azimuth - from.backsight_azimuth;
  // With the backsight at azimuth 360 and the foresight at 90, the difference is -270 and the
  // angle right becomes 90.
  if (angle_right < 0) angle_right += 360;
  return report_block(
      disk, files.report_name,
      foresight_block{foresight.text, found[0], degrees_to_dms(angle_right), d.line}, listener);
}

}  // namespace quorvel::stakeout
