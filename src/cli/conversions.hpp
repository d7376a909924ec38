#pragma once
// The conversions of `quorvel convert`, each over the job the menu's
// operation calls, or over the formats library's readers and writers; one
// route for each pair of kinds:
//
//   sdr33, crd, cin, hp48, dxf -> pts     the menu's imports
//   pts -> cin, hp48, dxf                 the menu's exports (dxf: the drafting's annotated points)
//   gsi, rw5, nikon, gts, csv, landxml -> pts, csv, landxml, geojson, kml
//   pts -> csv, landxml, geojson, kml     through the formats library
//
// A route names its outputs (the menu's naming rule of the conversion where
// it has one) and runs its job in a work folder in memory (work_folder.hpp):
//
//   site.sdr -> site.pts       job.H48 -> job.pts       job.pts -> JOB.H48
//   road.cin -> road.PTS       job.pts -> job.CIN       site.pts -> site.DXF
//   plan.dxf -> plan.PTS, plan.TXT and 1plan.DXF          site.gsi -> site.pts
//   site.pts -> site.csv, site.xml, site.geojson, site.kml

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/failure.hpp"
#include "cli/kinds.hpp"
#include "cli/work_folder.hpp"
#include "core/job.hpp"
#include "fieldimport/sdr33_records.hpp"
#include "formats/formats.hpp"

namespace quorvel::cli {

// What the dialogs ask, and the formats' options.
struct convert_options {
  std::int16_t scale = 50;  // DXF import and export: the drawing scale of the texts
  std::optional<double>
      first_number;          // DXF import: the first point's (1); HP48: renumbering from it
  bool points_only = false;  // DXF import: no column file and numbering drawing
  fieldimport::sdr33_layout sdr33_start{};  // until the dump's header says otherwise
  formats::read_options read{};
  formats::write_options write{};  // source_name, date and time are set for each file
  bool unit_given = false;         // write.unit was named (--units), not taken from the source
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

struct conversion_context {
  const kind& from;
  const kind& to;
  work_folder& work;
  std::string_view source_shown;  // the source as messages name it
  std::string_view source_bytes;
  const conversion_plan& plan;
  const convert_options& options;
  core::job_listener& listener;
  platform::clock_reading now{};
  std::string* summary = nullptr;  // the reading's summary line (reading_summary.hpp), when said
};

struct route {
  const kind* from = nullptr;
  const kind* to = nullptr;
  // The output's name made from the source's file name, without a folder.
  std::string (*default_name)(std::string_view source_file_name, const kind& to) = nullptr;
  std::optional<failure> (*run)(const conversion_context&) = nullptr;
  bool makes_companions = false;  // the DXF import's column file and numbering drawing
  bool appends = false;           // the field imports: an existing output is not appended to
  bool ok() const { return run != nullptr; }
};

// The route from one kind to the other; none when they are not converted.
route route_between(const kind& from, const kind& to);

// The outputs of a route: OUTPUT as named, else the default name in the
// folder; for the DXF import, its PTS file with the companions beside it
// (none to standard output or with points_only).
conversion_plan plan_outputs(const route&, const plan_request&);

// A check of the formats' write options before any file is read: the CSV
// columns, a coordinate system for GeoJSON and KML that PROJ knows.
std::optional<failure> check_write_options(const kind& to, const convert_options&,
                                           std::string_view source_shown);

}  // namespace quorvel::cli
