// A save file or screen copy that cannot be written: said with its reason,
// the file left as it was, and a way back to the main menu.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "shell/main_menu.hpp"
#include "stakeout/stakeout.hpp"
#include "support/headless_program.hpp"

namespace quorvel::stakeout {
namespace {

using namespace quorvel::testing;

class SaveFailures : public in_temp_dir {
 protected:
  void SetUp() override {
    in_temp_dir::SetUp();
    write_file("job.pts", "1,5000,5000,100,STA\r\n2,5100,5000,100,BS\r\n");
    shell::enter_main_menu(p.state);
  }
  bool shows(std::string_view text) const { return p.screen().find(text) != std::string::npos; }
  headless_program p;
};

TEST_F(SaveFailures, AfterASaveFileThatCannotBeWrittenEnterLeavesForTheMainMenu) {
  std::filesystem::create_directory("folder");
  p.type("job.pts{Enter}folder{Enter}{Enter}");
  EXPECT_EQ(stakeout(p.state), dialog::next_step::main_menu);
  EXPECT_TRUE(shows("folder is a folder.\n"));
  EXPECT_FALSE(std::filesystem::exists("RSO.sav"));
}

TEST_F(SaveFailures, APtsFileThatIsAFolderIsSaidSo) {
  std::filesystem::create_directory("dir.pts");
  p.type("dir.pts{Enter}none.pts{Enter}{Enter}");
  EXPECT_EQ(stakeout(p.state), dialog::next_step::main_menu);
  EXPECT_TRUE(shows("\ndir.pts is a folder.\n"));
  EXPECT_TRUE(shows("\nnone.pts doesn't exist.\n"));
}

TEST_F(SaveFailures, ABlockThatCannotBeWrittenIsShownAndSaidNotSaved) {
  write_file("RSO.sav", "OLD\r\n");
  // Let the header through (its writes and the close), then fail for good.
  p.inject_faults({.fail_at = 1000, .error_number = ENOSPC, .persist = true});
  p.type("job.pts{Enter}{Enter}");
  EXPECT_THROW(stakeout(p.state), platform::keys_exhausted);
  std::string with_header = read_file("RSO.sav");
  ASSERT_GT(with_header.size(), 5u);
  long header_operations = p.faults.operations();

  headless_program q;
  shell::enter_main_menu(q.state);
  write_file("RSO.sav", "OLD\r\n");
  q.inject_faults({.fail_at = header_operations + 1, .error_number = ENOSPC, .persist = true});
  q.type("job.pts{Enter}{Enter}1{Enter}2{Enter}");
  EXPECT_THROW(stakeout(q.state), platform::keys_exhausted);
  std::string screen = q.screen();
  EXPECT_NE(screen.find("Backsight 2:  N= 5100  E= 5000\n"), std::string::npos) << screen;
  EXPECT_NE(screen.find("RSO.sav cannot be written: disk full.\n"), std::string::npos) << screen;
  // The date differs from run to run: the length is what counts.
  EXPECT_EQ(read_file("RSO.sav").size(), with_header.size());
}

}  // namespace
}  // namespace quorvel::stakeout
