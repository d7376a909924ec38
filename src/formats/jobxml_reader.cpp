// Trimble JobXML (.jxl), the job file of Trimble's field software, read
// with pugixml. Its FieldBook holds the job's records in the order they
// were made:
//
//   <PointRecord ID="00000040">
//     <Name>700</Name> <Code>ST</Code> <Deleted>false</Deleted>
//     <Grid> <North>..</North> <East>..</East> <Elevation>..</Elevation> </Grid>
//     <Circle> <HorizontalCircle>..</HorizontalCircle> <VerticalCircle>..</VerticalCircle>
//              <EDMDistance>..</EDMDistance> </Circle>
//     <StationID>0000002b</StationID> <TargetID>..</TargetID> <BackBearingID>..</BackBearingID>
//     <ComputedGrid> <North>..</North> ... </ComputedGrid>
//   </PointRecord>
//   <StationRecord ID="0000002b"> <StationName>200</StationName>
//     <TheodoliteHeight>1.635</TheodoliteHeight> </StationRecord>
//   <TargetRecord ID=".."> <TargetHeight>1.8</TargetHeight> </TargetRecord>
//   <BackBearingRecord ID=".."> <Station>200</Station> <BackSight>300</BackSight>
//     <Face1HorizontalCircle>..</Face1HorizontalCircle> </BackBearingRecord>
//
// A point is, in this order: none when it is Deleted; its Grid (keyed in
// or given); its ComputedGrid (the field software's own reduction of its
// observation, with the corrections it applied), each with the digits the
// file wrote; else its Circle, a shot through the field book
// (points/field_book.hpp) from its StationRecord's station (placed at the
// point of that name the file gave before, with its theodolite height),
// oriented by its BackBearingRecord (the backsight point and the circle
// reading to it), less its TargetRecord's height. The file holds metres and decimal
// degrees whatever its UnitsRecord shows the surveyor; a UnitsRecord of
// other units is said in the report. Elements nest at most 64 deep; the
// walk over them is a loop, not a recursion.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <pugixml.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "formats/kinds.hpp"
#include "formats/reading.hpp"

namespace quorvel::formats {

// The parts of its row in kinds.cpp.
identify_function is_jobxml;
read_function stream_jobxml;

namespace {

constexpr std::string_view kind = "Trimble JobXML";
constexpr int deepest = 64;

// The line of an offset in the bytes, from where their line feeds were
// before the document was parsed in place.
class line_counter {
 public:
  explicit line_counter(std::string_view bytes) {
    for (const char* at = bytes.data(); at < bytes.data() + bytes.size(); ++at) {
      at = static_cast<const char*>(std::memchr(at, '\n', bytes.data() + bytes.size() - at));
      if (!at) break;
      feeds_.push_back(std::size_t(at - bytes.data()));
    }
  }
  std::size_t line_of(std::ptrdiff_t offset) const {
    const std::size_t at = std::size_t(std::max<std::ptrdiff_t>(offset, 0));
    return std::size_t(std::lower_bound(feeds_.begin(), feeds_.end(), at) - feeds_.begin()) + 1;
  }

 private:
  std::vector<std::size_t> feeds_;
};

// The first element nested deeper than the limit, found in a loop; none
// when every one is within it.
pugi::xml_node too_deep(const pugi::xml_node& root) {
  int depth = 1;
  pugi::xml_node n = root.first_child();
  while (n) {
    if (depth > deepest) return n;
    if (n.first_child()) {
      n = n.first_child();
      ++depth;
      continue;
    }
    while (n != root && !n.next_sibling()) {
      n = n.parent();
      --depth;
    }
    if (n == root) break;
    n = n.next_sibling();
  }
  return {};
}

std::string_view text_of(const pugi::xml_node& n) {
  return trimmed(std::string_view(n.child_value()));
}

struct grid_values {
  std::optional<decimal_number> north, east, elevation;
};

grid_values grid_of(const pugi::xml_node& grid) {
  grid_values g;
  if (!grid) return g;
  g.north = read_decimal(text_of(grid.child("North")));
  g.east = read_decimal(text_of(grid.child("East")));
  g.elevation = read_decimal(text_of(grid.child("Elevation")));
  return g;
}

struct station_record {
  std::string_view name;
  float instrument_height = 0;
  std::size_t line = 0;
};
struct backsight_record {
  std::string_view station, backsight;
  std::optional<double> circle;  // the reading to the backsight, degrees
};

class jobxml_reading {
 public:
  jobxml_reading(const line_counter& lines, point_stream& out, const read_options& options)
      : lines_(lines), out_(out) {
    book_.repeats = options.duplicates;
  }

