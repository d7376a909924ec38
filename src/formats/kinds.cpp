// The table of kinds (kinds.hpp): one row a kind, in the order their content
// is tried (Nikon's comments would pass for RW5 records; a PTS record for a
// CSV row).

#include "formats/kinds.hpp"

#include <filesystem>

#include "formats/reading.hpp"
#include "formats/writing.hpp"
#include "platform/dos_names.hpp"

namespace quorvel::formats {

// The parts of the rows whose reader is its file alone, *_reader.cpp: a
// new kind is declared here, beside its row, and nowhere else.
identify_function is_jobxml, is_area, is_zeiss, is_tcr705, is_tps1200;
// Because read_function is a function type, each name here declares a function, not a variable.
// Its definition must keep that signature and stay in this namespace, outside any unnamed one, or
// the table below will not link.
read_function stream_jobxml, stream_area, stream_tcr705, stream_zeiss, stream_tps1200;

namespace {

// Extensions may be shared: .txt is listed for pts and csv, .raw for sdr33 and nikon, so a name
// alone can leave two candidates. The first entry of a list matters for a kind with companions,
// since output_name_problem demands that one.
constexpr std::string_view pts_extensions[] = {".pts", ".asc", ".txt"};
constexpr std::string_view sdr33_extensions[] = {".sdr", ".raw"};
constexpr std::string_view crd_extensions[] = {".crd"};
constexpr std::string_view cin_extensions[] = {".cin"};
constexpr std::string_view hp48_extensions[] = {".h48"};
constexpr std::string_view dxf_extensions[] = {".dxf"};
constexpr std::string_view gsi_extensions[] = {".gsi"};
constexpr std::string_view nikon_extensions[] = {".raw"};
constexpr std::string_view rw5_extensions[] = {".rw5"};
constexpr std::string_view gts_extensions[] = {".gts"};
constexpr std::string_view csv_extensions[] = {".csv", ".txt"};
constexpr std::string_view landxml_extensions[] = {".xml", ".landxml"};
constexpr std::string_view geojson_extensions[] = {".geojson", ".json"};
constexpr std::string_view kml_extensions[] = {".kml"};
constexpr std::string_view jobxml_extensions[] = {".jxl"};
constexpr std::string_view area_extensions[] = {".are"};
constexpr std::string_view zeiss_extensions[] = {".r4", ".r5", ".rec", ".m5"};
constexpr std::string_view geopackage_extensions[] = {".gpkg"};
constexpr std::string_view shapefile_extensions[] = {".shp"};
// Files written beside the .shp under the same stem; output_files derives their names from these.
constexpr std::string_view shapefile_companions[] = {".shx", ".dbf", ".prj", ".cpg"};

// The options of convert each kind takes, besides those of every kind
// (--keep-ids, --crs with --to-crs).
constexpr std::string_view sdr33_options[] = {"--layout", "--angle-unit", "--coordinate-order"};
constexpr std::string_view hp48_options[] = {"--first-number"};
constexpr std::string_view dxf_options[] = {"--first-number", "--points-only", "--scale",
                                            "--linework",     "--2d",          "--3d"};
constexpr std::string_view csv_options[] = {"--columns", "--header"};
constexpr std::string_view landxml_options[] = {"--units"};
constexpr std::string_view geographic_options[] = {"--crs"};

// Serves for options and for extensions alike. A row with no extensions, such as tcr705, is never
// found by its file name, only by its content or its own name.
constexpr std::span<const std::string_view> none{};

// A null identify keeps a row out of content detection, so geojson, kml, gpkg and shp are reached
// by name alone. A null reader or writer means that direction is not offered through read_bytes or
// write_points. The lookups return pointers into this array, which lives as long as the program.
const format_kind kinds[] = {
    {"pts", "PTS point file", pts_extensions, is_pts, stream_pts, pts_writer, none},
    {"sdr33", "Sokkia SDR33 raw data", sdr33_extensions, is_sdr33, stream_sdr33, nullptr,
     sdr33_options, &sdr33_import},
    {"crd", "Tamberlyn CRD coordinate file", crd_extensions, is_crd, stream_crd, nullptr, none,
     &crd_import},
    {"cin", "CDOT WinCOGO CIN file", cin_extensions, is_cin, stream_cin, cin_writer, none,
     &cin_import, &cin_export},
    {"hp48", "HP48 directory listing", hp48_extensions, is_hp48, stream_hp48, hp48_writer,
     hp48_options, &hp48_import, &hp48_export},
    {"dxf", "DXF drawing", dxf_extensions, is_dxf, stream_dxf, dxf_writer, dxf_options, &dxf_import,
     &dxf_export},
    {"gsi", "Leica GSI", gsi_extensions, is_gsi, stream_gsi, nullptr, none},
    {"nikon", "Nikon RAW", nikon_extensions, is_nikon, stream_nikon, nullptr, none},
    {"rw5", "Carlson RW5", rw5_extensions, is_rw5, stream_rw5, nullptr, none},
    {"gts", "Topcon GTS", gts_extensions, is_gts, stream_gts, nullptr, none},
    {"csv", "CSV", csv_extensions, is_csv, stream_csv, csv_writer, csv_options},
    {"landxml", "LandXML", landxml_extensions, is_landxml, stream_landxml, landxml_writer,
     landxml_options},
    {"geojson", "GeoJSON", geojson_extensions, nullptr, nullptr, geojson_writer,
     geographic_options},
    {"kml", "KML", kml_extensions, nullptr, nullptr, kml_writer, geographic_options},
    {"jobxml", "Trimble JobXML", jobxml_extensions, is_jobxml, stream_jobxml, nullptr, none},
    {"area", "Trimble AREA", area_extensions, is_area, stream_area, nullptr, none},
    {"zeiss", "Zeiss Elta R4, R5, REC 500 or R-E", zeiss_extensions, is_zeiss, stream_zeiss,
     nullptr, none},
    {"tcr705", "Leica TCR 705 text", none, is_tcr705, stream_tcr705, nullptr, none},
    {"tps1200", "Leica System 1200 Data Export", none, is_tps1200, stream_tps1200, nullptr, none},
    // GIS deliveries, through GDAL.
    {.name = "gpkg",
     .human_name = "GeoPackage",
     .extensions = geopackage_extensions,
     .options = geographic_options,
     .write_files = geopackage_writer},
    {.name = "shp",
     .human_name = "ESRI Shapefile",
     .extensions = shapefile_extensions,
     .options = geographic_options,
     .write_files = shapefile_writer,
     .companions = shapefile_companions},
};

bool ends_with_ignoring_case(std::string_view text, std::string_view end) {
  // The size test must come first: with a text shorter than the ending, the subtraction would wrap
  // and substr would throw.
  return end.size() <= text.size() &&
         platform::same_name_ignoring_case(text.substr(text.size() - end.size()), end);
}

}  // namespace

std::span<const format_kind> format_kinds() { return kinds; }

// The match is exact, case included, and an unknown name gives null.
const format_kind* kind_named(std::string_view name) {
  for (const format_kind& k : kinds)
    if (k.name == name) return &k;
  return nullptr;
}

// Candidates come in table order: "job.raw" gives sdr33, then nikon. An unknown extension gives an
// empty list.
std::vector<const format_kind*> kinds_of_name(std::string_view file_name) {
  std::vector<const format_kind*> found;
  for (const format_kind& k : kinds)
    for (std::string_view extension : k.extensions)
      if (ends_with_ignoring_case(file_name, extension)) {
        found.push_back(&k);
        // One entry a kind at most, since kind_of_source takes a list of one as an unambiguous
        // name.
        break;
      }
  return found;
}

// The first row to accept the bytes wins, so moving a row can change what a file is taken for.
const format_kind* kind_of_content(std::string_view first_bytes) {
  first_bytes = first_bytes.substr(0, 4096);
  for (const format_kind& k : kinds)
    if (k.identify && k.identify(first_bytes)) return &k;
  return nullptr;
}

// The name as given comes first, then the companions: "plot.shp" gives plot.shp, plot.shx,
// plot.dbf, plot.prj and plot.cpg.
std::vector<std::string> output_files(const format_kind& k, std::string_view name) {
  std::vector<std::string> files{std::string(name)};
  for (std::string_view extension : k.companions)
    files.push_back(std::filesystem::path(name).replace_extension(extension).string());
  return files;
}

// An empty string means the name will do. Only kinds with companions are held to their extension:
// a shapefile named "plot.dbf" would share its name with its own companion. A bare ".shp" is
// refused too, having no stem to build the others on.
std::string output_name_problem(const format_kind& k, std::string_view name) {
  if (k.companions.empty() || k.extensions.empty() || name == "-") return {};
  if (ends_with_ignoring_case(name, k.extensions.front()) &&
      name.size() > k.extensions.front().size())
    return {};
  return std::string(k.human_name) + " is named NAME" + std::string(k.extensions.front()) + ": " +
         std::string(name) + " is not";
}

read_result read_bytes(const format_kind& k, std::string_view bytes, const read_options& options) {
  if (!k.read) return {};
  return read_through(k.read, bytes, options);
}

write_result write_points(const format_kind& k, std::span<const point> points,
                          const write_options& options) {
  // gpkg and shp also end here with an empty result, as their rows set write_files and not write.
  if (!k.write) return {};
  return write_through(k.write, points, options);
}

// Weighs the name against the content. The result holds either a kind and no problem, or a null
// kind and the text to show.
source_kind kind_of_source(std::string_view shown_name, std::string_view bytes) {
  const std::string_view first_bytes = bytes.substr(0, 4096);
  const std::vector<const format_kind*> by_name = kinds_of_name(shown_name);
  const format_kind* by_content = kind_of_content(first_bytes);
  if (by_name.size() == 1) {
    const format_kind* named = by_name.front();
    // A kind without an identify function cannot be refused, so a .kml name stands whatever the
    // bytes hold.
    const bool refused = named->identify && !named->identify(first_bytes);
    // Content overrules a sole candidate only when that kind rejects the bytes and another accepts
    // them: a .crd file opening with "%%HP:" can turn out as hp48. If no kind knows the bytes, the
    // name stands.
    if (refused && by_content) return {by_content, {}};
    return {named, {}};
  }
  // With several candidates, those the name suggests are tried before the table-wide match, so a
  // .raw file that is_nikon accepts stays nikon even if a row above sdr33 would accept it too.
  for (const format_kind* k : by_name)
    if (k->identify && k->identify(first_bytes)) return {k, {}};
  if (by_content) return {by_content, {}};
  std::string problem = std::string(shown_name) + ": cannot tell what kind of file it is";
  // For "job.raw" the text gains " (Sokkia SDR33 raw data or Nikon RAW)"; with no candidates the
  // brackets are left out.
  if (by_name.size() > 1) {
    problem += " (";
    for (std::size_t i = 0; i < by_name.size(); ++i)
      problem += std::string(i ? " or " : "") + std::string(by_name[i]->human_name);
    problem += ")";
  }
  return {nullptr, problem + ": name its kind with --from"};
}

}  // namespace quorvel::formats
