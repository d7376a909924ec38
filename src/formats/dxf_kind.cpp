// DXF drawings in the table: told by their first group (0 SECTION), read by
// the menu's own import (each POINT, LINE start and CIRCLE centre once,
// numbered from --first-number on, past the menu's 32767), and written as
// the drafting begins a drawing: each point annotated, its number (or its
// id), description and spot elevation beside it, the texts as high as
// --scale makes them; with a code table the lines of the field codes
// (dxfdraw/point_drawing.hpp). The tables of the drawing are the caller's.

#include <cmath>

#include "dxfdraw/dxf_output.hpp"
#include "dxfdraw/point_drawing.hpp"
#include "dxfdraw/point_drawing_job.hpp"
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

// The command line numbers past the menu's 32767.
std::optional<long> beginning_number(const read_options& options) {
  if (!options.first_number) return 1;
  const double first = *options.first_number;
  constexpr double highest = double(dxfimport::command_line_highest_number);
  if (!(std::abs(first) <= highest)) return std::nullopt;
  const long n = std::lrint(first);  // halves to even, as the dialog reads its integers
  return n == 0 ? 1 : n;             // 0: as the dialog takes it
}

constexpr std::string_view number_range = "1 to 2147483647";

const dxfdraw::dxf_tables& tables_of(const write_options& options) {
  static const dxfdraw::dxf_tables none;
  return options.dxf.tables != nullptr ? *options.dxf.tables : none;
}

dxfdraw::drawing_options drawing_of(const write_options& options) {
  const dxf_options& o = options.dxf;
  return {o.scale, o.lines, o.flat_lines, o.points_with_elevation};
}

std::optional<core::failure> run_import(const menu_job& job) {
  const std::optional<long> beginning = beginning_number(job.read);
  if (!beginning)
    return core::usage_failure("convert: " +
                               first_number_beyond(job.read, human_name, number_range));
  dxfimport::dxf_import_values values;
  values.text_height = dxfdraw::text_height_for_scale(job.write.dxf.scale);
  passing_progress<dxfimport::import_listener> told(job.listener);
  const dxfimport::import_result r = dxfimport::import_dxf_points(
      job.disk, job.source,
      {job.target, *beginning, dxfimport::command_line_highest_number, &tables_of(job.write)},
      values, told);
  if (r.failure) return core::file_failed(*r.failure);
  if (r.points == 0)
    return core::file_failed({std::string(job.source_shown), textio::file_step::read,
                              textio::file_cause::bad_record,
                              "holds no point that the DXF import takes (a POINT, the start of a "
                              "LINE, the centre of a CIRCLE, in the model space)"});
  return std::nullopt;
}

// A PTS file drawn with the drafting's own reading of its records, so that
// its drawing is the menu's byte for byte.
std::optional<core::failure> run_export(const menu_job& job) {
  const dxfdraw::points_drawing_result r = dxfdraw::draw_pts_file(
      job.disk, {job.source, job.output, tables_of(job.write), drawing_of(job.write)},
      job.listener);
  if (r.failure) return core::file_failed(*r.failure);
  return std::nullopt;
}

// The points of any reader drawn as they come: numbered and described as a
// PTS file of them would be, the code read from the point's own code or,
// without one, its description.
class dxf_sink final : public point_sink {
 public:
  dxf_sink(textio::byte_sink& sink, const write_options& options)
      : options_(options), drawing_(sink, tables_of(options), drawing_of(options)) {}
  void take(std::span<point> block, const stream_facts&) override {
    for (const point& p : block) {
      const float z = textio::to_single(computed_elevation(p.elevation));
      description_.clear();
      append_description_column(description_, p, options_);
      drawing_.add({point_column(p, options_), coordinate(p.northing, p.decimals.northing),
                    coordinate(p.easting, p.decimals.easting), z, has_elevation(p), description_,
                    p.code.empty() ? std::string_view(p.description) : std::string_view(p.code)});
    }
  }
  void finish(const stream_facts&) override { drawing_.finish(); }

 private:
  static double coordinate(double value, std::int8_t decimals) {
    return decimals >= 0 ? value : computed_coordinate(value);
  }

  const write_options& options_;
  dxfdraw::point_drawing drawing_;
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

std::optional<core::failure> stream_dxf(byte_source& source, const read_options& options,
                                        point_stream& out) {
  const std::optional<long> beginning = beginning_number(options);
  if (!beginning)
    return core::usage_failure(first_number_beyond(options, human_name, number_range));
  job_folder folder(source, "in/job.dxf");
  dxfimport::dxf_import_values values;
  passing_progress<dxfimport::import_listener> told(out.listener());
  const auto r = dxfimport::import_dxf_points(
      folder.disk(), "in/job.dxf", {"job", *beginning, dxfimport::command_line_highest_number},
      values, told);
  if (r.failure) return refusal_of(*r.failure);
  return folder.give_points(r.names.pts, out);
}

writer_made dxf_writer(textio::byte_sink& sink, const write_options& options) {
  return {std::make_unique<dxf_sink>(sink, options)};
}

const menu_operation dxf_import{nullptr, run_import};
const menu_operation dxf_export{drawing_name, run_export};

}  // namespace quorvel::formats
