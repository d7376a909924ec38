#include "cin/cin_to_pts_job.hpp"

#include <optional>
#include <string>
#include <utility>

#include "cin/cin_lines.hpp"

namespace quorvel::cin {

namespace {

// The next line of the source as a PTS line; a line that cannot be cut is
// a record that cannot be read, at its line.
void write_pts_line(textio::input_text& source, textio::output_file& out,
                    core::line_listener& told) {
  const std::size_t start = source.position();
  std::optional<std::string> pts = pts_line_from_store(source.read_line());
  if (!pts) {
    textio::file_error e =
        source.error_here(textio::file_cause::bad_record, "has a line that cannot be cut");
    e.line = source.line_at(start);
    textio::fail(std::move(e));
  }
  core::write_line(out, told, *pts);
}

}  // namespace

core::record_conversion_result write_pts_from_cin(textio::disk& disk, std::string_view cin_file,
                                                  std::string_view pts_file,
                                                  core::line_listener& listener) {
  return core::convert_records(disk, cin_file, pts_file, listener,
                               {.skips_first_line = true, .each_record = write_pts_line});
}

}  // namespace quorvel::cin
