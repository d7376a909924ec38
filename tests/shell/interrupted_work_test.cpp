// Long work ended by a signal (the backend throws program_exit at a moment
// of heeding): every output is discarded, so the old file stays byte for
// byte, no temporary is left and nothing stays open. The drafting's loading
// too: nothing was drafted yet, the old drawing stays.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "shell/operation_table.hpp"
#include "support/headless_program.hpp"

namespace quorvel::shell {
namespace {

using namespace quorvel::testing;

constexpr int records = 10000;  // progress is told every 4,096

std::string many(const std::function<std::string(int)>& line, std::string text = "") {
  for (int n = 1; n <= records; ++n) text += line(n);
  return text;
}

const std::string pts = many([](int n) { return std::to_string(n) + ",5000.5,4000.25,100,P\r\n"; });
const std::string old_text = "OLD FILE\r\n";  // one line: a PTS output appended to

struct interrupted_run {
  char key;
  std::string keys;                           // "y" replaces the old output
  std::map<std::string, std::string> before;  // sources and the old outputs
  long heed = 1;                              // the heed that ends the work
};

const interrupted_run runs[] = {
    {'h', "job.pts{Enter}y", {{"job.pts", pts}, {"JOB.H48", old_text}}},
    {'n', "job.pts{Enter}y", {{"job.pts", pts}, {"job.CIN", old_text}}},
    {'i',
     "road.cin{Enter}y",
     {{"road.cin", many([](int n) { return "Store " + std::to_string(n) + " 5 6 7 *B* /\r\n"; },
                        " Set Units Feet\r\n")},
      {"road.PTS", old_text}}},
    // Read, cut, sorted, written: each step told; ended in each.
    {'t',
     "JOB.H48{Enter}{Enter}y",
     {{"JOB.H48", many([](int n) { return " P" + std::to_string(n) + "\r\n{ 1 2 3 X }\r\n"; },
                       "%%HP: T(1)A(D)F(.);\r\nDIR\r\n") +
                      "END\r\n"},
      {"JOB.pts", old_text}},
     5},
    {'r',
     "job.sdr{Enter}out.pts{Enter}",
     {{"job.sdr", many([](int) { return std::string("08KI1   5000      4000      100\r\n"); })},
      {"out.pts", old_text}}},
    {'c',
     "job.crd{Enter}out.pts{Enter}",
     {{"job.crd",
       many([](int) { return std::string("@D         1") + std::string(36, ' ') + "5000\r\n"; },
            "HEADER\r\n")},
      {"out.pts", old_text}}},
    {'v', "job.pts{Enter}", {{"job.pts", pts}}},
    // The copy to srcbak.bak is told twice, then the annotation.
    {'p',
     "job.pts{Enter}dd{Enter}{Enter}y",
     {{"job.pts", pts}, {"dd.DXF", old_text}, {"srcbak.bak", old_text}},
     3},
};

class InterruptedWork : public in_temp_dir {};

TEST_F(InterruptedWork, LeavesTheOldFilesAndNoTemporary) {
  for (const interrupted_run& r : runs) {
    SCOPED_TRACE(std::string("key ") + r.key);
    const std::filesystem::path case_dir = dir() / std::string(1, r.key);
    std::filesystem::create_directory(case_dir);
    std::filesystem::current_path(case_dir);
    for (const auto& [name, bytes] : r.before) write_file(name, bytes);
    headless_program p(r.keys);
    p.backend.end_work_at_heed(r.heed, 131);
    try {
      operation_for_key(r.key)(p.state);
      ADD_FAILURE() << "the work was not ended:\n" << p.screen();
    } catch (const platform::program_exit& e) {
      EXPECT_EQ(e.status, 131);
    }
    EXPECT_GE(p.backend.heeds(), r.heed);
    EXPECT_TRUE(p.state.disk.open_files().empty());
    for (const auto& entry : std::filesystem::directory_iterator(case_dir)) {
      const std::string name = entry.path().filename().string();
      EXPECT_NE(name.front(), '.') << name;
      const auto before = r.before.find(name);
      if (r.key == 'p' && name == "srcbak.bak") {
        EXPECT_EQ(read_file(entry.path()), pts);  // copied whole before the annotation
      } else {
        ASSERT_NE(before, r.before.end()) << name << " was made";
        EXPECT_EQ(read_file(entry.path()), before->second) << name;
      }
    }
    std::filesystem::current_path(dir());
  }
}

}  // namespace
}  // namespace quorvel::shell
