#pragma once
// The points of an ASCII drawing made PTS points: one from every POINT,
// LINE start and CIRCLE centre, each place once, numbered from the
// beginning number in drawing order, elevation 0 and description DXF;
// written as the PTS file, a column file and a numbering drawing of target T
// (import_files.hpp):
//
//   site.DXF: POINT at X 4000, Y 5000; LINE from X 4000, Y 5000; CIRCLE at
//   X 4100, Y 5100   with beginning number 100 ->
//     site.PTS   100,5000,4000,0,DXF
//                101,5100,4100,0,DXF
//     site.TXT   the same points in print zones
//     1site.DXF  a number label up and right of each point
//
// A drawing that cannot be read through (a binary DXF, a group code that is
// no number, an entity without its point, a coordinate that is no number)
// leaves the PTS file empty, or as it was when it holds something (the
// failure's kept_file); the failure is a bad_record of the drawing whose
// detail says what it has ("has no number at line 6"). So is a drawing
// with more points than the numbers up to the highest (the menu's 32767)
// from the beginning number, which writes nothing. No output may be the drawing: each is
// refused as the same file as the source.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/job.hpp"
#include "dxfdraw/dxf_tables.hpp"
#include "dxfimport/dxf_import_values.hpp"
#include "dxfimport/import_files.hpp"
#include "textio/disk.hpp"
#include "textio/file_error.hpp"
#include "textio/text_files.hpp"

namespace quorvel::dxfimport {

class import_listener : public core::job_listener {
 public:
  // Each point as its PTS line is written: its number, and the count of the
  // points created so far of all the points to create.
  virtual void point_created(long /*number*/, std::size_t /*done*/, std::size_t /*total*/) {}
};

// The menu's point numbers are 16-bit; the command line's go on.
inline constexpr long menu_highest_number = 32767;
inline constexpr long command_line_highest_number = 2147483647;

struct import_request {
  std::string_view target;                      // T, as typed
  long beginning = 1;                           // the number of the first point
  long highest = menu_highest_number;           // the last number a point may have
  const dxfdraw::dxf_tables* tables = nullptr;  // of the numbering drawing; none: its layers alone
};

struct import_result {
  std::optional<textio::file_error> failure;
  import_names names;  // the drawing and the three outputs
  long points = 0;     // created
};

// The files of the user's that the import would replace, as on disk
// (textio::files_to_replace): of the PTS file, the column file and the
// numbering drawing.
std::vector<std::string> files_replaced_by_import(textio::disk&, const import_names&);

// The values read: text_height (of the labels). Set: first_number, and when
// the points are written point_number (when it is a 16-bit number),
// points_created (added to) and last_number.
import_result import_dxf_points(textio::disk&, std::string_view source, const import_request&,
                                dxf_import_values&, import_listener&);
// The same from a drawing already open (open_bytes), held open so that no
// output can be it.
import_result import_dxf_points(textio::disk&, const textio::input_text& drawing,
                                const import_request&, dxf_import_values&, import_listener&);

}  // namespace quorvel::dxfimport
