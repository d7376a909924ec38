/*
 * Appends one PTS record to the caller's string; the two overloads differ only in how the point
 * number is written, and share the remaining fields.
 */
#include "points/pts_line.hpp"

#include "textio/number_format.hpp"

namespace quorvel::points {

namespace {

template <class Number>
void append_number(std::string& out, Number value) {
  char text[textio::max_number_text];
  // The returned count bounds what is appended, so the text needs no terminating null.
  out.append(text, textio::format_number_to(text, value));
}

void append_rest(std::string& out, double northing, double easting, float elevation,
                 std::string_view description) {
  out += ',';
  append_number(out, northing);
  out += ',';
  append_number(out, easting);
  out += ',';
  append_number(out, elevation);
  out += ',';
  // Copied as given: commas in the description are neither quoted nor escaped, and it stays the
  // last field.
  out.append(description);
  out.append("\r\n");
}

}  // namespace

void append_pts_line(std::string& out, std::string_view number_text, double northing,
                     double easting, float elevation, std::string_view description) {
  out.append(number_text);
  append_rest(out, northing, easting, elevation, description);
}

void append_pts_line(std::string& out, float number, double northing, double easting,
                     float elevation, std::string_view description) {
  append_number(out, number);
  append_rest(out, northing, easting, elevation, description);
}

}  // namespace quorvel::points
