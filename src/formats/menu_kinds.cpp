/*
 * Keeps a source in a folder in memory and turns a PTS file found there into points for the
 * stream. The constructor takes in the source; give_points expects the PTS file to have been
 * written since. The free functions stand alone: they shape refusals, narrow --first-number and
 * word coordinates.
 */
#include "formats/menu_kinds.hpp"

#include "formats/reading.hpp"
#include "formats/writing.hpp"
#include "textio/errors.hpp"
#include "textio/number_format.hpp"
#include "textio/number_parse.hpp"

namespace quorvel::formats {

job_folder::job_folder(byte_source& source, std::string_view source_name) {
  memory_.add_folder("in");
  memory_.add_file(source_name, read_rest(source));
}

// A PTS file that is not there reads as empty text. A refusal returns before any point reaches the
// stream.
std::optional<core::failure> job_folder::give_points(std::string_view pts_name, point_stream& out) {
  const std::string pts = memory_.contents(pts_name).value_or("");
  read_result r = read_pts(pts, {});
  if (r.failure) return r.failure;
  number_points(r.points);
  out.add_all(std::move(r.points));
  return std::nullopt;
}

// The name is dropped from the error, so the refusal carries none.
core::failure refusal_of(textio::file_error e) {
  e.file.clear();
  return core::file_failed(std::move(e));
}

std::optional<core::failure> failed_if(const std::optional<textio::file_error>& e) {
  if (e) return core::file_failed(*e);
  return std::nullopt;
}

std::string_view first_text_line(std::string_view bytes) {
  std::size_t start = 0;
  while (start < bytes.size() && static_cast<unsigned char>(bytes[start]) <= ' ') ++start;
  std::string_view rest = bytes.substr(start);
  return rest.substr(0, rest.find_first_of("\r\n"));
}

// No number given is 0; nullopt means only that the conversion threw.
std::optional<float> first_number_single(const read_options& options) {
  if (!options.first_number) return 0.0f;
  try {
    return textio::to_single(*options.first_number);
  } catch (const textio::basic_error&) {
    return std::nullopt;
  }
}

std::optional<std::int16_t> first_number_integer(const read_options& options) {
  if (!options.first_number) return std::int16_t(0);
  try {
    return textio::to_integer(*options.first_number);
  } catch (const textio::basic_error&) {
    return std::nullopt;
  }
}

std::string first_number_beyond(const read_options& options, std::string_view human_name,
                                std::string_view range) {
  std::string given = textio::format_number(options.first_number.value_or(0));
  // Drops the leading blanks of the formatted number, which would double the space before it.
  given.erase(0, given.find_first_not_of(' '));
  return "--first-number " + given + " is beyond the point numbers of " + std::string(human_name) +
         " (" + std::string(range) + ")";
}

std::string coordinate_text(double value, std::int8_t decimals) {
  std::string out;
  append_coordinate(out, value, decimals);
  return out;
}

std::string elevation_text(const point& p) {
  if (!has_elevation(p)) return "-9.999";
  std::string out;
  append_elevation(out, p.elevation, p.decimals.elevation);
  return out;
}

}  // namespace quorvel::formats
