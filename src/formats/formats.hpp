#pragma once
// Conversions between the raw data of total stations, the PTS point file and
// the exchange formats of CAD and GIS programs. Pure functions on memory: no
// files, no screen and no globals, so any number of conversions may run at
// once in threads of their own.
//
// A reader takes the whole file as bytes and gives its points, or the line
// where it stopped and why:
//
//   const format_kind* gsi = kind_named("gsi");
//   read_result r = gsi->read(bytes, {});
//   if (!r.ok()) print(name + " " + r.error->message);
//     // "site.txt is not a Leica GSI file: line 3 is no GSI block"
//   write_options o;
//   o.unit = r.unit;                                 // LandXML's Units
//   write_result w = kind_named("landxml")->write(r.points, o);
//   if (w.ok()) save(w.text); else print(w.message);
//
// Every reader turns its records into points the same way: polar
// observations through the one reduction of points/polar_reduction.hpp
// (station, orientation, instrument and target heights), coordinates the
// instrument wrote copied, descriptions kept, and every coordinate rounded to
// four decimals with the elevation in single precision, as the SDR33 import
// rounds them. A point without elevation has points::null_elevation.
//
// Point numbers. A PTS point number is a number; a file's point id that is
// none ("STN1", "GDEM5415") is given a number above the largest numeric id
// of the whole file, in the order the ids first appear, the same id always
// the same number (the whole file, not the ids seen so far: a later point
// never shares the number). The id itself is kept:
//   - by default it leads the description: "STN1 CURB" (or "STN1"), so
//     every PTS reader of this program (stakeout, plot, drafting) finds a
//     number and the surveyor still sees the name on every screen;
//   - with write_options::keep_ids the id goes in the point's own column
//     instead: the P field of PTS and CSV holds "STN1" as written, as the
//     SDR33 import keeps its alphanumeric ids, LandXML's name is "STN1", and
//     GeoJSON and KML give it an "id" property. Such a PTS file suits other
//     programs; this program's readers take the P field as a number.
// An id that is a number keeps its value: "0000101" is point 101.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "points/field_book.hpp"

namespace quorvel::formats {

// One point as the readers give it and the writers take it.
struct point {
  std::string id;                    // the file's name for the point, as written ("STN1", "101")
  std::string number;                // its PTS number: "101"; a non-numeric id's number given above
  double northing = 0, easting = 0;  // rounded to 4 decimals
  float elevation = 0;               // rounded to 4 decimals; points::null_elevation when none
  std::string description;           // the file's own description of the point
};

bool has_elevation(const point&);
// The id is not a number: it needs a number of its own (and, without
// keep_ids, leads the description).
bool id_is_named(const point&);

// The linear unit of the coordinates, when the file says it.
enum class linear_unit { unknown, metre, foot, us_survey_foot };

struct read_options {
  std::string columns = "PNEZD";  // CSV: the letters P N E Z D in the file's order
  bool header = false;            // CSV: the first line names the columns
  // Raw data: what repeated shots of a point become (points/field_book.hpp):
  // one point per setup, their mean; the first value; every one.
  points::repeat_rule duplicates = points::repeat_rule::mean;
};

struct read_error {
  std::size_t line = 0;  // 1-based line where the reading stopped; 0: the options are wrong
  // Follows the file's name: "is not a Leica GSI file: line 3 is no GSI block".
  std::string message;
};

// What a reading met besides its points, for the summary line of a
// conversion: "job.rw5: 105 points from 3 setups; skipped 2 records: line 14
// (BP, a GPS base), line 40 (OF)".
struct skipped_records {
  std::string what;                // the kind of record: "BP, a GPS base", "an empty row"
  std::size_t count = 0;           // how many of them
  std::vector<std::size_t> lines;  // the first few lines, in file order
};
struct read_report {
  std::size_t setups = 0;                // stations occupied
  std::vector<skipped_records> skipped;  // by kind, in the order first met
  // Each setup that was reduced without coordinates or orientation, named:
  // "the setup at line 12 (station 5) has no coordinates: reduced at 0, 0, 0".
  std::vector<std::string> unplaced;
  std::vector<std::string> notes;  // anything else the summary says ("the vertices of surface EG")
  points::repeat_report repeats;   // raw data: the repeated points averaged, dropped, kept apart
  void skip(std::size_t line, std::string_view what);
  std::size_t skipped_count() const;
};

struct read_result {
  std::vector<point> points;
  std::optional<read_error> error;  // the file refused: no points
  linear_unit unit = linear_unit::unknown;
  read_report report;
  bool ok() const { return !error.has_value(); }
};

struct write_options {
  std::string columns = "PNEZD";            // CSV: any order of the letters P N E Z D, each once
  bool header = false;                      // CSV: a first line naming the columns
  bool keep_ids = false;                    // the id in a column of its own (see above)
  linear_unit unit = linear_unit::unknown;  // LandXML's Units; unknown is metric
  std::string crs;                          // GeoJSON and KML: the points' system, "EPSG:2232"
  std::string source_name = "the points";   // named in messages: "site.pts"
  std::string date, time;                   // LandXML's date and time attributes, when given
};

enum class write_failure {
  none,
  bad_columns,      // the CSV columns are not letters of PNEZD, each once
  missing_crs,      // GeoJSON or KML without a coordinate system
  unknown_crs,      // PROJ does not know the system named
  transform_failed  // a point has no longitude and latitude in that system
};

struct write_result {
  std::string text;
  write_failure failure = write_failure::none;
  // "GeoJSON holds longitude and latitude: name the coordinate system of
  // site.pts with --crs"
  std::string message;
  bool ok() const { return failure == write_failure::none; }
};

using read_function = read_result(std::string_view bytes, const read_options&);
using write_function = write_result(std::span<const point>, const write_options&);
// True when the first bytes of a file are of the kind.
using identify_function = bool(std::string_view first_bytes);

struct format_kind {
  std::string_view name;                         // "gsi": what --from and --to take
  std::string_view human_name;                   // "Leica GSI": what messages call it
  std::span<const std::string_view> extensions;  // ".gsi", lower case
  read_function* read = nullptr;                 // none: the kind is not read
  write_function* write = nullptr;               // none: the kind is not written
  identify_function* identify = nullptr;         // none: the kind cannot be told by content
};

// The kinds: pts, gsi, rw5, nikon, gts, csv, landxml, geojson, kml.
std::span<const format_kind> format_kinds();
// nullptr when none has that name, extension or content.
const format_kind* kind_named(std::string_view name);
const format_kind* kind_of_file_name(std::string_view file_name);  // by its extension, any case
const format_kind* kind_of_content(std::string_view first_bytes);  // the first 4 KB suffice

// Each reader and writer by itself; the table holds these.
read_result read_pts(std::string_view bytes, const read_options&);
read_result read_gsi(std::string_view bytes, const read_options&);
read_result read_rw5(std::string_view bytes, const read_options&);
read_result read_nikon(std::string_view bytes, const read_options&);
read_result read_gts(std::string_view bytes, const read_options&);
read_result read_csv(std::string_view bytes, const read_options&);
read_result read_landxml(std::string_view bytes, const read_options&);

write_result write_pts(std::span<const point>, const write_options&);
write_result write_csv(std::span<const point>, const write_options&);
write_result write_landxml(std::span<const point>, const write_options&);
write_result write_geojson(std::span<const point>, const write_options&);
write_result write_kml(std::span<const point>, const write_options&);

}  // namespace quorvel::formats