  std::optional<core::failure> read(const pugi::xml_node& fieldbook) {
    for (pugi::xml_node r = fieldbook.first_child(); r; r = r.next_sibling()) {
      if (r.type() != pugi::node_element) continue;
      const std::string_view name = r.name();
      if (name == "PointRecord") {
        if (auto refused = point_record(r)) return refused;
      } else if (name == "StationRecord") {
        const station_record station{
            text_of(r.child("StationName")),
            float(read_number(text_of(r.child("TheodoliteHeight"))).value_or(0)), line_of(r)};
        stations_[r.attribute("ID").value()] = station;
        set_up(r.attribute("ID").value(), station);
      } else if (name == "TargetRecord") {
        targets_[r.attribute("ID").value()] =
            float(read_number(text_of(r.child("TargetHeight"))).value_or(0));
      } else if (name == "BackBearingRecord") {
        std::optional<double> circle = read_number(text_of(r.child("Face1HorizontalCircle")));
        if (!circle) {
          if (auto face2 = read_number(text_of(r.child("Face2HorizontalCircle"))))
            circle = std::fmod(*face2 + 180, 360);
        }
        const backsight_record b{text_of(r.child("Station")), text_of(r.child("BackSight")),
                                 circle};
        backsights_[r.attribute("ID").value()] = b;
        if (b.station == station_name_) orient(b);
      } else if (name == "UnitsRecord") {
        units(r);
      }
    }
    return std::nullopt;
  }

  // The points to the stream, once every record is read.
  void finish() { give_book_points(out_, book_, written_); }

 private:
  std::size_t line_of(const pugi::xml_node& n) { return lines_.line_of(n.offset_debug()); }

  void set_up(std::string_view record, const station_record& s) {
    points::set_up(book_, {s.name, std::nullopt, s.instrument_height, {}, s.line});
    station_record_ = record;
    station_name_ = s.name;
    oriented_by_ = {};
  }
  void orient(const backsight_record& b) {
    points::orient(book_, {b.backsight, b.circle, std::nullopt});
  }

  void units(const pugi::xml_node& r) {
    const std::string_view distances = text_of(r.child("DistanceUnits"));
    if (!distances.empty() && distances != "Metres" && distances != "Meters")
      note("the controller showed " + std::string(distances) +
           "; the file holds metres, as written");
  }
  void note(std::string text) {
    for (const std::string& n : out_.report.notes)
      if (n == text) return;
    out_.report.notes.push_back(std::move(text));
  }

  std::optional<core::failure> point_record(const pugi::xml_node& r) {
    const std::string_view deleted = text_of(r.child("Deleted"));
    if (deleted == "true" || deleted == "True" || deleted == "1") {
      out_.report.skip(line_of(r), "a deleted point");
      return std::nullopt;
    }
    const std::string_view id = text_of(r.child("Name"));
    const std::string_view code = text_of(r.child("Code"));
    for (const char* grid_name : {"Grid", "ComputedGrid"}) {
      const pugi::xml_node grid = r.child(grid_name);
      if (!grid) continue;
      const grid_values g = grid_of(grid);
      if (!g.north || !g.east) {
        if (grid.child("North") || grid.child("East"))
          return refused_at(
              kind, line_of(grid),
              "holds a " + std::string(grid_name) + " without a northing and an easting");
        continue;  // an empty grid: the next way to the point
      }
      const std::size_t line = line_of(r);
      points::add_coordinates(book_, id,
                              {g.north->value, g.east->value,
                               g.elevation ? float(g.elevation->value) : points::null_elevation},
                              code, line);
      written_.push_back({line, *g.north, *g.east, g.elevation});
      return std::nullopt;
    }
    if (const pugi::xml_node circle = r.child("Circle")) return observation(r, circle, id, code);
    out_.report.skip(line_of(r), "a point record without coordinates or an observation");
    return std::nullopt;
  }

