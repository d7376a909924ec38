#pragma once
// Points between every kind of file the program knows: the raw data of
// total stations, the menu's own files (PTS, SDR33, .crd, CIN, HP48
// listings, DXF drawings) and the exchange formats of CAD and GIS programs.
// One table of kinds (kinds.hpp) gives each kind's reader and writer; a
// reader gives its points to one point stream (point_stream.hpp), a block at
// a time, and a writer takes them as they come, so that every reader goes to
// every writer in one step and a file of any size in little memory. No
// screen, no terminal, no globals: any number of conversions run at once in
// threads of their own.
//
//   const format_kind& from = *kind_named("gsi");
//   const format_kind& to = *kind_named("landxml");
//   textio::string_sink out;
//   writer_made w = to.write(out, options);         // the writer, or why not
//   memory_source source(bytes);
//   stream_outcome r = convert_points(from, source, {}, *w.writer, listener);
//   if (r.failure) ... core::named_after(*r.failure, "site.txt") ...
//     // "site.txt: is not a Leica GSI file: line 3 is no GSI block"
//
// A point carries what its source gave: the id as written, each number as
// read with the count of decimals it was written with (a writer gives the
// same digits back: 538440.38291 stays 538440.38291 from CSV to CSV), an
// elevation or none, a code and a description. A number that a reader
// computes (a polar reduction, a transform) has no decimals of its own: it
// is rounded to four, with the elevation in single precision, as the SDR33
// import rounds them. The PTS writer alone applies the PTS forms to every
// point (four decimals, the elevation in single precision, the number texts
// of format_number), so that a PTS file is the same whoever read its points.
//
// Point numbers. A PTS point number is a number; a file's point id that is
// none ("STN1", "GDEM5415") is given a number above the largest numeric id
// of the whole file, in the order the ids first appear, the same id always
// the same number (the whole file, not the ids seen so far: a later point
// never shares the number). A streamed source is read a second time for it
// when the first named id comes (the points before it already written): a
// file reads twice, standard input is held in memory as it is read. The id
// itself is kept:
//   - by default it leads the description: "STN1 CURB" (or "STN1"), so
//     every PTS reader of this program (stakeout, plot, drafting) finds a
//     number and the surveyor still sees the name on every screen;
//   - with write_options::keep_ids the id goes in the point's own column
//     instead: the P field of PTS and CSV holds "STN1" as written, as the
//     SDR33 import keeps its alphanumeric ids, LandXML's name is "STN1", and
//     GeoJSON and KML give it an "id" property. Such a PTS file suits other
//     programs; this program's readers take the P field as a number.
// An id that is a whole number keeps its value: "0000101" is point 101,
// "-12" point -12.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/failure.hpp"
#include "fieldimport/sdr33_layout.hpp"
#include "points/field_book.hpp"
#include "points/polar_reduction.hpp"

namespace quorvel::dxfdraw {
struct dxf_tables;
class code_table;
}  // namespace quorvel::dxfdraw

namespace quorvel::formats {

// The elevation of a point that has none (PTS's -9.999 in single precision).
inline constexpr double no_elevation = double(points::null_elevation);

// How many decimals the source wrote a number with; computed: none given.
inline constexpr std::int8_t computed = -1;

// One point as the readers give it and the writers take it.
struct point {
  std::string id;                    // the file's name for the point, as written ("STN1", "101")
  std::string number;                // its PTS number: "101"; a non-numeric id's number given above
  double northing = 0, easting = 0;  // as read, or computed
  double elevation = 0;              // no_elevation when none
  struct {
    std::int8_t northing = computed, easting = computed, elevation = computed;
  } decimals;               // of each number as the source wrote it: 5000.120 has 3
  std::string code;         // the file's code of the point, where it has one apart (LandXML)
  std::string description;  // the file's own description of the point
};

bool has_elevation(const point&);
// The id is not a number: it needs a number of its own (and, without
// keep_ids, leads the description).
bool id_is_named(const point&);

// The linear unit of the coordinates, when the file says it.
enum class linear_unit { unknown, metre, foot, us_survey_foot };

struct read_options {
  std::string columns = "PNEZD";  // CSV: the letters P N E Z D in the file's order
  bool header = false;            // CSV: the first line names the columns (else found by itself)
  std::optional<double> first_number;  // DXF drawings: the first point's; HP48: renumbered from it
  fieldimport::sdr33_layout sdr33_start{};  // SDR33: what is given holds over the dump's header
  // Raw data: what repeated shots of a point become (points/field_book.hpp):
  // one point per setup, their mean; the first value; every one.
  points::repeat_rule duplicates = points::repeat_rule::mean;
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

// A whole reading in memory: what the readers of small files give, and
// what the tests compare.
struct read_result {
  std::vector<point> points;
  // The file refused, no points: a file_error of no file name yet
  // ("is not a Leica GSI file: line 3 is no GSI block"), or options the
  // reader cannot take (a usage failure).
  std::optional<core::failure> failure;
  linear_unit unit = linear_unit::unknown;
  read_report report;
  bool ok() const { return !failure.has_value(); }
};

// The DXF writer's own options: the drawing scale sets the height of its
// texts (and the length of its dashes); the caller reads the layers of the
// drawing's tables and the code table of the lines of the field codes
// (dxfdraw/point_drawing.hpp), since the formats read no file.
struct dxf_options {
  std::int16_t scale = 50;
  const dxfdraw::dxf_tables* tables = nullptr;  // none: the annotations' layers alone
  const dxfdraw::code_table* lines = nullptr;   // none: the points alone
  bool flat_lines = false;                      // the lines at elevation 0
  bool points_with_elevation = false;           // POINTs with group 30
};

struct write_options {
  std::string columns = "PNEZD";            // CSV: any order of the letters P N E Z D, each once
  bool header = false;                      // CSV: a first line naming the columns
  bool keep_ids = false;                    // the id in a column of its own (see above)
  linear_unit unit = linear_unit::unknown;  // LandXML's Units; unknown: as the source says, metric
  bool unit_given = false;                  // unit was named, not to be taken from the source
  std::string crs;                          // the points' system, "EPSG:2232"
  std::string to_crs;                       // the system to write them in; "": as they are
  std::string source_name = "the points";   // named in messages: "site.pts"
  std::string date, time;                   // LandXML's date and time attributes, when given
  dxf_options dxf{};
};

// A writing in memory: its text, or why it cannot be written: a usage
// failure for options it cannot take ("GeoJSON holds longitude and
// latitude: name the coordinate system of the points with --crs"), else a
// point it cannot hold ("point 7 has no place in EPSG:2232").
struct write_result {
  std::string text;
  std::optional<core::failure> failure;
  bool ok() const { return !failure; }
};

// Each reader and writer by itself on memory, as the tests and the fuzzers
// use them; the table holds their streamed forms.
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
