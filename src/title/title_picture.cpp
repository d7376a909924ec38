/*
 * Finds a title picture, reads it into memory and has draw_gif put it on the program's screen. The
 * start-up functions only choose a path, and show_title_picture does the reading and drawing for
 * whichever they pick. A failure goes through end_program_with, which never returns, so a caller
 * that gets control back has a drawn picture, perhaps a partial one.
 */
#include "title/title_picture.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "dialog/leave.hpp"
#include "platform/backend.hpp"
#include "platform/dos_names.hpp"
#include "textio/print.hpp"
#include "textio/text_files.hpp"
#include "title/gif_picture.hpp"

#ifndef QUORVEL_DATA_DIR
#define QUORVEL_DATA_DIR "/usr/local/share/quorvel"
#endif
#ifndef QUORVEL_BUILD_DATA_DIR
#define QUORVEL_BUILD_DATA_DIR "data"
#endif

namespace quorvel::title {

namespace {

constexpr std::string_view start_up_file_name = "title.gif";
constexpr std::string_view not_gif87a_message = "Not a GIF87a file.";

// A title picture is a few kilobytes; bytes beyond this are taken as absent,
// which only cuts the picture data short.
constexpr std::size_t largest_title_file = std::size_t{16} << 20;

std::string_view format_error_message(container_status status) {
  switch (status) {
    case container_status::not_gif87a: return not_gif87a_message;
    case container_status::bad_screen_descriptor: return "Bad screen descriptor.";
    case container_status::unknown_block: return "Unknown extension type.";
    case container_status::local_colour_table: return "Can't handle local colormaps.";
    // Both count as drawn in gif_result::drawn(), so show_title_picture never asks for their text;
    // they would give an empty one.
    case container_status::ok:
    case container_status::image_cut_short: break;
  }
  return {};
}

[[noreturn]] void end_program_with(dialog::program_state& state, std::string_view message) {
  textio::print_line(state, message);
  dialog::end_program(state, message);
}

// The whole file, or nothing when it does not exist or cannot be read (a
// missing file is not made).
std::optional<std::string> read_whole_file(dialog::program_state& state, std::string_view name) {
  try {
    return textio::read_binary(state.disk, name);
  } catch (const textio::file_failure&) {
    return std::nullopt;
  }
}

}  // namespace

void show_title_picture(dialog::program_state& state, std::string_view file_name) {
  auto file = read_whole_file(state, file_name);
  if (!file) end_program_with(state, not_gif87a_message);
  // Dereferencing file is valid only because the branch above cannot return. The span borrows the
  // string's bytes, so file must outlive the draw_gif call.
  std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(file->data()),
                                      std::min<std::size_t>(file->size(), largest_title_file));
  gif_result result = draw_gif(bytes, state.machine.screen);
  if (!result.drawn()) end_program_with(state, format_error_message(result.container));
}

void show_start_up_title(dialog::program_state& state) {
  show_start_up_title(state, installed_title_picture());
}

void show_start_up_title(dialog::program_state& state,
                         const std::optional<std::filesystem::path>& installed) {
  // Existence alone decides: a title.gif here that turns out malformed ends the program, with no
  // second try at the installed picture.
  if (platform::find_existing(state.disk.fs(), start_up_file_name)) {
    show_title_picture(state, start_up_file_name);
  } else if (installed) {
    show_title_picture(state, installed->string());
  } else {
    end_program_with(state, not_gif87a_message);
  }
}

std::optional<std::filesystem::path> installed_title_picture() {
  std::vector<std::filesystem::path> folders{QUORVEL_DATA_DIR};
  std::error_code ec;
  auto program = std::filesystem::read_symlink("/proc/self/exe", ec);
  // A program at /opt/q/bin/app gives /opt/q/share/quorvel. When the link cannot be read, this
  // folder is left out.
  if (!ec) folders.push_back(program.parent_path().parent_path() / "share" / "quorvel");
  folders.emplace_back(QUORVEL_BUILD_DATA_DIR);
  for (const auto& folder : folders) {
    auto picture = folder / start_up_file_name;
    // The first folder with the picture wins, so their order is the precedence. With ec passed, a
    // missing folder yields false instead of throwing.
    if (std::filesystem::is_regular_file(picture, ec)) return picture;
  }
  return std::nullopt;
}

}  // namespace quorvel::title
