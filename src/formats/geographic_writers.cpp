// GeoJSON (RFC 7946) and KML: the points in longitude and latitude on WGS 84,
// transformed by PROJ from the coordinate system the user names, a block at
// a time (coordinate_transform.hpp). Each point keeps its number, elevation
// (in the file's unit; null when it has none) and description as
// properties; with keep_ids its id too. Longitude and latitude are written
// to 1E-9 degrees (0.1 mm). Both are written as the points come: the
// document's head with the first block, its tail at the end; the transform
// and the writing each on a thread of their own beside the reading.
//
//   {"features":[{"geometry":{"coordinates":[-105.5,37.833333333],"type":"Point"},
//     "properties":{"description":"CP","elevation":5280.0,"number":1},"type":"Feature"}],
//    "type":"FeatureCollection"}
//
// The KML document is named after the source's file (not its folders).

#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "formats/coordinate_transform.hpp"
#include "formats/kinds.hpp"
#include "formats/reading.hpp"
#include "formats/writing.hpp"
#include "textio/number_format.hpp"

namespace quorvel::formats {

namespace {

// Degrees to 1E-9 (0.1 mm): the nanodegrees as a whole number, laid out
// with its nine decimals, or (trimmed) without the zeros that end them, as
// the shortest text of the rounded value reads: -105.5, 37.833333333.
void append_degrees(std::string& out, double degrees, bool trimmed) {
  const long long nano = std::llround(std::round(degrees * 1e9));
  char digits[24];
  const unsigned long long magnitude = static_cast<unsigned long long>(nano < 0 ? -nano : nano);
  int n = static_cast<int>(textio::write_whole_number(digits, magnitude) - digits);
  char text[40];
  char* p = text;
  if (nano < 0) *p++ = '-';
  const int whole = n - 9;
  if (whole > 0) {
    std::memcpy(p, digits, std::size_t(whole));
    p += whole;
  } else {
    *p++ = '0';
  }
  auto digit = [&](int at) { return at >= 0 ? digits[at] : '0'; };
  int fraction = 9;
  if (trimmed)
    while (fraction > 1 && digit(whole + fraction - 1) == '0') --fraction;
  *p++ = '.';
  for (int i = 0; i < fraction; ++i) *p++ = digit(whole + i);
  out.append(text, static_cast<std::size_t>(p - text));
}

void append_json_string(std::string& out, std::string_view text) {
  static constexpr char hex[] = "0123456789abcdef";
  out += '"';
  const std::size_t start = out.size();
  append_utf8(out, text);
  // Escaped in place: only quotes, backslashes and tabs need it after
  // append_utf8, which leaves no other control character.
  for (std::size_t i = start; i < out.size(); ++i) {
    const char c = out[i];
    if (c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20) continue;
    std::string escape;
    if (c == '"' || c == '\\')
      escape = {'\\', c};
    else if (c == '\t')
      escape = "\\t";
    else
      escape = {'\\', 'u', '0', '0', hex[(c >> 4) & 0xf], hex[c & 0xf]};
    out.replace(i, 1, escape);
    i += escape.size() - 1;
  }
  out += '"';
}

// The number as a JSON number while it is one that readers hold exactly.
void append_number_value(std::string& out, const point& p) {
  long long n = 0;
  const char* end = p.number.data() + p.number.size();
  auto [stop, error] = std::from_chars(p.number.data(), end, n);
  if (error == std::errc() && stop == end && !p.number.empty() && n < (1LL << 53) &&
      n > -(1LL << 53)) {
    out.append(p.number);
    return;
  }
  append_json_string(out, p.number);
}

// The elevation as a JSON number: its source's digits, or a computed one's
// shortest single-precision text (517.439, not 517.43902587890625).
void append_json_elevation(std::string& out, const point& p) {
  if (!has_elevation(p)) {
    out.append("null");
    return;
  }
  const std::size_t start = out.size();
  append_elevation(out, p.elevation, p.decimals.elevation);
  if (std::string_view(out).substr(start).find_first_of(".e") == std::string_view::npos)
    out.append(".0");
}

std::string escaped_xml(std::string_view text) {
  std::string out;
  for (char c : utf8_text(text)) {
    switch (c) {
      case '&': out.append("&amp;"); break;
      case '<': out.append("&lt;"); break;
      case '>': out.append("&gt;"); break;
      case '"': out.append("&quot;"); break;
      default: out += c;
    }
  }
  return out;
}

// What both writers share: each block's points, already in longitude and
// latitude, written as they come.
class geographic_sink : public point_sink {
 public:
  geographic_sink(textio::byte_sink& sink, const write_options& options)
      : out_(sink), options_(options) {}

