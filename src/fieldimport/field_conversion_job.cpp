/*
 * Runs one conversion from source to output and turns a file failure, or a record that cannot be
 * read, into a result. The converter's loop pulls its lines through next_line or next_text_field,
 * which note where a record starts, so that a basic_error thrown while the record is cut or parsed
 * can be told with its line. At the end the order is fixed: pending lines are written, the output
 * is committed, then the scratch files are saved.
 */
#include "fieldimport/field_conversion_job.hpp"

#include "textio/errors.hpp"
#include "textio/read_fields.hpp"

namespace quorvel::fieldimport {

namespace {

constexpr long progress_every = 4096;  // lines

void count_line(field_conversion_run& run) {
  // The line is counted before it is read, so the 4096th call reports the position reached after
  // 4095 lines.
  if (++run.lines_read % progress_every == 0)
    run.listener.progress(run.source.position(), run.source.text().size());
}

long line_count(textio::disk& disk, std::string_view name) {
  textio::input_text text = textio::open_input(disk, name);
  long count = 0;
  for (; !text.at_end(); ++count) text.read_line();
  return count;
}

// What a record's failure to be cut or read is, told of the source.
textio::file_error record_failure(const field_conversion_run& run, const textio::basic_error& e) {
  using textio::error_kind;
  std::string detail;
  switch (e.kind()) {
    case error_kind::overflow: detail = "has a number too large"; break;
    case error_kind::illegal_function_call: detail = "has a field that cannot be cut"; break;
    case error_kind::input_past_end: detail = "has fields that run together"; break;
    default: detail = "has a field that is no number"; break;
  }
  // The line is looked up from record_start, not from the present position, since the read may
  // have moved past the record before it failed.
  return {run.source.name(), textio::file_step::read, textio::file_cause::bad_record,
          std::move(detail), run.source.line_at(run.record_start)};
}

// After a failure: the lines of a source that failed to read are written and
// put in place; an output that failed is dropped.
textio::file_error end_output(pts_output& out, textio::file_error e) {
  if (e.step == textio::file_step::read) {
    try {
      write_pending(out);
    } catch (const textio::file_failure& late) {
      e = late.error();
    }
  }
  return core::end_output_after(*out.file, e);
}

// The scratch files after a failure: saved as far as they go, the failure
// already told being the one that counts.
void save_scratch_files_after_failure(textio::disk& disk, std::span<scratch_file* const> scratch) {
  for (const scratch_file* s : scratch) {
    try {
      save_scratch_file(disk, *s);
    } catch (const textio::file_failure&) {
    }
  }
}

}  // namespace

output_refusal refusal_of_output(textio::disk& disk, const field_conversion_names& names,
                                 std::span<const std::string_view> work_files) {
  if (textio::same_file(disk, names.output, names.source)) return output_refusal::is_source;
  for (std::string_view work : work_files)
    if (textio::same_file(disk, names.output, work)) return output_refusal::is_work_file;
  // Committing an empty append creates a missing output, so that line_count can open it. The two
  // name checks come first and return, so the source or a work file is not opened for appending
  // here.
  textio::open_append(disk, names.output).commit();
  return line_count(disk, names.output) > 1 ? output_refusal::holds_lines : output_refusal::none;
}

std::string next_line(field_conversion_run& run) {
  run.record_start = run.source.position();
  count_line(run);
  return run.source.read_line();
}

std::string next_text_field(field_conversion_run& run) {
  run.record_start = run.source.position();
  count_line(run);
  return textio::read_text_field(run.source);
}

field_conversion_result run_field_conversion_job(
    textio::disk& disk, const field_conversion_names& names, std::span<scratch_file* const> scratch,
    field_conversion_listener& listener,
    const std::function<void(field_conversion_run&)>& convert) {
  field_conversion_result result;
  try {
    textio::input_text source = textio::open_input(disk, names.source);
    for (scratch_file* s : scratch)
      if (textio::same_file(disk, names.source, s->name)) s->source = names.source;
    textio::output_file file = textio::open_append(disk, names.output);
    pts_output out{&file};
    field_conversion_run run{source, out, listener};
    try {
      try {
        convert(run);
      } catch (const textio::basic_error& e) {
        // Thrown inside the enclosing try, so the catch below treats it as a read failure and the
        // lines made before this record are still written.
        textio::fail(record_failure(run, e));
      }
      write_pending(out);
      file.commit();  // the output is whole before the scratch files are saved
    } catch (const textio::file_failure& f) {
      result.failure = end_output(out, f.error());
      save_scratch_files_after_failure(disk, scratch);
      return result;
    }
    // A failure here goes to the outer catch: the output is already committed and stays, and the
    // scratch files after the failing one are not saved.
    for (const scratch_file* s : scratch) save_scratch_file(disk, *s);
  } catch (const textio::file_failure& f) {
    result.failure = f.error();
  }
  return result;
}

}  // namespace quorvel::fieldimport
