#include "textio/line_echo.hpp"

#include "platform/display.hpp"
#include "textio/io_state.hpp"
#include "textio/print.hpp"

namespace quorvel::textio {

namespace {

// The rows a line takes printed from column 1: its cells over 80, at least
// one. A line of 80 bytes or fewer has no more cells than that.
long rows_of(std::string_view line) {
  if (line.size() <= static_cast<std::size_t>(platform::text_columns)) return 1;
  const auto width = static_cast<long>(platform::text_width(line));
  return width == 0 ? 1 : (width + platform::text_columns - 1) / platform::text_columns;
}

}  // namespace

void line_echo::print(std::string_view line) {
  // Row 25 does not scroll: each line there is written over the last, whose
  // longer tail stays. Nothing is held back there.
  if (state_.machine.screen.text.row == platform::text_rows) {
    flush();
    print_line(state_, line);
    return;
  }
  const std::size_t at = (first_ + count_) % capacity;
  lines_[at].assign(line);
  rows_[at] = rows_of(line);
  held_rows_ += rows_[at];
  ++count_;
  while (count_ > 1 && held_rows_ - rows_[first_] >= rows_kept) {
    held_rows_ -= rows_[first_];
    first_ = (first_ + 1) % capacity;
    --count_;
  }
}

void line_echo::flush() {
  for (; count_ > 0; --count_) {
    print_line(state_, lines_[first_]);
    first_ = (first_ + 1) % capacity;
  }
  held_rows_ = 0;
}

}  // namespace quorvel::textio
