/*
 * Builds DXF text as pairs of a code line and a value line in a buffer, and hands it on in blocks.
 * The writers fill a dxf_groups through its text, number and integer calls; write_to then passes
 * the text on and empties the buffer for reuse. A drawing takes write_dxf_header first, then its
 * entities, then write_dxf_end, because the header leaves the entities section open and the end
 * closes it. Several overloads for an output_file wrap it in a sink and call the byte_sink form,
 * so the two give the same text.
 */
#include "dxfdraw/dxf_output.hpp"

#include <algorithm>
#include <cstring>
#include <string>
#include <type_traits>

#include "textio/number_format.hpp"
#include "textio/number_parse.hpp"

namespace quorvel::dxfdraw {

namespace {

// The room of a group beyond its text value: the code line and a number
// line, each with its blank and line end.
constexpr std::size_t group_room = 2 * textio::max_number_text + 8;

// Takes the pointer by reference and moves it past the two characters; the caller has already made
// sure of the room.
void end_line(char*& p) {
  *p++ = '\r';
  *p++ = '\n';
}

// " 10 " and its line end: the code as an integer print item, written
// directly for the codes of this drawing (0 to 99).
char* put_code(char* p, std::int16_t code) {
  // Code 8 becomes " 8 " and code 62 becomes " 62 ": the tens digit is written from 10 up, so
  // there is no leading zero.
  if (code >= 0 && code < 100) {
    *p++ = ' ';
    if (code >= 10) *p++ = static_cast<char>('0' + code / 10);
    *p++ = static_cast<char>('0' + code % 10);
  } else {
    // The formatter supplies the sign position itself, so no blank is put before it. The trailing
    // blank below serves both branches.
    p += textio::format_number_to(p, code);
  }
  *p++ = ' ';
  end_line(p);
  return p;
}

// A double as a print item, its exponent with "E" (CAD programs refuse a
// drawing with a "D" exponent: -7.0545168D-02 is written -7.0545168E-02).
std::size_t put_double(char* p, double value) {
  // The text has no terminating zero. The returned length is n + 1 because it counts the trailing
  // blank.
  const std::size_t n = textio::format_number_to(p, value);
  std::replace(p, p + n, 'D', 'E');
  p[n] = ' ';
  return n + 1;
}

// The view points into the caller's buffer and is good only as long as that buffer lives and is
// not written again.
std::string_view double_item(char* buffer, double value) {
  return {buffer, put_double(buffer, value)};
}

// An empty text counts as blank too, since the search finds nothing in it either.
bool all_blank(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

// Groups 8, 6 and 62 of a LINE, an ARC or a POLYLINE. A linetype text that
// names no linetype (all blank, or with a character no table name has) is
// left out: the entity is drawn continuous.
void add_layer(dxf_groups& out, const layer_entry& layer) {
  out.text(8, layer.name);
  if (names_linetype(layer.linetype_text)) out.text(6, layer.linetype_text);
  if (!all_blank(layer.colour_text)) out.text(62, layer.colour_text);
}

// The four entities of a point; the number is written by number_group.
template <typename Sink, typename NumberGroup>
void write_annotation(Sink& file, NumberGroup number_group, double northing, double easting,
                      float elevation, std::optional<float> point_z, std::string_view description,
                      std::int16_t text_height) {
  dxf_groups out;
  const std::int16_t h = text_height;
  // Divided as a double, so an odd height keeps its half: 5 gives 2.5, where an integer division
  // would give 2.
  const double half = h / 2.0;
  out.text(0, "POINT");
  out.text(8, "PNT");
  out.number(10, easting);
  out.number(20, northing);
  if (point_z) out.number(30, *point_z);

  // The three texts stand at one easting: its text made once.
  char text_easting[group_room];
  // Already a finished print item with its trailing blank, so it goes out through text, not
  // number, in the three groups 10 below.
  const std::string_view at_easting = double_item(text_easting, easting + half);
  out.text(0, "TEXT");
  out.text(8, "NUM");
  out.number(62, std::int16_t{14});
  out.text(10, at_easting);
  out.number(20, northing + half);
  out.number(40, h);
  number_group(out);

  out.text(0, "TEXT");
  out.text(8, "PNTNOTE");
  out.number(62, std::int16_t{10});
  out.text(10, at_easting);
  // With height 4 and northing 5000 this is 5000 - 6 = 4994, and the spot text below stands at
  // 5000 - 12 = 4988.
  out.number(20, northing - 1.5 * h);
  out.number(40, h);
  out.text(1, description);

  // The spot elevation gives its height before its insertion point.
  out.text(0, "TEXT");
  out.text(8, "SPOTSHOTS");
  out.number(62, std::int16_t{1});
  out.number(40, h);
  out.text(10, at_easting);
  out.number(20, northing - double(3 * h));
  // The elevation is a float and picks the float overload, so it prints in single precision;
  // widening it to double first would show digits the file never had.
  out.number(1, elevation);
  out.write_to(file);
}

}  // namespace

// Makes room for at least n more characters and doubles the total: 2000 used and 100 wanted gives
// 4200. The old text is copied before spill_ is replaced, because start_ may point into the block
// which that frees. The three pointers are then set anew, so a pointer taken before this call is
// no longer good.
void dxf_groups::grow(std::size_t n) {
  const std::size_t used = size(), room = 2 * (used + n);
  std::unique_ptr<char[]> bigger(new char[room]);
  std::memcpy(bigger.get(), start_, used);
  spill_ = std::move(bigger);
  start_ = spill_.get();
  end_ = start_ + used;
  limit_ = start_ + room;
}

void dxf_groups::text(std::int16_t code, std::string_view value) {
  // The room for the whole group is taken at once, before p exists. Nothing after this checks the
  // limit, and growing later would leave p pointing into the old buffer.
  char* p = put_code(room(group_room + value.size()), code);
  std::memcpy(p, value.data(), value.size());
  // A value is one line: a line end within it (a quoted description that
  // runs over lines) would part every group after it from its code.
  for (char* c = p; c != p + value.size(); ++c)
    if (*c == '\r' || *c == '\n') [[unlikely]]
      *c = ' ';
  // The blanks replaced line ends one for one, so the length is still that of the value: a CR LF
  // within it became two blanks.
  p += value.size();
  end_line(p);
  // end_ moves when the group is complete, so the text built so far never ends in half a group.
  end_ = p;
}

template <typename Number>
void dxf_groups::add_number(std::int16_t code, Number value) {
  char* p = put_code(room(group_room), code);
  // put_double adds the trailing blank itself, along with the change of exponent letter; the other
  // types get their blank here.
  if constexpr (std::is_same_v<Number, double>) {
    p += put_double(p, value);
  } else {
    p += textio::format_number_to(p, value);
    *p++ = ' ';
  }
  end_line(p);
  end_ = p;
}

void dxf_groups::number(std::int16_t code, double value) { add_number(code, value); }
void dxf_groups::number(std::int16_t code, float value) { add_number(code, value); }
void dxf_groups::number(std::int16_t code, std::int16_t value) { add_number(code, value); }

void dxf_groups::integer(std::int16_t code, long value) {
  char* p = put_code(room(group_room), code);
  *p++ = value < 0 ? '-' : ' ';
  // Negated as an unsigned number, because the lowest long has no positive counterpart and
  // negating it as a long would overflow.
  unsigned long magnitude =
      value < 0 ? 0ul - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
  char digits[24];
  int n = 0;
  // The digits come out lowest first and are written backwards: 407 is stored as 7, 0, 4. The loop
  // runs at least once, so 0 gives the digit 0 instead of an empty value.
  do {
    digits[n++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  while (n > 0) *p++ = digits[--n];
  *p++ = ' ';
  end_line(p);
  end_ = p;
}

// Emptying keeps the buffer: one that has moved to the heap stays there, and its room serves the
// next groups. If the write throws, the text is still held.
void dxf_groups::write_to(textio::output_file& file) {
  file.write(std::string_view(start_, size()));
  end_ = start_;
}

void dxf_groups::write_to(textio::byte_sink& sink) {
  sink.write(std::string_view(start_, size()));
  end_ = start_;
}

std::int16_t text_height_for_scale(std::int16_t scale) {
  return textio::to_integer(double(scale) * 0.8 / 10);
}

void write_dxf_header(textio::output_file& file, const dxf_tables& tables) {
  textio::output_file_sink sink(file);
  write_dxf_header(sink, tables);
}

void write_dxf_header(textio::byte_sink& file, const dxf_tables& tables) {
  dxf_groups out;
  out.text(0, "SECTION");
  out.text(2, "HEADER");
  out.text(9, "$ACADVER");
  out.text(1, "AC1006");
  out.text(0, "ENDSEC");
  // Handed over before the tables, which go straight to the file; groups still held in out would
  // end up behind them. The emptied out is then used again for the start of the entities.
  out.write_to(file);
  write_dxf_tables(file, tables);
  out.text(0, "SECTION");
  out.text(2, "ENTITIES");
  out.write_to(file);
}

void write_point_annotation(textio::output_file& file, std::int16_t number, double northing,
                            double easting, float elevation, std::string_view description,
                            std::int16_t text_height) {
  write_annotation(
      file, [number](dxf_groups& out) { out.number(1, number); }, northing, easting, elevation,
      std::nullopt, description, text_height);
}

// The id counts as a number when it is digits with at most one leading minus sign. The search
// starts at index 1 after a minus, so "-12" passes while "STN1", "1.5" and "+3" do not. A lone "-"
// would leave nothing to search and pass, hence its own test.
void write_point_annotation(textio::byte_sink& file, std::string_view number, double northing,
                            double easting, float elevation, std::optional<float> point_z,
                            std::string_view description, std::int16_t text_height) {
  // A number as an integer print item, " 101 "; any other id as it is.
  const bool is_number =
      !number.empty() &&
      number.find_first_not_of("0123456789", number[0] == '-') == std::string_view::npos &&
      number != "-";
  write_annotation(
      file,
      [number, is_number](dxf_groups& out) {
        if (!is_number) return out.text(1, number);
        // The minus takes the sign position, where other numbers get a blank: "-5" becomes "-5 "
        // and "101" becomes " 101 ". The digits are copied, not converted, so any length fits and
        // leading zeros stay.
        std::string item = number[0] == '-' ? std::string(number) : " " + std::string(number);
        out.text(1, item + " ");
      },
      northing, easting, elevation, point_z, description, text_height);
}

void write_point_annotation(textio::output_file& file, std::string_view number, double northing,
                            double easting, float elevation, std::optional<float> point_z,
                            std::string_view description, std::int16_t text_height) {
  textio::output_file_sink sink(file);
  write_point_annotation(sink, number, northing, easting, elevation, point_z, description,
                         text_height);
}

// Easting comes before northing here, the reverse of write_point_annotation. Both are doubles, so
// a mix-up compiles and draws the line mirrored.
void write_dxf_line(textio::output_file& file, const layer_entry& layer, double from_easting,
                    double from_northing, double to_easting, double to_northing) {
  dxf_groups out;
  out.text(0, "LINE");
  add_layer(out, layer);
  out.number(10, from_easting);
  out.number(20, from_northing);
  out.number(11, to_easting);
  out.number(21, to_northing);
  out.write_to(file);
}

// A DXF arc runs counterclockwise from the start angle to the end angle, both in degrees;
// exchanging the two draws the rest of the circle instead.
void write_dxf_arc(textio::output_file& file, const layer_entry& layer, double centre_easting,
                   double centre_northing, double radius, double start_angle, double end_angle) {
  dxf_groups out;
  out.text(0, "ARC");
  add_layer(out, layer);
  out.number(10, centre_easting);
  out.number(20, centre_northing);
  out.number(40, radius);
  out.number(50, start_angle);
  out.number(51, end_angle);
  out.write_to(file);
}

void write_number_label(textio::output_file& file, long number, double northing, double easting,
                        std::int16_t text_height) {
  dxf_groups out;
  add_number_label(out, number, northing, easting, text_height);
  out.write_to(file);
}

void add_number_label(dxf_groups& out, long number, double northing, double easting,
                      std::int16_t text_height) {
  // The division is in double: height 4 puts the label about 2.67 up and right of the point,
  // against 2 for the number in a point annotation.
  const double offset = text_height / 1.5;
  out.text(0, "TEXT");
  out.text(8, "NUM");
  out.number(62, std::int16_t{14});
  out.number(10, easting + offset);
  out.number(20, northing + offset);
  out.number(40, text_height);
  out.integer(1, number);
}

void write_dxf_polyline(textio::byte_sink& file, const layer_entry& layer,
                        std::span<const dxf_vertex> vertices, bool closed, bool three_d) {
  dxf_groups out;
  out.text(0, "POLYLINE");
  add_layer(out, layer);
  out.number(66, std::int16_t{1});  // vertices follow
  // The polyline's own point is a placeholder at zero; the positions are in the vertices.
  out.number(10, 0.0);
  out.number(20, 0.0);
  out.number(30, 0.0);
  // The flags are added bit by bit, so a closed 3D polyline gets 8 + 1 = 9 and an open flat one 0.
  out.number(70, std::int16_t((three_d ? 8 : 0) | (closed ? 1 : 0)));
  for (const dxf_vertex& v : vertices) {
    out.text(0, "VERTEX");
    out.text(8, layer.name);
    out.number(10, v.easting);
    out.number(20, v.northing);
    if (three_d) {
      out.number(30, v.elevation);
      out.number(70, std::int16_t{32});
    }
    // A line of many points goes out in pieces.
    if (out.size() > 1536) out.write_to(file);
  }
  // Ends the vertex list that group 66 announced, and goes out together with the vertices not yet
  // handed over.
  out.text(0, "SEQEND");
  out.text(8, layer.name);
  out.write_to(file);
}

void write_dxf_polyline(textio::output_file& file, const layer_entry& layer,
                        std::span<const dxf_vertex> vertices, bool closed, bool three_d) {
  textio::output_file_sink sink(file);
  write_dxf_polyline(sink, layer, vertices, closed, three_d);
}

void write_dxf_end(textio::output_file& file) {
  textio::output_file_sink sink(file);
  write_dxf_end(sink);
}

// The first ENDSEC closes the entities section that write_dxf_header opened, so no entity may be
// written after this.
void write_dxf_end(textio::byte_sink& file) {
  dxf_groups out;
  out.text(0, "ENDSEC");
  out.text(0, "EOF");
  out.write_to(file);
}

}  // namespace quorvel::dxfdraw
