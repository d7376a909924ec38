#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>

#include "platform/memory_file_system.hpp"
#include "support/faulty_file_system.hpp"
#include "support/headless_program.hpp"
#include "textio/print.hpp"
#include "textio/read_fields.hpp"
#include "textio/text_files.hpp"

namespace quorvel::textio {
namespace {

using platform::memory_file_system;
using quorvel::testing::fault_plan;
using quorvel::testing::faulty_file_system;

file_error failure_of(auto&& action) {
  try {
    action();
  } catch (const file_failure& f) {
    return f.error();
  }
  ADD_FAILURE() << "no failure";
  return {};
}

class TextFiles : public ::testing::Test {
 protected:
  memory_file_system fs;
  disk d{fs};

  std::vector<std::string> all_lines(std::string_view name) {
    input_text in = open_input(d, name);
    std::vector<std::string> lines;
    while (!in.at_end()) lines.push_back(in.read_line());
    return lines;
  }
  std::string contents(std::string_view name) { return fs.contents(name).value_or("<none>"); }
  bool temporaries_left() const {
    for (const std::string& name : fs.all_names())
      if (name.front() == '.') return true;
    return false;
  }
};

TEST_F(TextFiles, LinesEndAtCarriageReturnsOrLineFeedsAlone) {
  struct {
    const char* bytes;
    std::size_t size;
    std::vector<std::string> lines;
  } cases[] = {
      {"  one  \r\ntwo\r\nlast", 18, {"  one  ", "two", "last"}},
      {"1,5000\n2,5010\n", 14, {"1,5000", "2,5010"}},  // a Linux tool's file
      {"a\nb\r\nc\n\rd\r\n", 12, {"a\nb", "c\n\rd"}},  // line feeds alone stay in the line
      {"a\0b\r\nc\x1a"
       "hidden\r\n",
       15,
       {"ab", "c"}},  // Ctrl-Z ends it, NULs dropped
      {"x\r\n\r\n", 5, {"x", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    fs.add_file("a.txt", std::string(c.bytes, c.size));
    EXPECT_EQ(all_lines("a.txt"), c.lines);
  }
}

TEST_F(TextFiles, BytesAreReadAsTheyStandAndHeldOpenAsAnInput) {
  const std::string bytes(
      "0\nLINE\n\0\x1a"
      "10\n",
      12);
  fs.add_file("site.dxf", bytes);
  input_text drawing = open_bytes(d, "SITE.DXF");
  EXPECT_EQ(drawing.text(), bytes);
  EXPECT_EQ(failure_of([&] { create_output(d, "site.dxf"); }).cause, file_cause::same_file);
}

TEST_F(TextFiles, ReadingPastTheEndSaysWhereTheTextEnded) {
  fs.add_file("e.txt", "x\r\ny\r\n");
  input_text in = open_input(d, "e.txt");
  in.read_line();
  in.read_line();
  EXPECT_TRUE(in.at_end());
  file_error e = failure_of([&] { in.read_line(); });
  EXPECT_EQ(e, (file_error{"e.txt", file_step::read, file_cause::ends_too_soon, "", 3}));
  EXPECT_EQ(failure_sentence(e), "e.txt ends too soon at line 3");
}

// Asked in any order, as failing records ask it, near or far.
TEST(LineAt, CountsTheLinesBeforeAPlaceFromWhereverItWasAskedLast) {
  const input_text in = text_in_memory("a.pts", "a\r\nb\r\nc\nd\r\n");  // the LF alone ends no line
  const std::pair<std::size_t, long> asked[] = {{0, 1}, {4, 2},  {9, 3}, {3, 2}, {1, 1},
                                                {6, 3}, {99, 4}, {2, 2}, {11, 4}};
  for (auto [offset, line] : asked) EXPECT_EQ(in.line_at(offset), line) << offset;
}

TEST_F(TextFiles, ANumberTooLargeForItsFieldIsARecordThatCannotBeRead) {
  fs.add_file("p.pts", "1,5000,4000,100,A\r\n\r\n  40000,1,2,3,C\r\n");
  input_text in = open_input(d, "p.pts");
  in.read_line();
  in.read_line();
  file_error e = failure_of([&] { read_integer_field(in); });
  EXPECT_EQ(e.cause, file_cause::bad_record);
  EXPECT_EQ(failure_sentence(e), "p.pts: number 40000 at line 3 is more than 32767");
  // The reading has gone past the field.
  EXPECT_EQ(read_double_field(in), 1);
}

TEST_F(TextFiles, NamesMatchIgnoringCaseAndNewNamesAreMadeAsFormed) {
  fs.add_file("Job.PTS", "1,2,3,4,X\r\n");
  EXPECT_EQ(all_lines("job.pts").size(), 1u);
  output_file out = create_output(d, "JOB.pts");
  print_to_file(out, {"new", line_end});
  out.commit();
  EXPECT_EQ(contents("Job.PTS"), "new\r\n");
  EXPECT_FALSE(fs.contents("JOB.pts"));
  output_file fresh = create_output(d, "NEW.H48");
  fresh.commit();
  EXPECT_EQ(contents("NEW.H48"), "");
}

TEST_F(TextFiles, OpeningFailuresNameTheirCause) {
  fs.add_folder("folder");
  fs.add_device("zero");
  fs.add_file("locked.pts", "x", 0444);
  fs.set_unreadable("locked.pts");
  struct {
    std::function<void()> open;
    const char* words;
  } cases[] = {
      {[&] { open_input(d, "missing.pts"); }, "does not exist"},
      {[&] { open_input(d, ""); }, "is not a name a file can have"},
      {[&] { open_input(d, "folder"); }, "is a folder"},
      {[&] { open_input(d, "zero"); }, "is not a file"},
      {[&] { open_input(d, "locked.pts"); }, "cannot be read: permission denied"},
      {[&] { create_output(d, "no/such/x.txt"); }, "cannot be created: the folder does not exist"},
      {[&] { create_output(d, "folder"); }, "is a folder"},
      {[&] { create_output(d, "locked.pts"); }, "cannot be written: permission denied"},
      {[&] { read_binary(d, "missing.gif"); }, "does not exist"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words);
    EXPECT_EQ(reason_words(failure_of(c.open)), c.words);
  }
  fs.add_file("Case.pts", "1");
  fs.add_file("case.pts", "2");
  for (auto open : {std::function<void()>([&] { open_input(d, "CASE.PTS"); }),
                    std::function<void()>([&] { create_output(d, "CASE.PTS"); })})
    EXPECT_EQ(failure_sentence(failure_of(open)),
              "CASE.PTS matches Case.pts and case.pts: type the name as it is");
  output_file a = create_output(d, "a.txt");
  EXPECT_EQ(failure_of([&] { open_append(d, "A.TXT"); }).cause, file_cause::already_open);
  fs.set_read_only_folder("", true);
  EXPECT_EQ(reason_words(failure_of([&] { create_output(d, "b.txt"); })),
            "cannot be created: permission denied");
}

TEST_F(TextFiles, AnOutputNeverReplacesAFileOpenForInput) {
  fs.add_file("Site.pts", "1,2,3,4,X\r\n");
  fs.add_symlink("link.pts", "Site.pts");
  fs.add_hard_link("hard.pts", "Site.pts");
  {
    input_text source = open_input(d, "site.PTS");
    for (const char* name : {"Site.pts", "SITE.PTS", "link.pts", "hard.pts"}) {
      SCOPED_TRACE(name);
      for (auto open : {create_output, open_append}) {
        file_error e = failure_of([&] { open(d, name); });
        EXPECT_EQ(reason_words(e), "is the same file as the source site.PTS");
        EXPECT_EQ(e.file, name);
      }
    }
    EXPECT_TRUE(same_file(d, "link.pts", "hard.pts"));
    EXPECT_FALSE(same_file(d, "link.pts", "other.pts"));
  }
  EXPECT_EQ(contents("Site.pts"), "1,2,3,4,X\r\n");
  // Once the source is closed, the link's name may be written: as a name,
  // the file it led to staying as it was.
  output_file out = create_output(d, "link.pts");
  out.write("new\r\n");
  out.commit();
  EXPECT_EQ(contents("Site.pts"), "1,2,3,4,X\r\n");
  EXPECT_EQ(contents("link.pts"), "new\r\n");
  EXPECT_FALSE(fs.name_status("link.pts").is_link());
}

// A name that was free when its output was made is taken only if it still
// is when the output is put in place: a file that appeared meanwhile, or a
// link, stays as it is; a name that was taken is replaced whatever stands
// there then.
TEST_F(TextFiles, ANameThatWasFreeIsTakenOnlyWhileItStillIs) {
  output_file out = create_output(d, "new.pts");
  out.write("ours\r\n");
  fs.add_file("new.pts", "theirs");
  file_error e = failure_of([&] { out.commit(); });
  EXPECT_EQ(failure_sentence(e), "new.pts already exists");
  EXPECT_EQ(contents("new.pts"), "theirs");
  output_file late = create_output(d, "late.pts");
  fs.add_symlink("late.pts", "new.pts");
  EXPECT_EQ(failure_of([&] { late.commit(); }).cause, file_cause::name_taken);
  EXPECT_TRUE(fs.name_status("late.pts").is_link());
  EXPECT_FALSE(temporaries_left());
  output_file again = create_output(d, "new.pts");  // taken now: replaced
  again.write("ours\r\n");
  fs.add_file("new.pts", "theirs again");
  again.commit();
  EXPECT_EQ(contents("new.pts"), "ours\r\n");
  // A disk that replaces nothing refuses a name that is taken, a link too.
  d.set_replaces_files(false);
  for (const char* taken : {"new.pts", "late.pts"})
    EXPECT_EQ(failure_sentence(failure_of([&] { create_output(d, taken); })),
              std::string(taken) + " already exists");
  create_output(d, "free.pts").commit();
  EXPECT_EQ(contents("free.pts"), "");
}

// The column counts the characters of code 32 or more since the last
// carriage return, however the text comes: in pieces of any length, with
// control characters and bytes of UTF-8 among them.
TEST_F(TextFiles, TheColumnCountsPrintableCharactersSinceTheLastReturn) {
  output_file out = create_output(d, "zones.txt");
  EXPECT_EQ(out.column(), 0);
  out.write("abc\tdef");  // a tab does not count
  EXPECT_EQ(out.column(), 6);
  out.write(std::string(1000, 'x') + "\x01\x1f \x7f\xc3\xa9");
  EXPECT_EQ(out.column(), 6 + 1000 + 4);
  out.write("ignored\r\n0123456789abcdefg");
  EXPECT_EQ(out.column(), 17);
  out.write("\r");
  EXPECT_EQ(out.column(), 0);
  out.discard();
}

TEST_F(TextFiles, AnOutputReplacesItsFileOnlyWhenCommitted) {
  fs.add_file("JOB.H48", "old\r\n");
  {
    output_file out = create_output(d, "job.h48");
    print_to_file(out, {"new", line_end});
    EXPECT_EQ(contents("JOB.H48"), "old\r\n");
  }  // given up: the old file stays
  EXPECT_EQ(contents("JOB.H48"), "old\r\n");
  EXPECT_FALSE(temporaries_left());
  output_file out = create_output(d, "job.h48");
  print_to_file(out, {"new", line_end});
  out.commit();
  EXPECT_EQ(contents("JOB.H48"), "new\r\n");
  EXPECT_FALSE(temporaries_left());
}

// The temporaries are known by their names (the command line routes them
// beside its outputs): the one an output is written under, and those of a
// case variant; a name cut at 200 characters is that of every longer name
// that begins with it.
TEST_F(TextFiles, AnOutputsTemporaryIsKnownByItsName) {
  fs.add_file("JOB.H48", "old\r\n");
  output_file out = create_output(d, "JOB.H48");
  std::vector<std::string> temporaries;
  for (const std::string& name : fs.all_names())
    if (name != "JOB.H48") temporaries.push_back(name);
  ASSERT_EQ(temporaries.size(), 1u);
  EXPECT_TRUE(is_temporary_name_of(temporaries[0], "JOB.H48")) << temporaries[0];
  EXPECT_TRUE(is_temporary_name_of(temporaries[0], "job.h48"));
  EXPECT_FALSE(is_temporary_name_of(temporaries[0], "JOB.H4"));

  const std::string long_leaf(230, 'a');
  const struct {
    std::string name, target;
    bool temporary;
  } cases[] = {
      {temporary_name_of("site.pts", "k3x9q2mf7a1c"), "site.pts", true},
      {".SITE.pts.42.tmp", "site.pts", true},
      {".site.pts.tmp", "site.pts", false},  // no tag: the name would be "site"
      {"site.pts.42.tmp", "site.pts", false},
      {".site.pts.42.tmp~", "site.pts", false},
      {"..42.tmp", "", false},
      {temporary_name_of(long_leaf, "7"), long_leaf, true},
      {temporary_name_of(long_leaf, "7"), long_leaf.substr(0, 200) + "b", true},
      {temporary_name_of(long_leaf, "7"), long_leaf.substr(0, 199), false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(is_temporary_name_of(c.name, c.target), c.temporary) << c.name << " of " << c.target;
  EXPECT_LE(temporary_name_of(long_leaf, "k3x9q2mf7a1c").size(), 255u);
}

// An output that replaces a file waits for its bytes on the device before
// the rename; a new name is not waited for: the sync is one checked step
// more of the first.
TEST_F(TextFiles, OnlyAReplacementIsSyncedBeforeItsRename) {
  const auto checked_steps = [&] {
    faulty_file_system counting(fs, {.fail_at = LONG_MAX, .renames = true});
    disk fd(counting);
    output_file out = create_output(fd, "job.h48");
    out.write("P1\r\n");
    out.commit();  // the write, the sync when replacing, the close, the rename
    return counting.operations();
  };
  EXPECT_EQ(checked_steps(), 3);
  EXPECT_EQ(checked_steps(), 4);  // JOB.H48 is there now
}

// Writes a line of 1.5 MB to a new JOB.H48 over the old one, with the
// system failing at its nth write, sync, close or rename: whichever fails, the
// old file stays and the failure names the file and the cause.
TEST_F(TextFiles, AFailureAtAnyStepLeavesTheOldFile) {
  const std::string big(1'500'000, 'x');
  for (long n = 1; n <= 5; ++n) {
    SCOPED_TRACE(n);
    fs.add_file("JOB.H48", "old\r\n");
    faulty_file_system faults(
        fs, {.fail_at = n, .error_number = n == 2 ? EIO : ENOSPC, .renames = true});
    disk fd(faults);
    try {
      output_file out = create_output(fd, "job.h48");
      out.write(big);  // handed to the system at once: past a megabyte
      out.write("\r\n");
      out.commit();  // the rest, the sync, the close, the rename
      EXPECT_EQ(n, 5) << "no failure";
      EXPECT_TRUE(contents("JOB.H48") == big + "\r\n");
    } catch (const file_failure& f) {
      EXPECT_EQ(f.error().file, "job.h48");
      EXPECT_EQ(f.error().cause, n == 2 ? file_cause::device_error : file_cause::disk_full);
      EXPECT_EQ(contents("JOB.H48"), "old\r\n");
    }
    EXPECT_FALSE(temporaries_left());
    EXPECT_EQ(fs.open_handles(), 0u);
  }
}

TEST_F(TextFiles, AFullDiskIsSaidAsSuchAndLeavesNothingBehind) {
  fs.add_file("site.pts", "old");
  fs.set_capacity(100);
  output_file out = create_output(d, "site.pts");
  out.write(std::string(200, 'x'));
  file_error e = failure_of([&] { out.commit(); });
  EXPECT_EQ(failure_sentence(e), "site.pts cannot be written: disk full");
  EXPECT_EQ(contents("site.pts"), "old");
  EXPECT_FALSE(temporaries_left());
  // The failure is the file's: a later commit tells it again.
  EXPECT_EQ(failure_of([&] { out.commit(); }), e);
}

TEST_F(TextFiles, AppendContinuesAndOverwritesATrailingCtrlZOnlyWhenWriting) {
  fs.add_file("rso.sav", "first\r\n\x1a");
  {
    output_file out = open_append(d, "rso.sav");
    out.commit();
  }
  EXPECT_EQ(contents("rso.sav"), "first\r\n\x1a");
  output_file out = open_append(d, "rso.sav");
  print_to_file(out, {"second", line_end});
  out.commit();
  EXPECT_EQ(contents("rso.sav"), "first\r\nsecond\r\n");
  output_file fresh = open_append(d, "fresh.sav");
  fresh.commit();
  EXPECT_EQ(contents("fresh.sav"), "");
}

// Appending keeps every byte the file had, its Ctrl-Z included, whenever
// the append fails or is given up; a file it made goes again.
TEST_F(TextFiles, AnAppendThatFailsOrIsGivenUpLeavesTheFileAsItWas) {
  for (const std::string& before : {std::string("a\r\n\x1a"), std::string("a\r\nb\r\n"),
                                    std::string("a\x1a\x1a"
                                                "tail",
                                                7)}) {
    for (long n = 0; n <= 3; ++n) {
      SCOPED_TRACE(::testing::Message() << before << " failing at " << n);
      fs.add_file("RSO.sav", before);
      faulty_file_system faults(fs, {.fail_at = n, .error_number = ENOSPC});
      disk fd(faults);
      try {
        output_file out = open_append(fd, "RSO.sav");
        out.write(std::string(1'100'000, 'b'));  // handed to the system at once
        if (n == 0) continue;                    // given up
        out.commit();
        EXPECT_EQ(n, 3) << "no failure";
        EXPECT_TRUE(contents("RSO.sav") ==
                    before.substr(0, before.find('\x1a')) + std::string(1'100'000, 'b'));
        continue;
      } catch (const file_failure& f) {
        EXPECT_EQ(f.error().cause, file_cause::disk_full);
      }
      EXPECT_TRUE(contents("RSO.sav") == before) << contents("RSO.sav").size();
    }
  }
  // A disk that stays full: the Ctrl-Z tail goes back all the same.
  fs.add_file("RSO.sav", "a\r\n\x1a");
  fs.set_capacity(10);
  output_file out = open_append(d, "RSO.sav");
  out.write(std::string(100, 'b'));
  EXPECT_EQ(failure_of([&] { out.commit(); }).cause, file_cause::disk_full);
  EXPECT_EQ(contents("RSO.sav"), "a\r\n\x1a");
  { output_file prn = open_append(d, "screen.prn"); }
  EXPECT_FALSE(fs.contents("screen.prn"));
}

TEST_F(TextFiles, AFileJustWrittenIsReadBackFromMemoryAndWrittenOverInPlace) {
  for (const std::string piece : {"5000.2500,", "7,"}) {
    output_file out = create_output(d, "test0");
    print_to_file(out, {piece, line_end});
    out.commit();
    EXPECT_EQ(contents("test0"), piece + "\r\n");
    EXPECT_EQ(all_lines("TEST0"), std::vector<std::string>{piece});
  }
  auto inode = [&] { return fs.status("test0").inode; };
  auto write_test0 = [&] {
    output_file out = create_output(d, "test0");
    print_to_file(out, {"1", line_end});
    out.commit();
  };
  auto before = inode();
  write_test0();
  EXPECT_EQ(inode(), before);
  // Once forgotten, replaced whole through a temporary like any user's file.
  d.forget_written_files();
  write_test0();
  EXPECT_NE(inode(), before);
  // An output still being written reads as what it holds so far.
  output_file open_output = create_output(d, "part.pts");
  open_output.write("1,2,3,4,X\r\n");
  EXPECT_EQ(all_lines("part.pts"), std::vector<std::string>{"1,2,3,4,X"});
}

// The files an output would replace that are the user's: asked about
// before they are written over.
TEST_F(TextFiles, OnlyTheUsersFilesWithSomethingInThemAreToBeReplaced) {
  fs.add_file("job.pts", "1,2,3,4,A\r\n");
  fs.add_file("Site.H48", "OLD\r\n");
  fs.add_file("empty.H48", "");
  fs.add_folder("folder.H48");
  auto replaced = [&](std::string output, std::string source = "job.pts") {
    const std::string outputs[] = {output};
    return files_to_replace(d, outputs, source);
  };
  using names = std::vector<std::string>;
  EXPECT_EQ(replaced("SITE.H48"), names{"Site.H48"});  // as it is on disk
  EXPECT_EQ(replaced("NEW.H48"), names{});
  EXPECT_EQ(replaced("empty.H48"), names{});
  EXPECT_EQ(replaced("folder.H48"), names{});        // refused when written
  EXPECT_EQ(replaced("JOB.PTS"), names{});           // the source: refused when written
  EXPECT_EQ(replaced("SITE.H48", "none"), names{});  // the writing fails before it starts
  const std::string both[] = {"SITE.H48", "site.h48", "job.CIN"};
  fs.add_file("job.CIN", "x");
  EXPECT_EQ(files_to_replace(d, both, "job.pts"), (names{"Site.H48", "job.CIN"}));

  // Written here, the file is this program's until someone changes it, and
  // stays so when the written texts are forgotten.
  output_file out = create_output(d, "SITE.H48");
  out.write("NEW\r\n");
  out.commit();
  d.forget_written_files();
  EXPECT_EQ(replaced("SITE.H48"), names{});
  fs.add_file("Site.H48", "CHANGED BY HAND\r\n");
  EXPECT_EQ(replaced("SITE.H48"), names{"Site.H48"});
}

TEST_F(TextFiles, DeleteTakesExactlyTheNamedFile) {
  fs.add_file("a.ran", "x");
  fs.add_file("b.ran", "y");
  EXPECT_EQ(failure_of([&] { delete_file(d, "*.ran"); }).cause, file_cause::missing);
  delete_file(d, "A.RAN");
  EXPECT_FALSE(fs.contents("a.ran"));
  input_text open = open_input(d, "b.ran");
  EXPECT_EQ(failure_of([&] { delete_file(d, "b.ran"); }).cause, file_cause::already_open);
}

TEST(ErrorWords, EverySystemErrorHasItsWords) {
  struct {
    int error_number;
    file_step step;
    const char* words;
  } cases[] = {
      {ENOSPC, file_step::write, "cannot be written: disk full"},
      {EDQUOT, file_step::write, "cannot be written: disk full"},
      {EFBIG, file_step::write, "cannot be written: too large for the file-size limit"},
      {EIO, file_step::write, "cannot be written: device I/O error"},
      {EACCES, file_step::create, "cannot be created: permission denied"},
      {EROFS, file_step::create, "cannot be created: read-only file system"},
      {ENOENT, file_step::create, "cannot be created: the folder does not exist"},
      {EISDIR, file_step::read, "is a folder"},
      {ENAMETOOLONG, file_step::create, "cannot be created: name too long"},
      {ELOOP, file_step::read, "cannot be read: too many levels of symbolic links"},
      {EXDEV, file_step::replace, "cannot be replaced: invalid cross-device link"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words);
    EXPECT_EQ(reason_words(error_from_errno(c.error_number, "f", c.step)), c.words);
  }
}

// The real file system: what only a real one shows.
class RealFiles : public testing::in_temp_dir {
 protected:
  platform::real_file_system fs;
  disk d{fs};
};

void replace_with(disk& d, std::string_view name, std::string_view bytes) {
  output_file out = create_output(d, name);
  out.write(bytes);
  out.commit();
}

// A replaced file keeps its permissions, without the set-user-ID,
// set-group-ID and sticky bits, and its owner and group where the process
// may give them (as root: any).
TEST_F(RealFiles, ReplacingKeepsOwnerAndPermissionsWithoutSetUserId) {
  testing::write_file("Site.pts", "old\r\n");
  ASSERT_EQ(::chmod("Site.pts", 06750 | S_ISVTX), 0);
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown("Site.pts", 4242, 4343), 0);
  }
  replace_with(d, "site.PTS", std::string(100000, 'x'));
  struct stat st {};
  ASSERT_EQ(::stat("Site.pts", &st), 0);
  EXPECT_EQ(st.st_size, 100000);
  EXPECT_EQ(st.st_mode & 07777, 0750u);
  if (root) {
    EXPECT_EQ(st.st_uid, 4242u);
    EXPECT_EQ(st.st_gid, 4343u);
  }
  for (const auto& entry : std::filesystem::directory_iterator("."))
    EXPECT_NE(entry.path().filename().string().front(), '.');
}

// The name is replaced as a name: a link there, dangling or not, gives way
// to the new file and its target stays as it was; a device is written as it
// stands, through a link too.
TEST_F(RealFiles, ALinkAtTheNameIsReplacedItsTargetUntouched) {
  testing::write_file("Site.pts", "old\r\n");
  std::filesystem::create_symlink("Site.pts", "link.pts");
  std::filesystem::create_symlink("nowhere/none.pts", "dangling.pts");
  std::filesystem::create_symlink("/dev/null", "null.pts");
  replace_with(d, "LINK.PTS", "new\r\n");
  replace_with(d, "dangling.pts", "new\r\n");
  replace_with(d, "null.pts", "gone\r\n");
  EXPECT_EQ(testing::read_file("Site.pts"), "old\r\n");
  for (const char* name : {"link.pts", "dangling.pts"}) {
    EXPECT_FALSE(std::filesystem::is_symlink(name)) << name;
    EXPECT_EQ(testing::read_file(name), "new\r\n") << name;
  }
  EXPECT_TRUE(std::filesystem::is_symlink("null.pts"));
  EXPECT_FALSE(std::filesystem::exists("nowhere"));
}

// A device is written as it stands, never replaced by a plain file, and
// never read; a pipe that nobody reads is refused at once.
TEST_F(RealFiles, DevicesAndPipesAreNoFiles) {
  if (::mknod("null.txt", S_IFCHR | 0666, ::makedev(1, 3)) != 0) GTEST_SKIP() << "no mknod here";
  output_file out = create_output(d, "NULL.TXT");
  out.write("gone\r\n");
  out.commit();
  EXPECT_TRUE(std::filesystem::is_character_file("null.txt"));
  ASSERT_EQ(::mknod("full.txt", S_IFCHR | 0666, ::makedev(1, 7)), 0);
  output_file full = create_output(d, "full.txt");
  full.write("lost");
  EXPECT_EQ(reason_words(failure_of([&] { full.commit(); })), "cannot be written: disk full");
  EXPECT_EQ(reason_words(failure_of([&] { open_input(d, "null.txt"); })), "is not a file");
  ASSERT_EQ(::mkfifo("pipe.txt", 0666), 0);
  EXPECT_THROW(create_output(d, "pipe.txt"), file_failure);
}

}  // namespace
}  // namespace quorvel::textio
