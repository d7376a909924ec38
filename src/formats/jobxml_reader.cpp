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
// observation, with the corrections it applied); else its Circle reduced
// from its station (the StationRecord's station, placed at the point of
// that name the file gave before, with its theodolite height), oriented by
// its BackBearingRecord (the azimuth to the backsight point against the
// circle reading to it; without one the circle is taken as azimuths),
// less its TargetRecord's height. The file holds metres and decimal
// degrees whatever its UnitsRecord shows the surveyor; a UnitsRecord of
// other units is said in the report. Elements nest at most 64 deep; the
// walk over them is a loop, not a recursion.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <pugixml.hpp>
#include <string>
#include <unordered_map>
#include <unordered_set>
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
  std::string name;
  float instrument_height = 0;
};
struct backsight_record {
  std::string station, backsight;
  std::optional<double> circle;  // the reading to the backsight, degrees
};

struct known_place {
  double northing = 0, easting = 0, elevation = no_elevation;
};

class jobxml_reading {
 public:
  jobxml_reading(const line_counter& lines, point_stream& out) : lines_(lines), out_(out) {}

  // The names a station or a backsight will ask for: only their places are
  // kept.
  void want(const pugi::xml_node& book) {
    for (pugi::xml_node r = book.first_child(); r; r = r.next_sibling()) {
      const std::string_view name = r.name();
      if (name == "StationRecord") wanted_.insert(text_of(r.child("StationName")));
      if (name == "BackBearingRecord") {
        wanted_.insert(text_of(r.child("Station")));
        wanted_.insert(text_of(r.child("BackSight")));
      }
    }
  }

  std::optional<read_error> read(const pugi::xml_node& book) {
    for (pugi::xml_node r = book.first_child(); r; r = r.next_sibling()) {
      if (r.type() != pugi::node_element) continue;
      const std::string_view name = r.name();
      if (name == "PointRecord") {
        if (auto refused = point_record(r)) return refused;
      } else if (name == "StationRecord") {
        stations_[r.attribute("ID").value()] = {
            std::string(text_of(r.child("StationName"))),
            float(read_number(text_of(r.child("TheodoliteHeight"))).value_or(0))};
        ++out_.report.setups;
      } else if (name == "TargetRecord") {
        targets_[r.attribute("ID").value()] =
            float(read_number(text_of(r.child("TargetHeight"))).value_or(0));
      } else if (name == "BackBearingRecord") {
        std::optional<double> circle = read_number(text_of(r.child("Face1HorizontalCircle")));
        if (!circle) {
          if (auto face2 = read_number(text_of(r.child("Face2HorizontalCircle"))))
            circle = std::fmod(*face2 + 180, 360);
        }
        backsights_[r.attribute("ID").value()] = {std::string(text_of(r.child("Station"))),
                                                  std::string(text_of(r.child("BackSight"))),
                                                  circle};
      } else if (name == "UnitsRecord") {
        units(r);
      }
    }
    return std::nullopt;
  }

 private:
  void remember(std::string_view id, const known_place& at) {
    if (!wanted_.empty() && wanted_.contains(id)) known_[id] = at;
  }

  std::size_t line_of(const pugi::xml_node& n) { return lines_.line_of(n.offset_debug()); }

  void units(const pugi::xml_node& r) {
    const std::string_view distances = text_of(r.child("DistanceUnits"));
    if (!distances.empty() && distances != "Metres" && distances != "Meters")
      note("the controller showed " + std::string(distances) +
           "; the file holds metres, as written");
  }
  static void say_once(std::vector<std::string>& said, std::string text) {
    for (const std::string& n : said)
      if (n == text) return;
    said.push_back(std::move(text));
  }
  void note(std::string text) { say_once(out_.report.notes, std::move(text)); }

