/*
 * Runs a conversion dialog from typed keys and gathers the step, output and screen it ends with.
 * sdr33_output builds on run_conversion_keys with fixed file names, and lines_of splits such an
 * output for comparison.
 */
#include "field_conversion_run.hpp"

#include <cmath>

#include "fieldimport/crd_to_pts.hpp"
#include "fieldimport/sdr33_to_pts.hpp"

namespace quorvel::fieldimport {

dialog::next_step sdr33_dialog(shell::session& s) { return sdr33_to_pts(s, s.sdr33); }
dialog::next_step crd_dialog(shell::session& s) { return crd_to_pts(s); }

keys_run run_conversion_keys(dialog::next_step (*operation)(shell::session&), std::string_view keys,
                             std::string_view output_name, testing::headless_program* program) {
  testing::headless_program own;
  testing::headless_program& p = program != nullptr ? *program : own;
  p.state.pi = 4 * std::atan(1.0);
  p.type(keys);
  // Stays main_menu when the keys run out, so a check of the step could still pass; ADD_FAILURE
  // below is what fails the test.
  dialog::next_step step = dialog::next_step::main_menu;
  try {
    step = operation(p.state);
  } catch (const platform::keys_exhausted&) {
    ADD_FAILURE() << "the keys ran out:\n" << p.screen();
  }
  return {step, testing::read_file(std::string(output_name)), p.screen()};
}

std::string sdr33_output(std::string_view source_text, testing::headless_program* program) {
  testing::write_file("job.sdr", source_text);
  return run_conversion_keys(sdr33_dialog, "job.sdr{Enter}out.pts{Enter}m", "out.pts", program)
      .output;
}

std::vector<std::string> lines_of(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    // After a final newline this equals text.size(), so no empty line is added at the end:
    // "A\r\n\nB\n" gives "A", "" and "B".
    start = end + 1;
  }
  return lines;
}

}  // namespace quorvel::fieldimport
