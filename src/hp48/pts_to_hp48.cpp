/*
 * Gives the shared file dialog this conversion's screen and three callbacks: one derives the
 * output name, one runs the conversion with an echo of its lines, one prints the closing words.
 * They share one string, the output name, which stays empty until the first callback has run. The
 * callbacks hold it by reference, so it must outlive the dialog.
 */
#include "hp48/pts_to_hp48.hpp"

#include <string>
#include <string_view>

#include "dialog/exchange_dialog.hpp"
#include "dialog/heeding_listener.hpp"
#include "hp48/hp48_names.hpp"
#include "hp48/pts_to_hp48_job.hpp"
#include "textio/line_echo.hpp"
#include "textio/print.hpp"

namespace quorvel::hp48 {

namespace {

using textio::line_end;

constexpr std::string_view intro_lines[] = {
    "",
    "",
    "                Input file needs to be formatted as P,N,E,Z,D",
    "",
    "                    Output will be an HP48 ascii directory",
    "                        listing of named list objects.",
    "                        Ex:  P1 { 5000 5000 100 CLRD }",
};

constexpr dialog::exchange_screen screen{intro_lines, "   Filename? ", true};

// Every line of the listing is shown as it is written: on the screen as
// the job ends, the last of them scrolled into view.
class echo_lines : public dialog::heeding<listing_listener> {
 public:
  explicit echo_lines(dialog::program_state& state) : heeding(state.machine), echo_(state) {}
  void line_written(std::string_view line) override { echo_.print(line); }
  void flush() { echo_.flush(); }

 private:
  textio::line_echo echo_;
};

}  // namespace

dialog::next_step pts_to_hp48(dialog::program_state& state) {
  std::string output;
  // The assignment keeps the name for the other two callbacks as well as returning it.
  auto name_output = [&](const std::string& source) {
    return output = listing_name_for_pts(source);
  };
  auto convert = [&](const std::string& source) {
    echo_lines echo(state);
    auto failure = write_hp48_listing(state.disk, source, output, echo).failure;
    // Flushed before the failure is returned, so the lines told before a conversion failed are
    // passed on too.
    echo.flush();
    return failure;
  };
  auto show_done = [&](const std::string& source) {
    textio::print(state, {line_end});
    textio::print(state, {line_end});
    textio::print(state, {"   Done translating ", line_end});
    textio::print(state, {"   ", source, " to ", output, "           Hit any key....", line_end});
  };
  return dialog::run_exchange_dialog(state, screen, {name_output, convert, show_done});
}

}  // namespace quorvel::hp48
