#include "fieldimport/crd_to_pts.hpp"

#include "dialog/heeding_listener.hpp"
#include "fieldimport/conversion_frame.hpp"
#include "fieldimport/crd_to_pts_job.hpp"

namespace quorvel::fieldimport {

dialog::next_step convert_crd_to_pts(dialog::program_state& state) {
  // The "Translating" screen stays as it is.
  dialog::heeding<conversion_listener> quiet(state.machine);
  return run_converter(state, crd_texts, crd_work_files, [&](const conversion_names& names) {
    state.crd_source_name = names.source;
    return conversion_outcome{convert_crd_file(state.disk, names, quiet).failure, {}};
  });
}

}  // namespace quorvel::fieldimport
