#pragma once
// Where an operation goes when it ends. The main loop runs the step it is
// given, so nothing is ever called from inside the operation that ended.

namespace quorvel::dialog {

enum class next_step {
  main_menu,          // the usual end, and an empty answer at a file prompt
  quit,               // the end of the program (program_state has its status)
  plot_current_file,  // the plot viewer on the current PTS file name
};

}  // namespace quorvel::dialog
