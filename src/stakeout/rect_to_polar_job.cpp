/*
 * Runs compute_direction and turns a basic_error it throws into a failure value, so callers test
 * the result instead of catching.
 */
#include "stakeout/rect_to_polar_job.hpp"
#include "textio/errors.hpp"

namespace quorvel::stakeout {

polar_result rect_to_polar(double pi, double lat, double dep) {
  polar_result result;
  try {
    result.polar = compute_direction(pi, lat, dep);
  } catch (const textio::basic_error& e) {
    result.failure = e.kind();
  }
  return result;
}

}  // namespace quorvel::stakeout
