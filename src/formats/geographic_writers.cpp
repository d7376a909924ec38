// GeoJSON (RFC 7946) and KML: the points in longitude and latitude on WGS 84,
// transformed by PROJ from the coordinate system the user names. A
// projected system's easting and northing go in as PROJ's visualisation
// order has them (easting first), whatever the system's own axis order.
// Each point keeps its number, elevation (in the file's unit; null when it
// has none) and description as properties; with keep_ids its id too.
// Longitude and latitude are written to 1E-9 degrees (0.1 mm).

#include <charconv>
#include <cmath>
#include <memory>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "formats/proj_library.hpp"
#include "formats/reading.hpp"
#include "formats/writing.hpp"

namespace quorvel::formats {

namespace {

struct lonlat {
  double longitude = 0, latitude = 0;
};

struct context_deleter {
  const proj_functions* proj;
  void operator()(PJ_CONTEXT* c) const { proj->context_destroy(c); }
};
struct transform_deleter {
  const proj_functions* proj;
  void operator()(PJ* p) const { proj->destroy(p); }
};

// Every point's longitude and latitude; a failure names what went wrong.
std::optional<write_result> transform(std::span<const point> points, const write_options& options,
                                      std::string_view format, std::vector<lonlat>& out) {
  if (trimmed(options.crs).empty())
    return write_failed(write_failure::missing_crs,
                        std::string(format) +
                            " holds longitude and latitude: name the coordinate system of " +
                            options.source_name + " with --crs");
  std::string problem;
  const proj_functions* proj = proj_library(problem);
  if (!proj)
    return write_failed(write_failure::transform_failed,
                        std::string(format) + " needs PROJ, which cannot be loaded: " + problem);
  // A context of its own: conversions in other threads share nothing.
  std::unique_ptr<PJ_CONTEXT, context_deleter> context(proj->context_create(), {proj});
  proj->log_level(context.get(), PJ_LOG_NONE);
  std::unique_ptr<PJ, transform_deleter> raw(
      proj->create_crs_to_crs(context.get(), options.crs.c_str(), "EPSG:4326", nullptr), {proj});
  if (!raw)
    return write_failed(write_failure::unknown_crs,
                        options.crs + " is no coordinate system that PROJ knows");
  std::unique_ptr<PJ, transform_deleter> to_wgs84(
      proj->normalize_for_visualization(context.get(), raw.get()), {proj});
  if (!to_wgs84)
    return write_failed(write_failure::unknown_crs,
                        options.crs + " is no coordinate system that PROJ knows");
  out.reserve(points.size());
  for (const point& p : points) {
    PJ_COORD place{};
    place.v[0] = p.easting;
    place.v[1] = p.northing;
    const PJ_COORD c = proj->trans(to_wgs84.get(), PJ_FWD, place);
    if (!std::isfinite(c.lp.lam) || !std::isfinite(c.lp.phi) || std::fabs(c.lp.lam) > 360 ||
        std::fabs(c.lp.phi) > 90)
      return write_failed(write_failure::transform_failed,
                          "point " + p.number + " of " + options.source_name +
                              " has no longitude and latitude in " + options.crs);
    out.push_back({c.xy.x, c.xy.y});
  }
  return std::nullopt;
}

double to_nano_degrees(double degrees) { return std::round(degrees * 1e9) / 1e9; }

// The elevation as its shortest text reads: 517.439, not 517.43902587890625.
double elevation_value(float elevation) {
  return std::strtod(number_text(elevation).c_str(), nullptr);
}

// The number as a JSON number while it is one that readers hold exactly.
nlohmann::json number_value(const point& p) {
  long long n = 0;
  const char* end = p.number.data() + p.number.size();
  auto [stop, error] = std::from_chars(p.number.data(), end, n);
  if (error == std::errc() && stop == end && !p.number.empty() && n < (1LL << 53)) return n;
  return p.number;
}

}  // namespace

write_result write_geojson(std::span<const point> points, const write_options& options) {
  std::vector<lonlat> places;
  if (auto failure = transform(points, options, "GeoJSON", places)) return std::move(*failure);
  nlohmann::json features = nlohmann::json::array();
  for (std::size_t i = 0; i < points.size(); ++i) {
    const point& p = points[i];
    nlohmann::json properties = {
        {"number", number_value(p)},
        {"elevation", has_elevation(p) ? nlohmann::json(elevation_value(p.elevation)) : nullptr},
        {"description", utf8_text(description_column(p, options))}};
    if (options.keep_ids) properties["id"] = utf8_text(p.id);
    features.push_back(
        {{"type", "Feature"},
         {"geometry",
          {{"type", "Point"},
           {"coordinates",
            {to_nano_degrees(places[i].longitude), to_nano_degrees(places[i].latitude)}}}},
         {"properties", std::move(properties)}});
  }
  const nlohmann::json collection = {{"type", "FeatureCollection"},
                                     {"features", std::move(features)}};
  return written(collection.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
}

write_result write_kml(std::span<const point> points, const write_options& options) {
  std::vector<lonlat> places;
  if (auto failure = transform(points, options, "KML", places)) return std::move(*failure);
  pugi::xml_document document;
  pugi::xml_node declaration = document.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "UTF-8";
  pugi::xml_node kml = document.append_child("kml");
  kml.append_attribute("xmlns") = "http://www.opengis.net/kml/2.2";
  pugi::xml_node folder = kml.append_child("Document");
  folder.append_child("name").text().set(utf8_text(options.source_name).c_str());
  std::ostringstream place;
  place.precision(9);
  place.setf(std::ios::fixed);
  for (std::size_t i = 0; i < points.size(); ++i) {
    const point& p = points[i];
    pugi::xml_node mark = folder.append_child("Placemark");
    mark.append_child("name").text().set(utf8_text(point_column(p, options)).c_str());
    const std::string description = utf8_text(description_column(p, options));
    if (!description.empty()) mark.append_child("description").text().set(description.c_str());
    pugi::xml_node data = mark.append_child("ExtendedData");
    auto datum = [&](const char* name, const std::string& value) {
      pugi::xml_node d = data.append_child("Data");
      d.append_attribute("name") = name;
      d.append_child("value").text().set(value.c_str());
    };
    datum("number", p.number);
    datum("elevation", has_elevation(p) ? number_text(p.elevation) : std::string());
    datum("description", description);
    if (options.keep_ids) datum("id", utf8_text(p.id));
    place.str({});
    place << places[i].longitude << ',' << places[i].latitude;
    mark.append_child("Point").append_child("coordinates").text().set(place.str().c_str());
  }
  std::ostringstream out;
  document.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  return written(std::move(out).str());
}

}  // namespace quorvel::formats
