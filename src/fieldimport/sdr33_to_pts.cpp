/*
 * Joins the SDR33 conversion to the field conversion dialog: the dialog supplies the file names,
 * the lambda runs the job with them and reduces its result to a failure and a note.
 */
#include "fieldimport/sdr33_to_pts.hpp"

#include "dialog/heeding_listener.hpp"
#include "fieldimport/field_conversion_dialog.hpp"
#include "fieldimport/sdr33_to_pts_job.hpp"

namespace quorvel::fieldimport {

dialog::next_step sdr33_to_pts(dialog::program_state& state, sdr33_values& values) {
  // The "Translating" screen stays as it is.
  dialog::heeding<field_conversion_listener> quiet(state.machine);
  return run_field_conversion_dialog(
      state, sdr33_texts, sdr33_work_files, [&](const field_conversion_names& names) {
        field_conversion_result r =
            convert_sdr33_file(state.disk, names, values, state.backsight_azimuth, state.pi, quiet);
        // The note depends on the record count alone, so it is handed over beside a failure too.
        return field_conversion_outcome{r.failure, r.records_found == 0 ? no_records_note : ""};
      });
}

}  // namespace quorvel::fieldimport
