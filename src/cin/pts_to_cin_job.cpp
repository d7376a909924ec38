#include "cin/pts_to_cin_job.hpp"

#include "cin/cin_lines.hpp"
#include "points/pts_file.hpp"

namespace quorvel::cin {

conversion_result write_cin_file(textio::disk& disk, std::string_view source_name,
                                 std::string_view cin_name, conversion_listener& listener) {
  conversion_result result;
  result.failure = core::convert_file(
      disk, source_name, cin_name, [&](textio::input_text& source, textio::output_file& out) {
        core::write_line(out, listener, " Set Units Feet");
        points::text_record rec;
        while (!source.at_end()) {
          points::read_record(source, rec);
          core::write_line(out, listener,
                           store_line(rec.number, rec.northing, rec.easting, rec.elevation,
                                      rec.description));
          core::count_record(result.points, source, listener);
        }
      });
  return result;
}

}  // namespace quorvel::cin
