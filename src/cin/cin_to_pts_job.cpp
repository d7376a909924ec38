#include "cin/cin_to_pts_job.hpp"

#include <optional>
#include <string>

#include "cin/cin_lines.hpp"

namespace quorvel::cin {

conversion_result write_pts_from_cin(textio::disk& disk, std::string_view cin_name,
                                     std::string_view pts_name, conversion_listener& listener) {
  conversion_result result;
  result.failure = core::convert_file(
      disk, cin_name, pts_name, [&](textio::input_text& source, textio::output_file& out) {
        source.read_line();
        while (!source.at_end()) {
          const std::size_t start = source.position();
          std::optional<std::string> pts = pts_line_from_store(source.read_line());
          if (!pts) {
            textio::file_error e = source.error_here(textio::file_cause::bad_record,
                                                     "has a line that cannot be cut");
            e.line = source.line_at(start);
            textio::fail(std::move(e));
          }
          core::write_line(out, listener, *pts);
          core::count_record(result.points, source, listener);
        }
      });
  return result;
}

}  // namespace quorvel::cin
