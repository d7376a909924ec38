// A PTS file of arbitrary bytes drawn with the lines of the codes of a code
// table of arbitrary bytes: the bytes up to the first NUL are the table
// (in the form of Layers.Dat), the rest the PTS file; the first byte picks
// flat lines and POINTs with their elevations. Whatever the bytes: the
// drawing job ends; its drawing, whole or as far as the source could be
// read, reads back as DXF groups; every linetype and layer its entities name
// is defined in its tables; every polyline has two vertices or more and its
// SEQEND; a vertex of a 3D polyline carries its elevation.

#include <set>
#include <string>

#include "dxfdraw/dxf_tables.hpp"
#include "dxfdraw/layer_table.hpp"
#include "dxfdraw/linework.hpp"
#include "dxfdraw/point_drawing_job.hpp"
#include "dxfimport/dxf_groups.hpp"
#include "memory_disk.hpp"
#include "textio/text_case.hpp"

namespace {

using namespace quorvel;
using fuzzing::check;

void check_drawing(std::string_view drawing) {
  dxfimport::group_cursor cursor = dxfimport::start_groups(drawing);
  dxfimport::dxf_group g;
  std::set<std::string> linetypes, layers;
  std::string entity, table;
  bool three_d = false, entry_name_next = false;
  int vertices = 0, vertex_groups = 0;
  bool in_polyline = false;
  auto end_entity = [&] {
    if (entity == "VERTEX") check(!three_d || vertex_groups == 2);
    vertex_groups = 0;
  };
  for (;;) {
    const dxfimport::group_status s = dxfimport::next_group(cursor, g);
    if (s == dxfimport::group_status::end) break;
    check(s == dxfimport::group_status::read);
    const std::string value(g.value);
    if (g.code == 0) {
      end_entity();
      if (value == "TABLE") entry_name_next = false;
      if (value == "POLYLINE") {
        check(!in_polyline);
        in_polyline = true;
        vertices = 0;
      } else if (value == "VERTEX") {
        check(in_polyline);
        ++vertices;
      } else if (value == "SEQEND") {
        check(in_polyline && vertices >= 2);
        in_polyline = false;
      } else {
        check(!in_polyline);
      }
      entity = value;
      entry_name_next = value == "LTYPE" || value == "LAYER";
      continue;
    }
    if (entity == "TABLE" && g.code == 2) table = value;
    if (entry_name_next && g.code == 2) {
      (entity == "LTYPE" ? linetypes : layers).insert(textio::upper_case(value));
      entry_name_next = false;
      continue;
    }
    if (entity == "POLYLINE" && g.code == 70) three_d = (std::stoi(value) & 8) != 0;
    if (entity == "VERTEX" && (g.code == 30 || g.code == 70)) ++vertex_groups;
    const bool drawn = entity == "POLYLINE" || entity == "POINT" || entity == "TEXT";
    if (drawn && g.code == 6) check(linetypes.count(textio::upper_case(value)) == 1);
    if (drawn && g.code == 8) check(layers.count(textio::upper_case(value)) == 1);
  }
  end_entity();
  check(!in_polyline);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned pick = data[0];
  const std::string_view bytes = fuzzing::text_of(data + 1, size - 1);
  const std::size_t nul = std::min(bytes.find('\0'), bytes.size());
  const std::string_view table = bytes.substr(0, nul);
  const std::string_view pts = nul < bytes.size() ? bytes.substr(nul + 1) : std::string_view{};

  const std::vector<dxfdraw::layers_line> lines =
      dxfdraw::layers_lines_of("codes.dat", std::string(table));
  // A code table's texts stand on lines of their own in the drawing.
  for (const dxfdraw::layers_line& l : lines)
    if (l.colour_text.find_first_of("\r\n") != std::string::npos ||
        l.linetype_text.find_first_of("\r\n") != std::string::npos)
      return 0;
  const dxfdraw::code_table codes(lines);
  const dxfdraw::dxf_tables tables = dxfdraw::tables_of(lines, std::int16_t(pick >> 2));

  fuzzing::memory_disk m;
  m.fs.add_file("job.pts", pts);
  const dxfdraw::drawing_options options{std::int16_t(pick >> 2), &codes, (pick & 1) != 0,
                                         (pick & 2) != 0};
  core::job_listener quietly;
  const dxfdraw::points_drawing_result r =
      dxfdraw::draw_pts_file(m.disk, {"job.pts", "job.DXF", tables, options}, quietly);
  m.check_after(r.failure, {"job.pts", "job.DXF"}, pts);
  const std::optional<std::string> drawing = m.fs.contents("job.DXF");
  check(drawing.has_value());
  check(drawing->ends_with(" 0 \r\nEOF\r\n"));
  check_drawing(*drawing);
  return 0;
}
