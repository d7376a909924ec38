#pragma once
// What every reader shares: the lines of the bytes with their numbers,
// numbers and angles read strictly from field texts, and the point list that
// rounds and numbers what the readers find.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/formats.hpp"

namespace quorvel::formats {

// A line without its line end; number 1 is the first.
struct text_line {
  std::string_view text;
  std::size_t number = 0;
};

// Lines end at LF, CR LF (or CRs and LF) or a lone CR; a DOS end-of-file
// mark (^Z) ends the text. The last line may have no line end.
std::vector<text_line> lines_of(std::string_view bytes);
// The same lines one by one: visit(line) returns false to stop. True when
// every line was visited.
template <class Visit>
bool for_each_line(std::string_view bytes, Visit visit) {
  if (const std::size_t eof = bytes.find('\x1a'); eof != std::string_view::npos)
    bytes = bytes.substr(0, eof);
  std::size_t start = 0, number = 1;
  const std::size_t size = bytes.size();
  while (start < size) {
    std::size_t end = start;
    while (end < size && bytes[end] != '\n' && bytes[end] != '\r') ++end;
    if (!visit(text_line{bytes.substr(start, end - start), number++})) return false;
    if (end == size) break;
    // CRs before an LF end one line (some loggers write CR CR CR LF).
    std::size_t after = end;
    while (after < size && bytes[after] == '\r') ++after;
    start = after < size && bytes[after] == '\n' ? after + 1 : end + 1;
  }
  return true;
}

std::string_view trimmed(std::string_view text);  // blanks and tabs off both ends
bool is_blank(std::string_view text);

// A decimal number and nothing else, blanks around it allowed: "12.5",
// " -.5", "+3", "1E3", "1D3" (a D exponent, as this program writes large
// doubles). Nothing for an empty text, another character, or a magnitude of
// 1E15 or more (no survey has it, and it keeps every value finite in single
// precision).
std::optional<double> read_number(std::string_view text);

// Angles to decimal degrees.
//   dms_degrees("189.1420")  -> 189 + 14/60 + 20/3600   (DDD.MMSS, fraction of seconds after)
//   dms_degrees("-0.3000")   -> -0.5
//   dms_degrees("326.783")   -> nothing: 78 minutes
std::optional<double> dms_degrees(std::string_view text);
inline constexpr double degrees_per_gon = 0.9;
inline constexpr double degrees_per_mil = 360.0 / 6400.0;

// The reduction's PI, as the SDR33 import computes it.
double reduction_pi();

// The points found so far; each coordinate rounded to 4 decimals on the
// way in, the elevation in single precision.
struct point_list {
  std::vector<point> points;
  void add(std::string_view id, double northing, double easting, double elevation,
           std::string_view description);
};
inline constexpr double no_elevation = double(points::null_elevation);

// Gives every point its number once the whole file is read (see formats.hpp).
void number_points(std::vector<point>&);

// The end of a reading: the points numbered, or a refusal.
read_result points_read(point_list&&, linear_unit = linear_unit::unknown);
read_result points_read(point_list&&, linear_unit, read_report&&);
// The points of a raw reader's field book added to its list, and what the
// book tells (setups, the unplaced ones, repeated points) to its report.
void add_book_points(point_list&, read_report&, const points::field_book&);
//   refusal("Leica GSI", 3, "is no GSI block")
//     -> "is not a Leica GSI file: line 3 is no GSI block"
read_result refusal(std::string_view human_name, std::size_t line, std::string_view why);

// The kinds that can be told by their first bytes.
bool is_gsi(std::string_view first_bytes);
bool is_rw5(std::string_view first_bytes);
bool is_nikon(std::string_view first_bytes);
bool is_gts(std::string_view first_bytes);
bool is_landxml(std::string_view first_bytes);

}  // namespace quorvel::formats
