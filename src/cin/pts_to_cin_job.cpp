/*
 * Turns PTS records into Store lines by giving the shared record converter an opening line and a
 * callback that reads one record and writes one line.
 */
#include "cin/pts_to_cin_job.hpp"

#include "cin/cin_lines.hpp"
#include "points/pts_file.hpp"

namespace quorvel::cin {

core::record_conversion_result write_cin_file(textio::disk& disk, std::string_view source,
                                              std::string_view cin_file,
                                              core::line_listener& listener) {
  // Kept outside the callback so that each call fills the same record again.
  points::text_record rec;
  auto write_store_line = [&](textio::input_text& in, textio::output_file& out,
                              core::line_listener& told) {
    // A record that cannot be read ends the callback here, before its Store line is begun.
    points::read_record(in, rec);
    core::write_line(
        out, told,
        store_line(rec.number, rec.northing, rec.easting, rec.elevation, rec.description));
  };
  return core::convert_records(disk, source, cin_file, listener,
                               {.opening = " Set Units Feet\r\n", .each_record = write_store_line});
}

}  // namespace quorvel::cin
