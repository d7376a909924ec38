#pragma once
// The blocks of the stakeout report, written to the report file by the job
// and shown on the screen by the dialog in the same lines. Numbers are print
// items (format_printed: sign, digits, one blank), so a long line breaks on
// the screen before a number that does not fit, as printing always has.

#include <string>
#include <string_view>

#include "points/pts_file.hpp"
#include "textio/text_files.hpp"

namespace quorvel::textio {
struct io_state;
}

namespace quorvel::stakeout {

struct header_block {
  std::string pts_name, save_name, date, time;
};

struct set_up_block {
  std::string occupied_text;  // as typed
  points::point_coordinates occupied;
  std::string backsight_text;
  points::point_coordinates backsight;
  std::string direction_line;
};

struct foresight_block {
  std::string foresight_text;
  points::point_coordinates foresight;
  float angle_right = 0;  // DD.MMSS
  std::string direction_line;
};

// The rule of 62 "~" that frames the blocks and each new set-up.
inline constexpr std::string_view tilde_rule =
    "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~";
static_assert(tilde_rule.size() == 62);

// Into a file: throws file_failure when it cannot be written.
void write_block(textio::output_file&, const header_block&);
void write_block(textio::output_file&, const set_up_block&);
void write_block(textio::output_file&, const foresight_block&);

// On the screen, at the cursor.
void show_block(textio::io_state&, const header_block&);
void show_block(textio::io_state&, const set_up_block&);
void show_block(textio::io_state&, const foresight_block&);

}  // namespace quorvel::stakeout
