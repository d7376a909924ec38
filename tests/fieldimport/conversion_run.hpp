#pragma once
// A conversion run headless in the test's folder: the source and output
// names typed, then a key for the "Done translating" screen.

#include <string>
#include <string_view>

#include "support/headless_program.hpp"

namespace quorvel::fieldimport {

struct conversion_result {
  next_step step;
  std::string output;  // the output file's bytes afterwards
  std::string screen;
};

// Runs the operation with PI set as the main menu sets it; the keys after
// the names answer the closing screen.
conversion_result run_conversion_keys(next_step (*operation)(program_state&),
                                      std::string_view keys, std::string_view output_name,
                                      testing::headless_program* program = nullptr);

// An SDR33 file converted to out.pts, ended with [M]ain Menu.
std::string sdr33_output(std::string_view source_text, testing::headless_program* program = nullptr);

// The lines of a text, without their line ends (CR LF or LF).
std::vector<std::string> lines_of(std::string_view text);

}  // namespace quorvel::fieldimport
