#pragma once
// The conversions of `quorvel convert`, one route for each pair of kinds of
// the table (formats/kinds.hpp):
//
//   sdr33, crd, cin, hp48, dxf -> pts     the menu's imports, the menu's own operations
//   pts -> cin, hp48, dxf                 the menu's exports (dxf: the drafting's annotated points)
//   any other reader -> any writer        the point stream, in one step
//
// so that a menu's conversion gives the menu's files byte for byte, and
// every other pair streams its points from the reader to the writer (a
// transform of --to-crs goes through the stream too, whatever the pair).
// A route names its outputs (the menu's naming rule of the conversion where
// it has one):
//
//   site.sdr -> site.pts       job.H48 -> job.pts       job.pts -> JOB.H48
//   road.cin -> road.PTS       job.pts -> job.CIN       site.pts -> site.DXF
//   plan.dxf -> plan.PTS, plan.TXT and 1plan.DXF          site.gsi -> site.pts
//   site.pts -> site.csv, site.xml, site.geojson, site.kml  site.gsi -> SITE.H48

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/drawing_layers.hpp"
#include "cli/failure.hpp"
#include "cli/work_folder.hpp"
#include "core/job.hpp"
#include "formats/kinds.hpp"

namespace quorvel::cli {

using kind = formats::format_kind;

// The options of the readers and the writers.
struct convert_options {
  bool points_only = false;  // DXF import: no column file and numbering drawing
  formats::read_options read{};
  formats::write_options write{};  // source_name, date and time are set for each file
  linework_options drawing{};      // DXF: the lines of the field codes, the elevations
  bool strict = false;             // a record skipped or a setup unplaced fails the file
};

struct plan_request {
  std::string_view source_name;       // as given, or "-"
  std::optional<std::string> output;  // OUTPUT as named, "-" included
  std::string_view folder;            // -d, or "" for the current folder
  const convert_options& options;
  const kind& to;
};

struct conversion_plan {
  std::vector<output_place> outputs;  // the named one first in meaning; in the order put in place
  std::string target;                 // DXF import: the target T in the work folder
};

struct route {
  const kind* from = nullptr;
  const kind* to = nullptr;
  // The menu's operation of the pair; none: the point stream.
  const formats::menu_operation* menu = nullptr;
  // The output's name made from the source's file name, without a folder.
  std::string (*default_name)(std::string_view source_file_name) = nullptr;
  bool makes_companions = false;  // the DXF import's column file and numbering drawing
  bool appends = false;           // the field imports: an existing output is not appended to
  bool ok() const { return from != nullptr; }
};

// The route from one kind to the other, or why there is none.
route route_between(const kind& from, const kind& to, const convert_options&);
std::string no_route_reason(const kind& from, const kind& to);

// The outputs of a route: OUTPUT as named, else the default name in the
// folder; for the DXF import, its PTS file with the companions beside it
// (none to standard output or with points_only).
conversion_plan plan_outputs(const route&, const plan_request&);

// A check of the write options before any file is read: the CSV columns,
// the coordinate systems that GeoJSON, KML and --to-crs need.
std::optional<failure> check_write_options(const kind& to, const convert_options&,
                                           std::string_view source_shown);

// A menu's operation run in the work folder.
std::optional<failure> run_menu_route(const route&, work_folder&, std::string_view source_shown,
                                      const conversion_plan&, const convert_options&,
                                      core::job_listener&, formats::menu_tally* = nullptr);

}  // namespace quorvel::cli
