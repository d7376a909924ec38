// Leica TCR 705 text report: a job's header (free lines: the job, the
// operator, the date, the instrument), then for each setup its station, its
// instrument height and its orientation, and the points measured from it as
// the instrument computed them, easting first:
//
//   SETUP SN      1000
//   IH     0.000
//   Orientation Station          0
//   - - - - - - - - - - - - - - - - - - -
//          100,    999.630,   1002.620,     98.406, WALL01 --------
//   File End.
//
// A point line is its id, easting, northing and elevation, then its code
// (the dashes after it are the report's padding). Before the first setup
// any line but a point's is the header's; from it on every line is one of
// these, and another is refused with its number. Nothing is read after
// "File End.", but a point line there is said.
// Read a line at a time, in any size of file.

#include <string>

#include "formats/kinds.hpp"
#include "formats/reading.hpp"

namespace quorvel::formats {

// The parts of its row in kinds.cpp.
identify_function is_tcr705;
read_function stream_tcr705;

namespace {

constexpr std::string_view kind = "Leica TCR 705 text";

bool starts_with_word(std::string_view line, std::string_view word) {
  line = trimmed(line);
  return line.starts_with(word) && (line.size() == word.size() || line[word.size()] == ' ');
}

// The fields of a point line, cut at its commas.
struct point_fields {
  std::string_view id, easting, northing, elevation, code;
};

std::optional<point_fields> fields_of(std::string_view line) {
  std::string_view field[5];
  std::size_t n = 0, start = 0;
  for (std::size_t i = 0; i <= line.size() && n < 5; ++i) {
    if (i < line.size() && (line[i] != ',' || n == 4)) continue;
    field[n++] = trimmed(line.substr(start, i - start));
    start = i + 1;
  }
  if (n < 4 || field[0].empty()) return std::nullopt;
  // The code is the field's first word; the dashes are padding.
  std::string_view code = field[4];
  if (const std::size_t blank = code.find(' '); blank != std::string_view::npos)
    code = code.substr(0, blank);
  if (code.find_first_not_of('-') == std::string_view::npos) code = {};
  return point_fields{field[0], field[1], field[2], field[3], code};
}

bool is_separator(std::string_view line) {
  line = trimmed(line);
  return !line.empty() && line.find_first_not_of("- ") == std::string_view::npos;
}

class tcr705_reading {
 public:
  explicit tcr705_reading(point_stream& out) : out_(out) {}

  std::optional<core::failure> take(const text_line& line) {
    const std::string_view text = line.text;
    if (is_blank(text)) return std::nullopt;
    if (ended_) {
      // Nothing is read after the report's end; a point there is said.
      if (fields_of(text)) out_.report.skip(line.number, "a point line after \"File End.\"");
      return std::nullopt;
    }
    if (starts_with_word(text, "SETUP")) {
      in_body_ = true;
      ++out_.report.setups;
      return std::nullopt;
    }
    if (starts_with_word(text, "IH") || starts_with_word(text, "Orientation") || is_separator(text))
      return std::nullopt;
    if (trimmed(text).starts_with("File End")) {
      ended_ = true;
      return std::nullopt;
    }
    const std::optional<point_fields> f = fields_of(text);
    if (!f) {
      if (!in_body_) return std::nullopt;  // a line of the job's header
      return refused_at(kind, line.number,
                        "is no point line (\"" + std::string(trimmed(text).substr(0, 40)) + "\")");
    }
    if (!in_body_) return refused_at(kind, line.number, "holds a point before any SETUP line");
    const auto e = read_decimal(f->easting), n = read_decimal(f->northing);
    const auto z =
        is_blank(f->elevation) ? std::optional<decimal_number>{} : read_decimal(f->elevation);
    if (!e || !n || (!z && !is_blank(f->elevation)))
      return refused_at(kind, line.number, "has no easting, northing and elevation after its id");
    point& p = out_.next();
    p.id.assign(f->id);
    set_place(p, *n, *e, z);
    p.description.assign(f->code);
    return std::nullopt;
  }

 private:
  point_stream& out_;
  bool in_body_ = false;  // a setup met: the header is over
  bool ended_ = false;    // "File End."
};

}  // namespace

std::optional<core::failure> stream_tcr705(byte_source& source, const read_options&,
                                           point_stream& out) {
  tcr705_reading reading(out);
  return take_each_line(source, reading);
}

// A setup's "SETUP SN" line, or the header's instrument type TCR, among the
// first lines.
bool is_tcr705(std::string_view first_bytes) {
  bool found = false;
  for_each_line(first_bytes, [&](const text_line& line) {
    const std::string_view text = trimmed(line.text);
    found = text.starts_with("SETUP SN") ||
            (text.starts_with("INS. TYPE.") && text.find("TCR") != std::string_view::npos);
    return !found;
  });
  return found;
}

}  // namespace quorvel::formats
