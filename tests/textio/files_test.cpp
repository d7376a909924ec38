/*
 * Exercises the numbered-file layer against real files in a temporary folder. The first group
 * covers what a program reads and writes: line ends, Ctrl-Z, names in any case, binary, append and
 * record access, and the error kinds. The second covers what is on disk when something goes wrong,
 * by arming state.files.faults before a sequence of open, print and close and then reading the
 * file with plain streams. Closing matters throughout, since an output takes its final place and
 * late write errors surface there.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>
#include <fstream>

#include "platform/dos_names.hpp"
#include "support/headless_program.hpp"
#include "textio/errors.hpp"
#include "textio/files.hpp"
#include "textio/print.hpp"

namespace quorvel::textio {
namespace {

using namespace quorvel::testing;

class Files : public in_temp_dir {
 protected:
  headless_program p;
  // Refers into p, so p has to be declared first.
  program_state& state = p.state;

  // Uses file number 1 and frees it again, so a caller must not have that number open.
  std::vector<std::string> all_lines(std::string_view name) {
    open_file(state, name, 1, file_mode::input);
    std::vector<std::string> lines;
    while (!at_end_of_file(state, 1)) lines.push_back(read_line(state, 1));
    close_file(state, 1);
    return lines;
  }
};

// Returns the kind of the basic_error that the action throws; another exception type passes
// through. When nothing is thrown the test is marked failed, and the returned kind only satisfies
// the signature.
error_kind failure_of(auto&& action) {
  try {
    action();
  } catch (const basic_error& e) {
    return e.kind();
  }
  ADD_FAILURE() << "no error";
  return error_kind::device_io;
}

// The last line counts although no line end follows it.
TEST_F(Files, ReadLineKeepsBlanksAndTakesCrLf) {
  write_file("a.txt", "  one  \r\ntwo\r\nlast");
  EXPECT_EQ(all_lines("a.txt"), (std::vector<std::string>{"  one  ", "two", "last"}));
}

TEST_F(Files, AFileWithoutCarriageReturnsReadsItsLineFeedsAsLineEnds) {
  write_file("linux.pts", "1,5000,4000,100,CURB\n2,5010,4000,100,CURB\n");
  EXPECT_EQ(all_lines("linux.pts"),
            (std::vector<std::string>{"1,5000,4000,100,CURB", "2,5010,4000,100,CURB"}));
}

// One carriage return anywhere makes CR LF the line end for the whole file. A lone LF, or an LF
// before a CR, is then part of the text.
TEST_F(Files, LineFeedsAloneInAFileWithCarriageReturnsStayInTheLine) {
  write_file("mixed.txt", "a\nb\r\nc\n\rd\r\n");
  EXPECT_EQ(all_lines("mixed.txt"), (std::vector<std::string>{"a\nb", "c\n\rd"}));
}

TEST_F(Files, CtrlZEndsTheReadableTextAndNulsAreDropped) {
  // The length is given because the NUL would otherwise end the string after "a".
  write_file("z.txt", std::string("a\0b\r\nc\x1a" "hidden\r\n", 15));
  EXPECT_EQ(all_lines("z.txt"), (std::vector<std::string>{"ab", "c"}));
}

// A final CR LF closes its line and does not begin another, so "x\r\n" holds one line and
// "x\r\n\r\n" holds two, the second empty.
TEST_F(Files, EndOfFileAfterTheLastLineAndBeforeATrailingEmptyLine) {
  write_file("e.txt", "x\r\n");
  open_file(state, "e.txt", 1, file_mode::input);
  read_line(state, 1);
  EXPECT_TRUE(at_end_of_file(state, 1));
  EXPECT_EQ(failure_of([&] { read_line(state, 1); }), error_kind::input_past_end);
  close_file(state, 1);
  write_file("f.txt", "x\r\n\r\n");
  EXPECT_EQ(all_lines("f.txt"), (std::vector<std::string>{"x", ""}));
}

TEST_F(Files, NamesMatchIgnoringCase) {
  write_file("Job.PTS", "1,2,3,4,X\r\n");
  EXPECT_EQ(all_lines("job.pts").size(), 1u);
  // Writing a name that exists in another case replaces that file.
  open_file(state, "JOB.pts", 2, file_mode::output);
  print_to_file(state, 2, {"new", line_end});
  // Closed before the check, because the new content is in place only after closing.
  close_all_files(state);
  EXPECT_EQ(read_file("Job.PTS"), "new\r\n");
  EXPECT_FALSE(file_exists("JOB.pts"));
  // A new name is created as formed.
  open_file(state, "NEW.H48", 1, file_mode::output);
  close_file(state, 1);
  EXPECT_TRUE(file_exists("NEW.H48"));
  EXPECT_EQ(read_file("NEW.H48"), "");
}

TEST_F(Files, OpeningFailures) {
  EXPECT_EQ(failure_of([&] { open_file(state, "missing.pts", 1, file_mode::input); }),
            error_kind::file_not_found);
  EXPECT_EQ(failure_of([&] { open_file(state, "", 1, file_mode::input); }),
            error_kind::bad_file_name);
  EXPECT_EQ(failure_of([&] { open_file(state, "no/such/dir/x.txt", 1, file_mode::output); }),
            error_kind::path_not_found);
  std::filesystem::create_directory("folder");
  EXPECT_EQ(failure_of([&] { open_file(state, "folder", 1, file_mode::output); }),
            error_kind::access_denied);
  open_file(state, "a.txt", 1, file_mode::output);
  EXPECT_EQ(failure_of([&] { open_file(state, "b.txt", 1, file_mode::output); }),
            error_kind::file_already_open);
  // The number is free here, but the file is already open under another spelling of its name.
  EXPECT_EQ(failure_of([&] { open_file(state, "A.TXT", 2, file_mode::append); }),
            error_kind::file_already_open);
  // The failed openings must leave no entry behind; only a.txt is still open.
  EXPECT_TRUE(state.files.open.size() == 1);
}

TEST_F(Files, BinaryOpeningCreatesAMissingFileEmpty) {
  open_file(state, "title.gif", 1, file_mode::binary);
  EXPECT_EQ(file_length(state, 1), 0u);
  // Reading past the end in binary mode gives zeros for the missing bytes and no error.
  EXPECT_EQ(read_bytes(state, 1, 6), std::string(6, '\0'));
  EXPECT_TRUE(at_end_of_file(state, 1));
  close_file(state, 1);
  EXPECT_TRUE(file_exists("title.gif"));
}

TEST_F(Files, BinaryReadsMoveOnAndPadWithZeros) {
  write_file("b.bin", std::string("GI\x34\x12z", 5));
  open_file(state, "b.bin", 1, file_mode::binary);
  EXPECT_EQ(read_bytes(state, 1, 2), "GI");
  // Words are stored low byte first: 0x34 then 0x12 reads as 0x1234. One byte is still left after
  // it, so the end is not reached yet.
  EXPECT_EQ(read_word(state, 1), 0x1234);
  EXPECT_FALSE(at_end_of_file(state, 1));
  EXPECT_EQ(read_bytes(state, 1, 3), std::string("z\0\0", 3));
  EXPECT_TRUE(at_end_of_file(state, 1));
}

// New text starts where the trailing Ctrl-Z stood. Left in place, that mark would hide everything
// appended after it from later line reads.
TEST_F(Files, AppendContinuesAndOverwritesATrailingCtrlZ) {
  write_file("rso.sav", "first\r\n\x1a");
  open_file(state, "rso.sav", 1, file_mode::append);
  print_to_file(state, 1, {"second", line_end});
  close_file(state, 1);
  EXPECT_EQ(read_file("rso.sav"), "first\r\nsecond\r\n");
  open_file(state, "fresh.sav", 1, file_mode::append);
  close_file(state, 1);
  EXPECT_TRUE(file_exists("fresh.sav"));
}

// Records are 4 bytes and count from 1, so record 3 fills bytes 8 to 11 and the file ends at 12.
// Reading record 9 gives zeros without making the file longer.
TEST_F(Files, RecordsFromOneExtendAndReadZerosBeyondTheEnd) {
  open_file(state, "index.ran", 1, file_mode::random, 4);
  write_record(state, 1, 3, "abcd");
  EXPECT_EQ(read_record(state, 1, 3), "abcd");
  EXPECT_EQ(read_record(state, 1, 1), std::string(4, '\0'));
  EXPECT_EQ(read_record(state, 1, 9), std::string(4, '\0'));
  EXPECT_EQ(failure_of([&] { read_record(state, 1, 0); }), error_kind::bad_record_number);
  close_file(state, 1);
  EXPECT_EQ(read_file("index.ran").size(), 12u);
}

// The pattern characters are taken literally, so a pattern that would match both files finds none.
// A file that is still open is refused too.
TEST_F(Files, DeleteTakesExactlyTheNamedFileAndNoWildcards) {
  write_file("a.ran", "x");
  write_file("b.ran", "y");
  EXPECT_EQ(failure_of([&] { delete_file(state, "*.ran"); }), error_kind::file_not_found);
  EXPECT_EQ(failure_of([&] { delete_file(state, "?.ran"); }), error_kind::file_not_found);
  EXPECT_TRUE(file_exists("a.ran") && file_exists("b.ran"));
  delete_file(state, "A.RAN");
  EXPECT_FALSE(file_exists("a.ran"));
  open_file(state, "b.ran", 1, file_mode::input);
  EXPECT_EQ(failure_of([&] { delete_file(state, "b.ran"); }), error_kind::file_already_open);
}

TEST_F(Files, FileOutputIsTheErrorsMessages) {
  EXPECT_STREQ(basic_error(error_kind::input_past_end).what(), "Input past end of file");
  EXPECT_STREQ(basic_error(error_kind::file_not_found).what(), "File not found");
  EXPECT_STREQ(basic_error(error_kind::file_already_open).what(), "File already open");
  EXPECT_STREQ(basic_error(error_kind::bad_record_number).what(), "Bad record number");
  EXPECT_STREQ(basic_error(error_kind::overflow).what(), "Overflow");
  EXPECT_STREQ(basic_error(error_kind::type_mismatch).what(), "Type mismatch");
}

}  // namespace
}  // namespace quorvel::textio

namespace quorvel::textio {
namespace {

using namespace quorvel::testing;

class FileSafety : public in_temp_dir {
 protected:
  headless_program p;
  program_state& state = p.state;

  // Recognizes a temporary by the leading dot of its name, so test files here must not begin with
  // one. The current directory is the test's own folder.
  bool temporaries_left() const {
    for (const auto& entry : std::filesystem::directory_iterator("."))
      if (entry.path().filename().string().front() == '.') return true;
    return false;
  }
};

// Writes a line to a new JOB.H48 over the old one, failing at the nth
// checked operation: the two writes, then the flush and close of closing;
// the fifth does not come.
TEST_F(FileSafety, AnOutputReplacesItsFileOnlyWhenComplete) {
  for (long n = 1; n <= 5; ++n) {
    SCOPED_TRACE(n);
    write_file("JOB.H48", "old\r\n");
    // The first value picks the operation that fails and the second the system error it reports.
    // The third operation, the flush, gets EIO so that both error kinds are seen.
    state.files.faults = {n, n == 3 ? EIO : ENOSPC, false, 0};
    auto attempt = [&] {
      open_file(state, "job.h48", 1, file_mode::output);
      print_to_file(state, 1, {"new", line_end});  // two writes: the text and the line end
      close_file(state, 1);
    };
    try {
      attempt();
      // Reached only if nothing was thrown, which is right in the fifth round alone: four
      // operations ran and the fault was not met.
      EXPECT_EQ(n, 5) << "no failure";
      EXPECT_EQ(read_file("JOB.H48"), "new\r\n");
    } catch (const basic_error& e) {
      EXPECT_EQ(e.kind(), n == 3 ? error_kind::device_io : error_kind::disk_full);
      // The error names the file as the caller wrote it, not as it is spelled on disk.
      EXPECT_EQ(e.file_name(), "job.h48");
      EXPECT_EQ(read_file("JOB.H48"), "old\r\n");
      // A failure thrown by a write is not thrown again by closing.
      EXPECT_NO_THROW(close_all_files(state));
    }
    EXPECT_TRUE(state.files.open.empty());
    EXPECT_FALSE(temporaries_left());
  }
  // Nothing fails: the new file is in place, the old one's permissions kept.
  std::filesystem::permissions("JOB.H48", std::filesystem::perms(0640));
  // Disarmed first, since the fifth round never met its fault and it could strike here.
  state.files.faults = {};
  open_file(state, "JOB.H48", 1, file_mode::output);
  print_to_file(state, 1, {std::string(100000, 'x'), line_end});
  close_all_files(state);
  EXPECT_EQ(read_file("JOB.H48").size(), 100002u);
  EXPECT_EQ(std::filesystem::status("JOB.H48").permissions(), std::filesystem::perms(0640));
}

TEST_F(FileSafety, ASourceThatFailsToReadLeavesItsPartialOutputInPlace) {
  write_file("job.pts", "1,2");
  open_file(state, "job.pts", 1, file_mode::input);
  open_file(state, "job.CIN", 2, file_mode::output);
  print_to_file(state, 2, {" Set Units Feet", line_end});
  // "1,2" is a single line, so the second pass of this endless loop throws and ends it. That
  // stands for a conversion stopped halfway with its output still open.
  EXPECT_EQ(failure_of([&] { for (;;) read_line(state, 1); }), error_kind::input_past_end);
  EXPECT_FALSE(close_all_files_nothrow(state).has_value());
  EXPECT_EQ(read_file("job.CIN"), " Set Units Feet\r\n");
}

// Appending keeps every byte the file had, its Ctrl-Z included, whenever the
// append fails.
TEST_F(FileSafety, AFailedAppendLeavesTheFileAsItWas) {
  // Three starting contents: a Ctrl-Z at the end, none at all, and two in the middle with text
  // after them.
  for (const std::string& before : {std::string("a\r\n\x1a"), std::string("a\r\nb\r\n"),
                                    std::string("a\x1a\x1a" "tail", 7)}) {
    for (long n = 1; n <= 5; ++n) {
      SCOPED_TRACE(::testing::Message() << before << " failing at " << n);
      write_file("RSO.sav", before);
      state.files.faults = {n, ENOSPC, true, 0};
      try {
        open_file(state, "RSO.sav", 1, file_mode::append);
        print_to_file(state, 1, {"block", line_end});
        close_file(state, 1);
        EXPECT_EQ(n, 5) << "no failure";
        // Without a Ctrl-Z find gives npos and substr keeps everything. With one, the text is cut
        // there: "a", two marks and "tail" become "a" and then the block.
        EXPECT_EQ(read_file("RSO.sav"), before.substr(0, before.find('\x1a')) + "block\r\n");
      } catch (const basic_error& e) {
        EXPECT_EQ(e.kind(), error_kind::disk_full);
        // The non-throwing close is used because an exception leaving this handler would end the
        // test.
        close_all_files_nothrow(state);
        EXPECT_EQ(read_file("RSO.sav"), before);
      }
    }
  }
  // Opening and closing alone changes nothing, a trailing Ctrl-Z included.
  state.files.faults = {};
  write_file("two.sav", "a\r\nb\r\n\x1a");
  open_file(state, "two.sav", 1, file_mode::append);
  close_file(state, 1);
  EXPECT_EQ(read_file("two.sav"), "a\r\nb\r\n\x1a");
}

TEST_F(FileSafety, FailuresOfTheSystemSurfaceAsTheirKinds) {
  struct {
    int error_number;
    error_kind kind;
    const char* reason;
  } cases[] = {
      {ENOSPC, error_kind::disk_full, "cannot be written: disk full"},
      {EDQUOT, error_kind::disk_full, "cannot be written: disk full"},
      {EFBIG, error_kind::disk_full, "cannot be written: disk full"},
      {EIO, error_kind::device_io, "cannot be written: device I/O error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    // The same number is opened in each round, so a close that fails must still release it.
    open_file(state, "a.txt", 1, file_mode::output);
    // The close is the one operation: the flush has nothing to do.
    state.files.faults = {1, c.error_number, false, 0};
    try {
      close_file(state, 1);
      ADD_FAILURE() << "no failure";
    } catch (const basic_error& e) {
      EXPECT_EQ(e.kind(), c.kind);
      EXPECT_EQ(e.reason(), c.reason);
    }
    // No a.txt existed before, so a failed close must not leave a partial or empty one.
    EXPECT_FALSE(file_exists("a.txt"));
    EXPECT_FALSE(temporaries_left());
  }
  EXPECT_STREQ(basic_error(error_kind::disk_full).what(), "Disk full");
  EXPECT_STREQ(basic_error(error_kind::same_file).what(), "Same file as the source");
}

TEST_F(FileSafety, AnOutputNeverReplacesAFileOpenForInput) {
  write_file("Site.pts", "1,2,3,4,X\r\n");
  std::filesystem::create_symlink("Site.pts", "link.pts");
  std::filesystem::create_hard_link("Site.pts", "hard.pts");
  open_file(state, "site.PTS", 1, file_mode::input);
  // The same file by its exact name, in another case, through a symbolic link and through a hard
  // link. The hard link shares neither name nor path with the source, so comparing names would
  // miss it.
  for (const char* name : {"Site.pts", "SITE.PTS", "link.pts", "hard.pts"}) {
    for (file_mode mode : {file_mode::output, file_mode::append, file_mode::random}) {
      SCOPED_TRACE(name);
      try {
        open_file(state, name, 2, mode);
        ADD_FAILURE() << "opened";
      } catch (const basic_error& e) {
        EXPECT_EQ(e.kind(), error_kind::same_file);
        EXPECT_EQ(e.reason(), "is the same file as the source site.PTS");
      }
    }
  }
  close_all_files(state);
  // Twelve refused openings must not have emptied or changed the source.
  EXPECT_EQ(read_file("Site.pts"), "1,2,3,4,X\r\n");
  // Once the source is closed, the name may be written.
  open_file(state, "link.pts", 2, file_mode::output);
  close_file(state, 2);
  // Writing through the link empties the file it points to; replacing the link itself would leave
  // Site.pts with its old text.
  EXPECT_TRUE(std::filesystem::is_symlink("link.pts"));
  EXPECT_EQ(read_file("Site.pts"), "");
}

// A device is written as it stands, never replaced by a plain file (here a
// null device of the test's own folder, made when the test may make one).
TEST_F(FileSafety, ADeviceIsWrittenAsItStands) {
  if (::mknod("null.txt", S_IFCHR | 0666, ::makedev(1, 3)) != 0) GTEST_SKIP() << "no mknod here";
  open_file(state, "NULL.TXT", 1, file_mode::output);
  print_to_file(state, 1, {"gone", line_end});
  close_file(state, 1);
  EXPECT_TRUE(std::filesystem::is_character_file("null.txt"));
  EXPECT_FALSE(temporaries_left());
  // A device that is full says so; one is never read as a file.
  ASSERT_EQ(::mknod("full.txt", S_IFCHR | 0666, ::makedev(1, 7)), 0);
  open_file(state, "full.txt", 1, file_mode::output);
  // Stands outside the try because the short text is accepted here and the device refuses it only
  // at closing.
  print_to_file(state, 1, {"lost", line_end});
  try {
    close_file(state, 1);
    ADD_FAILURE() << "no failure";
  } catch (const basic_error& e) {
    EXPECT_EQ(e.kind(), error_kind::disk_full);
    EXPECT_EQ(e.reason(), "cannot be written: disk full");
  }
  try {
    open_file(state, "null.txt", 1, file_mode::input);
    ADD_FAILURE() << "opened";
  } catch (const basic_error& e) {
    EXPECT_EQ(e.reason(), "is not a file");
  }
  // A pipe that nobody reads is refused at once, not waited for.
  ASSERT_EQ(::mkfifo("pipe.txt", 0666), 0);
  EXPECT_THROW(open_file(state, "pipe.txt", 1, file_mode::output), basic_error);
}

// A scratch file written and read back at once is served from memory: the
// bytes on disk are not read again (here changed behind the program's back,
// size and time kept, to show it).
TEST_F(FileSafety, AFileJustWrittenIsReadBackFromMemory) {
  open_file(state, "test0", 1, file_mode::output);
  print_to_file(state, 1, {"12.5,CURB", line_end});
  close_file(state, 1);
  EXPECT_EQ(read_file("test0"), "12.5,CURB\r\n");
  // Taken before the bytes are changed, so that the time can be put back afterwards.
  auto written_at = std::filesystem::last_write_time("test0");
  {
    std::fstream f("test0", std::ios::in | std::ios::out | std::ios::binary);
    // The disk now holds "99.5,CURB" at the same length, while the program must still read
    // "12.5,CURB".
    f.write("99", 2);
  }
  // Set after the inner block has closed the stream, because its final flush would change the time
  // again.
  std::filesystem::last_write_time("test0", written_at);
  open_file(state, "TEST0", 1, file_mode::input);
  EXPECT_EQ(read_line(state, 1), "12.5,CURB");
  close_file(state, 1);
  // Another size is another file: read from the disk.
  write_file("test0", "7\r\n");
  open_file(state, "test0", 1, file_mode::input);
  EXPECT_EQ(read_line(state, 1), "7");
  close_file(state, 1);
  // Cut after cut: a longer piece, then a shorter one over it.
  for (const std::string piece : {"5000.2500,", "7,"}) {
    open_file(state, "test0", 1, file_mode::output);
    print_to_file(state, 1, {piece, line_end});
    close_file(state, 1);
    EXPECT_EQ(read_file("test0"), piece + "\r\n");
    open_file(state, "test0", 1, file_mode::input);
    EXPECT_EQ(read_line(state, 1), piece);
    close_file(state, 1);
  }
  // Written over in place while it is this program's own; once forgotten,
  // replaced whole through a temporary like any file of the user's.
  auto inode = [] { return platform::status_of("test0").inode; };
  auto write_test0 = [&] {
    open_file(state, "test0", 1, file_mode::output);
    print_to_file(state, 1, {"1", line_end});
    close_file(state, 1);
  };
  auto before = inode();
  write_test0();
  EXPECT_EQ(inode(), before);
  // From here on the program no longer counts test0 as its own, so the next write must go through
  // a temporary.
  forget_written_files(state);
  write_test0();
  EXPECT_NE(inode(), before);
}

}  // namespace
}  // namespace quorvel::textio
