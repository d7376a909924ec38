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

#include "core/program_state.hpp"
#include "dxfimport/dxf_scan.hpp"

namespace quorvel::dxfimport {

struct import_names {
  std::string source;   // the source answer, lower case, cut before its first ".", + ".DXF"
  std::string pts;      // T + ".PTS"
  std::string column;   // T + ".TXT"
  std::string drawing;  // "1" + the first 7 characters of T + ".DXF"
};

// source_answer is already in lower case and cut before its first ".".
import_names names_for(std::string_view source_answer, std::string_view target);

// The created points, numbered from first_number in drawing order: the PTS
// file (with the "Creating points" line of each on row 11), the column file,
// the numbering drawing, each written whole, then closed. writing names the
// file being written or closed, for the message of a failure.
void create_points(program_state&, const import_names&, std::span<const found_point> points,
                   std::span<const std::size_t> kept, int first_number, std::int16_t text_height,
                   std::string& writing);

// After a failure of create_points: the outputs still open are dropped
// unclosed, so that none of them replaces the older file of its name.
void abandon_outputs(program_state&);

}  // namespace quorvel::dxfimport
