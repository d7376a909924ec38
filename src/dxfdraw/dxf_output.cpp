#include "dxfdraw/dxf_output.hpp"

#include <algorithm>
#include <cstring>
#include <string>
#include <type_traits>

#include "textio/number_format.hpp"
#include "textio/number_parse.hpp"

namespace quorvel::dxfdraw {

namespace {

// The text of one entity, built in place: each group is its code line and
// its value line. An entity goes to its file in one write. Every usual
// entity is built on the stack; one with a long text moves to the heap.
class entity_text {
 public:
  entity_text() = default;
  entity_text(const entity_text&) = delete;
  entity_text& operator=(const entity_text&) = delete;

  // Room for n more characters at the end.
  char* room(std::size_t n) {
    if (n > static_cast<std::size_t>(limit_ - end)) [[unlikely]]
      grow(n);
    return end;
  }
  char* end = local_;  // where the next group goes
  std::string_view text() const { return {start_, static_cast<std::size_t>(end - start_)}; }

 private:
  void grow(std::size_t n) {
    const std::size_t size = static_cast<std::size_t>(end - start_);
    std::string bigger(2 * (size + n), '\0');
    std::memcpy(bigger.data(), start_, size);
    spill_ = std::move(bigger);
    start_ = spill_.data();
    end = start_ + size;
    limit_ = start_ + spill_.size();
  }

