// LandXML points: CgPoint elements of CgPoints, each holding "northing
// easting elevation" (or "northing easting" when it has no elevation):
//
//   <CgPoint name="101" code="CURB" desc="CURB">5000.1235 4000 100.5</CgPoint>
//
// name is the number (the id with keep_ids), code the point's own code (its
// description when it has none) and desc the description a PTS file would
// give it ("STN1 CURB" for a named id); the reader takes desc, else code.
// Units say metric (metres) or imperial (US survey feet, or feet).
//
// The reader takes LandXML of any version (1.0, 1.1, 1.2 and 2.0: the
// namespace is not looked at), streamed through expat, which keeps its own
// place in the nesting: no element nests the reading, and a file nesting
// elements more than max_depth deep is refused. A CgPoint that refers to
// another (pntRef) and holds no coordinates is no point. A file without
// CgPoints that holds surfaces gives the vertices of their Pnts as points
// (P elements, "northing easting elevation", their id the name), said in
// the report's notes; the file is read a second time for them.
//
// The writer writes the document as the points come, the elements indented
// as an XML tool lays them out.

#include <expat.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "formats/kinds.hpp"
#include "formats/reading.hpp"
#include "formats/writing.hpp"

namespace quorvel::formats {

namespace {

constexpr std::string_view kind = "LandXML";
constexpr int max_depth = 1000;

std::string_view local_name(const char* qualified) {
  std::string_view name = qualified;
  const std::size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

const char* attribute(const char** attributes, std::string_view name) {
  for (const char** a = attributes; *a; a += 2)
    if (local_name(a[0]) == name) return a[1];
  return "";
}

linear_unit unit_of(std::string_view system, std::string_view linear) {
  if (system == "Metric") return linear_unit::metre;
  if (system == "Imperial")
    return linear == "foot" ? linear_unit::foot : linear_unit::us_survey_foot;
  return linear_unit::unknown;
}

struct parser_deleter {
  void operator()(XML_ParserStruct* p) const { XML_ParserFree(p); }
};

// One pass over the document: the CgPoints, or (the second time) the
// vertices of the surfaces.
class landxml_pass {
 public:
  landxml_pass(point_stream& out, bool surfaces) : out_(out), surfaces_(surfaces) {}

  std::optional<core::failure> run(byte_source& source) {
    std::unique_ptr<XML_ParserStruct, parser_deleter> owner(XML_ParserCreate(nullptr));
    parser_ = owner.get();
    if (!parser_) throw std::bad_alloc();
    XML_SetUserData(parser_, this);
    XML_SetElementHandler(parser_, on_start, on_end);
    XML_SetCharacterDataHandler(parser_, on_text);
    XML_SetUnknownEncodingHandler(parser_, on_unknown_encoding, nullptr);
    constexpr int block = 1 << 18;
    std::optional<std::string_view> whole = source.in_memory();
    for (bool last = false; !last;) {
      XML_Status status;
      if (whole) {
        const std::string_view piece = whole->substr(0, 1 << 30);
        whole->remove_prefix(piece.size());
        last = whole->empty();
        status = XML_Parse(parser_, piece.data(), static_cast<int>(piece.size()),
                           last ? XML_TRUE : XML_FALSE);
      } else {
        void* room = XML_GetBuffer(parser_, block);
        if (!room) throw std::bad_alloc();
        const std::size_t got = source.read(static_cast<char*>(room), block);
        last = got == 0;
        status = XML_ParseBuffer(parser_, static_cast<int>(got), last ? XML_TRUE : XML_FALSE);
      }
      if (refused_) return refused_;
      if (status != XML_STATUS_OK) {
        // After the document's element, expat words the same stray bytes as
        // junk or as an invalid token depending on where its buffer ends:
        // the reason is the same however the file arrives.
        const XML_Error error = root_seen_ && depth_ == 0 ? XML_ERROR_JUNK_AFTER_DOC_ELEMENT
                                                          : XML_GetErrorCode(parser_);
        const std::string why = std::string("is no XML: ") + XML_ErrorString(error);
        return refused_at(kind, line(), why);
      }
    }
    if (!root_seen_) return refused_at(kind, line(), "opens no LandXML element");
    return std::nullopt;
  }

  std::size_t cg_points = 0;               // met
  std::vector<std::string> surface_names;  // of the surfaces with vertices

 private:
  std::size_t line() const { return static_cast<std::size_t>(XML_GetCurrentLineNumber(parser_)); }

  void refuse(std::size_t at, std::string_view why) {
    refused_ = refused_at(kind, at, why);
    XML_StopParser(parser_, XML_FALSE);
  }

  static void on_start(void* self, const char* name, const char** attributes) {
    static_cast<landxml_pass*>(self)->start(local_name(name), attributes);
  }
  static void on_end(void* self, const char* name) {
    static_cast<landxml_pass*>(self)->end(local_name(name));
  }
  static void on_text(void* self, const char* text, int length) {
    auto* pass = static_cast<landxml_pass*>(self);
    if (pass->collecting_) pass->text_.append(text, static_cast<std::size_t>(length));
  }
  // An encoding expat does not know (windows-1252, say): each byte its
  // Latin-1 character.
  static int on_unknown_encoding(void*, const char*, XML_Encoding* info) {
    for (int i = 0; i < 256; ++i) info->map[i] = i;
    info->data = nullptr;
    info->convert = nullptr;
    info->release = nullptr;
    return XML_STATUS_OK;
  }

  void start(std::string_view name, const char** attributes) {
    if (refused_) return;
    if (++depth_ > max_depth)
      return refuse(line(), "nests elements more than " + std::to_string(max_depth) + " deep");
    if (!root_seen_) {
      if (name != "LandXML") return refuse(line(), "opens no LandXML element");
      root_seen_ = true;
    }
    if (name == "Units" && !units_seen_) {
      units_seen_ = in_units_ = true;
    } else if (in_units_ && out_.facts.unit == linear_unit::unknown) {
      out_.facts.unit = unit_of(name, attribute(attributes, "linearUnit"));
    }
    if (name == "CgPoint") {
      ++cg_points;
      begin_point(attributes);
    } else if (name == "Surface") {
      surface_ = attribute(attributes, "name");
    } else if (name == "Pnts") {
      in_pnts_ = true;
    } else if (name == "P" && in_pnts_) {
      if (std::find(surface_names.begin(), surface_names.end(), surface_) == surface_names.end())
        surface_names.push_back(surface_);
      if (surfaces_) begin_point(attributes);
    }
  }

  void begin_point(const char** attributes) {
    collecting_ = true;
    text_.clear();
    point_line_ = line();
    const char* id = attribute(attributes, *attribute(attributes, "name") ? "name" : "id");
    id_.assign(id);
    code_.assign(attribute(attributes, "code"));
    desc_.assign(attribute(attributes, "desc"));
  }

  void end(std::string_view name) {
    if (refused_) return;
    --depth_;
    if (name == "Units") in_units_ = false;
    if (name == "Pnts") in_pnts_ = false;
    if (!collecting_) return;
    if ((name == "CgPoint" && !surfaces_) || (name == "P" && surfaces_)) end_point();
    collecting_ = false;
  }

  void end_point() {
    const std::string_view text = trimmed(text_);
    if (text.empty()) return;  // a reference to another point
    decimal_number values[3];
    int count = 0;
    std::size_t at = 0;
    while (at < text.size()) {
      const std::size_t start = text.find_first_not_of(" \t\r\n", at);
      if (start == std::string_view::npos) break;
      const std::size_t stop = std::min(text.find_first_of(" \t\r\n", start), text.size());
      const std::string_view word = text.substr(start, stop - start);
      const std::optional<decimal_number> v = read_decimal(word);
      if (!v || count == 3) {
        if (auto why = why_no_number(word)) return refuse(point_line_, *why);
        count = -1;
        break;
      }
      values[count++] = *v;
      at = stop;
    }
    if (count < 2)
      return refuse(point_line_, surfaces_ ? "holds a surface point without northing and easting"
                                           : "holds a CgPoint without northing and easting");
    point& p = out_.next();
    p.id = id_;
    set_place(p, values[0], values[1],
              count == 3 ? std::optional(values[2]) : std::optional<decimal_number>());
    p.code = code_;
    p.description = desc_.empty() ? code_ : desc_;
    // A point whose code is its description has no code apart.
    if (desc_.empty()) p.code.clear();
  }

  point_stream& out_;
  bool surfaces_;
  XML_ParserStruct* parser_ = nullptr;
  std::optional<core::failure> refused_;
  int depth_ = 0;
  bool root_seen_ = false, units_seen_ = false, in_units_ = false, in_pnts_ = false;
  bool collecting_ = false;
  std::string text_, id_, code_, desc_, surface_;
  std::size_t point_line_ = 0;
};

void append_escaped(std::string& out, std::string_view text, bool attribute) {
  const std::string utf8 = utf8_text(text);
  for (char c : utf8) {
    switch (c) {
      case '&': out.append("&amp;"); break;
      case '<': out.append("&lt;"); break;
      case '>': out.append("&gt;"); break;
      case '"': attribute ? out.append("&quot;") : out.append(1, c); break;
      case '\t': attribute ? out.append("&#9;") : out.append(1, c); break;
      default: out += c;
    }
  }
}

void append_attribute(std::string& out, std::string_view name, std::string_view value) {
  out.append(" ").append(name).append("=\"");
  append_escaped(out, value, true);
  out += '"';
}

class landxml_sink final : public point_sink {
 public:
  landxml_sink(textio::byte_sink& sink, const write_options& options)
      : out_(sink), options_(options) {}

  void take(std::span<point> block, const stream_facts& facts) override {
    if (!begun_) begin(facts);
    std::string& out = out_.text;
    for (const point& p : block) {
      out.append("    <CgPoint");
      append_attribute(out, "name", point_column(p, options_));
      const std::string_view code = p.code.empty() ? std::string_view(p.description) : p.code;
      if (!code.empty()) append_attribute(out, "code", code);
      description_.clear();
      append_description_column(description_, p, options_);
      if (!description_.empty()) append_attribute(out, "desc", description_);
      out += '>';
      append_coordinate(out, p.northing, p.decimals.northing);
      out += ' ';
      append_coordinate(out, p.easting, p.decimals.easting);
      if (has_elevation(p)) {
        out += ' ';
        append_elevation(out, p.elevation, p.decimals.elevation);
      }
      out.append("</CgPoint>\n");
      out_.hand_on_if_full();
    }
  }

  void finish(const stream_facts& facts) override {
    if (!begun_) {
      begin(facts);
      out_.text.resize(out_.text.size() - 2);  // "<CgPoints>\n" made empty
      out_.text.append(" />\n");
    } else {
      out_.text.append("  </CgPoints>\n");
    }
    out_.text.append("</LandXML>\n");
    out_.hand_on();
  }

 private:
  void begin(const stream_facts& facts) {
    begun_ = true;
    std::string& out = out_.text;
    out.append("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LandXML");
    append_attribute(out, "xmlns", "http://www.landxml.org/schema/LandXML-1.2");
    append_attribute(out, "xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance");
    append_attribute(out, "xsi:schemaLocation",
                     "http://www.landxml.org/schema/LandXML-1.2 "
                     "http://www.landxml.org/schema/LandXML-1.2/LandXML-1.2.xsd");
    append_attribute(out, "version", "1.2");
    if (!options_.date.empty()) append_attribute(out, "date", options_.date);
    if (!options_.time.empty()) append_attribute(out, "time", options_.time);
    out.append(">\n  <Units>\n");
    const linear_unit unit = options_.unit_given ? options_.unit : facts.unit;
    if (unit == linear_unit::foot || unit == linear_unit::us_survey_foot) {
      out.append("    <Imperial");
      append_attribute(out, "areaUnit", "squareFoot");
      append_attribute(out, "linearUnit", unit == linear_unit::foot ? "foot" : "USSurveyFoot");
      append_attribute(out, "volumeUnit", "cubicFeet");
      append_attribute(out, "temperatureUnit", "fahrenheit");
      append_attribute(out, "pressureUnit", "inchHG");
    } else {
      out.append("    <Metric");
      append_attribute(out, "areaUnit", "squareMeter");
      append_attribute(out, "linearUnit", "meter");
      append_attribute(out, "volumeUnit", "cubicMeter");
      append_attribute(out, "temperatureUnit", "celsius");
      append_attribute(out, "pressureUnit", "milliBars");
    }
    out.append(" />\n  </Units>\n  <Application name=\"Quorvel\" />\n  <CgPoints>\n");
  }

  text_out out_;
  const write_options& options_;
  bool begun_ = false;
  std::string description_;
};

}  // namespace

// An XML text whose first element is LandXML.
bool is_landxml(std::string_view first_bytes) {
  std::size_t at = 0;
  while (true) {
    at = first_bytes.find('<', at);
    if (at == std::string_view::npos || at + 1 >= first_bytes.size()) return false;
    const char next = first_bytes[at + 1];
    if (next == '?' || next == '!') {
      ++at;
      continue;
    }
    std::string_view name = first_bytes.substr(at + 1);
    name = name.substr(0, name.find_first_of(" \t\r\n>/"));
    if (const std::size_t colon = name.find(':'); colon != std::string_view::npos)
      name.remove_prefix(colon + 1);
    return name == "LandXML";
  }
}

std::optional<core::failure> stream_landxml(byte_source& source, const read_options&,
                                            point_stream& out) {
  landxml_pass points(out, false);
  if (auto refused = points.run(source)) return refused;
  if (points.cg_points > 0 || points.surface_names.empty()) return std::nullopt;
  // No CgPoints: the vertices of the surfaces, read again.
  if (!source.restart()) return refused_at(kind, 1, "cannot be read again for its surfaces");
  landxml_pass vertices(out, true);
  if (auto refused = vertices.run(source)) return refused;
  std::string note =
      vertices.surface_names.size() == 1 ? "the vertices of surface " : "the vertices of surfaces ";
  note += textio::names_listed(vertices.surface_names);
  out.report.notes.push_back(std::move(note));
  return std::nullopt;
}

read_result read_landxml(std::string_view bytes, const read_options& options) {
  return read_through(stream_landxml, bytes, options);
}

writer_made landxml_writer(textio::byte_sink& sink, const write_options& options) {
  return {std::make_unique<landxml_sink>(sink, options)};
}

write_result write_landxml(std::span<const point> points, const write_options& options) {
  return write_through(landxml_writer, points, options);
}

}  // namespace quorvel::formats
