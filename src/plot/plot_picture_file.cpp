/*
 * Saves the viewer's screen as a picture and prints the outcome: the text goes into the pixels
 * first, since save_picture takes only the framebuffer, and the message is printed after saving,
 * so the picture does not contain it.
 */
#include "plot/plot_picture_file.hpp"

#include "platform/graphics.hpp"
#include "plot/picture_job.hpp"
#include "textio/print.hpp"

namespace quorvel::plot {

void save_plot_picture(dialog::program_state& state) {
  platform::draw_text_into_picture(state.machine.screen);
  picture_result result =
      save_picture(state.disk, state.machine.screen.graphics, state.current_pts_name);
  if (!result.failure) {
    textio::print(state, {"Picture saved as ", result.name, textio::line_end});
  } else if (result.failure->cause == textio::file_cause::same_file) {
    textio::print(state,
                  {"Picture not saved: ", result.name, " is the point file", textio::line_end});
  } else {
    textio::print(state, {"Picture not saved: ", textio::failure_sentence(*result.failure),
                          textio::line_end});
  }
}

}  // namespace quorvel::plot
