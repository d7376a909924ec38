/*
 * Runs one SDR33 conversion as a field conversion job and gathers the figures for its summary. The
 * job calls the lambda, which feeds the source line by line to convert_sdr33_line through one
 * sdr33_run, so layout, counters and tally carry over between lines. That run is gone once the
 * lambda returns, hence the locals outside it.
 */
#include "fieldimport/sdr33_to_pts_job.hpp"

#include "fieldimport/sdr33_records.hpp"

namespace quorvel::fieldimport {

sdr33_result convert_sdr33_file(textio::disk& disk, const field_conversion_names& names,
                                sdr33_values& values, double& backsight_azimuth, double pi,
                                field_conversion_listener& listener, const sdr33_layout& start) {
  scratch_file test0{.name = "test0"};
  scratch_file* const scratch[] = {&test0};
  long records_found = 0, points = 0;
  sdr33_tally tally;
  std::string_view fault_option;
  field_conversion_result ended =
      run_field_conversion_job(disk, names, scratch, listener, [&](field_conversion_run& run) {
        sdr33_run sdr33{.values = values,
                        .backsight_azimuth = backsight_azimuth,
                        .pi = pi,
                        .test0 = test0,
                        .out = run.out,
                        .layout = start};
        while (!run.source.at_end()) {
          const std::string line = next_line(run);
          sdr33.line_number = run.lines_read;
          convert_sdr33_line(sdr33, line);
          // Copied after each line, while tally and points wait for the end of the loop: a
          // conversion cut short keeps its record count, and the other two stay as they started.
          records_found = sdr33.records_found;
          if (const std::optional<sdr33_header_fault>& f = sdr33.fault) {
            fault_option = f->option;
            textio::fail({run.source.name(), textio::file_step::read,
                          textio::file_cause::bad_record, f->what, run.lines_read, f->expected});
          }
        }
        tally = std::move(sdr33.tally);
        points = run.out.points_added;
      });
  sdr33_result result;
  // The base part goes first: records_found belongs to it and would be overwritten if it were set
  // earlier.
  static_cast<field_conversion_result&>(result) = std::move(ended);
  result.records_found = records_found;
  result.points = points;
  result.tally = std::move(tally);
  result.fault_option = fault_option;
  return result;
}

}  // namespace quorvel::fieldimport
