/*
 * Looks up a file format by its name, by a file name's ending or by the first bytes of the
 * content, and tells LandXML text by its first element. The three lookups walk one constant table
 * in order and return a pointer into it, or null when nothing fits, so the earliest match wins.
 * Entries without an identify function are found by name or extension only.
 */
#include <array>

#include "formats/reading.hpp"

namespace quorvel::formats {

namespace {

// Extensions are written in lower case, since ends_with_any_case folds only the file name's
// letters; one with capitals would never match.
constexpr std::string_view pts_extensions[] = {".pts"};
constexpr std::string_view gsi_extensions[] = {".gsi"};
constexpr std::string_view rw5_extensions[] = {".rw5"};
constexpr std::string_view nikon_extensions[] = {".raw"};
constexpr std::string_view gts_extensions[] = {".gts"};
constexpr std::string_view csv_extensions[] = {".csv", ".txt"};
constexpr std::string_view landxml_extensions[] = {".xml", ".landxml"};
constexpr std::string_view geojson_extensions[] = {".geojson", ".json"};
constexpr std::string_view kml_extensions[] = {".kml"};

// In the order content is tried: Nikon's comments would pass for RW5 records.
const std::array<format_kind, 9> kinds{{
    {"pts", "PTS", pts_extensions, read_pts, write_pts, nullptr},
    {"gsi", "Leica GSI", gsi_extensions, read_gsi, nullptr, is_gsi},
    {"nikon", "Nikon RAW", nikon_extensions, read_nikon, nullptr, is_nikon},
    {"rw5", "Carlson RW5", rw5_extensions, read_rw5, nullptr, is_rw5},
    {"gts", "Topcon GTS", gts_extensions, read_gts, nullptr, is_gts},
    {"csv", "CSV", csv_extensions, read_csv, write_csv, nullptr},
    {"landxml", "LandXML", landxml_extensions, read_landxml, write_landxml, is_landxml},
    {"geojson", "GeoJSON", geojson_extensions, nullptr, write_geojson, nullptr},
    {"kml", "KML", kml_extensions, nullptr, write_kml, nullptr},
}};

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool ends_with_any_case(std::string_view text, std::string_view end) {
  // Keeps the subtraction below from wrapping: for "SITE.GSI" and ".gsi" the comparison starts at
  // 8 - 4 = 4.
  if (end.size() > text.size()) return false;
  for (std::size_t i = 0; i < end.size(); ++i)
    if (lower(text[text.size() - end.size() + i]) != end[i]) return false;
  return true;
}

}  // namespace

std::span<const format_kind> format_kinds() { return kinds; }

const format_kind* kind_named(std::string_view name) {
  for (const format_kind& k : kinds)
    if (k.name == name) return &k;
  return nullptr;
}

const format_kind* kind_of_file_name(std::string_view file_name) {
  for (const format_kind& k : kinds)
    for (std::string_view extension : k.extensions)
      if (ends_with_any_case(file_name, extension)) return &k;
  return nullptr;
}

const format_kind* kind_of_content(std::string_view first_bytes) {
  // Bounds the work of each identify function; shorter input stays whole.
  first_bytes = first_bytes.substr(0, 4096);
  for (const format_kind& k : kinds)
    if (k.identify && k.identify(first_bytes)) return &k;
  return nullptr;
}

// An XML text whose first element is LandXML.
bool is_landxml(std::string_view first_bytes) {
  std::size_t at = 0;
  while (true) {
    at = first_bytes.find('<', at);
    if (at == std::string_view::npos || at + 1 >= first_bytes.size()) return false;
    const char next = first_bytes[at + 1];
    if (next == '?' || next == '!') {
      // Steps past this "<", or find would return the same one forever.
      ++at;
      continue;
    }
    std::string_view name = first_bytes.substr(at + 1);
    name = name.substr(0, name.find_first_of(" \t\r\n>/"));
    // Drops a namespace prefix: "<lx:LandXML>" is cut to "lx:LandXML", then to "LandXML".
    if (const std::size_t colon = name.find(':'); colon != std::string_view::npos)
      name.remove_prefix(colon + 1);
    return name == "LandXML";
  }
}

}  // namespace quorvel::formats
