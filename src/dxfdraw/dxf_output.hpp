#pragma once
// The DXF text the program writes: a header that declares only the drawing
// version, the tables of the linetypes and layers the drawing uses
// (dxf_tables.hpp), one entities section, the end. Every group is a code
// line and a value line; codes and numbers are print items (a leading sign
// position and a trailing blank):
//
//    0
//   POINT
//    8
//   PNT
//    10
//    4000
//
// No blocks, no handles; a Z only where a writer says so. The writers check
// nothing; the output throws file_failure for a failed write.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "dxfdraw/dxf_tables.hpp"
#include "textio/byte_sink.hpp"
#include "textio/text_files.hpp"

namespace quorvel::dxfdraw {

// The groups of one entity (or of a table), built in place and handed to
// the file in one write: every writer of this program's DXF text goes
// through it. Texts are written unchanged but for a line end within one,
// written as a blank; numbers as print items in the precision of their
// type, a double's exponent with "E".
class dxf_groups {
 public:
  dxf_groups() = default;
  dxf_groups(const dxf_groups&) = delete;
  dxf_groups& operator=(const dxf_groups&) = delete;

  void text(std::int16_t code, std::string_view value);
  void number(std::int16_t code, double value);
  void number(std::int16_t code, float value);
  void number(std::int16_t code, std::int16_t value);
  // A whole number of any size in the form of an integer print item: " 7 ".
  void integer(std::int16_t code, long value);
  // Room for groups of n characters in all, for a block of many.
  void reserve(std::size_t n) {
    if (n > static_cast<std::size_t>(limit_ - start_)) grow((n + 1) / 2);
  }
  // Hands what is built to the file (or any writer of text, a
  // conversion's stream) and starts empty again.
  void write_to(textio::output_file&);
  void write_to(textio::byte_sink&);
  std::size_t size() const { return static_cast<std::size_t>(end_ - start_); }

 private:
  char* room(std::size_t n) {
    if (n > static_cast<std::size_t>(limit_ - end_)) [[unlikely]]
      grow(n);
    return end_;
  }
  void grow(std::size_t n);
  template <typename Number>
  void add_number(std::int16_t code, Number value);

  // Every usual entity is built on the stack; one with a long text moves
  // to the heap.
  char local_[2048];
  std::unique_ptr<char[]> spill_;  // not filled: only what is written is touched
  char* start_ = local_;
  char* end_ = local_;
  char* limit_ = local_ + sizeof local_;
};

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

// The header, the tables, and the start of the entities section.
void write_dxf_header(textio::output_file&, const dxf_tables& = {});
void write_dxf_header(textio::byte_sink&, const dxf_tables& = {});
// A POINT on layer PNT and three TEXTs: the number, the description and the
// spot elevation (already clamped by the caller), at the point's upper right
// and below it.
void write_point_annotation(textio::output_file&, std::int16_t number, double northing,
                            double easting, float elevation, std::string_view description,
                            std::int16_t text_height);
// The same for a point of any file: its number as the file gives it ("101",
// "STN1"), and with a point_z the POINT at that elevation (group 30).
void write_point_annotation(textio::byte_sink&, std::string_view number, double northing,
                            double easting, float elevation, std::optional<float> point_z,
                            std::string_view description, std::int16_t text_height);
void write_point_annotation(textio::output_file&, std::string_view number, double northing,
                            double easting, float elevation, std::optional<float> point_z,
                            std::string_view description, std::int16_t text_height);
// A LINE or an ARC on the layer. A colour or linetype text that is empty or
// all blank leaves its group out: an empty group 62 makes CAD programs
// refuse the whole drawing; so does a linetype that no table may name
// (dxf_tables.hpp).
void write_dxf_line(textio::output_file&, const layer_entry&, double from_easting,
                    double from_northing, double to_easting, double to_northing);
void write_dxf_arc(textio::output_file&, const layer_entry&, double centre_easting,
                   double centre_northing, double radius, double start_angle, double end_angle);
// A TEXT on layer NUM, h / 1.5 up and right of the point. The command
// line's numbers go past 32767, in the form of the integer print items.
void write_number_label(textio::output_file&, long number, double northing, double easting,
                        std::int16_t text_height);
// The same added to groups being built: a drawing of many labels hands
// them to its file in blocks.
void add_number_label(dxf_groups&, long number, double northing, double easting,
                      std::int16_t text_height);

// A vertex of a polyline: easting and northing, and the elevation that a 3D
// polyline carries.
struct dxf_vertex {
  double easting = 0, northing = 0;
  float elevation = 0;
};

// An R12 polyline on the layer: POLYLINE, a VERTEX for each vertex, SEQEND.
// A 3D polyline (flag 8) gives each vertex its elevation (group 30, flag
// 32); a flat one lies at elevation 0. Closed: back to its first vertex
// (flag 1).
void write_dxf_polyline(textio::byte_sink&, const layer_entry&, std::span<const dxf_vertex>,
                        bool closed, bool three_d);
void write_dxf_polyline(textio::output_file&, const layer_entry&, std::span<const dxf_vertex>,
                        bool closed, bool three_d);
void write_dxf_end(textio::output_file&);
void write_dxf_end(textio::byte_sink&);

}  // namespace quorvel::dxfdraw