  std::optional<core::failure> observation(const pugi::xml_node& r, const pugi::xml_node& circle,
                                           std::string_view id, std::string_view code) {
    const auto hz = read_number(text_of(circle.child("HorizontalCircle")));
    const auto v = read_number(text_of(circle.child("VerticalCircle")));
    const auto sd = read_number(text_of(circle.child("EDMDistance")));
    if (!hz || !sd || !(*sd > 0)) {
      out_.report.skip(line_of(r), "an observation without a distance");
      return std::nullopt;
    }
    // The setup of its station, when another one is under way.
    const std::string_view station = text_of(r.child("StationID"));
    if (station != station_record_) {
      if (const auto s = stations_.find(std::string(station)); s != stations_.end())
        set_up(station, s->second);
    }
    // Its backsight, when the setup has not been oriented by it yet.
    const std::string_view bearing = text_of(r.child("BackBearingID"));
    if (!bearing.empty() && bearing != oriented_by_) {
      if (const auto b = backsights_.find(std::string(bearing)); b != backsights_.end()) {
        orient(b->second);
        oriented_by_ = bearing;
      }
    }
    points::polar_shot shot;
    shot.target = id;
    shot.horizontal = *hz;
    shot.horizontal_is = points::horizontal_zero::circle;
    shot.vertical = v.value_or(90);
    shot.slope_distance = *sd;
    if (const auto t = targets_.find(std::string(text_of(r.child("TargetID"))));
        t != targets_.end())
      shot.target_height = t->second;
    shot.description = code;
    shot.line = line_of(r);
    points::add_shot(book_, shot);
    return std::nullopt;
  }

  const line_counter& lines_;
  point_stream& out_;
  points::field_book book_;
  std::vector<written_place> written_;
  std::unordered_map<std::string, station_record> stations_;
  std::unordered_map<std::string, float> targets_;
  std::unordered_map<std::string, backsight_record> backsights_;
  std::string_view station_record_, station_name_, oriented_by_;  // the setup under way
};

}  // namespace

std::optional<core::failure> stream_jobxml(byte_source& source, const read_options& options,
                                           point_stream& out) {
  std::string bytes = read_rest(source);
  const line_counter lines(bytes);
  pugi::xml_document document;
  // Parsed in place: the document's texts are views of the bytes, which
  // outlive it.
  const pugi::xml_parse_result parsed = document.load_buffer_inplace(
      bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_embed_pcdata,
      pugi::encoding_utf8);
  if (!parsed)
    return refused_at(kind, lines.line_of(parsed.offset),
                      std::string("is no XML: ") + parsed.description());
  const pugi::xml_node root = document.document_element();
  if (std::string_view(root.name()) != "JOBFile")
    return refused_at(
        kind, lines.line_of(root.offset_debug()),
        "has the element " + std::string(root.name()).substr(0, 40) + " where a JOBFile opens");
  if (const pugi::xml_node deep = too_deep(document))
    return refused_at(kind, lines.line_of(deep.offset_debug()),
                      "nests its elements deeper than " + std::to_string(deepest) + " levels");
  jobxml_reading reading(lines, out, options);
  out.facts.unit = linear_unit::metre;
  for (pugi::xml_node book = root.child("FieldBook"); book; book = book.next_sibling("FieldBook"))
    if (auto refused = reading.read(book)) return refused;
  reading.finish();
  return std::nullopt;
}

// A JOBFile element opens the document, after the XML declaration and any
// comments.
bool is_jobxml(std::string_view first_bytes) {
  std::size_t at = 0;
  for (;;) {
    at = first_bytes.find('<', at);
    if (at == std::string_view::npos) return false;
    const std::string_view rest = first_bytes.substr(at + 1);
    if (rest.starts_with("?") || rest.starts_with("!")) {
      ++at;
      continue;
    }
    return rest.starts_with("JOBFile") && (rest.size() == 7 || rest[7] == ' ' || rest[7] == '>' ||
                                           rest[7] == '\t' || rest[7] == '\r' || rest[7] == '\n');
  }
}

}  // namespace quorvel::formats