  void take(std::span<point> block, const stream_facts&) override {
    if (!begun_) {
      begun_ = true;
      head();
    }
    for (const point& p : block) {
      feature(p, p.easting, p.northing);
      out_.hand_on_if_full();
    }
  }
  void finish(const stream_facts&) override {
    if (!begun_) head();
    tail();
    out_.hand_on();
  }

 protected:
  virtual void head() = 0;
  virtual void feature(const point&, double longitude, double latitude) = 0;
  virtual void tail() = 0;

  text_out out_;
  const write_options& options_;
  std::string description_;

 private:
  bool begun_ = false;
};

class geojson_sink final : public geographic_sink {
 public:
  using geographic_sink::geographic_sink;

 private:
  void head() override { out_.text.append("{\"features\":["); }
  void feature(const point& p, double longitude, double latitude) override {
    std::string& out = out_.text;
    if (any_) out += ',';
    any_ = true;
    out.append("{\"geometry\":{\"coordinates\":[");
    append_degrees(out, longitude, true);
    out += ',';
    append_degrees(out, latitude, true);
    out.append("],\"type\":\"Point\"},\"properties\":{\"description\":");
    description_.clear();
    append_description_column(description_, p, options_);
    append_json_string(out, description_);
    out.append(",\"elevation\":");
    append_json_elevation(out, p);
    if (options_.keep_ids) {
      out.append(",\"id\":");
      append_json_string(out, p.id);
    }
    out.append(",\"number\":");
    append_number_value(out, p);
    out.append("},\"type\":\"Feature\"}");
  }
  void tail() override { out_.text.append("],\"type\":\"FeatureCollection\"}\n"); }

  bool any_ = false;
};

class kml_sink final : public geographic_sink {
 public:
  using geographic_sink::geographic_sink;

 private:
  void head() override {
    const std::string file = std::filesystem::path(options_.source_name).filename().string();
    out_.text.append(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n<Document>\n<name>");
    out_.text.append(escaped_xml(file.empty() ? options_.source_name : file));
    out_.text.append("</name>\n");
  }
  void feature(const point& p, double longitude, double latitude) override {
    std::string& out = out_.text;
    description_.clear();
    append_description_column(description_, p, options_);
    const std::string description = escaped_xml(description_);
    out.append("<Placemark><name>").append(escaped_xml(point_column(p, options_)));
    out.append("</name>");
    if (!description.empty())
      out.append("<description>").append(description).append("</description>");
    out.append("<ExtendedData><Data name=\"number\"><value>").append(escaped_xml(p.number));
    out.append("</value></Data><Data name=\"elevation\"><value>");
    if (has_elevation(p)) append_elevation(out, p.elevation, p.decimals.elevation);
    out.append("</value></Data><Data name=\"description\"><value>").append(description);
    out.append("</value></Data>");
    if (options_.keep_ids)
      out.append("<Data name=\"id\"><value>").append(escaped_xml(p.id)).append("</value></Data>");
    out.append("</ExtendedData><Point><coordinates>");
    append_degrees(out, longitude, false);
    out += ',';
    append_degrees(out, latitude, false);
    out.append("</coordinates></Point></Placemark>\n");
  }
  void tail() override { out_.text.append("</Document>\n</kml>\n"); }
};

template <class Sink>
writer_made geographic_writer(textio::byte_sink& sink, const write_options& options,
                              std::string_view format) {
  if (trimmed(options.crs).empty())
    return core::usage_failure(
        std::string(format) +
        " holds longitude and latitude: name the coordinate system of the points with --crs");
  if (!options.to_crs.empty())
    return core::usage_failure(std::string(format) +
                               " holds longitude and latitude on WGS 84: --to-crs " +
                               options.to_crs + " cannot be written in it");
  core::failure failure;
  auto t = coordinate_transform::between(options.crs, "EPSG:4326", failure);
  if (!t) return failure;
  // The transform beside the reading, the text beside the transform.
  return on_its_own_thread(transform_stage(on_its_own_thread(std::make_unique<Sink>(sink, options)),
                                           std::move(t),
                                           "has no longitude and latitude in " + options.crs));
}

}  // namespace

writer_made geojson_writer(textio::byte_sink& sink, const write_options& options) {
  return geographic_writer<geojson_sink>(sink, options, "GeoJSON");
}

writer_made kml_writer(textio::byte_sink& sink, const write_options& options) {
  return geographic_writer<kml_sink>(sink, options, "KML");
}

write_result write_geojson(std::span<const point> points, const write_options& options) {
  return write_through(geojson_writer, points, options);
}

write_result write_kml(std::span<const point> points, const write_options& options) {
  return write_through(kml_writer, points, options);
}

}  // namespace quorvel::formats
