#pragma once
// The DXF text the program writes: a header that declares only the drawing
// version, one entities section, the end. Every group is a code line and a
// value line; codes and numbers are print items (a leading sign position and
// a trailing blank):
//
//    0
//   POINT
//    8
//   PNT
//    10
//    4000
//
// No tables, no blocks, no handles, no Z. The writers check nothing; the
// output throws file_failure for a failed write.

#include <cstdint>
#include <string>
#include <string_view>

#include "textio/byte_sink.hpp"
#include "textio/text_files.hpp"

namespace quorvel::dxfdraw {

// The current layer of the drafting: the name as typed in upper case, the
// colour text (group 62) and the linetype text (group 6) of its Layers.Dat
// line, exactly as taken from there.
struct layer_entry {
  std::string name;
  std::string colour_text;
  std::string linetype_text;
};

// The text height of a drawing scale: scale x 0.8 / 10, halves to even
// (50 gives 4, 30 gives 2, 5 gives 0).
std::int16_t text_height_for_scale(std::int16_t scale);

void write_dxf_header(textio::output_file&);
// A POINT on layer PNT and three TEXTs: the number, the description and the
// spot elevation (already clamped by the caller), at the point's upper right
// and below it.
void write_point_annotation(textio::output_file&, std::int16_t number, double northing,
                            double easting, float elevation, std::string_view description,
                            std::int16_t text_height);
// A LINE or an ARC on the layer. A colour or linetype text that is empty or
// all blank leaves its group out: an empty group 62 makes CAD programs
// refuse the whole drawing.
void write_dxf_line(textio::output_file&, const layer_entry&, double from_easting,
                    double from_northing, double to_easting, double to_northing);
void write_dxf_arc(textio::output_file&, const layer_entry&, double centre_easting,
                   double centre_northing, double radius, double start_angle, double end_angle);
// A TEXT on layer NUM, h / 1.5 up and right of the point.
void write_number_label(textio::output_file&, std::int16_t number, double northing, double easting,
                        std::int16_t text_height);
void write_dxf_end(textio::output_file&);
// The same groups to any writer of text (a conversion's stream).
void write_dxf_header(textio::byte_sink&);
void write_point_annotation(textio::byte_sink&, std::int16_t number, double northing,
                            double easting, float elevation, std::string_view description,
                            std::int16_t text_height);
void write_dxf_end(textio::byte_sink&);

}  // namespace quorvel::dxfdraw
