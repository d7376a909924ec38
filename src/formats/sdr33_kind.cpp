// Sokkia SDR33 raw data in the table: told by its first record, read by the
// menu's own SDR33 import (the reduction, the suffix points), which the
// conversion to PTS is.

#include <cmath>
#include <filesystem>

#include "fieldimport/sdr33_to_pts_job.hpp"
#include "formats/menu_kinds.hpp"
#include "formats/reading.hpp"

namespace quorvel::formats {

namespace {

std::string pts_after_last_dot(std::string_view name) {
  return std::filesystem::path(name).replace_extension().string() + ".pts";
}

fieldimport::sdr33_result convert(textio::disk& disk, std::string_view source,
                                  std::string_view output, const read_options& options,
                                  core::job_listener& listener) {
  fieldimport::sdr33_values values;  // as when the program starts
  double backsight_azimuth = 0;
  passing_progress<fieldimport::field_conversion_listener> told(listener);
  return fieldimport::convert_sdr33_file(disk, {std::string(source), std::string(output)}, values,
                                         backsight_azimuth, 4 * std::atan(1.0), told,
                                         options.sdr33_start);
}

// What the import tells: the setups, the observations without a distance,
// the instrument's own reductions that it does not write.
read_report report_of(const fieldimport::sdr33_result& result) {
  const fieldimport::sdr33_tally& t = result.tally;
  read_report r;
  r.setups = std::size_t(t.setups);
  if (t.angle_only) {
    skipped_records s{"an observation without a distance", std::size_t(t.angle_only), {}};
    for (long line : t.angle_only_lines) s.lines.push_back(std::size_t(line));
    r.skipped.push_back(std::move(s));
  }
  if (t.own_reductions)
    r.notes.push_back(std::to_string(t.own_reductions) +
                      (t.own_reductions == 1 ? " coordinate record" : " coordinate records") +
                      " of the instrument's own reductions of the shots before them: ours written "
                      "instead");
  return r;
}

// A header that cannot be read: its reason, and the option that says it.
// "job.sdr holds no SDR33 record"
textio::file_error no_sdr33_record(std::string_view source) {
  return {std::string(source), textio::file_step::read, textio::file_cause::bad_record,
          "holds no SDR33 record"};
}

core::failure header_failure(const fieldimport::sdr33_result& r) {
  core::failure f = core::file_failed(*r.failure);
  if (!r.fault_option.empty() && f.file)
    f.file->rule += "; " + std::string(r.fault_option) + " names it";
  return f;
}

std::optional<core::failure> run_import(const menu_job& job) {
  const fieldimport::sdr33_result r =
      convert(job.disk, job.source, job.output, job.read, job.listener);
  if (r.failure) return header_failure(r);
  if (r.records_found == 0) return core::file_failed(no_sdr33_record(job.source_shown));
  if (job.tally) *job.tally = {true, std::uint64_t(r.points), report_of(r)};
  return std::nullopt;
}

}  // namespace

// A dump begins with its 00 header, or with one of the records that start a
// dump without one.
bool is_sdr33(std::string_view first_bytes) {
  constexpr std::string_view starts[] = {"00NM", "10NM", "08KI", "02TP", "02SO",
                                         "07TP", "03NM", "03SO", "09F1"};
  const std::string_view line = first_text_line(first_bytes);
  for (std::string_view s : starts)
    if (line.starts_with(s)) return true;
  return false;
}

std::optional<core::failure> stream_sdr33(byte_source& source, const read_options& options,
                                          point_stream& out) {
  job_folder folder(source, "in/job.sdr");
  const fieldimport::sdr33_result r =
      convert(folder.disk(), "in/job.sdr", "job.pts", options, out.listener());
  if (r.failure) return refusal_of(*header_failure(r).file);
  if (r.records_found == 0) return core::file_failed(no_sdr33_record(""));
  out.report = report_of(r);
  return folder.give_points("job.pts", out);
}

const menu_operation sdr33_import{pts_after_last_dot, run_import, true};

}  // namespace quorvel::formats
