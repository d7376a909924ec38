/*
 * Writes a drawing to a sink as its points arrive: header and tables on construction, then each
 * point's annotation, followed by the line that the point ends. finish has to come last and once,
 * since it writes the remaining lines and the closing part of the file.
 */
#include "dxfdraw/point_drawing.hpp"

namespace quorvel::dxfdraw {

point_drawing::point_drawing(textio::byte_sink& file, const dxf_tables& tables,
                             const drawing_options& options)
    : file_(file),
      options_(options),
      text_height_(text_height_for_scale(options.scale)),
      assembly_(options.lines != nullptr ? *options.lines : no_codes_) {
  write_dxf_header(file_, tables);
}

void point_drawing::add(const drawn_point& p) {
  // The spot text shows 0 below 0.01, as the drafting's does.
  const float spot = p.has_elevation && p.elevation >= 0.01f ? p.elevation : 0.0f;
  // This keeps the true elevation: a point at 0.005 shows 0 in its spot text but has 0.005 here.
  std::optional<float> z;
  if (options_.points_with_elevation && p.has_elevation) z = p.elevation;
  write_point_annotation(file_, p.number, p.northing, p.easting, spot, z, p.description,
                         text_height_);
  ++points_;
  if (options_.lines == nullptr) return;
  const dxf_vertex vertex{p.easting, p.northing, p.has_elevation ? p.elevation : 0.0f};
  // The line is written at once, because the next add may overwrite it.
  if (const code_line* line = assembly_.add(p.code_text, vertex)) write_line(*line);
}

void point_drawing::write_line(const code_line& line) {
  write_dxf_polyline(file_, *line.layer, line.vertices, line.closed, !options_.flat_lines);
  ++lines_;
}

void point_drawing::finish() {
  for (const code_line& line : assembly_.finish()) write_line(line);
  write_dxf_end(file_);
}

}  // namespace quorvel::dxfdraw
