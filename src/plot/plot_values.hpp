#pragma once
// What the screen plot keeps from one viewing to the next, for as long as
// the program runs: the line switch. Everything else is set afresh each
// time the viewer takes a file (view_parameters, plot_job.hpp).

namespace quorvel::plot {

struct plot_values {
  bool lines_on = false;  // the line switch: off at start, flipped by "d", never reset
};

}  // namespace quorvel::plot
