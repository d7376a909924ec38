/*
 * Turns one source into one output through a writer callback, with helpers for writing lines and
 * telling progress.
 */
#include "core/file_conversion.hpp"

namespace quorvel::core {

void count_record(long& records, const textio::input_text& source, job_listener& listener) {
  // Incremented before the test: counting from 0, progress is told at 4096, 8192 and so on.
  if (++records % records_between_progress == 0)
    listener.progress(source.position(), source.text().size());
}

void write_line(textio::output_file& out, line_listener& listener, std::string_view line) {
  out.write(line);
  out.write("\r\n");
  listener.line_written(line);
}

std::optional<textio::file_error> convert_file(textio::disk& disk, std::string_view source_name,
                                               std::string_view output_name,
                                               const file_writer& write) {
  try {
    textio::input_text source = textio::open_input(disk, source_name);
    textio::output_file out = textio::create_output(disk, output_name);
    // The inner try ends the output while it is still open; the outer one catches a failed opening
    // or creation, when there is no output to end.
    try {
      write(source, out);
      out.commit();
    } catch (const textio::file_failure& f) {
      return end_output_after(out, f.error());
    }
  } catch (const textio::file_failure& f) {
    return f.error();
  }
  return std::nullopt;
}

}  // namespace quorvel::core
