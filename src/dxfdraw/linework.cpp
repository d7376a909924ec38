/*
 * Joins points that share a field code into lines, one open line for each code of the table.
 * code_of splits a description into code and modifier, code_table gives the layer, and
 * line_assembly collects the vertices, giving up a line when a modifier ends it or when finish is
 * called. Lines point to the table's layer entries, so the table must outlive them and the
 * assembly.
 */
#include "dxfdraw/linework.hpp"

#include <algorithm>
#include <numeric>

#include "dxfdraw/dxf_tables.hpp"
#include "textio/text_case.hpp"

namespace quorvel::dxfdraw {

namespace {

constexpr bool is_blank(char c) { return c == ' ' || c == '\t'; }

// The next word from at, blanks before it skipped.
std::string_view next_word(std::string_view text, std::size_t& at) {
  while (at < text.size() && is_blank(text[at])) ++at;
  const std::size_t start = at;
  while (at < text.size() && !is_blank(text[at])) ++at;
  return text.substr(start, at - start);
}

// Only a single letter counts, in either case: "b" begins a line, while "BC" is an ordinary word.
line_modifier modifier_of(std::string_view word) {
  if (word.size() != 1) return line_modifier::none;
  switch (textio::upper_case(word[0])) {
    case 'B': return line_modifier::begin;
    case 'E': return line_modifier::end;
    case 'C': return line_modifier::close;
    default: return line_modifier::none;
  }
}

}  // namespace

point_code code_of(std::string_view description) {
  std::size_t at = 0;
  point_code c;
  c.code = textio::upper_case(next_word(description, at));
  c.modifier = modifier_of(next_word(description, at));
  return c;
}

code_table::code_table(std::span<const layers_line> lines) {
  for (const layers_line& line : lines) {
    if (!makes_layer(line) || by_code_.count(line.key) != 0) continue;
    // The map holds positions, not pointers, because layers_ may move its entries as it grows.
    by_code_.emplace(line.key, layers_.size());
    layers_.push_back({line.key, line.colour_text, line.linetype_text});
  }
}

const layer_entry* code_table::find(std::string_view upper_code) const {
  const auto it = by_code_.find(std::string(upper_code));
  return it == by_code_.end() ? nullptr : &layers_[it->second];
}

// Moves the open line into last_ and empties its slot, so the code's next point starts afresh. The
// pointer given out is to last_, which the next ended line overwrites. A line of fewer than two
// points is dropped here.
const code_line* line_assembly::ended(std::size_t layer) {
  code_line& line = open_[layer];
  last_ = std::move(line);
  line = code_line{};
  if (last_.vertices.size() < 2) return nullptr;
  // Closed at its second point: the segment, drawn once.
  if (last_.vertices.size() == 2) last_.closed = false;
  return &last_;
}

const code_line* line_assembly::add(std::string_view description, const dxf_vertex& vertex) {
  ++points_;
  const point_code c = code_of(description);
  const layer_entry* layer = codes_.find(c.code);
  if (layer == nullptr) return nullptr;
  // find gives a pointer into the table's own vector, so the difference is the layer's position
  // there, which open_ and begun_ share.
  const std::size_t place = static_cast<std::size_t>(layer - codes_.layers().data());
  if (open_.empty()) {
    open_.resize(codes_.layers().size());
    begun_.resize(codes_.layers().size());
  }
  const code_line* done = nullptr;
  // The old line must go before this point is added, or the point would join it. A point has one
  // modifier, so this call and the one below cannot both run and overwrite last_.
  if (c.modifier == line_modifier::begin) done = ended(place);
  code_line& line = open_[place];
  if (line.layer == nullptr) {
    line.layer = layer;
    begun_[place] = points_;
  }
  line.vertices.push_back(vertex);
  if (c.modifier == line_modifier::end || c.modifier == line_modifier::close) {
    line.closed = c.modifier == line_modifier::close;
    done = ended(place);
  }
  return done;
}

std::vector<code_line> line_assembly::finish() {
  std::vector<std::size_t> order(open_.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Slots that were not begun hold 0 and sort first, but they have no vertices and are passed over
  // below.
  std::sort(order.begin(), order.end(),
            [this](std::size_t a, std::size_t b) { return begun_[a] < begun_[b]; });
  std::vector<code_line> lines;
  for (std::size_t place : order)
    if (open_[place].vertices.size() >= 2) lines.push_back(std::move(open_[place]));
  open_.clear();
  begun_.clear();
  return lines;
}

}  // namespace quorvel::dxfdraw
