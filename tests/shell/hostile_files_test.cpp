// Every reading operation, given files of random bytes, ends its run in the
// main menu: no crash, no hang, no error that escapes its route.

#include <gtest/gtest.h>

#include <random>

#include "cin/cin_to_pts.hpp"
#include "cin/pts_to_cin.hpp"
#include "hp48/hp48_to_pts.hpp"
#include "hp48/pts_to_hp48.hpp"
#include "stakeout/stakeout.hpp"
#include "support/headless_program.hpp"

namespace quorvel::shell {
namespace {

using namespace quorvel::testing;

class HostileFiles : public in_temp_dir {};

// Text that looks enough like the formats to reach deep into the readers.
std::string random_text(std::mt19937& rng) {
  using namespace std::string_view_literals;
  static const std::string_view pieces[] = {
      "1",  "23", ".5", "-", "E", "D9", "99999", "1E999", "&H", "%", "#", ",", ",", " ", "  ",
      "\r\n", "\r\n", "\n", "\r", "\"", "{", "}", " { ", " }", "P", "P7", "END", "Store ",
      "*", "/", "\x1a", "\0"sv, "\xC3\xA9", "\xFF", "\t",
  };
  std::uniform_int_distribution<int> length(0, 60);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
  std::string text;
  for (int i = length(rng); i > 0; --i) text += pieces[pick(rng)];
  return text;
}

TEST_F(HostileFiles, EveryReaderEndsInTheMainMenu) {
  struct reader {
    const char* name;
    next_step (*run)(program_state&);
    const char* keys;
  };
  const reader readers[] = {
      {"hp48 to pts", hp48::convert_hp48_to_pts, "f.txt{Enter}{Enter}"},
      {"hp48 to pts, renumbered", hp48::convert_hp48_to_pts, "f.txt{Enter}9990{Enter}"},
      {"pts to hp48", hp48::convert_pts_to_hp48, "f.txt{Enter}"},
      {"pts to cin", cin::pts_to_cin, "f.txt{Enter}"},
      {"cin to pts", cin::cin_to_pts, "f.txt{Enter}"},
      {"stakeout", stakeout::stakeout,
       "f.txt{Enter}{Enter}1{Enter}23{Enter}1{Enter}{Enter}q{Enter}"},
  };
  std::mt19937 rng(20261222);
  for (int round = 0; round < 150; ++round) {
    std::string content = random_text(rng);
    for (const reader& r : readers) {
      SCOPED_TRACE(::testing::Message() << r.name << " on round " << round);
      write_file("f.txt", content);
      headless_program p(r.keys);
      // Keys to answer every closing screen and "Press any key".
      p.type("xxxx{Enter}q{Enter}q{Enter}{Enter}");
      EXPECT_EQ(r.run(p.state), next_step::main_menu);
      p.state.files.open.clear();
    }
  }
}

}  // namespace
}  // namespace quorvel::shell
