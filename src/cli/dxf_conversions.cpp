/*
 * Draws the points of one source as a DXF file, by one of two routes: run_pts_drawing hands the
 * source file itself to the drafting's routine, while run_points_drawing parses bytes already in
 * memory and adds the points one at a time. Both first get their layers from layers_for and their
 * settings from options_for. Layers come from the real folder, whereas the drawing is written
 * through the conversion's own disk. The functions return an empty optional on success, and
 * check_code_table stands apart from both routes.
 */
#include "cli/dxf_conversions.hpp"

#include <ostream>

#include "cli/conversions.hpp"
#include "dxfdraw/dxf_tables.hpp"
#include "dxfdraw/layer_table.hpp"
#include "dxfdraw/linework.hpp"
#include "dxfdraw/point_drawing.hpp"
#include "dxfdraw/point_drawing_job.hpp"
#include "formats/writing.hpp"
#include "textio/text_case.hpp"
#include "textio/text_files.hpp"

namespace quorvel::cli {

namespace {

// The layers of a drawing and the codes of its lines, from the real folder.
struct drawing_layers {
  dxfdraw::dxf_tables tables;
  dxfdraw::code_table codes;
};

// Fills layers from the --linework table, or from Layers.Dat without it; in that second case codes
// is left as it was constructed, and options_for does not point at it.
std::optional<failure> layers_for(const conversion_context& c, drawing_layers& layers) {
  // The batch's file system is unwrapped to the real one, since the layers file lies beside the
  // user's files and not on the conversion's disk.
  textio::disk real(c.work.fs.real());
  const linework_options& o = c.options.drawing;
  if (!o.linework) {
    layers.tables = dxfdraw::tables_of_layers_file(real, c.options.scale);
    return std::nullopt;
  }
  try {
    const std::vector<dxfdraw::layers_line> lines =
        dxfdraw::read_layers_lines(real, o.code_table());
    layers.tables = dxfdraw::tables_of(lines, c.options.scale);
    layers.codes = dxfdraw::code_table(lines);
  } catch (const textio::file_failure& f) {
    return file_failed(f.error());
  }
  return std::nullopt;
}

// The result holds a pointer into layers, so layers must outlive the drawing made with it. Both
// callers keep it as a local for the whole drawing.
dxfdraw::drawing_options options_for(const conversion_context& c, const drawing_layers& layers) {
  const linework_options& o = c.options.drawing;
  // The values are positional and must follow the member order of drawing_options; the last two
  // are both flags, so swapping them would still compile.
  return {c.options.scale, o.linework ? &layers.codes : nullptr, o.flat_lines,
          o.points_with_elevation};
}

}  // namespace

// The reference returned may be to the options' own string, so it holds only while linework is
// left unchanged.
const std::string& linework_options::code_table() const {
  static const std::string layers_file(dxfdraw::layers_file_name);
  return linework && !linework->empty() ? *linework : layers_file;
}

std::optional<failure> check_code_table(textio::disk& real, const linework_options& o,
                                        std::ostream& err) {
  if (!o.linework) return std::nullopt;
  const std::string& name = o.code_table();
  try {
    // The bytes are needed twice: to recognise a file of points, then, moved, to be split into
    // lines. The move must come last.
    std::string bytes = textio::read_binary(real, name);
    const source_kind found = kind_of_source(name, bytes);
    if (found.found && found.found->identify && found.found->identify(bytes))
      return refused("convert: --linework " + name + ": is a " +
                         std::string(found.found->human_name) +
                         ", not a code table: give the code table right after --linework, or "
                         "--linework after the names",
                     status_usage);
    for (const dxfdraw::layers_line& line : dxfdraw::layers_lines_of(name, std::move(bytes))) {
      if (line.key.empty() || dxfdraw::makes_layer(line)) continue;
      err << "quorvel: " << name << ": \"" << line.key << "\" is no code: ";
      // The case test comes first, so "a/b" is told only about upper case, while "A/B", equal to
      // its upper-case form, gets the message about forbidden characters.
      if (textio::upper_case(line.key) != line.key)
        err << "codes are written in upper case\n";
      else
        err << "a layer's name has no control character nor < > / \\ \" : ; ? * | = `\n";
    }
  } catch (const textio::file_failure& f) {
    // "quorvel convert job.gsi --linework job.dxf": the output taken for the
    // code table.
    if (f.error().cause == textio::file_cause::missing && !kinds_of_name(name).empty())
      return refused("convert: --linework " + name +
                         ": there is no such code table; a drawing's name goes before "
                         "--linework, or give --linework=CODES",
                     status_usage);
    return file_failed(f.error());
  }
  return std::nullopt;
}

// Needs at least one planned output, as front() is taken unchecked. The layers are read before the
// drawing starts, so a bad code table ends the call before draw_pts_file is reached.
std::optional<failure> run_pts_drawing(const conversion_context& c) {
  drawing_layers layers;
  if (auto f = layers_for(c, layers)) return f;
  const dxfdraw::points_drawing_result r = dxfdraw::draw_pts_file(
      c.work.disk,
      {c.work.source, c.plan.outputs.front().work, layers.tables, options_for(c, layers)},
      c.listener);
  // This routine reports a file error in its result, unlike the stream route below, which catches
  // it as an exception.
  if (r.failure) return file_failed(*r.failure);
  return std::nullopt;
}

std::optional<failure> run_points_drawing(const conversion_context& c) {
  // Parsing comes before the layers and the output, so a source that cannot be read leaves no
  // output created.
  const formats::read_result read = c.from.format->read(c.source_bytes, c.options.read);
  if (!read.ok()) return refused(std::string(c.source_shown) + ": " + read.error->message);
  drawing_layers layers;
  if (auto f = layers_for(c, layers)) return f;
  try {
    textio::output_file out = textio::create_output(c.work.disk, c.plan.outputs.front().work);
    dxfdraw::point_drawing drawing(out, layers.tables, options_for(c, layers));
    std::string note;
    for (const formats::point& p : read.points) {
      // Numbered and described as the PTS file of the same points would be;
      // the code is the point's own description.
      note = formats::description_column(p, c.options.write);
      // Number and note follow the PTS writing options, but the last value is the raw description,
      // which the linework codes are matched against.
      drawing.add({formats::point_column(p, c.options.write), p.northing, p.easting, p.elevation,
                   formats::has_elevation(p), note, p.description});
    }
    drawing.finish();
    // Committed only after finish has ended the drawing; a failure thrown earlier skips this line.
    out.commit();
  } catch (const textio::file_failure& f) {
    return file_failed(f.error());
  }
  return std::nullopt;
}

}  // namespace quorvel::cli
