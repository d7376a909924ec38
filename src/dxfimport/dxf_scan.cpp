/*
 * Walks the groups of a drawing once and gathers a point for each LINE, CIRCLE or POINT outside
 * block definitions and paper space. scan_dxf_entities hands each group to take_group, which keeps
 * the open entity and the section flags in one scan_state. A point is added only when the next
 * code 0 or the end of the text closes its entity. The first failure stops the walk.
 */
#include "dxfimport/dxf_scan.hpp"

#include <charconv>

#include "dxfimport/dxf_groups.hpp"
#include "textio/errors.hpp"
#include "textio/number_parse.hpp"

namespace quorvel::dxfimport {

namespace {

constexpr std::string_view entity_names[] = {"LINE", "CIRCLE", "POINT"};

std::string_view point_entity(std::string_view name) {
  // Returns the constant's view, not the one into the drawing, so the entity name in a failure
  // stays valid after the text is gone.
  for (std::string_view e : entity_names)
    if (name == e) return e;
  return {};
}

// The entity being read: its name (empty when it gives no point) and what
// has been found of it.
struct entity_reading {
  std::string_view name;
  std::size_t line = 0;
  bool has_easting = false, has_northing = false;
  bool paper_space = false;
  found_point point;
};

struct scan_state {
  scan_result result;
  entity_reading entity;
  bool in_blocks = false;
  bool section_name_next = false;
};

void fail(scan_state& s, scan_fault fault, std::size_t line) {
  s.result.failure = scan_failure{fault, line, s.entity.name};
}

// The entity ends at the next code 0 (or at the end of the text).
bool finish_entity(scan_state& s) {
  entity_reading& e = s.entity;
  if (e.name.empty()) return true;
  // Tested before the paper space mark, so a paper-space CIRCLE without its code 20 stops the scan
  // too.
  if (!e.has_easting || !e.has_northing) {
    fail(s, scan_fault::entity_unended, e.line);
    return false;
  }
  if (!e.paper_space) s.result.points.push_back(e.point);
  e = entity_reading{};
  return true;
}

bool take_coordinate(scan_state& s, const dxf_group& g, double& into, bool& has) {
  // Later values of the same code are passed over unread: 10 / 5 followed by 10 / abc keeps 5 and
  // is no failure.
  if (has) return true;
  switch (read_coordinate(g.value, into)) {
    case value_status::number: has = true; return true;
    case value_status::not_a_number: fail(s, scan_fault::not_a_number, g.line + 1); return false;
    case value_status::too_large: fail(s, scan_fault::number_too_large, g.line + 1); return false;
  }
  return false;
}

// One group; false when the scan stops (EOF or a failure).
bool take_group(scan_state& s, const dxf_group& g) {
  entity_reading& e = s.entity;
  if (g.code == 0) {
    // Closes the previous entity before the new name is looked at, so the one just before EOF
    // still gives its point.
    if (!finish_entity(s)) return false;
    std::string_view name = trim_blanks(g.value);
    s.section_name_next = name == "SECTION";
    if (name == "EOF") return false;
    if (name == "ENDSEC") s.in_blocks = false;
    if (!s.in_blocks) {
      e.name = point_entity(name);
      e.line = g.line;
    }
    return true;
  }
  if (s.section_name_next) {
    // Cleared by whatever group follows SECTION: a code 2 further on is no section name.
    s.section_name_next = false;
    if (g.code == 2) s.in_blocks = trim_blanks(g.value) == "BLOCKS";
  }
  if (e.name.empty()) return true;
  if (g.code == 10) return take_coordinate(s, g, e.point.easting, e.has_easting);
  if (g.code == 20) return take_coordinate(s, g, e.point.northing, e.has_northing);
  if (g.code == 67) e.paper_space = trim_blanks(g.value) != "0";
  return true;
}

}  // namespace

value_status read_coordinate(std::string_view value, double& out) {
  std::string_view text = trim_blanks(value);
  // The usual forms, exactly as the program's own reading gives them; no
  // "inf" or "nan", which from_chars would take.
  std::size_t digits_from = !text.empty() && text.front() == '-' ? 1 : 0;
  if (text.size() > digits_from &&
      ((text[digits_from] >= '0' && text[digits_from] <= '9') || text[digits_from] == '.')) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // Of "1.5D3" from_chars reads 1.5 and stops at the D, so the value counts only when the whole
    // text was used.
    if (ec == std::errc{} && ptr == text.data() + text.size()) return value_status::number;
  }
  // The other forms of the program's numbers: "+5", "1.5D3", "1.5#".
  try {
    textio::parsed_number n = textio::parse_number_prefix(text);
    // A blank value has size 0, which a count of 0 characters used would match, hence the test for
    // empty.
    if (text.empty() || n.consumed != text.size()) return value_status::not_a_number;
    out = n.value;
    return value_status::number;
  } catch (const textio::basic_error& e) {
    return e.kind() == textio::error_kind::overflow ? value_status::too_large
                                                    : value_status::not_a_number;
  }
}

scan_result scan_dxf_entities(std::string_view text) {
  scan_state s;
  group_cursor cursor = start_groups(text);
  dxf_group g;
  for (;;) {
    group_status status = next_group(cursor, g);
    if (status == group_status::bad_code) {
      fail(s, scan_fault::bad_code, g.line);
      break;
    }
    if (status == group_status::end) {
      // A text without EOF still closes its last entity; a failure there is already in the result.
      finish_entity(s);
      break;
    }
    if (!take_group(s, g)) break;
  }
  // A member is not moved implicitly on return; without the move the points would be copied.
  return std::move(s.result);
}

}  // namespace quorvel::dxfimport
