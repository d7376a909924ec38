#include <gtest/gtest.h>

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
  program_state& state = p.state;

  std::vector<std::string> all_lines(std::string_view name) {
    open_file(state, name, 1, file_mode::input);
    std::vector<std::string> lines;
    while (!at_end_of_file(state, 1)) lines.push_back(read_line(state, 1));
    close_file(state, 1);
    return lines;
  }
};

error_kind failure_of(auto&& action) {
  try {
    action();
  } catch (const basic_error& e) {
    return e.kind();
  }
  ADD_FAILURE() << "no error";
  return error_kind::device_io;
}

TEST_F(Files, ReadLineKeepsBlanksAndTakesCrLf) {
  write_file("a.txt", "  one  \r\ntwo\r\nlast");
  EXPECT_EQ(all_lines("a.txt"), (std::vector<std::string>{"  one  ", "two", "last"}));
}

TEST_F(Files, AFileWithoutCarriageReturnsReadsItsLineFeedsAsLineEnds) {
  write_file("linux.pts", "1,5000,4000,100,CURB\n2,5010,4000,100,CURB\n");
  EXPECT_EQ(all_lines("linux.pts"),
            (std::vector<std::string>{"1,5000,4000,100,CURB", "2,5010,4000,100,CURB"}));
}

TEST_F(Files, LineFeedsAloneInAFileWithCarriageReturnsStayInTheLine) {
  write_file("mixed.txt", "a\nb\r\nc\n\rd\r\n");
  EXPECT_EQ(all_lines("mixed.txt"), (std::vector<std::string>{"a\nb", "c\n\rd"}));
}

TEST_F(Files, CtrlZEndsTheReadableTextAndNulsAreDropped) {
  write_file("z.txt", std::string("a\0b\r\nc\x1a" "hidden\r\n", 15));
  EXPECT_EQ(all_lines("z.txt"), (std::vector<std::string>{"ab", "c"}));
}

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
  EXPECT_EQ(failure_of([&] { open_file(state, "A.TXT", 2, file_mode::append); }),
            error_kind::file_already_open);
  EXPECT_TRUE(state.files.open.size() == 1);
}

TEST_F(Files, BinaryOpeningCreatesAMissingFileEmpty) {
  open_file(state, "title.gif", 1, file_mode::binary);
  EXPECT_EQ(file_length(state, 1), 0u);
  EXPECT_EQ(read_bytes(state, 1, 6), std::string(6, '\0'));
  EXPECT_TRUE(at_end_of_file(state, 1));
  close_file(state, 1);
  EXPECT_TRUE(file_exists("title.gif"));
}

TEST_F(Files, BinaryReadsMoveOnAndPadWithZeros) {
  write_file("b.bin", std::string("GI\x34\x12z", 5));
  open_file(state, "b.bin", 1, file_mode::binary);
  EXPECT_EQ(read_bytes(state, 1, 2), "GI");
  EXPECT_EQ(read_word(state, 1), 0x1234);
  EXPECT_FALSE(at_end_of_file(state, 1));
  EXPECT_EQ(read_bytes(state, 1, 3), std::string("z\0\0", 3));
  EXPECT_TRUE(at_end_of_file(state, 1));
}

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
