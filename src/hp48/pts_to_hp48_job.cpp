#include "hp48/pts_to_hp48_job.hpp"

#include <string>

#include "core/file_conversion.hpp"
#include "points/pts_file.hpp"
#include "textio/text_files.hpp"

namespace quorvel::hp48 {

namespace {

void write_objects(textio::input_text& source, textio::output_file& out,
                   listing_listener& listener, long& points) {
  out.write("%%HP: T(1)A(D)F(.);\r\nDIR\r\n");
  points::text_record rec;
  std::string line;
  while (!source.at_end()) {
    points::read_record(source, rec);
    core::write_line(out, listener, " P" + rec.number);
    line.assign("{ ").append(rec.northing).append(" ").append(rec.easting).append(" ");
    line.append(rec.elevation).append(" ").append(rec.description).append(" }");
    core::write_line(out, listener, line);
    core::count_record(points, source, listener);
  }
  out.write("END\r\n");
}

}  // namespace

listing_result write_hp48_listing(textio::disk& disk, std::string_view source_name,
                                  std::string_view listing_name, listing_listener& listener) {
  listing_result result;
  result.failure = core::convert_file(
      disk, source_name, listing_name, [&](textio::input_text& source, textio::output_file& out) {
        write_objects(source, out, listener, result.points);
      });
  return result;
}

}  // namespace quorvel::hp48
