#include "formats/text_lines.hpp"

#include <cstring>

namespace quorvel::formats {

namespace {

constexpr std::size_t block_size = 1 << 18;
constexpr char end_of_file = '\x1a';

}  // namespace

line_reader::line_reader(byte_source& source) : source_(source) {
  if (auto whole = source.in_memory()) {
    text_ = whole->substr(0, whole->find(end_of_file));
    ended_ = true;
  }
}

void line_reader::fill() {
  // The bytes not yet given move to the front, and a block follows them.
  const std::size_t kept = text_.size() - at_;
  if (at_ > 0 && kept > 0) std::memmove(buffer_.data(), buffer_.data() + at_, kept);
  // A block, or what the source has left when it says and that is less.
  std::size_t block = block_size;
  if (source_.size() > 0) {
    const std::uint64_t left =
        source_.size() > source_.done() ? source_.size() - source_.done() : 0;
    block = std::min<std::size_t>(block, std::max<std::size_t>(std::size_t(left) + 1, 4096));
  }
  if (buffer_.size() < kept + block) buffer_.resize(kept + block);
  const std::size_t got = source_.read(buffer_.data() + kept, block);
  std::size_t size = kept + got;
  if (got == 0) ended_ = true;
  if (const void* eof = std::memchr(buffer_.data() + kept, end_of_file, got)) {
    size = static_cast<std::size_t>(static_cast<const char*>(eof) - buffer_.data());
    ended_ = true;
  }
  text_ = std::string_view(buffer_.data(), size);
  at_ = 0;
}

bool line_reader::next(text_line& line) {
  for (;;) {
    const char* start = text_.data() + at_;
    const char* stop = text_.data() + text_.size();
    const char* end = start + scanned_;
    // The first LF, and a CR before it: lines end in CR LF or LF mostly.
    const std::size_t left = static_cast<std::size_t>(stop - end);
    if (left > 0) {
      const char* lf = static_cast<const char*>(std::memchr(end, '\n', left));
      const std::size_t before_lf = lf ? static_cast<std::size_t>(lf - end) : left;
      const char* cr =
          before_lf ? static_cast<const char*>(std::memchr(end, '\r', before_lf)) : nullptr;
      end = cr ? cr : lf ? lf : stop;
    }
    // A line end at hand (for a CR, the byte after it too), or no more bytes.
    const bool has_end = end < stop;
    if ((has_end && (*end == '\n' || end + 1 < stop)) || ended_) {
      if (start == stop) return false;
      line.text = std::string_view(start, static_cast<std::size_t>(end - start));
      line.number = ++number_;
      std::size_t used = static_cast<std::size_t>(end - start);
      if (has_end) used += *end == '\r' && end + 1 < stop && end[1] == '\n' ? 2 : 1;
      at_ += used;
      scanned_ = 0;
      return true;
    }
    scanned_ = static_cast<std::size_t>(end - start);
    fill();
  }
}

}  // namespace quorvel::formats
