#include "core/job.hpp"

namespace quorvel::core {

textio::file_error end_output_after(textio::output_file& out, const textio::file_error& e) {
  if (e.step == textio::file_step::read && out.replaces_content()) {
    textio::file_error told = e;
    told.kept_file = out.name_on_disk();
    out.discard();
    return told;
  }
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
