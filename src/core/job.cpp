#include "core/job.hpp"

namespace quorvel::core {

textio::file_error end_output_after(textio::output_file& out, const textio::file_error& e) {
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
