#include "hp48/hp48_to_pts.hpp"

#include <string>
#include <string_view>

#include "dialog/exchange_dialog.hpp"
#include "dialog/heeding_listener.hpp"
#include "hp48/hp48_names.hpp"
#include "hp48/hp48_to_pts_job.hpp"
#include "textio/line_echo.hpp"
#include "textio/number_format.hpp"
#include "textio/print.hpp"
#include "textio/read_fields.hpp"

namespace quorvel::hp48 {

namespace {

using textio::line_end;

constexpr std::string_view intro_lines[] = {
    "",
    "                   Input file needs to be an HP48 directory",
    "                 listing of named list objects, consisting of",
    "                 a northing, easting, elevation & description.",
    "                        Ex:  P1 { 5000 5000 100 CLRD }",
    "                     Output will be formatted as P,N,E,Z,D",
    "                     and, if desired, renumbered starting",
    "                       with user specified point number.",
    "",
};

constexpr dialog::exchange_screen screen{intro_lines, "    Filename? "};

// The progress line of each number reached, in foreground 6 on 2, then
// each line written (on the screen as the job ends, the last of them
// scrolled into view).
class show_points : public dialog::heeding<pts_listener> {
 public:
  explicit show_points(dialog::program_state& state)
      : heeding(state.machine), state_(state), echo_(state) {}
  void reordering(float number) override {
    echo_.flush();
    textio::set_colours(state_, 6, 2);
    textio::locate(state_, 20, 30);
    textio::print(state_, {"Reordering - ", number, line_end});
    textio::set_colours(state_, 0, 3);
  }
  void line_written(std::string_view line) override { echo_.print(line); }
  void flush() { echo_.flush(); }

 private:
  dialog::program_state& state_;
  textio::line_echo echo_;
};

void show_report(dialog::program_state& state, std::string_view source, std::string_view output,
                 const order_report& r) {
  textio::print(state, {line_end});
  textio::print(state, {"    Done translating ", source, " to ", output, line_end});
  textio::print(state, {line_end});
  textio::print(state, {"   ", textio::format_number(r.count), " points.", line_end});
  textio::print(state, {line_end});
  textio::print(state, {"    Smallest point no. = ", textio::format_number(r.smallest), line_end});
  textio::print(state, {"    Largest point no. = ", textio::format_number(r.largest), line_end});
  for (int i = 0; i < 5; ++i) textio::print(state, {line_end});
  textio::print(state, {"                                 Hit any key ...", line_end});
}

}  // namespace

dialog::next_step hp48_to_pts(dialog::program_state& state) {
  std::string output;
  float beginning = 0;
  pts_result result;
  auto prepare = [&](const std::string& source) {
    beginning = textio::ask_single(state, "    (Optional) Beg. point number? ");
    return output = pts_name_for_listing(source);
  };
  auto convert = [&](const std::string& source) {
    show_points shown(state);
    result = write_pts_from_listing(state.disk, source, output, beginning, shown);
    shown.flush();
    return result.failure;
  };
  auto show_done = [&](const std::string& source) {
    show_report(state, source, output, result.report);
  };
  return dialog::run_exchange_dialog(state, screen, {prepare, convert, show_done});
}

}  // namespace quorvel::hp48
