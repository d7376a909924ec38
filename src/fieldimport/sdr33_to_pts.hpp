#pragma once
// Main menu key "r": an SDR33 dump to a PTS file. Coordinate and station
// records are copied as points, observations reduced from the occupied
// station, and a description suffix such as "CURB&.5" adds a point.

#include "dialog/program_state.hpp"
#include "fieldimport/sdr33_values.hpp"

namespace quorvel::fieldimport {

// Shown on the "Done translating" screen when the source held no record of
// the SDR33 codes (another instrument's file, say).
inline constexpr std::string_view no_records_note = "   No SDR33 records were found in the file.";

dialog::next_step sdr33_to_pts(dialog::program_state&, sdr33_values&);

}  // namespace quorvel::fieldimport
