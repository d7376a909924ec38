#include "formats/point_stream.hpp"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

#include "formats/kinds.hpp"
#include "formats/reading.hpp"

namespace quorvel::formats {

namespace {

constexpr std::size_t block_points = 1024;

// Gives each point its PTS number on its way to the writer (formats.hpp):
// a whole number keeps its value; the first named id stops the handing on,
// the rest of the pass only finds the largest number, and a second pass
// then hands on the points from there, the named ids numbered above it.
class numbering_stage final : public point_sink {
 public:
  explicit numbering_stage(point_sink& next) : next_(next) {}

  void take(std::span<point> block, const stream_facts& facts) override {
    if (mode_ == mode::resuming) return resume(block, facts);
    std::size_t handed = block.size();
    for (std::size_t i = 0; i < block.size(); ++i) {
      point& p = block[i];
      if (mode_ == mode::passing && !p.number.empty()) continue;  // numbered by its reader
      if (is_plain_number(p.id)) {
        numbering_.count_digits(p.id);
        if (mode_ == mode::passing) p.number.assign(p.id);
      } else if (auto digits = number_of_id(p.id)) {
        numbering_.count_digits(*digits);
        if (mode_ == mode::passing) p.number = std::move(*digits);
      } else if (mode_ == mode::passing) {
        mode_ = mode::scanning;
        handed = i;
      }
    }
    if (handed > 0 && handed_ == passed_) {
      next_.take(block.first(handed), facts);
      passed_ += handed;
    }
    handed_ += block.size();
  }

  void finish(const stream_facts& facts) override {
    if (mode_ != mode::scanning) next_.finish(facts);
  }

  bool wants_second_pass() const { return mode_ == mode::scanning; }
  void start_second_pass() {
    mode_ = mode::resuming;
    handed_ = 0;
  }

 private:
  enum class mode { passing, scanning, resuming };

  // Digits without a sign or a leading zero: the number as it is written.
  static bool is_plain_number(std::string_view id) {
    if (id.empty() || id[0] == '0') return false;
    for (char c : id)
      if (c < '0' || c > '9') return false;
    return true;
  }

  void resume(std::span<point> block, const stream_facts& facts) {
    // The points handed on in the first pass are not handed on again.
    const std::size_t skipped =
        handed_ >= passed_ ? 0 : std::min<std::uint64_t>(block.size(), passed_ - handed_);
    handed_ += block.size();
    block = block.subspan(skipped);
    for (point& p : block) {
      if (p.number.empty()) p.number = numbering_.number_of(p.id);
    }
    if (!block.empty()) next_.take(block, facts);
  }

  point_sink& next_;
  mode mode_ = mode::passing;
  std::uint64_t passed_ = 0;  // points handed on in the first pass
  std::uint64_t handed_ = 0;  // points taken in this pass
  id_numbering numbering_;
};

// Counts what reaches the writer.
class counting_stage final : public point_sink {
 public:
  explicit counting_stage(point_sink& next) : next_(next) {}
  void take(std::span<point> block, const stream_facts& facts) override {
    count += block.size();
    next_.take(block, facts);
  }
  void finish(const stream_facts& facts) override { next_.finish(facts); }
  std::uint64_t count = 0;

 private:
  point_sink& next_;
};

// Hands the blocks to a thread of its own, which gives them to the next
// stage: a large file is read on one core and written on another. The
// reader's blocks are taken whole, a spare given back for each, a few in
// flight; a failure of the other thread is thrown at the next block or at
// the end.
// The next stage is only ever used by one thread at a time, the end in the
// reading thread once every block is written.
class pipelined_stage final : public point_sink {
 public:
  explicit pipelined_stage(point_sink& next) : next_(next), worker_([this] { work(); }) {}
  ~pipelined_stage() override {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    changed_.notify_all();
    worker_.join();
  }

  void take(std::span<point> block, const stream_facts& facts) override {
    std::vector<point> copy(std::make_move_iterator(block.begin()),
                            std::make_move_iterator(block.end()));
    take_block(copy, copy.size(), facts);
  }

