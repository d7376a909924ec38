#pragma once
// What every reader shares: the lines of the bytes with their numbers,
// numbers and angles read strictly from field texts, and the point list that
// rounds and numbers what the readers find.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "formats/formats.hpp"
#include "formats/kinds.hpp"
#include "formats/text_lines.hpp"

namespace quorvel::formats {

// Lines end at LF, CR LF or a lone CR; a DOS end-of-file mark (^Z) ends
// the text. The last line may have no line end (text_lines.hpp).
std::vector<text_line> lines_of(std::string_view bytes);
// The same lines one by one: visit(line) returns false to stop. True when
// every line was visited.
template <class Visit>
bool for_each_line(std::string_view bytes, Visit visit) {
  memory_source source(bytes);
  line_reader lines(source);
  text_line line;
  while (lines.next(line))
    if (!visit(line)) return false;
  return true;
}

// Each line of a source to a reader that takes them one by one,
// reading.take(line) giving its refusal of the file if any: the first
// refusal, or nothing once every line is taken.
template <class Reading>
std::optional<core::failure> take_each_line(byte_source& source, Reading& reading) {
  line_reader lines(source);
  text_line line;
  while (lines.next(line))
    if (auto refused = reading.take(line)) return refused;
  return std::nullopt;
}

std::string_view trimmed(std::string_view text);  // blanks and tabs off both ends
bool is_blank(std::string_view text);

// A decimal number and nothing else, blanks around it allowed: "12.5",
// " -.5", "+3", "1E3", "1D3" (a D exponent, as this program writes large
// doubles). Nothing for an empty text, another character ("nan", "inf"),
// or a magnitude of 1E15 or more (no survey has it, and it keeps every
// value finite in single precision).
// (Inline, over number_in, which gives the value and whether there is one
// apart: an optional<double> returned from a call is built in memory and
// read back whole, which stalls the processor's store forwarding in the
// readers' hottest loops.)
bool number_in(std::string_view text, double& value);
inline std::optional<double> read_number(std::string_view text) {
  double value;
  if (number_in(text, value)) return value;
  return std::nullopt;
}

// A number with the count of decimals it was written with: "5000.120" is
// 5000.12 to 3 decimals, "1.5E2" 150 to 0, "1E-3" 0.001 to 3. With a
// decimal comma (a CSV of semicolons) "5000,12" reads as 5000.12.
struct decimal_number {
  double value = 0;
  std::int8_t decimals = 0;
};
std::optional<decimal_number> read_decimal(std::string_view text, char decimal_point = '.');
// A point's place as the file wrote it, with its digits; without an
// elevation, none.
inline void set_place(point& p, const decimal_number& northing, const decimal_number& easting,
                      const std::optional<decimal_number>& elevation) {
  p.northing = northing.value;
  p.easting = easting.value;
  p.decimals.northing = northing.decimals;
  p.decimals.easting = easting.decimals;
  if (elevation) {
    p.elevation = elevation->value;
    p.decimals.elevation = elevation->decimals;
  } else {
    p.elevation = no_elevation;
  }
}
// Why a text that passes for a number elsewhere is none here, after the
// line: "holds nan, which is no number", "holds 1E20, beyond the range of a
// coordinate (below 1E15)"; nothing for a text that is plainly no number.
std::optional<std::string> why_no_number(std::string_view text);

// Angles to decimal degrees.
//   dms_degrees("189.1420")  -> 189 + 14/60 + 20/3600   (DDD.MMSS, fraction of seconds after)
//   dms_degrees("-0.3000")   -> -0.5
//   dms_degrees("326.783")   -> nothing: 78 minutes
// (Inline over dms_in, as read_number.)
bool dms_in(std::string_view text, double& degrees);
inline std::optional<double> dms_degrees(std::string_view text) {
  double degrees;
  if (dms_in(text, degrees)) return degrees;
  return std::nullopt;
}
inline constexpr double degrees_per_gon = 0.9;
inline constexpr double degrees_per_mil = 360.0 / 6400.0;

// The reduction's PI, as the SDR33 import computes it.
double reduction_pi();

// A computed number as it is kept: to four decimals, as "#########.####"
// shows it and reads back (5000.12345 -> 5000.1235, halves up); the
// elevation then in single precision. Values of nine integer digits and
// more overflow the picture and stay as they are.
double computed_coordinate(double value);
double computed_elevation(double value);  // no_elevation stays none

// A computed point: its numbers rounded as computed numbers are.
void set_computed(point&, std::string_view id, double northing, double easting, double elevation,
                  std::string_view description);

// The points found so far; each coordinate rounded to 4 decimals on the
// way in, the elevation in single precision.
struct point_list {
  std::vector<point> points;
  void add(std::string_view id, double northing, double easting, double elevation,
           std::string_view description);
};

// The PTS number of an id that is a whole number ("0000101" -> "101",
// "-0012" -> "-12", "+7" -> "7"); nothing for an id that is none.
std::optional<std::string> number_of_id(std::string_view id);
// Gives every point its number once the whole file is read (see formats.hpp).
void number_points(std::vector<point>&);

// The numbering of number_points, for those who hold the points elsewhere:
// every id counted first, then each given its number. A whole number is its
// own; a named id gets one above the largest whole number of the file, the
// same for each of its points; an empty id is no name, and each such point
// gets a number of its own.
class id_numbering {
 public:
  void count(std::string_view id) {
    if (auto digits = number_of_id(id)) count_digits(*digits);
  }
  // The digits as number_of_id gives them.
  void count_digits(std::string_view digits);
  std::string number_of(std::string_view id);

