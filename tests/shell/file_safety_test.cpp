// No data lost, for every operation that writes: the Nth write, flush or
// close failing (for every N up to the operation's last one), an output that
// is its own source, and the real reasons of the failures a user meets.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "shell/main_menu.hpp"
#include "shell/operation_table.hpp"
#include "support/headless_program.hpp"

namespace quorvel::shell {
namespace {

using namespace quorvel::testing;

const std::string pts = "1,5000,5000,100,A\r\n2,5100,5000,100.5,B\r\n3,5000,5100,99,C\r\n";
const std::string listing =
    "%%HP: T(1)A(D)F(.);\r\nDIR\r\n P3\r\n{ 5000 5100 99 C }\r\n P1\r\n{ 5000 5000 100 A }\r\n"
    "END\r\n";
const std::string cin =
    " Set Units Feet\r\n Store 1 5000 5000 100 *A* /\r\nStore 2 5 6 7 *B* /\r\n";
const std::string old_text = "OLD FILE\r\nKEPT\r\n";
const std::string drawing =
    "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nPOINT\r\n 10\r\n4000\r\n 20\r\n5000\r\n"
    "  0\r\nLINE\r\n 10\r\n4100\r\n 20\r\n5100\r\n 11\r\n4000\r\n 21\r\n5000\r\n  0\r\nEOF\r\n";

// An operation with the files it reads and writes.
struct operation_run {
  char key;
  std::string keys;  // the answers ("y": the old outputs replaced), then the closing keys
  std::map<std::string, std::string> before;  // the files there before: sources and outputs
  std::vector<std::string> replaced;          // outputs written anew
  std::vector<std::string> appended;          // outputs appended to
};

const operation_run runs[] = {
    {'h', "job.pts{Enter}yx", {{"job.pts", pts}, {"JOB.H48", old_text}}, {"JOB.H48"}, {}},
    {'n', "job.pts{Enter}yx", {{"job.pts", pts}, {"job.CIN", old_text}}, {"job.CIN"}, {}},
    {'i', "road.cin{Enter}yx", {{"road.cin", cin}, {"road.PTS", old_text}}, {"road.PTS"}, {}},
    {'t',
     "JOB.H48{Enter}{Enter}yx",
     {{"JOB.H48", listing}, {"JOB.pts", old_text}},
     {"JOB.pts"},
     {}},
    // The PTS file first: the one that must never be new beside old others.
    {'d',
     "site{Enter}site{Enter}{Enter}{Enter}yx",
     {{"site.dxf", drawing},
      {"site.PTS", old_text},
      {"site.TXT", old_text},
      {"1site.DXF", old_text}},
     {"site.PTS", "site.TXT", "1site.DXF"},
     {}},
    // Save file RSO.sav, a set-up, a foresight, a copy of the screen, then
    // Enter at the PTS prompt. A save file that fails is asked again: the
    // answers that follow are then taken as save names, and Enter leaves.
    {'s',
     "job.pts{Enter}{Enter}1{Enter}2{Enter}3{Enter}{Enter}p{Enter}{Enter}q{Enter}{Enter}",
     {{"job.pts", pts}, {"RSO.sav", old_text + "\x1a"}, {"screen.prn", old_text}},
     {},
     {"RSO.sav", "screen.prn"}},
};

struct outcome {
  dialog::next_step step;
  std::string screen;
  std::map<std::string, std::string> files;  // every file of the folder afterwards
  bool fired = false;                        // the planned failure happened
  long operations = 0;
};

class FileSafety : public in_temp_dir {
 protected:
  outcome run(const operation_run& r, long fail_at, bool persist, int error_number) {
    std::filesystem::path case_dir = dir() / "case";
    std::filesystem::remove_all(case_dir);
    std::filesystem::create_directory(case_dir);
    std::filesystem::current_path(case_dir);
    for (const auto& [name, bytes] : r.before) write_file(name, bytes);
    headless_program p(r.keys);
    p.inject_faults({fail_at, error_number, persist});
    outcome o;
    o.step = run_guarded(p.state, operation_for_key(r.key));
    o.screen = p.screen();
    o.fired = p.faults.fired();
    o.operations = p.faults.operations();
    for (const auto& entry : std::filesystem::directory_iterator(case_dir))
      o.files[entry.path().filename().string()] = read_file(entry.path());
    std::filesystem::current_path(dir());
    return o;
  }
};

bool listed(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

bool has(const std::string& text, std::string_view part) {
  return text.find(part) != std::string::npos;
}

// Appended lines, each whole, each one the complete run appended too.
void expect_whole_lines_of(const std::string& appended, const std::string& complete) {
  if (appended.empty()) return;
  EXPECT_EQ(appended.substr(appended.size() - 2), "\r\n");
  std::size_t start = 0;
  while (start < appended.size()) {
    std::size_t end = appended.find("\r\n", start);
    std::string line = appended.substr(start, end + 2 - start);
    EXPECT_TRUE(has(complete, line)) << line;
    start = end + 2;
  }
}

TEST_F(FileSafety, TheNthWriteFlushOrCloseFailingNeverDamagesAFileNorSaysDone) {
  for (const operation_run& r : runs) {
    SCOPED_TRACE(std::string("key ") + r.key);
    outcome complete = run(r, LONG_MAX, false, ENOSPC);
    ASSERT_EQ(complete.step, dialog::next_step::main_menu);
    ASSERT_FALSE(complete.fired);
    ASSERT_GE(complete.operations, 2);  // a write and a close at least
    for (const std::string& name : r.replaced) ASSERT_NE(complete.files[name], old_text);
    for (long n = 1; n <= complete.operations; ++n) {
      for (bool persist : {false, true}) {
        int error_number = n % 2 ? ENOSPC : EIO;
        SCOPED_TRACE(::testing::Message() << "failing from " << n << (persist ? " on" : " once"));
        outcome o = run(r, n, persist, error_number);
        EXPECT_EQ(o.step, dialog::next_step::main_menu);
        EXPECT_TRUE(o.fired);
        for (const auto& [name, bytes] : o.files) {
          EXPECT_NE(name.front(), '.') << "a temporary left: " << name;
          if (r.before.count(name) && !listed(r.replaced, name) && !listed(r.appended, name)) {
            EXPECT_EQ(bytes, r.before.at(name)) << "a source changed: " << name;
          }
        }
        if (r.key != 's') {
          // A converter: done with the complete file, or the old one kept
          // and the failure said.
          const std::string& output = o.files[r.replaced.front()];
          bool done = has(o.screen, "Done translating");
          EXPECT_FALSE(done);
          EXPECT_EQ(output, old_text);
          EXPECT_TRUE(has(o.screen, error_number == ENOSPC
                                        ? " cannot be written: disk full."
                                        : " cannot be written: device I/O error."))
              << o.screen;
        }
        for (const std::string& name : r.appended) {
          const std::string& now = o.files[name];
          const std::string& before = r.before.at(name);
          std::string kept = before.substr(0, before.find('\x1a'));
          if (now == before) continue;
          ASSERT_EQ(now.substr(0, kept.size()), kept) << name;
          expect_whole_lines_of(now.substr(kept.size()), complete.files[name].substr(kept.size()));
        }
      }
    }
  }
}

// The converters' names: an output that is the source, reached by the same
// name, by the name in another case, by a symbolic link or a hard link.
TEST_F(FileSafety, AnOutputThatIsItsOwnSourceIsRefusedAndTheSourceKept) {
  struct {
    char key;
    std::string content;
    const char* same;        // a name whose output is itself
    const char* other_case;  // a name whose output differs from it in case only
    const char* linked;      // a name, and the output it gives
    const char* output_of_linked;
  } converters[] = {
      {'h', pts, "S.H48", "s.h48", "s.pts", "S.H48"},
      {'n', pts, "s.CIN", "s.cin", "s.pts", "s.CIN"},
      {'i', cin, "s.PTS", "s.pts", "s.cin", "s.PTS"},
      {'t', listing, "s.pts", "s.PTS", "s.h48", "s.pts"},
  };
  for (const auto& c : converters) {
    for (const char* how : {"same name", "other case", "symbolic link", "hard link"}) {
      SCOPED_TRACE(std::string("key ") + c.key + ", " + how);
      std::filesystem::path case_dir = dir() / "case";
      std::filesystem::remove_all(case_dir);
      std::filesystem::create_directory(case_dir);
      std::filesystem::current_path(case_dir);
      std::string typed = how == std::string("same name")    ? c.same
                          : how == std::string("other case") ? c.other_case
                                                             : c.linked;
      std::string output = how == std::string("other case") ? "" : c.output_of_linked;
      write_file(typed, c.content);
      if (how == std::string("symbolic link")) std::filesystem::create_symlink(typed, output);
      if (how == std::string("hard link")) std::filesystem::create_hard_link(typed, output);

      headless_program p(typed + (c.key == 't' ? "{Enter}{Enter}x" : "{Enter}x"));
      EXPECT_EQ(run_guarded(p.state, operation_for_key(c.key)), dialog::next_step::main_menu);
      std::string shown = p.row(5);
      EXPECT_TRUE(has(shown, " is the same file as the source " + typed + ".")) << shown;
      EXPECT_EQ(shown.substr(0, 24), std::string(24, ' '));
      EXPECT_FALSE(has(p.screen(), "Done translating"));
      EXPECT_EQ(read_file(typed), c.content);
      if (how == std::string("symbolic link")) {
        EXPECT_TRUE(std::filesystem::is_symlink(output));
      }
      for (const auto& entry : std::filesystem::directory_iterator(case_dir))
        EXPECT_NE(entry.path().filename().string().front(), '.');
      std::filesystem::current_path(dir());
    }
  }
}

// Runs the operation as a user who is not root when the test can become one
// (or is one already); gives the route's row 5, or nothing when it cannot.
std::optional<std::string> row_5_as_a_user(char key, const std::string& keys) {
  int out[2];
  if (::pipe(out) != 0) return std::nullopt;
  pid_t child = ::fork();
  if (child == 0) {
    ::close(out[0]);
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
    std::string row;
    {
      headless_program p(keys);
      run_guarded(p.state, operation_for_key(key));
      row = p.row(5);
    }
    ssize_t written = ::write(out[1], row.data(), row.size());
    ::_exit(written == static_cast<ssize_t>(row.size()) ? 0 : 3);
  }
  ::close(out[1]);
  std::string row;
  char buffer[256];
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) row.append(buffer, n);
  ::close(out[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return row;
}

TEST_F(FileSafety, TheRoutesSayWhatReallyFailed) {
  const std::string blanks(24, ' ');
  // A folder, as the source or as the output.
  std::filesystem::create_directory("dir.pts");
  std::filesystem::create_directory("job.CIN");
  write_file("job.pts", pts);
  for (const auto& [typed, said] :
       {std::pair{"dir.pts", "dir.pts is a folder."}, std::pair{"job.pts", "job.CIN is a folder."},
        std::pair{"none.pts", "none.pts does not exist."}}) {
    headless_program p(std::string(typed) + "{Enter}x");
    EXPECT_EQ(run_guarded(p.state, operation_for_key('n')), dialog::next_step::main_menu);
    EXPECT_EQ(p.row(5), blanks + said);
  }
  // No permission, and a folder that may not be written, as a user.
  std::filesystem::path user_dir = dir() / "user";
  std::filesystem::create_directory(user_dir);
  std::filesystem::current_path(user_dir);
  write_file("secret.pts", pts);
  ::chmod("secret.pts", 0);
  write_file("site.pts", pts);
  write_file("kept.pts", pts);
  write_file("KEPT.H48", old_text);
  ::chmod("KEPT.H48", 0444);
  ::chmod(user_dir.c_str(), 0555);
  struct {
    char key;
    const char* typed;
    const char* said;
  } as_user[] = {
      {'h', "secret.pts", "secret.pts cannot be read: permission denied."},
      {'h', "site.pts", "SITE.H48 cannot be created: permission denied."},
      {'h', "kept.pts", "KEPT.H48 cannot be written: permission denied."},
  };
  for (const auto& c : as_user) {
    SCOPED_TRACE(c.typed);
    auto row = row_5_as_a_user(c.key, std::string(c.typed) + "{Enter}yx");
    if (!row) GTEST_SKIP() << "cannot run as a user other than root here";
    EXPECT_EQ(*row, blanks + c.said);
  }
  EXPECT_EQ(read_file("KEPT.H48"), old_text);
  ::chmod(user_dir.c_str(), 0755);
  std::filesystem::current_path(dir());
}

}  // namespace
}  // namespace quorvel::shell
