#pragma once
// A program state on the headless backend, run in a temporary folder of its
// own, with helpers to write fixtures and read files and the screen back.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/memory_file_system.hpp"
#include "shell/session.hpp"
#include "support/faulty_file_system.hpp"
#include "support/headless_backend.hpp"

namespace quorvel::testing {

struct headless_program {
  explicit headless_program(std::string_view keys = "");
  headless_program(const headless_program&) = delete;
  headless_program& operator=(const headless_program&) = delete;

  platform::headless_backend backend;
  platform::real_file_system disk;  // the current folder: a test's temporary one
  testing::faulty_file_system faults{disk, {}};
  shell::session state{faults};

  // From now on the nth write, close or rename of the operations fails.
  void inject_faults(testing::fault_plan plan) { faults.set_plan(plan); }

  void type(std::string_view keys) { backend.add_keys(keys); }
  std::string row(int r) const;  // what row r shows, trailing blanks removed
  std::string screen() const;    // rows 1 to 25, trailing blanks removed, joined by "\n"
  const platform::cell& at(int r, int c) const;
};

// Runs each test in a fresh temporary folder, the current directory while it
// runs.
class in_temp_dir : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::filesystem::path dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
  std::filesystem::path previous_;
};

void write_file(const std::filesystem::path& path, std::string_view bytes);
std::string read_file(const std::filesystem::path& path);
bool file_exists(const std::filesystem::path& path);

// The folder of the shared sample files of that kind ("sdr33", "dxf",
// "pts", "field"), read where it is: ../shared/samples beside the checkout.
// Empty when there is none; tests that need it skip.
std::filesystem::path shared_samples(std::string_view kind);

}  // namespace quorvel::testing
