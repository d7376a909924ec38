/*
 * Feeds the point stream from a file or from standard input, with a look at the first bytes that
 * does not move the reading position. A file is read at an offset, so starting again only resets
 * it; standard input cannot be rewound, so each block read is kept and served from memory.
 */
#include "cli/stream_source.hpp"

#include <algorithm>
#include <cstring>

namespace quorvel::cli {

namespace {

constexpr std::size_t head_size = 4096;
constexpr std::size_t block_size = 1 << 18;

}  // namespace

std::string_view file_source::head() {
  if (!head_read_) {
    in_.read_at(0, head_size, head_);
    head_read_ = true;
  }
  return head_;
}

std::size_t file_source::read_some(char* into, std::size_t n) {
  // Straight into the reader's room: no copy between.
  const std::size_t got = in_.read_into(at_, into, n);
  at_ += got;
  return got;
}

// Only a read of no bytes marks the end: after a short last block ended_ is still false, and
// in_memory gives nothing until one more call.
bool input_source::more() {
  if (ended_) return false;
  const std::size_t at = kept_.size();
  kept_.resize(at + block_size);
  in_.read(kept_.data() + at, static_cast<std::streamsize>(block_size));
  const std::size_t got = static_cast<std::size_t>(in_.gcount());
  kept_.resize(at + got);
  if (got == 0) ended_ = true;
  return got > 0;
}

// The view points into kept_, which more() may move as it grows, so it must not be held across a
// later read.
std::string_view input_source::head() {
  while (kept_.size() < head_size && more()) {
  }
  return std::string_view(kept_).substr(0, head_size);
}

std::optional<std::string_view> input_source::in_memory() const {
  if (!ended_) return std::nullopt;
  return std::string_view(kept_);
}

std::size_t input_source::read_some(char* into, std::size_t n) {
  if (at_ >= kept_.size() && !more()) return 0;
  // May give less than asked: with 100 bytes left of those kept, a request for 4096 gets 100, and
  // the next call reads on.
  const std::size_t got = std::min(n, kept_.size() - at_);
  std::memcpy(into, kept_.data() + at_, got);
  at_ += got;
  return got;
}

}  // namespace quorvel::cli
