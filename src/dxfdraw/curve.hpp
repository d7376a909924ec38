#pragma once
// Circular curves of the drafting: "*N" at a point prompt draws an ARC about
// radius point N from the from point to a P.T. point, turning left or right.

#include <optional>
#include <string_view>

#include "dialog/program_state.hpp"
#include "dxfdraw/drafting_session.hpp"

namespace quorvel::dxfdraw {

// The direction class (1 to 8, counter-clockwise from east) of a vector
// and its angle in degrees, from 0 up to 360; k is 180 / pi. Comparisons
// with 0 are exact:
//   class 1 (1, 0): 0         class 2 (1, 1): atan(dN/dE) k
//   class 3 (0, 1): 90        class 4 (-1, 1): atan(dN/dE) k + 180
//   class 5 (-1, 0): 180      class 6 (-1, -1): atan(dN/dE) k + 180
//   class 7 (0, -1): 270      class 8 (1, -1): atan(dN/dE) k + 360
// A vector of length 0 has none.
struct direction {
  int direction_class;
  double angle;
};
std::optional<direction> direction_of(double dE, double dN, double angle_factor);

// The radii check: the two radii, rounded to single precision, differ by no
// more than the single value 0.02 (exactly 0.02 passes).
bool radii_agree(double r1, double r2);

enum class curve_result {
  drawn,    // the ARC is written; the point text holds the P.T. text
  refused,  // a point the source lacks, or a vector of length 0: nothing drawn
};

// The P.T. prompt, the direction prompt, the checks and the ARC. An empty
// P.T. answer ends the command (end lines, main menu); radii that differ end
// the program, after the drawing has its end lines and is put in place.
curve_result construct_curve(dialog::program_state&, drafting_session&, std::string_view from_text,
                             std::string_view radius_text);

}  // namespace quorvel::dxfdraw