 private:
  struct text_hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
      return std::hash<std::string_view>{}(text);
    }
  };
  std::uint64_t largest_ = 0, next_ = 0;
  std::unordered_map<std::string, std::string, text_hash, std::equal_to<>> given_;
};

// The end of a reading: the points numbered, or a refusal.
read_result points_read(point_list&&, linear_unit = linear_unit::unknown);
read_result points_read(point_list&&, linear_unit, read_report&&);
// The points of a raw reader's field book added to its list, and what the
// book tells (setups, the unplaced ones, repeated points) to its report.
void add_book_points(point_list&, read_report&, const points::field_book&);
// The end of a raw reader that read its file whole: the book's points
// numbered as number_points numbers a list, with what the book tells and
// the report, handed straight to the stream when there is one (nothing
// then returned but an empty result), else returned.
read_result book_read(const points::field_book&, read_report&&, linear_unit, point_stream* to);
// A coordinate record as the file wrote it, for its digits.
struct written_place {
  std::size_t line = 0;
  decimal_number northing, easting;
  std::optional<decimal_number> elevation;
};
// The same to a stream: the book's points in its order, each coordinate
// record's (the one of its line in written, which is in file order) with
// the digits the file wrote, the others as computed.
void give_book_points(point_stream&, const points::field_book&,
                      const std::vector<written_place>& written);
//   refusal("Leica GSI", 3, "is no GSI block")
//     -> "is not a Leica GSI file: line 3 is no GSI block"
read_result refusal(std::string_view human_name, std::size_t line, std::string_view why);
core::failure refused_at(std::string_view human_name, std::size_t line, std::string_view why);

// A streamed reading of whole bytes, for the tests and the fuzzers: every
// point, numbered, or the refusal.
read_result read_through(read_function* reader, std::string_view bytes, const read_options&);

// The kinds that can be told by their first bytes.
bool is_gsi(std::string_view first_bytes);
bool is_rw5(std::string_view first_bytes);
bool is_nikon(std::string_view first_bytes);
bool is_gts(std::string_view first_bytes);
bool is_landxml(std::string_view first_bytes);

}  // namespace quorvel::formats
