// The PTS point file "p,n,e,z,d" in the field converters' form (see
// points/pts_line.hpp): the number (or the id, with keep_ids), northing and
// easting in double and the elevation in single precision as format_number
// writes them, the description, CR LF. A comma in a description would end
// the field for every PTS reader of the program, a line end the record and
// a ^Z the file, so each is written as a blank.
//
// The reader takes the lines as this program writes them: the number as its
// text, three numbers, and the rest of the line as the description; an
// elevation of -9.999 or an empty one is none.

#include <string>

#include "formats/reading.hpp"
#include "formats/writing.hpp"
#include "points/pts_line.hpp"

namespace quorvel::formats {

namespace {

constexpr std::string_view kind = "PTS";

std::string without_commas(std::string text) {
  for (char& c : text)
    if (c == ',' || c == '\r' || c == '\n' || c == '\x1a') c = ' ';
  return text;
}

}  // namespace

read_result read_pts(std::string_view bytes, const read_options&) {
  point_list list;
  for (const text_line& line : lines_of(bytes)) {
    if (is_blank(line.text)) continue;
    std::string_view rest = line.text, field[4];
    bool complete = true;
    for (std::string_view& f : field) {
      const std::size_t comma = rest.find(',');
      if (comma == std::string_view::npos) {
        complete = false;
        break;
      }
      f = rest.substr(0, comma);
      rest.remove_prefix(comma + 1);
    }
    auto n = read_number(field[1]), e = read_number(field[2]);
    auto z = is_blank(field[3]) ? std::optional<double>(no_elevation) : read_number(field[3]);
    if (!complete || !n || !e || !z)
      return refusal(kind, line.number, "is no point record p,n,e,z,d");
    list.add(trimmed(field[0]), *n, *e, *z, rest);
  }
  return points_read(std::move(list));
}

write_result write_pts(std::span<const point> points, const write_options& options) {
  std::string out;
  out.reserve(points.size() * 48);
  for (const point& p : points)
    points::append_pts_line(out, without_commas(std::string(point_column(p, options))), p.northing,
                            p.easting, p.elevation, without_commas(description_column(p, options)));
  return written(std::move(out));
}

}  // namespace quorvel::formats
