/*
 * Converts a source record by record into one output, counting as it goes. convert_records opens
 * both files and hands them to convert_each, which writes the opening, the records and the
 * closing; the commit follows only when all of that passed without a throw.
 */
#include "core/record_converter.hpp"

namespace quorvel::core {

namespace {

void convert_each(textio::input_text& source, textio::output_file& out, line_listener& listener,
                  const record_conversion& c, long& points) {
  out.write(c.opening);
  if (c.skips_first_line) source.read_line();
  while (!source.at_end()) {
    // Must read on in the source, or the loop never ends. A record that throws is not counted, and
    // the closing is then not written.
    c.each_record(source, out, listener);
    count_record(points, source, listener);
  }
  out.write(c.closing);
}

}  // namespace

void count_record(long& records, const textio::input_text& source, job_listener& listener) {
  if (++records % records_between_progress == 0)
    listener.progress(source.position(), source.text().size());
}

void write_line(textio::output_file& out, line_listener& listener, std::string_view line) {
  out.write(line);
  out.write("\r\n");
  listener.line_written(line);
}

record_conversion_result convert_records(textio::disk& disk, std::string_view source_name,
                                         std::string_view output_name, line_listener& listener,
                                         const record_conversion& conversion) {
  record_conversion_result result;
  try {
    textio::input_text source = textio::open_input(disk, source_name);
    textio::output_file out = textio::create_output(disk, output_name);
    try {
      // The count is filled by reference, so a failure at the fifth record still reports 4.
      convert_each(source, out, listener, conversion, result.points);
      out.commit();
    } catch (const textio::file_failure& f) {
      result.failure = end_output_after(out, f.error());
    }
  } catch (const textio::file_failure& f) {
    result.failure = f.error();
  }
  return result;
}

}  // namespace quorvel::core
