// Whole operations on an input file of arbitrary bytes, through the headless
// backend: the first byte picks the operation and its answers, the rest is
// the file. With the high bit of the first byte set, the answers come from
// the input too: the bytes up to the first NUL, each one key of a small set
// that holds no folder separator, so every name typed stays in the work
// folder. Every run ends in the main menu (or, from the closing screen of
// the field converters, in quitting or the plot viewer), whatever the file holds, or
// waits for a key its answers do not give (a file may lead a dialog along
// another path than the answers expect): no crash, no hang, no error that
// escapes the operation.
//
// Each run works in a temporary folder of its own process, emptied after
// the run and removed at exit; the current folder is restored after each
// run, so corpus paths given to the fuzzer stay valid. A crash happens in
// that folder: give the fuzzer an absolute -artifact_prefix to keep the
// input that caused it.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include <unistd.h>

#include "dialog/program_state.hpp"
#include "platform/file_system.hpp"
#include "shell/main_menu.hpp"
#include "shell/operation_table.hpp"
#include "shell/session.hpp"
#include "support/headless_backend.hpp"

namespace {

using namespace quorvel;

// An operation of the menu by its key, with answers.
struct operation {
  char key;
  std::string_view keys;
};

// The answers of each operation, followed by closing_keys for every closing
// screen and "Press any key". The one of "u" reads typed numbers only. New
// ones go at the end, so the seeds keep their operations.
constexpr operation operations[] = {
    {'t', "f.txt{Enter}{Enter}"},
    {'t', "f.txt{Enter}9990{Enter}"},
    {'h', "f.txt{Enter}"},
    {'n', "f.txt{Enter}"},
    {'i', "f.txt{Enter}"},
    {'s', "f.txt{Enter}{Enter}1{Enter}2{Enter}3{Enter}1{Enter}{Enter}q{Enter}"},
    {'s', "f.txt{Enter}{Enter}1{Enter}23{Enter}1{Enter}{Enter}p{Enter}q{Enter}"},
    {'s', "f.txt{Enter}f.txt{Enter}{Enter}{Enter}q{Enter}"},
    {'u', "30{Enter}-40{Enter}q"},
    {'v', "f.txt{Enter}7996d24pm"},
    {'v', "f.txt{Enter}z1E30{Enter}l-3E38{Enter}a-1D300{Enter}dm"},
    {'r', "f.txt{Enter}out.pts{Enter}m"},
    {'c', "f.txt{Enter}out.pts{Enter}m"},
    // No Layers.Dat: a source that loads fails at the layer; the key after
    // the message and an empty source name end it.
    {'p', "f.txt{Enter}f{Enter}{Enter}x{Enter}"},
    {'d', "f.txt{Enter}t{Enter}{Enter}{Enter}"},
    {'d', "f{Enter}t.pts{Enter}5{Enter}32767{Enter}"},
};
constexpr std::string_view closing_keys = "xxxx{Enter}q{Enter}q{Enter}{Enter}";

// The keys of answers taken from the input.
constexpr std::string_view answer_keys[] = {
    "0",       "1",       "2",    "3",     "4",      "5",       "6",      "7",       "8",
    "9",       ".",       "-",    "+",     "E",      "D",       "%",      "&",       "H",
    " ",       ",",       "\"",   "q",     "p",      "x",       "f.txt",  "RSO.sav", "{Enter}",
    "{Enter}", "{Enter}", "{BS}", "{Esc}", "{Left}", "{Right}", "{Home}", "{End}",   "{Del}",
};

// Every operation ends in the main menu, but the closing screen of the
// field converters also quits or opens the plot viewer, on typed answers.
bool ends_as_it_may(char key, dialog::next_step step) {
  return step == dialog::next_step::main_menu || key == 'r' || key == 'c';
}

constexpr std::string_view folder_prefix = "quorvel-fuzz-";
std::filesystem::path work_folder;

void remove_work_folder() {
  std::error_code ec;
  std::filesystem::remove_all(work_folder, ec);
}

// The folders of runs that ended in a crash or a timeout (their process is
// gone) are removed when the next run starts.
void remove_stale_folders(const std::filesystem::path& temp) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(temp, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(folder_prefix, 0) != 0) continue;
    const std::string pid = name.substr(folder_prefix.size());
    if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) continue;
    if (!std::filesystem::exists("/proc/" + pid, ec)) std::filesystem::remove_all(entry.path(), ec);
  }
}

const std::filesystem::path& folder() {
  if (work_folder.empty()) {
    const std::filesystem::path temp = std::filesystem::temp_directory_path();
    remove_stale_folders(temp);
    work_folder = temp / (std::string(folder_prefix) + std::to_string(getpid()));
    std::error_code ec;
    std::filesystem::remove_all(work_folder, ec);
    if (!std::filesystem::create_directory(work_folder, ec)) std::abort();
    std::atexit(remove_work_folder);
  }
  return work_folder;
}

void empty_folder(const std::filesystem::path& dir) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
    std::filesystem::remove_all(entry.path(), ec);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const operation& op = operations[(data[0] & 0x7F) % std::size(operations)];
  std::string keys(op.keys);
  std::size_t file_start = 1;
  if (data[0] & 0x80) {
    keys.clear();
    for (; file_start < size && data[file_start] != 0; ++file_start)
      keys += answer_keys[data[file_start] % std::size(answer_keys)];
    if (file_start < size) ++file_start;  // the NUL
  }
  const std::filesystem::path& dir = folder();
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  // "d" reads the drawing f.DXF for the typed name f.txt.
  for (const char* name : {"f.txt", "f.dxf"}) {
    std::ofstream out(name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data) + file_start,
              static_cast<std::streamsize>(size - file_start));
  }

  platform::headless_backend backend(keys);
  backend.add_keys(closing_keys);
  platform::real_file_system disk;
  shell::session state{disk};
  state.machine.port = &backend;
  shell::enter_main_menu(state);
  try {
    if (!ends_as_it_may(op.key, shell::operation_for_key(op.key)(state))) __builtin_trap();
  } catch (const platform::keys_exhausted&) {
  }
  if (!state.disk.open_files().empty()) __builtin_trap();

  std::filesystem::current_path(previous);
  empty_folder(dir);
  return 0;
}
