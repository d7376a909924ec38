#pragma once
// The skeleton of a converter that makes one text file from another, record
// by record: the source opened, the output created beside it (refused when
// it is the source, which stays open meanwhile), an opening written, each
// record of the source converted until its end, a closing written, the
// output put in place.
//
//   points::text_record rec;
//   core::record_conversion_result r = core::convert_records(disk, "job.pts", "job.CIN", listener,
//   {
//       .opening = " Set Units Feet\r\n",
//       .each_record = [&](textio::input_text& in, textio::output_file& out,
//                          core::line_listener& told) {
//         points::read_record(in, rec);
//         core::write_line(out, told, cin::store_line(rec.number, ...));
//       }});
//   // r.failure: nothing when job.CIN now holds the whole conversion
//
// A failure is the result, as end_output_after says: a source that cannot
// be read through keeps the output written before the record that failed
// (without the closing); an output that cannot be written is dropped, the
// old file staying.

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

// A converter's listener: each line that a record makes, as written.
class line_listener : public job_listener {
 public:
  virtual void line_written(std::string_view /*line*/) {}
};

// Writes the line and its carriage return and line feed, then tells it.
void write_line(textio::output_file&, line_listener&, std::string_view line);

struct record_conversion {
  std::string_view opening{};     // written first, as it stands
  bool skips_first_line = false;  // the source's first line is read past, whatever it holds
  // Reads one record of the source and writes what it makes; throws
  // file_failure for a record that cannot be read.
  std::function<void(textio::input_text& source, textio::output_file& out, line_listener&)>
      each_record{};
  std::string_view closing{};  // written after the last record
};

struct record_conversion_result {
  std::optional<textio::file_error> failure;
  long points = 0;  // records converted
};

record_conversion_result convert_records(textio::disk&, std::string_view source,
                                         std::string_view output, line_listener&,
                                         const record_conversion&);

}  // namespace quorvel::core
