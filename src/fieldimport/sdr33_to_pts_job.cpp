#include "fieldimport/sdr33_to_pts_job.hpp"

#include "fieldimport/sdr33_records.hpp"

namespace quorvel::fieldimport {

conversion_result convert_sdr33_file(textio::disk& disk, const conversion_names& names,
                                     sdr33_values& values, double& backsight_azimuth, double pi,
                                     conversion_listener& listener, const sdr33_layout& start) {
  scratch_file test0{.name = "test0"};
  scratch_file* const scratch[] = {&test0};
  long records_found = 0;
  conversion_result result =
      run_conversion_job(disk, names, scratch, listener, [&](conversion_run& run) {
        sdr33_run sdr33{.values = values,
                        .backsight_azimuth = backsight_azimuth,
                        .pi = pi,
                        .test0 = test0,
                        .out = run.out,
                        .layout = start};
        while (!run.source.at_end()) {
          convert_sdr33_line(sdr33, next_line(run));
          records_found = sdr33.records_found;
        }
      });
  result.records_found = records_found;
  return result;
}

}  // namespace quorvel::fieldimport
