// A source named with its folder, relative or absolute: each operation that
// names its outputs after the source (or a typed target) writes them in the
// current folder, named after the file's own name alone, and touches
// nothing beside the source. A name that leaves no base name is refused.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/main_menu.hpp"
#include "shell/operation_table.hpp"
#include "support/headless_program.hpp"

namespace quorvel::shell {
namespace {

using namespace quorvel::testing;
namespace fs = std::filesystem;

// The source folder "other" beside the current folder "work"; "@" in the
// keys stands for the absolute path of "other".
class OutputFolder : public in_temp_dir {
 protected:
  void SetUp() override {
    in_temp_dir::SetUp();
    fs::create_directories("other");
    write_file("other/site.pts", "1,5000,4000,100,IP\r\n2,5100,4100,101,CURB\r\n");
    write_file("other/JOB.H48",
               "%%HP: T(1)A(D)F(.);\r\nDIR\r\n P1\r\n{ 5000 4000 100 IP }\r\nEND\r\n");
    write_file("other/road.cin", " Set Units Feet\r\n Store 1 5000 4000 100 *IP* /\r\n");
    write_file("other/plan.dxf", "0\nPOINT\n10\n4000\n20\n5000\n0\nEOF\n");
    write_file("other/Layers.Dat", "CURB               03        DASHED\r\n");
    fs::create_directories("work");
    fs::copy_file("other/Layers.Dat", "work/Layers.Dat");
    fs::current_path("work");
  }

  std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // Runs the operation of the key on the answers, then the keys that leave
  // it; the screen when the keys ran out.
  std::string run(char key, std::string keys, std::string_view leave = "xq{Enter}q{Enter}") {
    const std::string other = (dir() / "other").string();
    for (std::size_t at; (at = keys.find('@')) != std::string::npos;) keys.replace(at, 1, other);
    headless_program p(keys + std::string(leave));
    enter_main_menu(p.state);
    try {
      run_guarded(p.state, operation_for_key(key));
    } catch (const platform::keys_exhausted&) {
    }
    return p.screen();
  }
};

TEST_F(OutputFolder, OutputsGoInTheCurrentFolderNamedAfterTheOwnName) {
  const std::vector<std::string> sources = names_in(dir() / "other");
  struct {
    char key;
    const char* keys;
    std::vector<std::string> made;  // in the current folder, beside Layers.Dat
  } cases[] = {
      {'h', "../other/site.pts{Enter}", {"SITE.H48"}},
      {'h', "@/site.pts{Enter}", {"SITE.H48"}},
      {'n', "../other/site.pts{Enter}", {"site.CIN"}},
      {'n', "@/site.pts{Enter}", {"site.CIN"}},
      {'t', "@/JOB.H48{Enter}{Enter}", {"JOB.pts"}},
      {'i', "../other/road.cin{Enter}", {"road.PTS"}},
      {'d',
       "@/plan{Enter}../other/plan{Enter}{Enter}{Enter}",
       {"1plan.DXF", "plan.PTS", "plan.TXT"}},
      {'p',
       "../other/site.pts{Enter}@/site.dwg{Enter}{Enter}curb{Enter}q{Enter}",
       {"site.DXF", "srcbak.bak"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(1, c.key) + " " + c.keys);
    for (const std::string& name : names_in("."))
      if (name != "Layers.Dat") fs::remove(name);
    run(c.key, c.keys);
    std::vector<std::string> expected = c.made;
    expected.push_back("Layers.Dat");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names_in("."), expected);
    EXPECT_EQ(names_in(dir() / "other"), sources);
  }
}

TEST_F(OutputFolder, ANameWithoutABaseNameIsRefused) {
  write_file(".pts", "1,5000,4000,100,IP\r\n");
  struct {
    char key;
    const char* keys;
    const char* said;
  } cases[] = {
      {'h', "../other/{Enter}", "                        ../other/ gives the output no name."},
      {'h', ".pts{Enter}", "                        .pts gives the output no name."},
      {'n', "@/{Enter}", " gives the output no name."},
      {'t', "..{Enter}", "                        .. gives the output no name."},
      {'i', "./.cin{Enter}", "                        ./.cin gives the output no name."},
      {'d', "../other/plan{Enter}out/{Enter}",
       "                        out/ gives the output no name."},
      {'p', "../other/site.pts{Enter}.dwg{Enter}",
       ".dwg gives the output no name.  Hit any key..."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(1, c.key) + " " + c.keys);
    const std::string screen = run(c.key, c.keys, "");  // the route waits for its key
    EXPECT_NE(screen.find(std::string(c.said) + "\n"), std::string::npos) << screen;
    std::vector<std::string> left = {".pts", "Layers.Dat"};
    if (c.key == 'p') left.push_back("srcbak.bak");  // the copy of the source, made before
    EXPECT_EQ(names_in("."), left);
    fs::remove("srcbak.bak");
  }
}

}  // namespace
}  // namespace quorvel::shell
