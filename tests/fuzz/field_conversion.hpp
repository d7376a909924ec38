#pragma once
// A field converter's run for the fuzz targets: the source's bytes as
// "job" beside an output "out.pts" that holds a heading (appended to), and
// a disk that the first byte may make small. Whatever the bytes, the run
// holds memory_disk's rules and these: without a failure, or when the
// source failed to read, the output is the heading followed by whole lines;
// when a write failed, the output is exactly as it was.

#include <functional>

#include "fieldimport/field_conversion_job.hpp"
#include "memory_disk.hpp"

namespace quorvel::fuzzing {

inline constexpr std::string_view heading = "P,N,E,Z,D\r\n";

inline void run_field_conversion(
    unsigned pick, std::string_view source,
    const std::function<fieldimport::field_conversion_result(
        textio::disk&, const fieldimport::field_conversion_names&)>& job) {
  memory_disk m;
  m.put("job", source, "out.pts", heading, pick);
  const fieldimport::field_conversion_result r = job(m.disk, {"job", "out.pts"});
  m.check_after(r.failure, {"job", "out.pts", "test0", "dump0"}, source);
  const std::string out = m.contents("out.pts");
  check(out.starts_with(heading));
  if (r.failure && r.failure->step != textio::file_step::read) {
    check(out == heading || r.failure->file != "out.pts");
    return;
  }
  check(out.ends_with("\r\n"));
  check(r.records_found >= 0);
}

}  // namespace quorvel::fuzzing
