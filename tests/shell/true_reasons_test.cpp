// Every operation that reads a named file, given that file missing, empty,
// a folder, unreadable and holding a record that cannot be read: each says
// why in its own route, and only a missing file is said not to exist.

#include <gtest/gtest.h>

#include <string>

#include "platform/memory_file_system.hpp"
#include "shell/main_menu.hpp"
#include "shell/operation_table.hpp"
#include "shell/session.hpp"
#include "support/headless_backend.hpp"

namespace quorvel::shell {
namespace {

enum class source_case { missing, empty, folder, unreadable, bad_record };
constexpr source_case all_cases[] = {source_case::missing, source_case::empty, source_case::folder,
                                     source_case::unreadable, source_case::bad_record};

// An operation, how it is answered and what it says in each case.
struct operation_reasons {
  char key;
  const char* source;        // the file named at the first prompt
  const char* to_source;     // the answers up to the source's opening
  const char* after_source;  // the answers when it opens, up to its records
  const char* leave;         // the keys after the route
  const char* bad_record;    // the source's text with a record that cannot be read
  // A line the screen shows in each case, in the order of all_cases: the
  // route's words, or, where the file is taken (an empty file, records that
  // are skipped), a line that shows it was; nullptr: nothing is left to see.
  const char* said[5];
};

const operation_reasons operations[] = {
    {'h',
     "f.pts",
     "f.pts{Enter}",
     "",
     "x",
     "1,2,3\r\n",
     {"                        f.pts does not exist.", nullptr,
      "                        f.pts is a folder.",
      "                        f.pts cannot be read: permission denied.",
      "                        f.pts ends too soon at line 2."}},
    {'n',
     "f.pts",
     "f.pts{Enter}",
     "",
     "x",
     "1,2,3\r\n",
     {"                        f.pts does not exist.", "    Done translating f.pts to f.CIN",
      "                        f.pts is a folder.",
      "                        f.pts cannot be read: permission denied.",
      "                        f.pts ends too soon at line 2."}},
    {'i',
     "f.cin",
     "f.cin{Enter}",
     "",
     "x",
     "x\r\nStore\r\n",
     {"                        f.cin does not exist.", "                        f.cin is empty.",
      "                        f.cin is a folder.",
      "                        f.cin cannot be read: permission denied.",
      "                        f.cin has a line that cannot be cut at line 2."}},
    {'t',
     "f.h48",
     "f.h48{Enter}{Enter}",
     "",
     "x",
     "%%HP: T(1)A(D)F(.);\r\n",
     {"                        f.h48 does not exist.", "                        f.h48 is empty.",
      "                        f.h48 is a folder.",
      "                        f.h48 cannot be read: permission denied.",
      "                        f.h48 ends too soon at line 2."}},
    {'d',
     "f.DXF",
     "f{Enter}t{Enter}",
     "{Enter}{Enter}",
     "x",
     "0\nPOINT\n10\nx\n",
     {"                        f.DXF does not exist.",
      "               Two coordinate files were created ( 0  points)",
      "                        f.DXF is a folder.",
      "                        f.DXF cannot be read: permission denied.",
      "                        f.DXF has no number at line 4."}},
    {'p',
     "f.pts",
     "f.pts{Enter}",
     "job{Enter}{Enter}",
     "x{Enter}",
     "1,5000,5000,1,A\r\n2,5100,5000,1,B\r\n40000,5000,5100,1,C\r\n",
     {"f.pts doesn't exist.  Hit any key...", "f.pts( 0  points)",
      "f.pts is a folder.  Hit any key...",
      "f.pts cannot be read: permission denied.  Hit any key...",
      "f.pts: point number 40000 at line 3 is more than 32767.  Hit any key..."}},
    {'v',
     "f.pts",
     "f.pts{Enter}",
     "",
     "{Enter}",
     "1,x,y,z,A\r\n",
     {"f.pts doesn't exist.", "f.pts is empty.", "f.pts is a folder.",
      "f.pts cannot be read: permission denied.", " f.pts contains 1 points."}},
    {'s',
     "f.pts",
     "f.pts{Enter}",
     "",
     "{Enter}",
     "1,x,y,z,A\r\n",
     {"f.pts doesn't exist.", "Source File: f.pts 03-07-1998 14:05:09", "f.pts is a folder.",
      "f.pts cannot be read: permission denied.", "Source File: f.pts 03-07-1998 14:05:09"}},
    {'r',
     "f.raw",
     "f.raw{Enter}",
     "out.pts{Enter}",
     "{Enter}",
     "08KI102 12.5%     1         1\r\n",
     {"f.raw doesn't exist.", "   No SDR33 records were found in the file.", "f.raw is a folder.",
      "f.raw cannot be read: permission denied.",
      "f.raw has a field that is no number at line 1."}},
    {'c',
     "f.crd",
     "f.crd{Enter}",
     "out.pts{Enter}",
     "{Enter}",
     "HEADER\r\nNO POINT LINE\r\n",
     {"f.crd doesn't exist.", "f.crd is empty.", "f.crd is a folder.",
      "f.crd cannot be read: permission denied.", "f.crd holds no point record."}},
};

struct run_in_memory {
  platform::headless_backend backend;
  platform::memory_file_system fs;
  session state{fs};
  run_in_memory() { state.machine.port = &backend; }

  std::string screen() const {
    std::string all;
    for (int r = 1; r <= platform::text_rows; ++r) {
      std::string row = platform::row_text(state.machine.screen.text, r);
      while (!row.empty() && row.back() == ' ') row.pop_back();
      all += row + "\n";
    }
    return all;
  }
};

const char* case_name(source_case c) {
  constexpr const char* names[] = {"missing", "empty", "folder", "unreadable", "bad record"};
  return names[static_cast<int>(c)];
}

TEST(TrueReasons, EveryReadingOperationSaysWhyItsFileCannotBeUsed) {
  for (const operation_reasons& op : operations) {
    for (source_case c : all_cases) {
      SCOPED_TRACE(std::string("key ") + op.key + ", " + case_name(c));
      run_in_memory run;
      run.fs.add_file("Layers.Dat", "CURB               03        DASHED\r\n");
      switch (c) {
        case source_case::missing: break;
        case source_case::empty: run.fs.add_file(op.source, ""); break;
        case source_case::folder: run.fs.add_folder(op.source); break;
        case source_case::unreadable:
          run.fs.add_file(op.source, "1,2,3,4,A\r\n");
          run.fs.set_unreadable(op.source);
          break;
        case source_case::bad_record: run.fs.add_file(op.source, op.bad_record); break;
      }
      const bool opens = c == source_case::empty || c == source_case::bad_record;
      run.backend.add_keys(std::string(op.to_source) + (opens ? op.after_source : "") + op.leave);
      try {
        run_guarded(run.state, operation_for_key(op.key));
      } catch (const platform::keys_exhausted&) {
        // A file taken: the operation went on to ask what comes next.
      }
      const std::string screen = run.screen();
      const char* said = op.said[static_cast<int>(c)];
      if (said) {
        EXPECT_NE(screen.find(std::string(said) + "\n"), std::string::npos) << screen;
      }
      if (c != source_case::missing) {
        EXPECT_EQ(screen.find("does not exist"), std::string::npos) << screen;
        EXPECT_EQ(screen.find("doesn't exist"), std::string::npos) << screen;
      }
    }
  }
}

}  // namespace
}  // namespace quorvel::shell