  char local_[2048];
  std::string spill_;
  char* start_ = local_;
  char* limit_ = local_ + sizeof local_;
};

// The room of a group beyond its text value: the code line and a number
// line, each with its blank and line end.
constexpr std::size_t group_room = 2 * textio::max_number_text + 8;

void end_line(char*& p) {
  *p++ = '\r';
  *p++ = '\n';
}

// " 10 " and its line end: the code as an integer print item, written
// directly for the codes of this drawing (0 to 99).
char* put_code(char* p, std::int16_t code) {
  if (code >= 0 && code < 100) {
    *p++ = ' ';
    if (code >= 10) *p++ = static_cast<char>('0' + code / 10);
    *p++ = static_cast<char>('0' + code % 10);
  } else {
    p += textio::format_number_to(p, code);
  }
  *p++ = ' ';
  end_line(p);
  return p;
}

void add_text(entity_text& out, std::int16_t code, std::string_view text) {
  char* p = put_code(out.room(group_room + text.size()), code);
  std::memcpy(p, text.data(), text.size());
  p += text.size();
  end_line(p);
  out.end = p;
}

template <typename Number>
void add_number(entity_text& out, std::int16_t code, Number value) {
  char* p = put_code(out.room(group_room), code);
  char* number = p;
  p += textio::format_number_to(p, value);
  // A double in exponent form takes "E": CAD programs refuse a drawing with
  // a "D" exponent, so -7.0545168D-02 is written -7.0545168E-02.
  if constexpr (std::is_same_v<Number, double>) std::replace(number, p, 'D', 'E');
  *p++ = ' ';
  end_line(p);
  out.end = p;
}

void write_entity(textio::byte_sink& sink, const entity_text& out) { sink.write(out.text()); }
void write_entity(textio::output_file& file, const entity_text& out) { file.write(out.text()); }

bool all_blank(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

// Groups 8, 6 and 62 of a LINE or an ARC.
void add_layer(entity_text& out, const layer_entry& layer) {
  add_text(out, 8, layer.name);
  if (!all_blank(layer.linetype_text)) add_text(out, 6, layer.linetype_text);
  if (!all_blank(layer.colour_text)) add_text(out, 62, layer.colour_text);
}

}  // namespace

std::int16_t text_height_for_scale(std::int16_t scale) {
  return textio::to_integer(double(scale) * 0.8 / 10);
}

void write_dxf_header(textio::output_file& file) {
  textio::output_file_sink sink(file);
  write_dxf_header(sink);
}

void write_dxf_header(textio::byte_sink& file) {
  entity_text out;
  add_text(out, 0, "SECTION");
  add_text(out, 2, "HEADER");
  add_text(out, 9, "$ACADVER");
  add_text(out, 1, "AC1006");
  add_text(out, 0, "ENDSEC");
  add_text(out, 0, "SECTION");
  add_text(out, 2, "ENTITIES");
  write_entity(file, out);
}

void write_point_annotation(textio::output_file& file, std::int16_t number, double northing,
                            double easting, float elevation, std::string_view description,
                            std::int16_t text_height) {
  textio::output_file_sink sink(file);
  write_point_annotation(sink, number, northing, easting, elevation, description, text_height);
}

void write_point_annotation(textio::byte_sink& file, std::int16_t number, double northing,
                            double easting, float elevation, std::string_view description,
                            std::int16_t text_height) {
  entity_text out;
  const std::int16_t h = text_height;
  const double half = h / 2.0;
  add_text(out, 0, "POINT");
  add_text(out, 8, "PNT");
  add_number(out, 10, easting);
  add_number(out, 20, northing);

  add_text(out, 0, "TEXT");
  add_text(out, 8, "NUM");
  add_number(out, 62, std::int16_t{14});
  add_number(out, 10, easting + half);
  add_number(out, 20, northing + half);
  add_number(out, 40, h);
  add_number(out, 1, number);

  add_text(out, 0, "TEXT");
  add_text(out, 8, "PNTNOTE");
  add_number(out, 62, std::int16_t{10});
  add_number(out, 10, easting + half);
  add_number(out, 20, northing - 1.5 * h);
  add_number(out, 40, h);
  add_text(out, 1, description);

  // The spot elevation gives its height before its insertion point.
  add_text(out, 0, "TEXT");
  add_text(out, 8, "SPOTSHOTS");
  add_number(out, 62, std::int16_t{1});
  add_number(out, 40, h);
  add_number(out, 10, easting + half);
  add_number(out, 20, northing - double(3 * h));
  add_number(out, 1, elevation);
  write_entity(file, out);
}

void write_dxf_line(textio::output_file& file, const layer_entry& layer, double from_easting,
                    double from_northing, double to_easting, double to_northing) {
  entity_text out;
  add_text(out, 0, "LINE");
  add_layer(out, layer);
  add_number(out, 10, from_easting);
  add_number(out, 20, from_northing);
  add_number(out, 11, to_easting);
  add_number(out, 21, to_northing);
  write_entity(file, out);
}

void write_dxf_arc(textio::output_file& file, const layer_entry& layer, double centre_easting,
                   double centre_northing, double radius, double start_angle, double end_angle) {
  entity_text out;
  add_text(out, 0, "ARC");
  add_layer(out, layer);
  add_number(out, 10, centre_easting);
  add_number(out, 20, centre_northing);
  add_number(out, 40, radius);
  add_number(out, 50, start_angle);
  add_number(out, 51, end_angle);
  write_entity(file, out);
}

void write_number_label(textio::output_file& file, std::int16_t number, double northing,
                        double easting, std::int16_t text_height) {
  entity_text out;
  const double offset = text_height / 1.5;
  add_text(out, 0, "TEXT");
  add_text(out, 8, "NUM");
  add_number(out, 62, std::int16_t{14});
  add_number(out, 10, easting + offset);
  add_number(out, 20, northing + offset);
  add_number(out, 40, text_height);
  add_number(out, 1, number);
  write_entity(file, out);
}

void write_dxf_end(textio::output_file& file) {
  textio::output_file_sink sink(file);
  write_dxf_end(sink);
}

void write_dxf_end(textio::byte_sink& file) {
  entity_text out;
  add_text(out, 0, "ENDSEC");
  add_text(out, 0, "EOF");
  write_entity(file, out);
}

}  // namespace quorvel::dxfdraw
