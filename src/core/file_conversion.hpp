#pragma once
// The skeleton of a converter that makes one text file from another: the
// source opened, the output created beside it (refused when it is the
// source, which stays open meanwhile), written by the converter and put in
// place.
//
//   auto failure = core::convert_file(disk, "job.pts", "job.CIN",
//       [](textio::input_text& in, textio::output_file& out) { ... out.write(...); });
//   // failure: nothing when job.CIN now holds the whole conversion
//
// A failure is the result, as end_output_after says: a source that cannot
// be read through keeps the output written before the record that failed;
// an output that cannot be written is dropped, the old file staying.

#include <functional>
#include <optional>
#include <string_view>

#include "core/job.hpp"
#include "textio/disk.hpp"
#include "textio/file_error.hpp"
#include "textio/text_files.hpp"

namespace quorvel::core {

// How often a converter tells its progress, in records.
constexpr long records_between_progress = 4096;

// Counts one record more of the source read; every
// records_between_progress of them, tells how far the reading stands.
void count_record(long& records, const textio::input_text& source, job_listener&);

// A converter's listener: each line of its output, as written.
class line_listener : public job_listener {
 public:
  virtual void line_written(std::string_view /*line*/) {}
};

// Writes the line and its carriage return and line feed, then tells it.
void write_line(textio::output_file&, line_listener&, std::string_view line);

using file_writer = std::function<void(textio::input_text& source, textio::output_file& out)>;

std::optional<textio::file_error> convert_file(textio::disk&, std::string_view source,
                                               std::string_view output, const file_writer& write);

}  // namespace quorvel::core
