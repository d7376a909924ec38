#pragma once
// Reading and writing through the table of kinds, the points of a result
// found by id, the hand reduction that checks the readers, and the outside
// programs (the peer reader, GDAL, xmllint) run as oracles.

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/formats.hpp"
#include "formats/kinds.hpp"

namespace quorvel::formats::testing {

// Options set by a function: options([](write_options& o) { o.keep_ids = true; }).
template <class Set>
write_options options(Set set) {
  write_options o;
  set(o);
  return o;
}

read_result read_as(std::string_view kind, std::string_view bytes, const read_options& = {});
std::string write_as(std::string_view kind, std::span<const point>, const write_options& = {});
// The PTS text of what a reader gives.
std::string pts_of(std::string_view kind, std::string_view bytes);

// The points of that id, in file order.
std::vector<point> named(const read_result&, std::string_view id);

struct place {
  double northing, easting, elevation;
};

// A polar observation by plain trigonometry, angles in degrees: what the
// readers' points must be.
place hand_polar(place station, double instrument_height, double target_height, double azimuth,
                 double zenith, double slope_distance);
inline double dms(double d, double m, double s) { return d + m / 60 + s / 3600; }

// A command's standard output and exit status.
struct run_result {
  std::string output;
  int status = -1;
};
run_result run(const std::string& command);
bool have_program(const char* name);
// The peer reader's (totalopenstation) CSV of a file in its format, a row a
// point after its header, quotes taken off the cells:
// "pid","type","point_name","x","y","z",... with x the easting.
std::vector<std::vector<std::string>> peer_rows(const std::filesystem::path& file,
                                                const char* format);

std::filesystem::path field_samples();  // empty when absent

}  // namespace quorvel::formats::testing

#define EXPECT_AT(p, n, e, z)                        \
  do {                                               \
    EXPECT_NEAR((p).northing, (n), 0.0005);          \
    EXPECT_NEAR((p).easting, (e), 0.0005);           \
    EXPECT_NEAR(double((p).elevation), (z), 0.0005); \
  } while (0)
