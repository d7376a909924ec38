/*
 * Turns each point record into two text lines through the shared record converter, which gets the
 * fixed header and closing texts and a callback for the lines between.
 */
#include "hp48/pts_to_hp48_job.hpp"

#include <string>

#include "points/pts_file.hpp"
#include "textio/text_files.hpp"

namespace quorvel::hp48 {

listing_result write_hp48_listing(textio::disk& disk, std::string_view source,
                                  std::string_view listing, listing_listener& listener) {
  // Kept outside the callback so that the records reuse the same two buffers.
  points::text_record rec;
  std::string line;
  auto write_object = [&](textio::input_text& in, textio::output_file& out,
                          core::line_listener& told) {
    points::read_record(in, rec);
    core::write_line(out, told, " P" + rec.number);
    line.assign("{ ").append(rec.northing).append(" ").append(rec.easting).append(" ");
    // The blank before "}" matters: cut_list needs four blanks after the opening "{ ".
    line.append(rec.elevation).append(" ").append(rec.description).append(" }");
    core::write_line(out, told, line);
  };
  return core::convert_records(disk, source, listing, listener,
                               {.opening = "%%HP: T(1)A(D)F(.);\r\nDIR\r\n",
                                .each_record = write_object,
                                .closing = "END\r\n"});
}

}  // namespace quorvel::hp48
