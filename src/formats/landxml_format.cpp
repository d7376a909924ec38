// LandXML 1.2 points: CgPoint elements of CgPoints, each holding "northing
// easting elevation" (or "northing easting" when it has no elevation):
//
//   <CgPoint name="101" code="CURB" desc="CURB">5000.1235 4000 100.5</CgPoint>
//
// name is the number (the id with keep_ids), code the point's own
// description and desc the description a PTS file would give it ("STN1
// CURB" for a named id); the reader takes desc, else code. Units say metric
// (metres) or imperial (US survey feet, or feet). A CgPoint that refers to
// another (pntRef) and holds no coordinates is no point.

#include <sstream>
#include <string>

#include <pugixml.hpp>

#include "formats/reading.hpp"
#include "formats/writing.hpp"

namespace quorvel::formats {

namespace {

constexpr std::string_view kind = "LandXML";

std::string_view local_name(const pugi::xml_node& node) {
  std::string_view name = node.name();
  const std::size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

std::size_t line_at(std::string_view bytes, std::ptrdiff_t offset) {
  if (offset < 0) return 1;
  const std::size_t end = std::min(bytes.size(), std::size_t(offset));
  std::size_t line = 1;
  for (std::size_t i = 0; i < end; ++i) line += bytes[i] == '\n';
  return line;
}

linear_unit unit_of(const pugi::xml_node& units) {
  for (const pugi::xml_node& system : units.children()) {
    const std::string_view name = local_name(system);
    const std::string_view linear = system.attribute("linearUnit").value();
    if (name == "Metric") return linear_unit::metre;
    if (name == "Imperial")
      return linear == "foot" ? linear_unit::foot : linear_unit::us_survey_foot;
  }
  return linear_unit::unknown;
}

struct reading {
  std::string_view bytes;
  point_list list;
  linear_unit unit = linear_unit::unknown;
  std::optional<read_result> failure;
};

void read_point(reading& r, const pugi::xml_node& node) {
  std::string_view text = trimmed(node.child_value());
  if (text.empty()) return;
  double values[3] = {0, 0, no_elevation};
  int count = 0;
  std::istringstream words{std::string(text)};
  std::string word;
  while (words >> word) {
    const auto v = read_number(word);
    if (!v || count == 3) {
      count = -1;
      break;
    }
    values[count++] = *v;
  }
  if (count < 2) {
    r.failure = refusal(kind, line_at(r.bytes, node.offset_debug()),
                        "holds a CgPoint without northing and easting");
    return;
  }
  const std::string_view desc = node.attribute("desc").value();
  r.list.add(node.attribute("name").value(), values[0], values[1], values[2],
             desc.empty() ? std::string_view(node.attribute("code").value()) : desc);
}

void read_points(reading& r, const pugi::xml_node& node) {
  for (const pugi::xml_node& child : node.children()) {
    if (r.failure) return;
    if (child.type() != pugi::node_element) continue;
    const std::string_view name = local_name(child);
    if (name == "CgPoint")
      read_point(r, child);
    else if (name == "Units" && r.unit == linear_unit::unknown)
      r.unit = unit_of(child);
    else
      read_points(r, child);
  }
}

void set(pugi::xml_node& node, const char* name, std::string_view value) {
  node.append_attribute(name).set_value(std::string(value).c_str());
}

}  // namespace

read_result read_landxml(std::string_view bytes, const read_options&) {
  pugi::xml_document document;
  const pugi::xml_parse_result parsed =
      document.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!parsed) {
    const std::string why = std::string("is no XML: ") + parsed.description();
    return refusal(kind, line_at(bytes, parsed.offset), why);
  }
  const pugi::xml_node root = document.document_element();
  if (local_name(root) != "LandXML")
    return refusal(kind, line_at(bytes, root.offset_debug()), "opens no LandXML element");
  reading r{bytes, {}, linear_unit::unknown, std::nullopt};
  read_points(r, root);
  if (r.failure) return std::move(*r.failure);
  return points_read(std::move(r.list), r.unit);
}

write_result write_landxml(std::span<const point> points, const write_options& options) {
  pugi::xml_document document;
  pugi::xml_node declaration = document.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "UTF-8";
  pugi::xml_node root = document.append_child("LandXML");
  root.append_attribute("xmlns") = "http://www.landxml.org/schema/LandXML-1.2";
  root.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
  root.append_attribute("xsi:schemaLocation") =
      "http://www.landxml.org/schema/LandXML-1.2 "
      "http://www.landxml.org/schema/LandXML-1.2/LandXML-1.2.xsd";
  root.append_attribute("version") = "1.2";
  if (!options.date.empty()) set(root, "date", options.date);
  if (!options.time.empty()) set(root, "time", options.time);

  pugi::xml_node units = root.append_child("Units");
  const bool imperial =
      options.unit == linear_unit::foot || options.unit == linear_unit::us_survey_foot;
  pugi::xml_node system = units.append_child(imperial ? "Imperial" : "Metric");
  if (imperial) {
    set(system, "areaUnit", "squareFoot");
    set(system, "linearUnit", options.unit == linear_unit::foot ? "foot" : "USSurveyFoot");
    set(system, "volumeUnit", "cubicFeet");
    set(system, "temperatureUnit", "fahrenheit");
    set(system, "pressureUnit", "inchHG");
  } else {
    set(system, "areaUnit", "squareMeter");
    set(system, "linearUnit", "meter");
    set(system, "volumeUnit", "cubicMeter");
    set(system, "temperatureUnit", "celsius");
    set(system, "pressureUnit", "milliBars");
  }
  pugi::xml_node application = root.append_child("Application");
  set(application, "name", "Quorvel");

  pugi::xml_node list = root.append_child("CgPoints");
  std::string coordinates;
  for (const point& p : points) {
    pugi::xml_node node = list.append_child("CgPoint");
    set(node, "name", utf8_text(point_column(p, options)));
    if (!p.description.empty()) set(node, "code", utf8_text(p.description));
    const std::string desc = description_column(p, options);
    if (!desc.empty()) set(node, "desc", utf8_text(desc));
    coordinates = number_text(p.northing) + " " + number_text(p.easting);
    if (has_elevation(p)) coordinates += " " + number_text(p.elevation);
    node.text().set(coordinates.c_str());
  }
  std::ostringstream out;
  document.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  return written(std::move(out).str());
}

}  // namespace quorvel::formats
