#pragma once
// The blocks of the stakeout report. Each is appended to the save file
// (open, write, close, so that a finished block is on disk) and then shown
// on the screen in the same lines.

#include <optional>
#include <string>
#include <string_view>

#include "points/pts_file.hpp"
#include "core/program_state.hpp"
#include "textio/errors.hpp"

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

// The file number the save file is appended under.
inline constexpr int report_file_number = 2;

// Give the failure, after showing the block all the same, when the save file
// could not be written (the file then holds what it held before).
std::optional<textio::basic_error> append_and_show(program_state&, std::string_view save_name,
                                                   const set_up_block&);
std::optional<textio::basic_error> append_and_show(program_state&, std::string_view save_name,
                                                   const foresight_block&);

// The header is appended first and shown on a cleared screen: these do the
// two halves. append_block throws basic_error when the file cannot be written.
void append_block(program_state&, std::string_view save_name, const header_block&);
void show_block(program_state&, const header_block&);

}  // namespace quorvel::stakeout
