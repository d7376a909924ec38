/*
 * Runs the .crd conversion inside the field conversion dialog, which calls the lambda for each
 * accepted pair of names and prompts again when the outcome carries a failure.
 */
#include "fieldimport/crd_to_pts.hpp"

#include "dialog/heeding_listener.hpp"
#include "fieldimport/crd_to_pts_job.hpp"
#include "fieldimport/field_conversion_dialog.hpp"

namespace quorvel::fieldimport {

dialog::next_step crd_to_pts(dialog::program_state& state) {
  // The "Translating" screen stays as it is.
  dialog::heeding<field_conversion_listener> quiet(state.machine);
  return run_field_conversion_dialog(
      state, crd_texts, crd_work_files, [&](const field_conversion_names& names) {
        // Kept before converting, so the name stays set after a failure too.
        state.crd_source_name = names.source;
        return field_conversion_outcome{convert_crd_file(state.disk, names, quiet).failure, {}};
      });
}

}  // namespace quorvel::fieldimport
