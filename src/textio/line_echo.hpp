#pragma once
// Lines echoed as print_line prints them, for the long echoes of the
// converters (a listing of 200,000 lines), drawing only what can still be
// seen. Nothing presents the screen while a job runs, so a line that the
// lines after it push off rows 1 to 24 is never seen: it is held back, and
// dropped once enough rows follow it. flush() prints what is held; the
// screen is then exactly as printing every line would have left it.
//
//   textio::line_echo echo(state);
//   for (...) echo.print(line);   // as textio::print_line(state, line)
//   echo.flush();                 // before anything else is printed or shown
//
// Every line takes whole rows of its own from column 1 (a line of 81
// characters two), and a row is written clean once the screen scrolls, so
// a line is dropped only when the rows after it are enough to scroll off
// everything it and the rows before it left: twice the scrolling rows and a
// margin for a first line that starts where the cursor stood. On row 25,
// which does not scroll, every line is printed at once.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace quorvel::textio {

struct io_state;

class line_echo {
 public:
  explicit line_echo(io_state& state) : state_(state) {}
  line_echo(const line_echo&) = delete;
  line_echo& operator=(const line_echo&) = delete;

  void print(std::string_view line);
  void flush();

 private:
  static constexpr long rows_kept = 2 * 24 + 2;
  // Each line takes a row at least: no more lines than rows_kept are held.
  static constexpr std::size_t capacity = 64;

  io_state& state_;
  std::array<std::string, capacity> lines_;  // a ring, oldest at first_
  std::array<long, capacity> rows_{};
  std::size_t first_ = 0, count_ = 0;
  long held_rows_ = 0;
};

}  // namespace quorvel::textio
