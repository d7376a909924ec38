#pragma once
// A conversion through the point stream: the source read a block at a time
// by its kind's reader, the output written by its kind's writer as the
// points come, beside its target under a temporary name and put in place
// only once it is whole (standard output: written as it comes); a kind
// written by name (GeoPackage, Shapefile) writes its files itself, put in
// place together as its writer finishes. A source that is refused, or a
// point the writer cannot take, leaves no output: the old files stay.

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "cli/conversion_routes.hpp"
#include "cli/failure.hpp"
#include "core/job.hpp"
#include "formats/point_stream.hpp"
#include "textio/disk.hpp"

namespace quorvel::cli {

struct stream_request {
  const kind& from;
  const kind& to;
  formats::byte_source& source;
  std::string_view source_shown;  // as messages name it
  textio::disk& real;             // where the output is written
  std::string_view output;        // its name; "-": standard output
  std::ostream& out;              // standard output
  const convert_options& options;
  core::job_listener& listener;
};

struct stream_result {
  std::optional<failure> failed;
  formats::read_report report;  // what the reading met besides its points
  std::uint64_t points = 0;
};

stream_result run_stream_route(const stream_request&);

}  // namespace quorvel::cli