  void take_block(std::vector<point>& block, std::size_t used, const stream_facts& facts) override {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return failure_ || queue_.size() < in_flight; });
    if (failure_) std::rethrow_exception(failure_);
    std::vector<point> spare = take_spare();
    queue_.push_back({std::move(block), used, facts});
    block = std::move(spare);
    changed_.notify_all();
  }

  void finish(const stream_facts& facts) override {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return failure_ || (queue_.empty() && !busy_); });
    if (failure_) std::rethrow_exception(failure_);
    lock.unlock();
    next_.finish(facts);
  }

 private:
  static constexpr std::size_t in_flight = 3;
  struct job {
    std::vector<point> points;
    std::size_t used = 0;
    stream_facts facts;
  };

  std::vector<point> take_spare() {
    if (spares_.empty()) return {};
    std::vector<point> v = std::move(spares_.back());
    spares_.pop_back();
    return v;
  }

  void work() {
    std::unique_lock lock(mutex_);
    for (;;) {
      changed_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;  // stopping, nothing left
      job j = std::move(queue_.front());
      queue_.pop_front();
      busy_ = true;
      lock.unlock();
      try {
        // The block given on whole; a block of the next stage's comes back.
        if (!failure_seen_) next_.take_block(j.points, j.used, j.facts);
      } catch (...) {
        lock.lock();
        failure_ = std::current_exception();
        failure_seen_ = true;
        lock.unlock();
      }
      lock.lock();
      busy_ = false;
      spares_.push_back(std::move(j.points));
      changed_.notify_all();
      if (stopping_ && queue_.empty()) return;
    }
  }

  point_sink& next_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<job> queue_;
  std::vector<std::vector<point>> spares_;
  std::exception_ptr failure_;
  bool failure_seen_ = false;  // by the working thread: later blocks are dropped
  bool busy_ = false, stopping_ = false;
  std::thread worker_;  // last: it starts once the rest is made
};

// A pipelined stage that owns the stage after it.
class owning_pipeline final : public point_sink {
 public:
  explicit owning_pipeline(std::unique_ptr<point_sink> next)
      : next_(std::move(next)), pipeline_(*next_) {}
  void take(std::span<point> block, const stream_facts& facts) override {
    pipeline_.take(block, facts);
  }
  void take_block(std::vector<point>& block, std::size_t used, const stream_facts& facts) override {
    pipeline_.take_block(block, used, facts);
  }
  void finish(const stream_facts& facts) override { pipeline_.finish(facts); }

 private:
  std::unique_ptr<point_sink> next_;
  pipelined_stage pipeline_;  // stopped before next_ goes
};

// Sources of this size and more are read and written on two cores.
constexpr std::uint64_t pipelined_size = 4 << 20;

void clear(point& p) {
  p.id.clear();
  p.number.clear();
  p.northing = p.easting = p.elevation = 0;
  p.decimals = {};
  p.code.clear();
  p.description.clear();
}

}  // namespace

std::size_t memory_source::read_some(char* into, std::size_t n) {
  const std::size_t got = std::min(n, bytes_.size() - at_);
  if (got) std::memcpy(into, bytes_.data() + at_, got);
  at_ += got;
  return got;
}

bool memory_source::start_again() {
  at_ = 0;
  return true;
}

std::string read_rest(byte_source& source) {
  if (auto whole = source.in_memory()) return std::string(*whole);
  // The size the source says, and one byte more to see its end; a source
  // that grew meanwhile, or says no size, is read on a block at a time.
  std::string bytes;
  std::size_t block = source.size() > source.done()
                          ? static_cast<std::size_t>(source.size() - source.done()) + 1
                          : std::size_t(1) << 16;
  for (;;) {
    const std::size_t at = bytes.size();
    bytes.resize(at + block);
    const std::size_t got = source.read(bytes.data() + at, block);
    bytes.resize(at + got);
    if (got == 0) return bytes;
    block = std::max(block, std::size_t(1) << 16);
  }
}

