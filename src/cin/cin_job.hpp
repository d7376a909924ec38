#pragma once
// What the two CIN converters' jobs tell and give.

#include <optional>

#include "core/file_conversion.hpp"
#include "textio/file_error.hpp"

namespace quorvel::cin {

// Tells each line of the output, as written.
using conversion_listener = core::line_listener;

struct conversion_result {
  std::optional<textio::file_error> failure;
  long points = 0;  // point lines written
};

}  // namespace quorvel::cin
