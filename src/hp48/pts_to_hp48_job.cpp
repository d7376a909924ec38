#include "hp48/pts_to_hp48_job.hpp"

#include <string>

#include "points/pts_file.hpp"
#include "textio/text_files.hpp"

namespace quorvel::hp48 {

namespace {

constexpr long progress_every = 4096;  // records

void put_line(textio::output_file& out, listing_listener& listener, const std::string& line) {
  out.write(line);
  out.write("\r\n");
  listener.line_written(line);
}

void write_objects(textio::input_text& source, textio::output_file& out,
                   listing_listener& listener, long& points) {
  out.write("%%HP: T(1)A(D)F(.);\r\nDIR\r\n");
  points::text_record rec;
  std::string line;
  while (!source.at_end()) {
    points::read_record(source, rec);
    put_line(out, listener, " P" + rec.number);
    line.assign("{ ").append(rec.northing).append(" ").append(rec.easting).append(" ");
    line.append(rec.elevation).append(" ").append(rec.description).append(" }");
    put_line(out, listener, line);
    if (++points % progress_every == 0) listener.progress(source.position(), source.text().size());
  }
  out.write("END\r\n");
}

}  // namespace

listing_result write_hp48_listing(textio::disk& disk, std::string_view source_name,
                                  std::string_view listing_name, listing_listener& listener) {
  listing_result result;
  try {
    textio::input_text source = textio::open_input(disk, source_name);
    textio::output_file out = textio::create_output(disk, listing_name);
    try {
      write_objects(source, out, listener, result.points);
      out.commit();
    } catch (const textio::file_failure& f) {
      result.failure = core::end_output_after(out, f.error());
    }
  } catch (const textio::file_failure& f) {
    result.failure = f.error();
  }
  return result;
}

}  // namespace quorvel::hp48