whole_bytes::whole_bytes(byte_source& source) {
  if (auto whole = source.in_memory()) {
    view_ = *whole;
    return;
  }
  // As read_rest: the size the source says and one byte more to see its end.
  std::size_t room = source.size() > source.done()
                         ? static_cast<std::size_t>(source.size() - source.done()) + 1
                         : std::size_t(1) << 16;
  held_.reset(new char[room]);
  std::size_t size = 0;
  for (;;) {
    if (size == room) {
      const std::size_t larger = room * 2;
      std::unique_ptr<char[]> more(new char[larger]);
      std::memcpy(more.get(), held_.get(), size);
      held_ = std::move(more);
      room = larger;
    }
    const std::size_t got = source.read(held_.get() + size, room - size);
    if (got == 0) break;
    size += got;
  }
  view_ = std::string_view(held_.get(), size);
}

point_stream::point_stream(point_sink& next, const byte_source& source,
                           core::job_listener& listener)
    : next_(next), source_(source), listener_(listener), block_(block_points) {}

point& point_stream::next() {
  if (used_ == block_.size()) flush();
  point& p = block_[used_++];
  clear(p);
  return p;
}

void point_stream::add(std::string_view id, double northing, double easting, double elevation,
                       std::string_view description) {
  set_computed(next(), id, northing, easting, elevation, description);
}

void point_stream::add_all(std::vector<point>&& points) {
  flush();
  for (std::size_t at = 0; at < points.size(); at += block_points) {
    const std::size_t n = std::min(block_points, points.size() - at);
    next_.take(std::span(points).subspan(at, n), facts);
    listener_.progress(at + n, points.size());
  }
}

void point_stream::flush() {
  if (used_ > 0) {
    next_.take_block(block_, used_, facts);
    if (block_.size() < block_points) block_.resize(block_points);
  }
  used_ = 0;
  listener_.progress(source_.done(), source_.size());
}

stream_outcome convert_points(const format_kind& from, byte_source& source,
                              const read_options& options, point_sink& writer,
                              core::job_listener& listener) {
  stream_outcome outcome;
  counting_stage counted(writer);
  numbering_stage numbering(counted);
  std::optional<pipelined_stage> pipeline;
  if (source.size() >= pipelined_size) pipeline.emplace(numbering);
  point_sink& first = pipeline ? static_cast<point_sink&>(*pipeline) : numbering;
  try {
    for (int pass = 1;; ++pass) {
      point_stream out(first, source, listener);
      std::optional<core::failure> refused = from.read(source, options, out);
      if (!refused) out.flush();
      outcome.unit = out.facts.unit;
      outcome.report = std::move(out.report);
      if (refused) {
        outcome.failure = std::move(refused);
        return outcome;
      }
      // Every block handed on; the writer finished unless a second pass is due.
      first.finish(out.facts);
      if (pass == 2 || !numbering.wants_second_pass()) break;
      if (!source.restart()) {
        outcome.failure = core::refused("cannot be read a second time to number its named points");
        return outcome;
      }
      numbering.start_second_pass();
    }
  } catch (const write_refusal& r) {
    outcome.failure = core::refused(r.what());
  }
  outcome.points = counted.count;
  return outcome;
}

std::unique_ptr<point_sink> on_its_own_thread(std::unique_ptr<point_sink> next) {
  return std::make_unique<owning_pipeline>(std::move(next));
}

void give_points(std::span<point> points, linear_unit unit, point_sink& sink) {
  stream_facts facts;
  facts.unit = unit;
  for (std::size_t at = 0; at < points.size(); at += block_points)
    sink.take(points.subspan(at, std::min(block_points, points.size() - at)), facts);
  sink.finish(facts);
}

void point_collector::take(std::span<point> block, const stream_facts&) {
  points.insert(points.end(), std::make_move_iterator(block.begin()),
                std::make_move_iterator(block.end()));
}

}  // namespace quorvel::formats
