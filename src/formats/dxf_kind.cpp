// DXF drawings in the table: told by their first group (0 SECTION), read by
// the menu's own import (each POINT, LINE start and CIRCLE centre once,
// numbered from --first-number), and written as the drafting begins a
// drawing: each point annotated, its number, description and spot
// elevation beside it, the texts as high as --scale makes them. The
// drafting numbers its points from 1 to 32767, so a point beyond them, or an
// id kept that is no number, is refused.

#include <charconv>

#include "dxfdraw/drafting_job.hpp"
#include "dxfdraw/dxf_output.hpp"
#include "dxfimport/dxf_to_pts_job.hpp"
#include "formats/menu_kinds.hpp"
#include "formats/reading.hpp"
#include "formats/writing.hpp"
#include "textio/number_parse.hpp"

namespace quorvel::formats {

namespace {

constexpr std::string_view human_name = "DXF drawing";

// The lines of a text, one at a time, blanks around them dropped.
std::string_view next_trimmed_line(std::string_view& rest) {
  const std::size_t end = std::min(rest.find('\n'), rest.size());
  std::string_view line = rest.substr(0, end);
  rest.remove_prefix(std::min(end + 1, rest.size()));
  const std::size_t first = line.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

// The drafting's NAME.DXF: the name cut before its first ".".
std::string drawing_name(std::string_view name) {
  return std::string(name.substr(0, name.find('.'))) + ".DXF";
}

std::optional<std::int16_t> beginning_number(const read_options& options) {
  const std::optional<std::int16_t> first = first_number_integer(options);
  if (!first) return std::nullopt;
  return *first == 0 ? std::int16_t(1) : *first;  // 0: as the dialog takes it
}

std::optional<menu_failure> run_import(const menu_job& job) {
  const std::optional<std::int16_t> beginning = beginning_number(job.read);
  if (!beginning)
    return menu_failure{
        {}, "convert: " + first_number_beyond(job.read, human_name, "-32768 to 32767"), true};
  dxfimport::dxf_import_values values;
  values.text_height = dxfdraw::text_height_for_scale(job.write.dxf.scale);
  passing_progress<dxfimport::import_listener> told(job.listener);
  const dxfimport::import_result r =
      dxfimport::import_dxf_points(job.disk, job.source, {job.target, *beginning}, values, told);
  if (r.failure) return failed(*r.failure);
  if (r.points == 0)
    return menu_failure{{},
                        std::string(job.source_shown) +
                            ": holds no point that the DXF import takes (a POINT, the start of a "
                            "LINE, the centre of a CIRCLE, in the model space)"};
  return std::nullopt;
}

std::optional<menu_failure> run_export(const menu_job& job) {
  dxfdraw::annotation_result r = dxfdraw::annotate_points(
      job.disk, {job.source, job.output, dxfdraw::text_height_for_scale(job.write.dxf.scale)},
      job.listener);
  if (r.failure) return failed(*r.failure);
  try {
    dxfdraw::end_drawing(r.drawing);
  } catch (const textio::file_failure& f) {
    return failed(f.error());
  }
  return std::nullopt;
}

class dxf_sink final : public point_sink {
 public:
  dxf_sink(textio::byte_sink& sink, const write_options& options)
      : sink_(sink),
        options_(options),
        text_height_(dxfdraw::text_height_for_scale(options.dxf.scale)) {
    dxfdraw::write_dxf_header(sink_);
  }
  void take(std::span<point> block, const stream_facts&) override {
    for (const point& p : block) {
      const std::string_view shown = point_column(p, options_);
      long long n = 0;
      auto [end, error] = std::from_chars(shown.data(), shown.data() + shown.size(), n);
      if (error != std::errc() || end != shown.data() + shown.size())
        throw write_refusal(write_failure::unsuited_point,
                            "a DXF drawing numbers its points: point " + std::string(shown) +
                                " cannot keep its id (leave out --keep-ids)");
      if (n < 1 || n > 32767)
        throw write_refusal(
            write_failure::unsuited_point,
            "point number " + std::string(shown) + " is beyond the drawing's numbers, 1 to 32767");
      // The spot text shows 0 below 0.01, and for a point without elevation.
      const float z = textio::to_single(computed_elevation(p.elevation));
      description_.clear();
      append_description_column(description_, p, options_);
      dxfdraw::write_point_annotation(sink_, static_cast<std::int16_t>(n),
                                      coordinate(p.northing, p.decimals.northing),
                                      coordinate(p.easting, p.decimals.easting),
                                      z < 0.01f ? 0.0f : z, description_, text_height_);
    }
  }
  void finish(const stream_facts&) override { dxfdraw::write_dxf_end(sink_); }

 private:
  static double coordinate(double value, std::int8_t decimals) {
    return decimals >= 0 ? value : computed_coordinate(value);
  }

  textio::byte_sink& sink_;
  const write_options& options_;
  std::int16_t text_height_;
  std::string description_;
};

}  // namespace

// Group 0 SECTION, or the sentinel of a binary drawing (which the import
// refuses with its own words).
bool is_dxf(std::string_view first_bytes) {
  if (first_bytes.starts_with("AutoCAD Binary DXF")) return true;
  std::string_view rest = first_bytes;
  return next_trimmed_line(rest) == "0" && next_trimmed_line(rest) == "SECTION";
}

std::optional<read_error> stream_dxf(byte_source& source, const read_options& options,
                                     point_stream& out) {
  const std::optional<std::int16_t> beginning = beginning_number(options);
  if (!beginning) return read_error{0, first_number_beyond(options, human_name, "-32768 to 32767")};
  job_folder folder(source, "in/job.dxf");
  dxfimport::dxf_import_values values;
  passing_progress<dxfimport::import_listener> told(out.listener());
  const auto r =
      dxfimport::import_dxf_points(folder.disk(), "in/job.dxf", {"job", *beginning}, values, told);
  if (r.failure) return refusal_of(*r.failure);
  return folder.give_points(r.names.pts, out);
}

writer_made dxf_writer(textio::byte_sink& sink, const write_options& options) {
  return {std::make_unique<dxf_sink>(sink, options)};
}

const menu_operation dxf_import{nullptr, run_import};
const menu_operation dxf_export{drawing_name, run_export};

}  // namespace quorvel::formats
