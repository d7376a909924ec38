#pragma once
// Lines drawn from the field codes: the crew shoots a curb as CURB, CURB,
// CURB and a fence as FENCE B ... FENCE E, and each code's points are joined
// in the order they were shot into lines on the code's layer.
//
//   1 CURB         the curb begins              CURB: 1, 2, 4
//   2 CURB                                      FENCE: 3, 5 (ended by 5)
//   3 FENCE B      a fence begins               FENCE: 6, 7, 8, back to 6
//   4 CURB                                      TREE: no line, a point only
//   5 FENCE E      and ends here
//   6 FENCE        a new fence: the last ended
//   7 FENCE
//   8 FENCE C      closed to its first point
//   9 TREE         no code of the table
//
// A point's code is the first word of its description, in any case; the
// word after it may be a modifier: B begins a new line of the code (the
// open one ends before it), E ends the line with this point, C ends it and
// closes it. The code table, in the form of Layers.Dat (code in columns 1
// to 8 upper case, colour 20 to 21, linetype 30 to 39), says which codes
// are lines and how they are drawn; any other code stays a point. A line
// needs two points: a code shot once gives none, and one closed at its
// second point is the segment between them.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "dxfdraw/dxf_output.hpp"
#include "dxfdraw/layer_table.hpp"

namespace quorvel::dxfdraw {

enum class line_modifier { none, begin, end, close };

struct point_code {
  std::string code;  // upper case; empty for a blank description
  line_modifier modifier = line_modifier::none;
};

point_code code_of(std::string_view description);

// The codes that are lines, each once: the first line of a code wins, as
// Layers.Dat's first line of a layer does; a line that makes no layer of a
// drawing (dxf_tables.hpp) is no code.
class code_table {
 public:
  code_table() = default;
  explicit code_table(std::span<const layers_line>);
  // The layer the code's lines are drawn on, or null for a code of none.
  const layer_entry* find(std::string_view upper_code) const;
  std::span<const layer_entry> layers() const { return layers_; }

 private:
  std::vector<layer_entry> layers_;
  std::unordered_map<std::string, std::size_t> by_code_;
};

struct code_line {
  const layer_entry* layer = nullptr;
  std::vector<dxf_vertex> vertices;
  bool closed = false;
};

// The lines of a sequence of points, taken one at a time in file order.
class line_assembly {
 public:
  explicit line_assembly(const code_table& codes) : codes_(codes) {}
  // The next point. Gives the line it ends (the open one that its B
  // replaces, or the one that its E or C completes), valid until the next
  // call; null when it ends none, or one of a single point.
  const code_line* add(std::string_view description, const dxf_vertex&);
  // The lines still open at the end of the points, in the order they began;
  // those of a single point left out.
  std::vector<code_line> finish();

 private:
  const code_line* ended(std::size_t layer);

  const code_table& codes_;
  // The open line of each layer of the table, by its place there; a line
  // not begun has no layer.
  std::vector<code_line> open_;
  std::vector<std::size_t> begun_;  // when each open line began, by the count of points
  std::size_t points_ = 0;
  code_line last_;
};

}  // namespace quorvel::dxfdraw
