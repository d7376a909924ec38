#pragma once
// A PTS file drawn as the command line draws it: every point annotated as
// the drafting annotates it, in the same bytes, and with a code table the
// lines of the field codes (point_drawing.hpp), the tables of the layers
// given.
//
//   site.pts: 1,5000,5000,100,CURB / 2,5010,5000,100.5,CURB
//     -> site.DXF: two annotated points, a POLYLINE on CURB through both
//
// The records are read as the drafting reads them (coordinates double, the
// elevation single), their numbers of any size, an id that is no number
// shown as it stands. A record that cannot be
// read ends the drawing there: what was drawn gets its open lines and end
// lines and is put in place, and the failure is the result, as the
// drafting's annotation ends. A drawing that cannot be written is dropped
// and the old file stays.

#include <optional>
#include <string_view>

#include "core/job.hpp"
#include "dxfdraw/dxf_tables.hpp"
#include "dxfdraw/point_drawing.hpp"
#include "textio/disk.hpp"
#include "textio/file_error.hpp"

namespace quorvel::dxfdraw {

struct points_drawing_request {
  std::string_view source;   // the PTS file
  std::string_view drawing;  // NAME.DXF
  const dxf_tables& tables;
  drawing_options options;
};

struct points_drawing_result {
  std::optional<textio::file_error> failure;
  long points = 0;  // annotated
  long lines = 0;   // polylines drawn
};

points_drawing_result draw_pts_file(textio::disk&, const points_drawing_request&,
                                    core::job_listener&);

}  // namespace quorvel::dxfdraw
