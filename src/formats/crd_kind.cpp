// Tamberlyn .crd coordinate files in the table: told by their "@D" point
// lines, read by the menu's own .crd import.

#include <filesystem>

#include "fieldimport/crd_to_pts_job.hpp"
#include "formats/menu_kinds.hpp"

namespace quorvel::formats {

namespace {

std::string pts_after_last_dot(std::string_view name) {
  return std::filesystem::path(name).replace_extension().string() + ".pts";
}

std::optional<core::failure> run_import(const menu_job& job) {
  passing_progress<fieldimport::field_conversion_listener> told(job.listener);
  return failed_if(fieldimport::convert_crd_file(
                       job.disk, {std::string(job.source), std::string(job.output)}, told)
                       .failure);
}

}  // namespace

// Point lines "@D" after a header of any lines.
bool is_crd(std::string_view first_bytes) {
  return first_bytes.starts_with("@D ") || first_bytes.find("\n@D ") != std::string_view::npos;
}

std::optional<core::failure> stream_crd(byte_source& source, const read_options&,
                                        point_stream& out) {
  job_folder folder(source, "in/job.crd");
  passing_progress<fieldimport::field_conversion_listener> told(out.listener());
  const auto r = fieldimport::convert_crd_file(folder.disk(), {"in/job.crd", "job.pts"}, told);
  if (r.failure) return refusal_of(*r.failure);
  return folder.give_points("job.pts", out);
}

const menu_operation crd_import{pts_after_last_dot, run_import, true};

}  // namespace quorvel::formats
