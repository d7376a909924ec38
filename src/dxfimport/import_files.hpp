#pragma once
// The files of a DXF import and how the created points are written to them.
// T is the target name as typed:
//
//   T.PTS              the points, comma delineated: 12,5000.25,4000.5,0,DXF
//   T.TXT              the points, column delineated, in print zones
//   "1" + T[0..7].DXF  the numbering drawing: a number label at each point
//
// No work file and no record file: the coordinates are held in memory, and
// files of the names T and T.RAN are never touched.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "dxfdraw/dxf_tables.hpp"
#include "dxfimport/dxf_scan.hpp"
#include "textio/disk.hpp"

namespace quorvel::dxfimport {

class import_listener;

struct import_names {
  std::string source;   // the drawing
  std::string pts;      // T + ".PTS"
  std::string column;   // T + ".TXT"
  std::string drawing;  // "1" + the first 7 characters of T + ".DXF"
};

// The files of an import of the drawing to the target T.
import_names import_names_of(std::string_view source, std::string_view target);
// The same from the answers of the dialog: source_answer's own name is
// already in lower case and cut before its first ".", and gets ".DXF".
import_names names_for(std::string_view source_answer, std::string_view target);

struct numbering {
  long first_number = 1;
  std::int16_t text_height = 0;                 // of the labels
  const dxfdraw::dxf_tables* tables = nullptr;  // of the numbering drawing
};

// The created points, numbered from first_number in drawing order: the PTS
// file (the listener told of each point as its line is written), the column
// file, the numbering drawing, each written whole; then put in place, the
// PTS file last. Throws file_failure naming the file that failed; the
// outputs not yet in place are then dropped, the old files staying.
void create_points(textio::disk&, const import_names&, std::span<const found_point> points,
                   std::span<const std::size_t> kept, const numbering&, import_listener&);

}  // namespace quorvel::dxfimport
