/*
 * Wires a program state to the scripted backend, reads its text screen back as strings and cells,
 * and gives tests a folder and plain file helpers. The fixture changes the current directory of
 * the whole process, so relative names in a test and in the program it runs resolve to the same
 * temporary folder.
 */
#include "support/headless_program.hpp"

#include <fstream>
#include <random>
#include <sstream>

namespace quorvel::testing {

// The state keeps a pointer to the backend member, which is why the struct can't be copied.
headless_program::headless_program(std::string_view keys) : backend(keys) {
  state.machine.port = &backend;
}

std::string headless_program::row(int r) const {
  std::string text = platform::row_text(state.machine.screen.text, r);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string headless_program::screen() const {
  std::string all;
  for (int r = 1; r <= platform::text_rows; ++r) {
    if (r > 1) all += '\n';
    all += row(r);
  }
  return all;
}

const platform::cell& headless_program::at(int r, int c) const {
  return platform::cell_at(state.machine.screen.text, r, c);
}

void in_temp_dir::SetUp() {
  previous_ = std::filesystem::current_path();
  std::random_device rd;
  // Two random numbers in the name keep test processes running at the same time out of each
  // other's folders.
  dir_ = std::filesystem::temp_directory_path() /
         ("quorvel-test-" + std::to_string(rd()) + std::to_string(rd()));
  std::filesystem::create_directories(dir_);
  std::filesystem::current_path(dir_);
}

void in_temp_dir::TearDown() {
  if (previous_.empty()) return;  // skipped before it was set up
  // The folder is left before it is removed, because Windows refuses to delete a process's current
  // directory. The error code keeps a failed removal from throwing.
  std::filesystem::current_path(previous_);
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

void write_file(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A file that can't be opened reads as an empty string; use file_exists to tell it from an empty
// file.
std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool file_exists(const std::filesystem::path& path) { return std::filesystem::exists(path); }

std::filesystem::path shared_samples(std::string_view kind) {
  const std::filesystem::path place =
      std::filesystem::path(QUORVEL_SOURCE_DIR) / "../shared/samples" / kind;
  std::error_code ec;
  // The error code overload gives false instead of throwing when the folder can't be examined, so
  // that case gives the empty path too.
  return std::filesystem::is_directory(place, ec) ? place : std::filesystem::path();
}

}  // namespace quorvel::testing
