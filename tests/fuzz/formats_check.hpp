#pragma once
// What every reader of the formats library must hold on any bytes: it ends,
// a refusal names a line of the bytes and gives no point, its report names
// lines of the bytes, the points it gives are numbered, finite, and written
// and read back as PTS unchanged; and read as a stream cut into pieces
// anywhere, it gives the same.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "formats/formats.hpp"
#include "formats/kinds.hpp"
#include "formats/point_stream.hpp"

namespace quorvel::formats::fuzzing {

inline void check(bool ok) {
  if (!ok) __builtin_trap();
}

// A source not in memory that gives its bytes a few at a time.
class pieces_source final : public byte_source {
 public:
  pieces_source(std::string_view bytes, std::size_t piece) : bytes_(bytes), piece_(piece) {}
  std::uint64_t size() const override { return bytes_.size(); }

 protected:
  std::size_t read_some(char* into, std::size_t n) override {
    const std::size_t got = std::min({n, piece_, bytes_.size() - at_});
    std::copy_n(bytes_.data() + at_, got, into);
    at_ += got;
    return got;
  }
  bool start_again() override {
    at_ = 0;
    return true;
  }

 private:
  std::string_view bytes_;
  std::size_t piece_, at_ = 0;
};

inline void check_reading(std::string_view bytes, const read_result& r) {
  std::size_t lines = 1;
  for (char c : bytes) lines += c == '\n' || c == '\r';
  if (r.failure) {
    check(r.failure->file && r.failure->file->cause == textio::file_cause::not_of_kind);
    check(r.failure->file->line >= 1 && std::size_t(r.failure->file->line) <= lines + 1);
    check(r.points.empty());
    return;
  }
  // What the report names lies in the bytes: each line listed, in order,
  // no more of them than its count.
  for (const skipped_records& s : r.report.skipped) {
    check(s.count >= s.lines.size() && !s.lines.empty() && !s.what.empty());
    for (std::size_t i = 0; i < s.lines.size(); ++i)
      check(s.lines[i] >= 1 && s.lines[i] <= lines && (i == 0 || s.lines[i - 1] <= s.lines[i]));
  }
  check(r.report.unplaced.size() <= r.report.setups);
  for (const point& p : r.points) {
    const std::string_view digits = std::string_view(p.number).substr(p.number.starts_with('-'));
    check(!digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos);
    check(std::isfinite(p.northing) && std::isfinite(p.easting) && std::isfinite(p.elevation));
  }
  const write_result pts = write_pts(r.points, {});
  check(pts.ok());
  const read_result back = read_pts(pts.text, {});
  check(back.ok() && back.points.size() == r.points.size());
  check(write_pts(back.points, {}).text == pts.text);
}

// The kind read from pieces of the size the first byte picks gives what it
// gives from memory.
inline void check_streamed(std::string_view kind, std::uint8_t piece, std::string_view bytes,
                           const read_options& options, const read_result& whole) {
  pieces_source source(bytes, std::size_t(piece % 61) + 1);
  point_collector all;
  core::job_listener quiet;
  const stream_outcome r = convert_points(*kind_named(kind), source, options, all, quiet);
  check(r.failure.has_value() == whole.failure.has_value());
  if (whole.failure) return check(*r.failure == *whole.failure);
  check(write_pts(all.points, {}).text == write_pts(whole.points, {}).text);
}

}  // namespace quorvel::formats::fuzzing
