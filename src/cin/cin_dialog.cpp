/*
 * Runs a converter's dialog by filling the exchange dialog with the intro, a prompt and two
 * callbacks. The convert callback forms the output name and runs the job on it; show_done prints
 * that same name afterwards, so the two share one string.
 */
#include "cin/cin_dialog.hpp"

#include <string>

#include "cin/cin_names.hpp"
#include "core/exchange_dialog.hpp"
#include "textio/print.hpp"

namespace quorvel::cin {

next_step run_cin_dialog(program_state& state, std::span<const std::string_view> intro_lines,
                         std::string_view output_extension, cin_job job) {
  using textio::line_end;
  std::string output;
  core::exchange_dialog dialog{
      .intro_lines = intro_lines,
      .prompt = "    Filename? ",
      .convert =
          [&](const std::string& typed) {
            output = name_with_extension(typed, output_extension);
            conversion_listener quiet;
            // The dialog gets the failure alone; the number of point lines in the job's result is
            // dropped.
            return job(state.disk, typed, output, quiet).failure;
          },
      .show_done =
          [&](const std::string& typed) {
            textio::print(state, {line_end, line_end, line_end});
            textio::print(state, {"    Done translating ", typed, " to ", output, line_end});
            textio::print(state, {line_end});
            textio::print(state, {"                  Hit any key....", line_end});
          },
  };
  return core::run_exchange_dialog(state, dialog);
}

}  // namespace quorvel::cin
