#pragma once
// The table of kinds: every kind of file the program reads or writes, one
// row each, as GDAL registers its drivers. A row names the kind, says what it
// is, gives its extensions, a content check beside its reader, its reader and
// its writer (either may be none), the options of `quorvel convert` it takes,
// and, for the menu's own kinds, the menu's operations to and from PTS,
// which the command line runs for those pairs so that their files are the
// menu's byte for byte.
//
// A reader takes options and gives its points to the stream; a writer is
// made for an output when a conversion starts, and what it needs is loaded
// then (PROJ for GeoJSON and KML, GDAL for GeoPackage and Shapefile), so
// that the table costs nothing to the command lines that never use it. A
// writer writes to a byte sink (a file, standard output), or, through a
// library that writes files by name, its files themselves (write_files).
// Adding a kind is one reader (or writer) file, one row of kinds.cpp, and
// its tests.
//
// A source's kind is the one --from names; else its extension's, unless that
// kind's content check refuses the bytes and another kind's accepts them, or
// several kinds share the extension (".raw": SDR33 and Nikon), when the
// content decides; a name of no known extension is told by content alone:
//
//   "job.sdr"  "08KI1   5000 ..."        sdr33   (the extension)
//   "dump"     "00NMSDR33 V04-04.02 ..."  sdr33   (the content)
//   "a.raw"    "CO,Nikon RAW data ..."    nikon   (a shared extension: the content)
//   "b.sdr"    "CO,Nikon RAW data ..."    nikon   (refused by SDR33's check, taken by Nikon's)
//   "c.dat"    "1,5000,5000,100,CP"       pts     (the content)
//   "d.dat"    "nothing to tell"          none: --from must say

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/job.hpp"
#include "formats/formats.hpp"
#include "formats/point_stream.hpp"
#include "textio/byte_sink.hpp"
#include "textio/disk.hpp"

namespace quorvel::formats {

// True when the first bytes of a file (4 KB or all of a smaller one) are of
// the kind.
using identify_function = bool(std::string_view first_bytes);
// Every point of the source to the stream, in file order; the refusal when
// the source is not of the kind.
using read_function = std::optional<core::failure>(byte_source&, const read_options&,
                                                   point_stream&);

struct writer_made {
  writer_made(std::unique_ptr<point_sink> w) : writer(std::move(w)) {}
  writer_made(core::failure why) : failure(std::move(why)) {}
  std::unique_ptr<point_sink> writer;    // none: why in failure
  std::optional<core::failure> failure;  // options it cannot take: a usage failure
};
// The writer of an output, writing to the sink as the points come.
using write_function = writer_made(textio::byte_sink&, const write_options&);

// The files of a writer that writes them itself, by name, through a library
// (GDAL's drivers), rather than to a byte sink: the output and its
// companions, put in place together when the writer finishes, none of them
// before (textio/output_set.hpp).
struct file_output {
  textio::disk* disk = nullptr;        // none: the options are checked, nothing is made
  std::span<const std::string> files;  // "site.shp", "site.shx", ...: output_files()
};
using file_write_function = writer_made(const file_output&, const write_options&);

// What the menu's operation of a conversion is given: its files in a work
// folder (the outputs named as the command line plans them) and the options.
// What a menu's operation tells of its reading, where it can (the SDR33
// import): for the summary of the conversion.
struct menu_tally {
  bool told = false;
  std::uint64_t points = 0;  // written
  read_report report;
};
struct menu_job {
  textio::disk& disk;
  std::string_view source;        // "in/site.sdr"
  std::string_view source_shown;  // as messages name it: "site.sdr"
  std::string_view output;        // the output, or the DXF import's PTS file
  std::string_view target;        // the DXF import's target T
  const read_options& read;
  const write_options& write;
  core::job_listener& listener;
  menu_tally* tally = nullptr;  // where the operation tells it, when asked
};
struct menu_operation {
  // The output's name made from the source's file name, without a folder:
  // "job.H48" -> "job.pts", "site.pts" -> "SITE.H48". None: the DXF import,
  // whose files are named from its target.
  std::string (*output_name)(std::string_view source_file_name) = nullptr;
  std::optional<core::failure> (*run)(const menu_job&) = nullptr;
  bool appends = false;  // the menu appends to the output (the field imports)
};

struct format_kind {
  std::string_view name;                         // "gsi": what --from and --to take
  std::string_view human_name;                   // "Leica GSI": what messages call it
  std::span<const std::string_view> extensions;  // ".gsi", lower case; the first for outputs
  identify_function* identify = nullptr;         // none: not told by content
  read_function* read = nullptr;                 // none: the kind is not read
  write_function* write = nullptr;               // none: the kind is not written
  std::span<const std::string_view> options;     // of convert: "--columns", "--crs"
  const menu_operation* menu_import = nullptr;   // the menu's operation to PTS
  const menu_operation* menu_export = nullptr;   // the menu's operation from PTS
  // Instead of write: the kind's files written by name (not to standard
  // output), with these companions beside the output (".shx", ".dbf").
  file_write_function* write_files = nullptr;
  std::span<const std::string_view> companions{};

