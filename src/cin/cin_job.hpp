#pragma once
// What the two CIN converters' jobs tell and give.

#include "core/file_conversion.hpp"

namespace quorvel::cin {

// Tells each point line of the output, as written.
using conversion_listener = core::line_listener;
// The failure, if any, and the point lines written.
using conversion_result = core::conversion_result;

}  // namespace quorvel::cin
