#include "cli/polar_command.hpp"

#include <cmath>
#include <optional>
#include <ostream>

#include "cli/failure.hpp"
#include "stakeout/rect_to_polar_job.hpp"
#include "textio/errors.hpp"
#include "textio/number_parse.hpp"

namespace quorvel::cli {

namespace {

// The whole text as one number, or nothing.
std::optional<double> number_of(const std::string& text) {
  try {
    const textio::parsed_number n = textio::parse_number_prefix(text);
    if (n.consumed == 0 || text.find_first_not_of(' ', n.consumed) != std::string::npos)
      return std::nullopt;
    return n.value;
  } catch (const textio::basic_error&) {
    return std::nullopt;
  }
}

}  // namespace

int run_polar(environment& env, const std::string& latitude, const std::string& departure) {
  const std::optional<double> lat = number_of(latitude), dep = number_of(departure);
  for (const auto& [value, text] : {std::pair{lat, latitude}, std::pair{dep, departure}})
    if (!value) {
      say(env.err, usage_failure("polar: " + text + " is no number"));
      return status_usage;
    }
  // The menu shows an azimuth of 45 for 0 and 0, from the stand-ins of its
  // arithmetic; a script gets no direction where there is none.
  if (*lat == 0 && *dep == 0) {
    say(env.err, refused("polar: a latitude and departure of 0 have no direction"));
    return status_file_failed;
  }
  const stakeout::polar_result r = stakeout::rect_to_polar(4 * std::atan(1.0), *lat, *dep);
  if (r.failure) {
    say(env.err, refused("polar: " + std::string(textio::error_message(*r.failure))));
    return status_file_failed;
  }
  env.out << r.polar.line << '\n';
  return status_done;
}

}  // namespace quorvel::cli
