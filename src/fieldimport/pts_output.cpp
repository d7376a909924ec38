#include "fieldimport/pts_output.hpp"

#include "textio/number_format.hpp"

namespace quorvel::fieldimport {

namespace {

constexpr std::size_t write_size = 64 * 1024;

template <class Number>
void append_number(std::string& out, Number value) {
  char text[textio::max_number_text];
  out.append(text, textio::format_number_to(text, value));
}

void append_rest(pts_output& out, double northing, double easting, float elevation,
                 std::string_view description) {
  out.pending += ',';
  append_number(out.pending, northing);
  out.pending += ',';
  append_number(out.pending, easting);
  out.pending += ',';
  append_number(out.pending, elevation);
  out.pending += ',';
  out.pending.append(description);
  out.pending.append("\r\n");
  if (out.pending.size() >= write_size) write_pending(out);
}

}  // namespace

void add_point_line(pts_output& out, std::string_view number_text, double northing,
                    double easting, float elevation, std::string_view description) {
  out.pending.append(number_text);
  append_rest(out, northing, easting, elevation, description);
}

void add_point_line(pts_output& out, float number, double northing, double easting,
                    float elevation, std::string_view description) {
  append_number(out.pending, number);
  append_rest(out, northing, easting, elevation, description);
}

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
