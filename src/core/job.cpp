/*
 * Decides whether a failed job's output is put in place or discarded, by the step that failed:
 * only a read failure can keep it.
 */
#include "core/job.hpp"

namespace quorvel::core {

std::optional<textio::file_error> drop_replacing_output_after(textio::output_file& out,
                                                              const textio::file_error& e) {
  if (e.step != textio::file_step::read || !out.replaces_content()) return std::nullopt;
  textio::file_error told = e;
  told.kept_file = out.name_on_disk();
  out.discard();
  return told;
}

textio::file_error end_output_after(textio::output_file& out, const textio::file_error& e) {
  // A new output, or one replacing an empty file, falls through to the work file's end, as does a
  // failure other than reading.
  if (auto kept = drop_replacing_output_after(out, e)) return *std::move(kept);
  return end_work_file_after(out, e);
}

textio::file_error end_work_file_after(textio::output_file& out, const textio::file_error& e) {
  if (e.step != textio::file_step::read) {
    out.discard();
    return e;
  }
  try {
    out.commit();
  } catch (const textio::file_failure& late) {
    return late.error();
  }
  return e;
}

}  // namespace quorvel::core
