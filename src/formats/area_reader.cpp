// Trimble AREA (.are), the Geodimeter label file: one "label=value" a
// line, a record of labels beginning at its point or station label:
//
//   2=1000          a station: 37 38 39 its coordinates, 3 its instrument
//   37=498.875      height; 62= its backsight (reference object) with the
//   ...             backsight's 37 38 39 and 21 the circle reading to it
//   5=3             a point: 4 its code, 6 its target height, 7 8 9 the
//   4=FIX           circle, zenith and slope distance of its shot, 37 38 39
//   7=107.1313      the northing, easting and elevation the instrument
//   37=497.857      computed, 0= a note
//   38=499.622
//   39=1.348
//   0=Measured point
//
// A point is its coordinates as written; its description is its code, or
// its note when it has no code. A point with a shot but no coordinates is
// left out and said so; so are the coordinates of a station or backsight
// that no point record of its id gives, before or after it. The points are
// read a line at a time, in any size of file.

#include <absl/container/flat_hash_map.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/kinds.hpp"
#include "formats/reading.hpp"

namespace quorvel::formats {

// The parts of its row in kinds.cpp.
identify_function is_area;
read_function stream_area;

namespace {

constexpr std::string_view kind = "Trimble AREA";

struct label_line {
  int label = 0;
  std::string_view value;
};

// "37=498.875" -> 37 and "498.875"; nothing for a line that is none.
std::optional<label_line> label_of(std::string_view line) {
  std::size_t i = 0;
  int label = 0;
  while (i < line.size() && i < 4 && line[i] >= '0' && line[i] <= '9')
    label = label * 10 + (line[i++] - '0');
  if (i == 0 || i >= line.size() || line[i] != '=') return std::nullopt;
  return label_line{label, trimmed(line.substr(i + 1))};
}

// A point record as its labels come.
struct area_point {
  bool open = false;
  std::size_t line = 0;
  std::string id, code, note;
  std::optional<decimal_number> northing, easting, elevation;
  bool shot = false;  // 7, 8 or 9 given
};

// A station's block (2=) or its backsight's (62=), whose coordinates are a
// point's only when a point record of its id gives them.
struct area_setup_point {
  bool open = false, backsight = false;
  std::size_t line = 0;
  std::string id;
  bool northing = false, easting = false;
};

class area_reading {
 public:
  area_reading(point_stream& out) : out_(out) {}

  std::optional<core::failure> take(const text_line& line) {
    if (is_blank(line.text)) return std::nullopt;
    const std::optional<label_line> l = label_of(line.text);
    if (!l)
      return refused_at(
          kind, line.number,
          "is no label=value line (\"" + std::string(line.text.substr(0, 40)) + "\")");
    switch (l->label) {
      case 5:
        end_point();
        end_setup_point();
        point_.open = true;
        point_.line = line.number;
        point_.id.assign(l->value);
        in_station_ = false;
        return std::nullopt;
      case 2:
      case 62:
        end_point();
        end_setup_point();
        in_station_ = true;
        if (l->label == 2) ++out_.report.setups;
        setup_point_ = {true, l->label == 62, line.number, std::string(l->value)};
        return std::nullopt;
      case 37:
      case 38:
      case 39: return coordinate(*l, line.number);
      case 4:
        if (point_.open) point_.code.assign(l->value);
        return std::nullopt;
      case 0:
        if (point_.open && point_.note.empty()) point_.note.assign(l->value);
        return std::nullopt;
      case 7:
      case 8:
      case 9:
        if (point_.open) point_.shot = true;
        return std::nullopt;
      default: return std::nullopt;
    }
  }

  void end_point() {
    if (!point_.open) return;
    point_.open = false;
    if (!point_.northing || !point_.easting) {
      out_.report.skip(point_.line,
                       point_.shot ? "a shot without coordinates" : "a point without coordinates");
    } else {
      point& p = out_.next();
      p.id = point_.id;
      set_place(p, *point_.northing, *point_.easting, point_.elevation);
      p.description = point_.code.empty() ? point_.note : point_.code;
      given_.push_back(id_hash(point_.id));
    }
    point_.code.clear();
    point_.note.clear();
    point_.northing = point_.easting = point_.elevation = std::nullopt;
    point_.shot = false;
  }

 private:
  std::optional<core::failure> coordinate(const label_line& l, std::size_t line) {
    const std::optional<decimal_number> v = read_decimal(l.value);
    if (!v) {
      std::string why = "label " + std::to_string(l.label) + " holds \"" +
                        std::string(l.value.substr(0, 40)) + "\"";
      if (auto no = why_no_number(l.value)) return refused_at(kind, line, *no);
      return refused_at(kind, line, why + ", which is no coordinate");
    }
    if (in_station_) {  // a station's or its backsight's
      if (l.label == 37) setup_point_.northing = true;
      if (l.label == 38) setup_point_.easting = true;
      return std::nullopt;
    }
    if (!point_.open) return std::nullopt;
    (l.label == 37 ? point_.northing : l.label == 38 ? point_.easting : point_.elevation) = *v;
    return std::nullopt;
  }

  void end_setup_point() {
    if (!setup_point_.open) return;
    setup_point_.open = false;
    if (setup_point_.northing && setup_point_.easting)
      setup_points_.try_emplace(id_hash(setup_point_.id), setup_point_.line,
                                setup_point_.backsight);
  }

 public:
  // The end of the file: the stations and backsights no point gave, said
  // in the order of their lines.
  void end() {
    end_point();
    end_setup_point();
    if (setup_points_.empty()) return;
    for (std::uint64_t given : given_) setup_points_.erase(given);
    std::vector<std::pair<std::size_t, bool>> left;
    for (const auto& [id, at] : setup_points_) left.push_back(at);
    std::sort(left.begin(), left.end());
    for (const auto& [line, backsight] : left)
      out_.report.skip(line, backsight ? "a backsight's coordinates that no point record gives"
                                       : "a station's coordinates that no point record gives");
  }

 private:
  point_stream& out_;
  area_point point_;
  bool in_station_ = false;
  area_setup_point setup_point_;
  // The ids of the points given and of the stations and backsights with
  // coordinates (the first line of each, and whether a backsight's), by
  // their hash: two ids of one hash in 2^64 are none in a file. Looked up
  // once, at the end, and only when there are stations.
  static std::uint64_t id_hash(std::string_view id) { return absl::Hash<std::string_view>{}(id); }
  std::vector<std::uint64_t> given_;
  absl::flat_hash_map<std::uint64_t, std::pair<std::size_t, bool>> setup_points_;
};

}  // namespace

std::optional<core::failure> stream_area(byte_source& source, const read_options&,
                                         point_stream& out) {
  area_reading reading(out);
  if (auto refused = take_each_line(source, reading)) return refused;
  reading.end();
  return std::nullopt;
}

// The first lines that hold anything are labels, a point's, a station's or
// a job's among them.
bool is_area(std::string_view first_bytes) {
  std::size_t seen = 0;
  bool record = false;
  const bool all_labels = for_each_line(first_bytes, [&](const text_line& line) {
    if (is_blank(line.text)) return true;
    const std::optional<label_line> l = label_of(line.text);
    if (!l) return false;
    record = record || l->label == 5 || l->label == 2 || (l->label >= 50 && l->label <= 54);
    return ++seen < 6;
  });
  return seen > 0 && record && (all_labels || seen >= 6);
}

}  // namespace quorvel::formats
