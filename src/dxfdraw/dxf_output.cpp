#include "dxfdraw/dxf_output.hpp"

#include "textio/number_parse.hpp"
#include "textio/print.hpp"

namespace quorvel::dxfdraw {

namespace {

using textio::line_end;

// The one primitive: a group code and its value, each on a line.
template <typename Value>
void write_group(textio::io_state& state, int file, std::int16_t code, Value value) {
  textio::print_to_file(state, file, {code, line_end});
  textio::print_to_file(state, file, {value, line_end});
}

void write_text(textio::io_state& state, int file, std::int16_t code, std::string_view text) {
  write_group<std::string_view>(state, file, code, text);
}

bool all_blank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

// Groups 8, 6 and 62 of a LINE or an ARC.
void write_layer(textio::io_state& state, int file, const layer_entry& layer) {
  write_text(state, file, 8, layer.name);
  if (!all_blank(layer.linetype_text)) write_text(state, file, 6, layer.linetype_text);
  if (!all_blank(layer.colour_text)) write_text(state, file, 62, layer.colour_text);
}

}  // namespace

std::int16_t text_height_for_scale(std::int16_t scale) {
  return textio::to_integer(double(scale) * 0.8 / 10);
}

void write_dxf_header(textio::io_state& state, int file) {
  write_text(state, file, 0, "SECTION");
  write_text(state, file, 2, "HEADER");
  write_text(state, file, 9, "$ACADVER");
  write_text(state, file, 1, "AC1006");
  write_text(state, file, 0, "ENDSEC");
  write_text(state, file, 0, "SECTION");
  write_text(state, file, 2, "ENTITIES");
}

void write_point_annotation(textio::io_state& state, int file, std::int16_t number, double northing,
                            double easting, float elevation, std::string_view description,
                            std::int16_t text_height) {
  const std::int16_t h = text_height;
  const double half = h / 2.0;
  write_text(state, file, 0, "POINT");
  write_text(state, file, 8, "PNT");
  write_group(state, file, 10, easting);
  write_group(state, file, 20, northing);

  write_text(state, file, 0, "TEXT");
  write_text(state, file, 8, "NUM");
  write_group(state, file, 62, std::int16_t{14});
  write_group(state, file, 10, easting + half);
  write_group(state, file, 20, northing + half);
  write_group(state, file, 40, h);
  write_group(state, file, 1, number);

  write_text(state, file, 0, "TEXT");
  write_text(state, file, 8, "PNTNOTE");
  write_group(state, file, 62, std::int16_t{10});
  write_group(state, file, 10, easting + half);
  write_group(state, file, 20, northing - 1.5 * h);
  write_group(state, file, 40, h);
  write_text(state, file, 1, description);

  // The spot elevation gives its height before its insertion point.
  write_text(state, file, 0, "TEXT");
  write_text(state, file, 8, "SPOTSHOTS");
  write_group(state, file, 62, std::int16_t{1});
  write_group(state, file, 40, h);
  write_group(state, file, 10, easting + half);
  write_group(state, file, 20, northing - double(3 * h));
  write_group(state, file, 1, elevation);
}

void write_dxf_line(textio::io_state& state, int file, const layer_entry& layer,
                    double from_easting, double from_northing, double to_easting,
                    double to_northing) {
  write_text(state, file, 0, "LINE");
  write_layer(state, file, layer);
  write_group(state, file, 10, from_easting);
  write_group(state, file, 20, from_northing);
  write_group(state, file, 11, to_easting);
  write_group(state, file, 21, to_northing);
}

void write_dxf_arc(textio::io_state& state, int file, const layer_entry& layer,
                   double centre_easting, double centre_northing, double radius,
                   double start_angle, double end_angle) {
  write_text(state, file, 0, "ARC");
  write_layer(state, file, layer);
  write_group(state, file, 10, centre_easting);
  write_group(state, file, 20, centre_northing);
  write_group(state, file, 40, radius);
  write_group(state, file, 50, start_angle);
  write_group(state, file, 51, end_angle);
}

void write_number_label(textio::io_state& state, int file, std::int16_t number, double northing,
                        double easting, std::int16_t text_height) {
  const double offset = text_height / 1.5;
  write_text(state, file, 0, "TEXT");
  write_text(state, file, 8, "NUM");
  write_group(state, file, 62, std::int16_t{14});
  write_group(state, file, 10, easting + offset);
  write_group(state, file, 20, northing + offset);
  write_group(state, file, 40, text_height);
  write_group(state, file, 1, number);
}

void write_dxf_end(textio::io_state& state, int file) {
  write_text(state, file, 0, "ENDSEC");
  write_text(state, file, 0, "EOF");
}

}  // namespace quorvel::dxfdraw
