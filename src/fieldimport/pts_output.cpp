/*
 * Gathers finished lines in a string and hands them to the output file once 64 KiB or more are
 * pending, so the file sees few, large writes. Whoever adds lines must call write_pending at the
 * end, since a smaller remainder otherwise stays in memory.
 */
#include "fieldimport/pts_output.hpp"

#include "points/pts_line.hpp"

namespace quorvel::fieldimport {

namespace {

constexpr std::size_t write_size = 64 * 1024;

void after_line(pts_output& out) {
  ++out.points_added;
  if (out.pending.size() >= write_size) write_pending(out);
}

}  // namespace

void add_point_line(pts_output& out, std::string_view number_text, double northing, double easting,
                    float elevation, std::string_view description) {
  points::append_pts_line(out.pending, number_text, northing, easting, elevation, description);
  after_line(out);
}

void add_point_line(pts_output& out, float number, double northing, double easting, float elevation,
                    std::string_view description) {
  points::append_pts_line(out.pending, number, northing, easting, elevation, description);
  after_line(out);
}

// Leaves points_added as it is: only the two add_point_line forms count towards the summary.
void add_text_line(pts_output& out, std::string_view text) {
  out.pending.append(text);
  out.pending.append("\r\n");
  if (out.pending.size() >= write_size) write_pending(out);
}

void write_pending(pts_output& out) {
  if (out.file == nullptr || out.pending.empty()) return;
  // Taken out first, so lines of a failed write are not written twice.
  std::string lines;
  lines.swap(out.pending);
  out.file->write(lines);
  lines.clear();
  out.pending.swap(lines);  // the room is kept for the next lines
}

}  // namespace quorvel::fieldimport
