#pragma once
// The point stream between a reader and a writer: the source's bytes read in
// blocks, the reader's points handed on a block at a time through the stages
// (the numbering of named ids, a transform) to the writer, which writes them
// as they come. Only a reader that needs the whole file holds it (its kind
// says why), so a conversion of any size takes little memory.
//
//   memory_source source(bytes);
//   stream_outcome r = convert_points(*kind_named("csv"), source, options, writer, listener);
//   if (r.failure) ... core::named_after(*r.failure, "site.csv") ...
//     // the source refused, or the writer a point: the output is to go

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/job.hpp"
#include "formats/formats.hpp"

namespace quorvel::formats {

// The bytes of a source, block by block from the first; read again from the
// first when a conversion needs a second pass.
class byte_source {
 public:
  virtual ~byte_source() = default;
  // Up to n bytes into the room; 0 at the end. A file that fails throws
  // textio::file_failure.
  std::size_t read(char* into, std::size_t n) {
    const std::size_t got = read_some(into, n);
    done_ += got;
    return got;
  }
  // Back to the first byte; false when the source cannot be read again.
  bool restart() {
    if (!start_again()) return false;
    done_ = 0;
    return true;
  }
  std::uint64_t done() const { return done_; }  // bytes read in this pass
  // The whole source's size when known (0 otherwise), for progress.
  virtual std::uint64_t size() const { return 0; }
  // The whole source when it is in memory already, to be read without a copy.
  virtual std::optional<std::string_view> in_memory() const { return std::nullopt; }

 protected:
  virtual std::size_t read_some(char* into, std::size_t n) = 0;
  virtual bool start_again() = 0;

 private:
  std::uint64_t done_ = 0;
};

class memory_source final : public byte_source {
 public:
  explicit memory_source(std::string_view bytes) : bytes_(bytes) {}
  std::uint64_t size() const override { return bytes_.size(); }
  std::optional<std::string_view> in_memory() const override { return bytes_; }

 protected:
  std::size_t read_some(char* into, std::size_t n) override;
  bool start_again() override;

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

// What remains of a source, whole: for the readers of small files that need
// all of it (a raw file's setups, the HP48 listing's sort).
std::string read_rest(byte_source&);
// The same for a reader that only looks at them: the source's own bytes when
// it holds them in memory, else read once into room of their size, which is
// not filled beforehand.
class whole_bytes {
 public:
  explicit whole_bytes(byte_source&);
  std::string_view view() const { return view_; }

 private:
  std::unique_ptr<char[]> held_;
  std::string_view view_;
};

// What the stages and the writer learn of the source as it is read.
struct stream_facts {
  linear_unit unit = linear_unit::unknown;  // once the source has said it
};

// A stage of the stream or its writer: takes the points a block at a time,
// in file order.
class point_sink {
 public:
  virtual ~point_sink() = default;
  // A stage may change the points (their numbers, their places) before it
  // hands them on. A point that cannot be taken throws write_refusal.
  virtual void take(std::span<point>, const stream_facts&) = 0;
  // The same for the first `used` points of a block the stage may keep,
  // giving back a block of its own (of any points) in exchange.
  virtual void take_block(std::vector<point>& block, std::size_t used, const stream_facts& facts) {
    take(std::span(block).first(used), facts);
  }
  // After the last block: a writer writes its document's end.
  virtual void finish(const stream_facts&) = 0;
};

// A point that a writer or a stage cannot take: the conversion stops there.
class write_refusal : public std::runtime_error {
 public:
  explicit write_refusal(const std::string& message) : std::runtime_error(message) {}
};

// What a reader gives its points to: it fills each new point in place, and
// the stream hands them on a block at a time, telling the listener how far
// the source is read.
class point_stream {
 public:
  point_stream(point_sink& next, const byte_source& source, core::job_listener& listener);

  // A new point at the end of the block, every field as a new point has it.
  point& next();
  // A point the reader computed, rounded as computed numbers are (see
  // formats.hpp); elevation no_elevation for none.
  void add(std::string_view id, double northing, double easting, double elevation,
           std::string_view description);
  // Points read whole beforehand.
  void add_all(std::vector<point>&& points);
  // The block to the next stage.
  void flush();
  // Who hears how far the reading is.
  core::job_listener& listener() { return listener_; }

  stream_facts facts;  // the reader tells them before its first point
  read_report report;  // what the reader met besides its points

 private:
  point_sink& next_;
  const byte_source& source_;
  core::job_listener& listener_;
  std::vector<point> block_;
  std::size_t used_ = 0;
};

struct stream_outcome {
  // The source refused, or the writer a point (its message, said after the
  // source's name).
  std::optional<core::failure> failure;
  linear_unit unit = linear_unit::unknown;
  read_report report;
  std::uint64_t points = 0;  // written
  bool ok() const { return !failure; }
};

struct format_kind;

// Every point of the source read as the kind, numbered and handed to the
// writer, then the writer finished. A source that gives a named id before
// the end is read twice (see formats.hpp).
stream_outcome convert_points(const format_kind& from, byte_source&, const read_options&,
                              point_sink& writer, core::job_listener&);

// The points of a whole reading handed to a sink, as a stream would.
void give_points(std::span<point>, linear_unit, point_sink&);

// The stage on a thread of its own, which it owns: a writer's heavy work
// (a transform) beside the reading.
std::unique_ptr<point_sink> on_its_own_thread(std::unique_ptr<point_sink> next);

// A sink that keeps every point: a whole reading in memory.
class point_collector final : public point_sink {
 public:
  void take(std::span<point> block, const stream_facts&) override;
  void finish(const stream_facts& facts) override { unit = facts.unit; }
  std::vector<point> points;
  linear_unit unit = linear_unit::unknown;
};

}  // namespace quorvel::formats
