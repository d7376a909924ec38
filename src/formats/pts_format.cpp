// The PTS point file "p,n,e,z,d" in the field converters' form (see
// points/pts_line.hpp): the number (or the id, with keep_ids), northing and
// easting in double and the elevation in single precision as format_number
// writes them, each rounded to four decimals, the description, CR LF. A
// comma in a description would end the field for every PTS reader of the
// program, a line end the record and a ^Z the file, so each is written as a
// blank. These are the PTS forms: whatever the source, its points are
// written so.
//
// The reader takes the lines as this program writes them: the number as its
// text, three numbers with their digits, and the rest of the line as the
// description; an elevation of -9.999 or an empty one is none. Its content
// check takes a text whose first record is one.

#include <string>

#include "formats/kinds.hpp"
#include "formats/pts_numbers.hpp"
#include "formats/reading.hpp"
#include "formats/writing.hpp"
#include "textio/number_format.hpp"
#include "textio/number_parse.hpp"

namespace quorvel::formats {

namespace {

constexpr std::string_view kind = "PTS";

void blank_the_separators(std::string& text, std::size_t from) {
  for (std::size_t i = from; i < text.size(); ++i) {
    char& c = text[i];
    if (c == ',' || c == '\r' || c == '\n' || c == '\x1a') c = ' ';
  }
}

// The fields of a record: its number text, three numbers and the rest.
struct record_fields {
  std::string_view field[4];
  std::string_view rest;
};

std::optional<record_fields> fields_of(std::string_view line) {
  record_fields r;
  std::size_t start = 0, i = 0;
  for (std::string_view& f : r.field) {
    while (i < line.size() && line[i] != ',') ++i;
    if (i == line.size()) return std::nullopt;
    f = line.substr(start, i - start);
    start = ++i;
  }
  r.rest = line.substr(start);
  return r;
}

bool is_record(std::string_view line) {
  const auto f = fields_of(line);
  return f && read_number(f->field[1]) && read_number(f->field[2]) &&
         (is_blank(f->field[3]) || read_number(f->field[3]));
}

bool has_separator(std::string_view text) {
  for (char c : text)
    if (c == ',' || c == '\r' || c == '\n' || c == '\x1a') return true;
  return false;
}

void append_without_separators(std::string& out, std::string_view text) {
  if (!has_separator(text)) {
    out.append(text);
    return;
  }
  const std::size_t start = out.size();
  out.append(text);
  blank_the_separators(out, start);
}

class pts_sink final : public point_sink {
 public:
  pts_sink(textio::byte_sink& sink, const write_options& options) : out_(sink), options_(options) {}

  // The field converters' line (points::append_pts_line), its numbers
  // rounded as PTS rounds them.
  void take(std::span<point> block, const stream_facts&) override {
    std::string& out = out_.text;
    for (const point& p : block) {
      append_without_separators(out, point_column(p, options_));
      char numbers[3 * textio::max_number_text + 4];
      char* at = numbers;
      *at++ = ',';
      at = put_pts_number(at, pts_coordinate(p.northing, p.decimals.northing), p.decimals.northing);
      *at++ = ',';
      at = put_pts_number(at, pts_coordinate(p.easting, p.decimals.easting), p.decimals.easting);
      *at++ = ',';
      at = put_pts_number(at, textio::to_single(computed_elevation(p.elevation)),
                          p.decimals.elevation);
      *at++ = ',';
      out.append(numbers, static_cast<std::size_t>(at - numbers));
      if (options_.keep_ids || p.id.empty() || !id_is_named(p)) {
        append_without_separators(out, p.description);
      } else {
        description_.clear();
        append_description_column(description_, p, options_);
        append_without_separators(out, description_);
      }
      out.append("\r\n");
      out_.hand_on_if_full();
    }
  }
  void finish(const stream_facts&) override { out_.hand_on(); }

 private:
  // A number of four decimals or fewer is already as the picture rounds it.
  static double pts_coordinate(double value, std::int8_t decimals) {
    return decimals >= 0 && decimals <= 4 ? value : computed_coordinate(value);
  }

  text_out out_;
  const write_options& options_;
  std::string description_;
};

}  // namespace

bool is_pts(std::string_view first_bytes) {
  // The first record tells: a PTS file with a bad line further on is still
  // one, to be refused at that line.
  for (const text_line& line : lines_of(first_bytes.substr(0, 4096)))
    if (!is_blank(line.text)) return is_record(line.text);
  return false;
}

std::optional<core::failure> stream_pts(byte_source& source, const read_options&,
                                        point_stream& out) {
  line_reader lines(source);
  text_line line;
  while (lines.next(line)) {
    if (is_blank(line.text)) continue;
    const auto f = fields_of(line.text);
    if (!f) return refused_at(kind, line.number, "is no point record p,n,e,z,d");
    const auto n = read_decimal(f->field[1]), e = read_decimal(f->field[2]);
    const bool no_z = is_blank(f->field[3]);
    decimal_number z{no_elevation, computed};
    if (!no_z) {
      const auto read = read_decimal(f->field[3]);
      if (read) z = *read;
    }
    if (!n || !e || (!no_z && z.decimals == computed)) {
      for (std::string_view number : {f->field[1], f->field[2], f->field[3]})
        if (auto why = why_no_number(number)) return refused_at(kind, line.number, *why);
      return refused_at(kind, line.number, "is no point record p,n,e,z,d");
    }
    point& p = out.next();
    p.id.assign(trimmed(f->field[0]));
    const bool has_elevation = !no_z && textio::to_single(z.value) != points::null_elevation;
    set_place(p, *n, *e, has_elevation ? std::optional(z) : std::optional<decimal_number>());
    p.description.assign(f->rest);
  }
  return std::nullopt;
}

read_result read_pts(std::string_view bytes, const read_options& options) {
  return read_through(stream_pts, bytes, options);
}

writer_made pts_writer(textio::byte_sink& sink, const write_options& options) {
  return {std::make_unique<pts_sink>(sink, options)};
}

write_result write_pts(std::span<const point> points, const write_options& options) {
  return write_through(pts_writer, points, options);
}

}  // namespace quorvel::formats
