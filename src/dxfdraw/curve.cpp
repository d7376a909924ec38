/*
 * Draws one circular arc about a centre point, asking for its end point and its turning direction.
 * construct_curve looks the points up, turns them into offsets from the centre, checks that the
 * radii agree and takes the two angles from direction_of. The results stay in the session: angles
 * and classes in its values, the P.T. text in point_text.
 */
#include "dxfdraw/curve.hpp"

#include <cmath>
#include <string>
#include <utility>

#include "dialog/leave.hpp"
#include "textio/errors.hpp"
#include "textio/number_parse.hpp"
#include "textio/print.hpp"
#include "textio/read_fields.hpp"
#include "textio/text_case.hpp"

namespace quorvel::dxfdraw {

namespace {

using textio::line_end;

constexpr std::string_view radii_line_1 =
    " RADII ARE DIFFERENT LENGTHS (exceeds .02) - PLEASE CORRECT ";
constexpr std::string_view radii_line_2 = "             YOUR COORDINATE FILE BEFORE PROCEEDING ";

struct vector_from_centre {
  double dE, dN, length;
};

vector_from_centre from_centre(const index_record& centre, const index_record& p) {
  const double dE = p.easting - centre.easting, dN = p.northing - centre.northing;
  return {dE, dN, std::sqrt(dE * dE + dN * dN)};
}

bool zero_length(const vector_from_centre& v) { return v.dE == 0 && v.dN == 0; }

std::string on_centre_message(std::string_view point_text, std::string_view radius_text) {
  return " Point " + std::string(point_text) + " lies on radius point " + std::string(radius_text) +
         " - curve refused ";
}

// Asks until the P.T. answer names a point of the source; an empty answer
// ends the command.
const index_record& ask_pt_point(dialog::program_state& state, drafting_session& s,
                                 std::string& pt_text) {
  for (;;) {
    clear_row(state, 19);
    pt_text = textio::ask_text(state, " Enter P.T. number ", true);
    if (pt_text.empty()) end_drafting(s);
    if (const index_record* pt = get_index_record(s.index, pt_text)) {
      accept_answer(state);
      return *pt;
    }
    refuse_answer(state, missing_point_message(s, pt_text));
  }
}

// 0 for left, 1 for right, asked until one of them is given.
int ask_direction(dialog::program_state& state) {
  for (;;) {
    textio::locate(state, 21, 1);
    std::string answer = textio::upper_case(
        textio::ask_text(state, "Curve left? Press [L][Enter]. Right? Press [R][Enter] "));
    // The whole answer has to be one letter: "l" is taken, "left" is asked again.
    if (answer == "L") return 0;
    if (answer == "R") return 1;
    textio::locate(state, 22, 1);
    textio::print(state, {" * Invalid response - Try again * "});
  }
}

[[noreturn]] void stop_on_radii(dialog::program_state& state, drafting_session& s) {
  // The drawing is ended first because end_program throws. That throw passes through run_drafting,
  // whose end_as_drawn calls finish_drawing once more on the way out.
  finish_drawing(s);
  textio::locate(state, 24, 10);
  textio::set_colours(state, 0, 3);
  textio::print(state, {radii_line_1, line_end});
  textio::print(state, {radii_line_2, line_end});
  textio::set_colours(state, 7, 0);
  dialog::end_program(state, std::string(radii_line_1) + "\n" + std::string(radii_line_2));
}

}  // namespace

// atan(dN / dE) gives only -90 to 90 degrees, so the signs choose what to add: (-1, 1) gives -45 +
// 180 = 135 and (1, -1) gives -45 + 360 = 315. The cases on an axis return exact angles and keep
// dE = 0 away from the division.
std::optional<direction> direction_of(double dE, double dN, double k) {
  if (dE > 0 && dN == 0) return direction{1, 0};
  if (dE > 0 && dN > 0) return direction{2, std::atan(dN / dE) * k};
  if (dE == 0 && dN > 0) return direction{3, 90};
  if (dE < 0 && dN > 0) return direction{4, std::atan(dN / dE) * k + 180};
  if (dE < 0 && dN == 0) return direction{5, 180};
  if (dE < 0 && dN < 0) return direction{6, std::atan(dN / dE) * k + 180};
  if (dE == 0 && dN < 0) return direction{7, 270};
  if (dE > 0 && dN < 0) return direction{8, std::atan(dN / dE) * k + 360};
  return std::nullopt;
}

// The difference is rounded, not each radius. As a double, 0.02 is slightly more than 0.02f, so
// without the rounding a difference of exactly 0.02 would fail.
bool radii_agree(double r1, double r2) {
  float difference = 0;
  try {
    difference = textio::to_single(std::fabs(r1 - r2));
  } catch (const textio::basic_error&) {
    return false;  // beyond single precision: they differ
  }
  return difference <= 0.02f;
}

curve_result construct_curve(dialog::program_state& state, drafting_session& s,
                             std::string_view from_text, std::string_view radius_text) {
  const index_record* from = get_index_record(s.index, from_text);
  const index_record* centre = get_index_record(s.index, radius_text);
  if (from == nullptr || centre == nullptr) {
    // With both points missing, the from point is the one named.
    refuse_answer(state, from == nullptr && from_text.empty()
                             ? std::string(" No point to start the curve from - try again ")
                             : missing_point_message(s, from == nullptr ? from_text : radius_text));
    return curve_result::refused;
  }
  const vector_from_centre v1 = from_centre(*centre, *from);
  // A point on the centre has no direction, so it is refused here, before the P.T. is asked for.
  if (zero_length(v1)) {
    refuse_answer(state, on_centre_message(from_text, radius_text));
    return curve_result::refused;
  }

  std::string pt_text;
  const index_record& pt = ask_pt_point(state, s, pt_text);
  textio::locate(state, 17, 35);
  textio::print(state, {" To point: ", pt_text, "  "});
  const vector_from_centre v2 = from_centre(*centre, pt);
  if (zero_length(v2)) {
    refuse_answer(state, on_centre_message(pt_text, radius_text));
    return curve_result::refused;
  }

  const int right = ask_direction(state);
  textio::set_colours(state, 0, 3);
  clear_row(state, 21);
  if (!radii_agree(v1.length, v2.length)) stop_on_radii(state, s);

  const auto d1 = direction_of(v1.dE, v1.dN, s.angle_factor);
  const auto d2 = direction_of(v2.dE, v2.dN, s.angle_factor);
  if (!d1 || !d2) return curve_result::refused;  // not reached: both have a length
  drafting_values& kept = s.values;
  kept.curve_class[0] = d1->direction_class;
  kept.curve_class[1] = d2->direction_class;
  kept.curve_angle[0] = d1->angle;
  kept.curve_angle[1] = d2->angle;
  // An ARC runs counter-clockwise from its first angle to its second, which is a left turn. For a
  // right turn from north (90) to east (0) of the centre, the angles become 0 and 90. curve_class
  // is not swapped and keeps the from point first.
  if (right == 1) std::swap(kept.curve_angle[0], kept.curve_angle[1]);

  // Replaces the "*N" answer, so that draft takes the P.T. as its next from point.
  s.point_text = pt_text;
  // The radius is the from point's, so the P.T. can lie up to about 0.02 off the arc.
  write_dxf_arc(s.drawing, current_layer(s), centre->easting, centre->northing, v1.length,
                kept.curve_angle[0], kept.curve_angle[1]);
  return curve_result::drawn;
}

}  // namespace quorvel::dxfdraw
