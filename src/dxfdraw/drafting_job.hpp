#pragma once
// The drafting's drawing up to its first line: every point of a PTS file
// annotated in a new drawing, and each looked up by number in memory for the
// lines and curves that the drafting then draws into the same drawing.
//
//   site.pts: 7,5000,4000,100.5,CURB   ->   site.DXF: the header and the
//     tables of the layers (dxf_tables.hpp), then
//     POINT at X 4000, Y 5000 on PNT; TEXT 7 on NUM at X 4002, Y 5002;
//     TEXT CURB on PNTNOTE at Y 4994; TEXT 100.5 on SPOTSHOTS at Y 4988
//     (text height 4, from the drawing scale 50)
//
// The drawing is handed back open; end_drawing gives it its end lines and
// puts it in place. A record that cannot be read (a number that is no
// number, point number 0 or one beyond 32767, a line cut short) ends the
// annotation there: a new drawing as far as it was annotated gets its end
// lines and is put in place, one that would replace a drawing that holds
// something is dropped (the failure's kept_file), and the failure is the
// result. A listener that stops the annotation by throwing drops the new
// drawing, the old file staying, and the throw goes on. A drawing that
// cannot be written is dropped and the old file stays.
//
// Before that, the source is copied to srcbak.bak, line by line with CR LF,
// unless the source is srcbak.bak itself.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/job.hpp"
#include "dxfdraw/dxf_tables.hpp"
#include "dxfdraw/point_index.hpp"
#include "textio/disk.hpp"
#include "textio/file_error.hpp"
#include "textio/text_files.hpp"

namespace quorvel::dxfdraw {

inline constexpr std::string_view backup_name = "srcbak.bak";

struct backup_result {
  std::optional<textio::file_error> failure;
  float lines = 0;  // of the source, every line counting
};

backup_result back_up_source(textio::disk&, std::string_view source, core::job_listener&);

struct annotation_request {
  std::string_view source;   // the PTS file
  std::string_view drawing;  // NAME.DXF
  std::int16_t text_height = 0;
  const dxf_tables* tables = nullptr;  // of Layers.Dat; none: the annotations' layers alone
};

struct annotation_result {
  std::optional<textio::file_error> failure;
  textio::output_file drawing;  // without a failure: open, the annotations written
  point_index index;            // the points read, by number
  long points = 0;              // annotated
};

annotation_result annotate_points(textio::disk&, const annotation_request&, core::job_listener&);

// The end lines, then the drawing put in place. Throws file_failure.
void end_drawing(textio::output_file&);
// After a failure: a drawing still open is ended as far as it was drawn.
// Gives the failure to tell: the drawing's own when ending it failed too.
textio::file_error end_drawing_after(textio::output_file&, const textio::file_error&);
// The same before anything is drafted into it (the loading, the first
// layer): a file that cannot be read through drops a drawing that would
// replace one that holds something, that one kept as it was (kept_file).
textio::file_error end_undrafted_drawing_after(textio::output_file&, const textio::file_error&);

}  // namespace quorvel::dxfdraw
