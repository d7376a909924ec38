#include "hp48/pts_to_hp48.hpp"

#include <string>
#include <string_view>

#include "core/routes.hpp"
#include "hp48/hp48_names.hpp"
#include "hp48/pts_to_hp48_job.hpp"
#include "textio/print.hpp"
#include "textio/read_fields.hpp"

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

// Every line of the listing is shown as it is written.
class echo_lines : public listing_listener {
 public:
  explicit echo_lines(program_state& state) : state_(state) {}
  void line_written(std::string_view line) override { textio::print_line(state_, line); }

 private:
  program_state& state_;
};

}  // namespace

next_step convert_pts_to_hp48(program_state& state) {
  textio::set_colours(state, 11, 3);
  for (std::string_view line : intro_lines) textio::print_line(state, line);
  textio::set_colours(state, 0, 3);
  std::string source = textio::ask_text(state, "   Filename? ");
  if (source.empty()) return core::back_to_main_menu(state);
  std::string output = listing_name_for_pts(source);

  echo_lines echo(state);
  listing_result result = write_hp48_listing(state.disk, source, output, echo);
  if (result.failure) return core::report_file_failure(state, source, *result.failure);

  textio::print(state, {line_end});
  textio::print(state, {line_end});
  textio::print(state, {"   Done translating ", line_end});
  textio::print(state, {"   ", source, " to ", output, "           Hit any key....", line_end});
  platform::wait_key(state.machine);
  return core::back_to_main_menu(state);
}

}  // namespace quorvel::hp48