  std::optional<read_error> point_record(const pugi::xml_node& r) {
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
      point& p = out_.next();
      p.id.assign(id);
      p.northing = g.north->value;
      p.easting = g.east->value;
      p.decimals.northing = g.north->decimals;
      p.decimals.easting = g.east->decimals;
      if (g.elevation) {
        p.elevation = g.elevation->value;
        p.decimals.elevation = g.elevation->decimals;
      } else {
        p.elevation = no_elevation;
      }
      p.description.assign(code);
      remember(id, {p.northing, p.easting, p.elevation});
      return std::nullopt;
    }
    if (const pugi::xml_node circle = r.child("Circle")) return observation(r, circle, id, code);
    out_.report.skip(line_of(r), "a point record without coordinates or an observation");
    return std::nullopt;
  }

  std::optional<read_error> observation(const pugi::xml_node& r, const pugi::xml_node& circle,
                                        std::string_view id, std::string_view code) {
    const auto hz = read_number(text_of(circle.child("HorizontalCircle")));
    const auto v = read_number(text_of(circle.child("VerticalCircle")));
    const auto sd = read_number(text_of(circle.child("EDMDistance")));
    if (!hz || !sd) {
      out_.report.skip(line_of(r), "an observation without a distance");
      return std::nullopt;
    }
    points::station_setup setup;
    const auto station = stations_.find(std::string(text_of(r.child("StationID"))));
    std::string station_name;
    if (station != stations_.end()) {
      station_name = station->second.name;
      setup.instrument_height = station->second.instrument_height;
    }
    const auto at = known_.find(station_name);
    const bool placed = at != known_.end();
    if (placed) {
      setup.northing = at->second.northing;
      setup.easting = at->second.easting;
      setup.elevation = float(at->second.elevation);
    }
    const auto target = targets_.find(std::string(text_of(r.child("TargetID"))));
    if (target != targets_.end()) setup.target_height = target->second;
    const auto bearing = backsights_.find(std::string(text_of(r.child("BackBearingID"))));
    bool oriented = false;
    if (placed && bearing != backsights_.end() && bearing->second.circle) {
      const auto to = known_.find(bearing->second.backsight);
      if (to != known_.end()) {
        double az =
            std::atan2(to->second.easting - setup.easting, to->second.northing - setup.northing) *
            180 / reduction_pi();
        setup.backsight_azimuth = az < 0 ? az + 360 : az;
        setup.backsight_circle = *bearing->second.circle;
        oriented = true;
      }
    }
    if (!placed || !oriented) {
      const std::string setup_name =
          station_name.empty() ? "the observations" : "the setup on station " + station_name;
      say_once(out_.report.unplaced,
               setup_name + (placed ? " has no backsight: its circle taken as azimuths"
                                    : " has no coordinates: reduced at 0, 0, 0"));
    }
    const points::reduced_point p =
        points::reduce_observation(setup, {*sd, v.value_or(90), *hz}, reduction_pi());
    if (!(std::fabs(p.northing) < 1e15 && std::fabs(p.easting) < 1e15 &&
          std::fabs(p.elevation) < 1e15f)) {
      out_.report.skip(line_of(r), "an observation that gives no place");
      return std::nullopt;
    }
    out_.add(id, p.northing, p.easting, double(p.elevation), code);
    remember(id, {p.northing, p.easting, double(p.elevation)});
    return std::nullopt;
  }

  const line_counter& lines_;
  point_stream& out_;
  std::unordered_map<std::string, station_record> stations_;
  std::unordered_map<std::string, float> targets_;
  std::unordered_map<std::string, backsight_record> backsights_;
  // The places of the names given so far, viewing the document's texts.
  std::unordered_map<std::string_view, known_place> known_;
  std::unordered_set<std::string_view> wanted_;
};

}  // namespace

std::optional<read_error> stream_jobxml(byte_source& source, const read_options&,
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
  jobxml_reading reading(lines, out);
  out.facts.unit = linear_unit::metre;
  for (pugi::xml_node book = root.child("FieldBook"); book; book = book.next_sibling("FieldBook"))
    reading.want(book);
  for (pugi::xml_node book = root.child("FieldBook"); book; book = book.next_sibling("FieldBook"))
    if (auto refused = reading.read(book)) return refused;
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
