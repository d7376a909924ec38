#pragma once
// A conversion run headless in the test's folder: the source and output
// names typed, then a key for the "Done translating" screen.

#include <string>
#include <string_view>

#include "support/headless_program.hpp"

namespace quorvel::fieldimport {

struct keys_run {
  dialog::next_step step;
  std::string output;  // the output file's bytes afterwards
  std::string screen;
};

// The two converters as the menu starts them.
dialog::next_step sdr33_dialog(shell::session&);
dialog::next_step crd_dialog(shell::session&);

// Runs the operation with PI set as the main menu sets it; the keys after
// the names answer the closing screen.
keys_run run_conversion_keys(dialog::next_step (*operation)(shell::session&), std::string_view keys,
                             std::string_view output_name,
                             testing::headless_program* program = nullptr);

// An SDR33 file converted to out.pts, ended with [M]ain Menu.
std::string sdr33_output(std::string_view source_text,
                         testing::headless_program* program = nullptr);

// The lines of a text, without their line ends (CR LF or LF).
std::vector<std::string> lines_of(std::string_view text);

}  // namespace quorvel::fieldimport
