#pragma once
// What both field converters' jobs share: the names, the rule for an output
// name, and the run of one conversion over the file objects.
//
// A conversion reads the source whole and appends its PTS lines to the
// output; its scratch files ("test0", "dump0") are cut in memory and saved
// once it ends, holding what their last use left. Whatever way it ends:
//
//   done                      the output holds every line, the scratch files are saved
//   the source fails to read  the lines made until then are put in place, the
//   (a record that cannot be  scratch files saved as far as they were used, and the
//   read, the end too soon)   failure is the result
//   a write fails             the output is as it was, the failure the result
//
// A scratch file that is the source fails at its first use, as a file open
// already: {"test0", create, same_file, "TEST0"}. A field of a record that
// cannot be cut or read (a cut of negative length, "12.5%" as a number)
// fails as that record: {source, read, bad_record, "has a field that is no
// number", its line}.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/job.hpp"
#include "fieldimport/pts_output.hpp"
#include "fieldimport/scratch_cut.hpp"
#include "textio/disk.hpp"
#include "textio/file_error.hpp"
#include "textio/text_files.hpp"

namespace quorvel::fieldimport {

struct field_conversion_names {
  std::string source;  // as typed
  std::string output;  // as typed, no extension added
};

// The scratch files each converter cuts through: no output may be one.
inline constexpr std::string_view sdr33_work_files[] = {"test0"};
inline constexpr std::string_view crd_work_files[] = {"test0", "dump0"};

// Why an output name is refused, or none. An output of 0 or 1 lines (a
// heading, say) is appended to; one of two or more lines holds points
// already. The output is created, empty, when it is missing, as the
// conversion would. Throws file_failure when the output cannot be made or
// read ("out.pts is a folder").
enum class output_refusal { none, is_source, is_work_file, holds_lines };
output_refusal refusal_of_output(textio::disk&, const field_conversion_names&,
                                 std::span<const std::string_view> work_files);

class field_conversion_listener : public core::job_listener {};

struct field_conversion_result {
  std::optional<textio::file_error> failure;
  long records_found = 0;  // SDR33: lines of its record codes; CRD: point lines
};

// The source, the output and the place of the record being converted, for
// the converter's loop.
struct field_conversion_run {
  textio::input_text& source;
  pts_output& out;
  field_conversion_listener& listener;
  std::size_t record_start = 0;  // where the line being converted starts
  long lines_read = 0;
};

// The next whole line of the source; past the end: ends_too_soon.
std::string next_line(field_conversion_run&);
// The next line of the source read as one text field: its leading blanks
// dropped, ended by a comma.
std::string next_text_field(field_conversion_run&);

// Opens the source and appends to the output, runs convert over them, puts
// the output in place and saves the scratch files, as the table above.
field_conversion_result run_field_conversion_job(
    textio::disk&, const field_conversion_names&, std::span<scratch_file* const> scratch,
    field_conversion_listener&, const std::function<void(field_conversion_run&)>& convert);

}  // namespace quorvel::fieldimport