  bool written() const { return write != nullptr || write_files != nullptr; }
};

// The files an output of the kind is: the name, then its companions, the
// same name with their extensions ("site.shp", "site.shx", "site.dbf", ...).
std::vector<std::string> output_files(const format_kind&, std::string_view name);
// Why a name cannot be an output of the kind, or "": a kind with
// companions is found by its first extension, which its output must have
// ("ESRI Shapefile is named NAME.shp: site.out is not").
std::string output_name_problem(const format_kind&, std::string_view name);

// The kinds, in the order content is tried.
std::span<const format_kind> format_kinds();
// nullptr when none has that name, extension or content.
const format_kind* kind_named(std::string_view name);
const format_kind* kind_of_content(std::string_view first_bytes);  // the first 4 KB suffice
// The kinds of a file name's extension, in table order; ignoring case.
std::vector<const format_kind*> kinds_of_name(std::string_view file_name);

struct source_kind {
  const format_kind* found = nullptr;
  std::string problem;  // none found: why ("cannot tell ... name it with --from")
};
source_kind kind_of_source(std::string_view shown_name, std::string_view first_bytes);

// A kind read from bytes in memory, or written to a text: for the tests and
// small files. The reading's points are numbered; a kind not read (or not
// written) gives nothing.
read_result read_bytes(const format_kind&, std::string_view bytes, const read_options& = {});
write_result write_points(const format_kind&, std::span<const point>, const write_options& = {});

// The rows' parts, each beside its reader or writer.
bool is_pts(std::string_view first_bytes);
bool is_csv(std::string_view first_bytes);
bool is_sdr33(std::string_view first_bytes);
bool is_crd(std::string_view first_bytes);
bool is_cin(std::string_view first_bytes);
bool is_hp48(std::string_view first_bytes);
bool is_dxf(std::string_view first_bytes);
bool is_gsi(std::string_view first_bytes);
bool is_rw5(std::string_view first_bytes);
bool is_nikon(std::string_view first_bytes);
bool is_gts(std::string_view first_bytes);
bool is_landxml(std::string_view first_bytes);

read_function stream_pts, stream_csv, stream_landxml, stream_sdr33, stream_crd, stream_cin,
    stream_hp48, stream_dxf, stream_gsi, stream_rw5, stream_nikon, stream_gts;
write_function pts_writer, csv_writer, landxml_writer, geojson_writer, kml_writer, cin_writer,
    hp48_writer, dxf_writer;
file_write_function geopackage_writer, shapefile_writer;

extern const menu_operation sdr33_import, crd_import, cin_import, cin_export, hp48_import,
    hp48_export, dxf_import, dxf_export;

}  // namespace quorvel::formats
