// The point stream: the one line reader over blocks cut anywhere, the
// numbering of named ids over two passes, the digits of the source kept
// through a conversion, and the PTS numbers laid out as format_number does.

#include <gtest/gtest.h>

#include <random>

#include "formats/pts_numbers.hpp"
#include "formats/reading.hpp"
#include "formats_fixture.hpp"
#include "textio/number_format.hpp"
#include "textio/number_parse.hpp"

namespace quorvel::formats::testing {
namespace {

// A source not in memory that gives its bytes a few at a time.
class trickle_source final : public byte_source {
 public:
  trickle_source(std::string_view bytes, std::size_t piece) : bytes_(bytes), piece_(piece) {}
  std::uint64_t size() const override { return bytes_.size(); }
  int passes = 1;

 protected:
  std::size_t read_some(char* into, std::size_t n) override {
    const std::size_t got = std::min({n, piece_, bytes_.size() - at_});
    std::copy_n(bytes_.data() + at_, got, into);
    at_ += got;
    return got;
  }
  bool start_again() override {
    at_ = 0;
    ++passes;
    return true;
  }

 private:
  std::string_view bytes_;
  std::size_t piece_, at_ = 0;
};

std::vector<std::pair<std::string, std::size_t>> lines_through(byte_source& source) {
  std::vector<std::pair<std::string, std::size_t>> lines;
  line_reader reader(source);
  text_line line;
  while (reader.next(line)) lines.emplace_back(std::string(line.text), line.number);
  return lines;
}

TEST(LineReader, TheSameLinesHoweverTheBlocksCutThem) {
  using lines = std::vector<std::pair<std::string, std::size_t>>;
  const struct {
    std::string bytes;
    lines expected;
  } cases[] = {
      {"a\r\nb\nc\rd", {{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}}},
      {"a\r\n\r\nb\r", {{"a", 1}, {"", 2}, {"b", 3}}},
      {"\r\n", {{"", 1}}},
      {"", {}},
      {"one\r\ntwo\x1a"
       "three\r\n",
       {{"one", 1}, {"two", 2}}},  // ^Z ends the text
      {"\x1a"
       "after",
       {}},
      {std::string(70000, 'x') + "\r\ny", {{std::string(70000, 'x'), 1}, {"y", 2}}},
  };
  for (const auto& c : cases) {
    for (std::size_t piece : {std::size_t(1), std::size_t(2), std::size_t(3), std::size_t(4096)}) {
      SCOPED_TRACE(::testing::Message() << c.bytes.substr(0, 20) << " in pieces of " << piece);
      trickle_source source(c.bytes, piece);
      EXPECT_EQ(lines_through(source), c.expected);
    }
    memory_source whole(c.bytes);
    EXPECT_EQ(lines_through(whole), c.expected);
  }
}

// A named id comes after many numbered points and before a larger number:
// it is numbered above the largest of the whole file, the file read a
// second time, each point written once.
TEST(PointStream, NamedIdsNumberedAboveTheLargestOfTheWholeFile) {
  std::string csv;
  for (int i = 1; i <= 3000; ++i) csv += std::to_string(i) + ",5000,4000,100,SHOT\r\n";
  csv += "STN1,5001,4001,101,STA\r\n9000,5002,4002,102,FAR\r\n,5003,4003,103,NONE\r\n";
  csv += "STN1,5004,4004,104,AGAIN\r\n";
  const read_result whole = read_as("csv", csv);
  ASSERT_TRUE(whole.ok());
  for (std::size_t piece : {std::size_t(7), std::size_t(1 << 20)}) {
    SCOPED_TRACE(piece);
    trickle_source source(csv, piece);
    point_collector all;
    core::job_listener quiet;
    const stream_outcome r = convert_points(*kind_named("csv"), source, {}, all, quiet);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(source.passes, 2);
    ASSERT_EQ(all.points.size(), 3004u);
    EXPECT_EQ(r.points, 3004u);
    EXPECT_EQ(all.points[2999].number, "3000");
    EXPECT_EQ(all.points[3000].number, "9001");  // STN1, above 9000
    EXPECT_EQ(all.points[3001].number, "9000");
    EXPECT_EQ(all.points[3002].number, "9002");  // no id: a number of its own
    EXPECT_EQ(all.points[3003].number, "9001");  // STN1 again
    for (std::size_t i = 0; i < all.points.size(); ++i)
      EXPECT_EQ(all.points[i].number, whole.points[i].number) << i;
  }
  // Without a named id, one pass.
  trickle_source numbered("1,5000,4000,,\r\n2,5001,4001,,\r\n", 5);
  point_collector all;
  core::job_listener quiet;
  EXPECT_TRUE(convert_points(*kind_named("csv"), numbered, {}, all, quiet).ok());
  EXPECT_EQ(numbered.passes, 1);
}

// A whole number is a number, signed too; anything else is a name.
TEST(PointStream, WholeNumbersAreNumbersWhateverTheirSign) {
  const read_result r = read_as("csv",
                                "-2147483649,5000,4000,100,A\r\n0000101,5001,4001,101,B\r\n"
                                "+7,5002,4002,102,C\r\n12.5,5003,4003,103,D\r\n");
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.points[0].number, "-2147483649");
  EXPECT_EQ(r.points[1].number, "101");
  EXPECT_EQ(r.points[2].number, "7");
  EXPECT_EQ(r.points[3].number, "102");  // 12.5 is a name, numbered above 101
  EXPECT_EQ(write_as("pts", r.points),
            "-2147483649, 5000, 4000, 100,A\r\n101, 5001, 4001, 101,B\r\n"
            "7, 5002, 4002, 102,C\r\n102, 5003, 4003, 103,12.5 D\r\n");
  EXPECT_EQ(write_as("csv", std::span(r.points).first(1)), "-2147483649,5000,4000,100,A\r\n");
}

// CSV to CSV and LandXML to LandXML give every digit back: five decimals of
// a coordinate, four of an elevation above 10,000 (more than single
// precision holds), trailing zeros; PTS alone rounds them, as PTS does.
TEST(PointStream, TheDigitsOfTheSourceKept) {
  const std::string csv =
      "1,5384403.38291,1234567.12340,10234.5678,A\r\n2,-0.00001,0.50,,B\r\n3,7E2,1.25E1,-3,C\r\n";
  EXPECT_EQ(write_as("csv", read_as("csv", csv).points),
            "1,5384403.38291,1234567.12340,10234.5678,A\r\n2,-0.00001,0.50,,B\r\n"
            "3,700,12.5,-3,C\r\n");
  const std::string xml =
      "<LandXML><CgPoints><CgPoint name=\"1\">538440.38291 1234567.12340 10234.5678</CgPoint>"
      "</CgPoints></LandXML>";
  const std::string again = write_as("landxml", read_as("landxml", xml).points);
  EXPECT_NE(again.find(">538440.38291 1234567.12340 10234.5678</CgPoint>"), std::string::npos)
      << again;
  EXPECT_EQ(write_as("pts", read_as("csv", csv).points),
            "1, 5384403.3829, 1234567.1234, 10234.57,A\r\n2, 0, .5,-9.999,B\r\n"
            "3, 700, 12.5,-3,C\r\n");
}

// The PTS numbers laid out from their digits are format_number's, over
// every magnitude a survey has and a few it has not.
TEST(PtsNumbers, TheSameAsFormatNumber) {
  std::mt19937_64 random(26);
  for (int digits = 1; digits <= 16; ++digits) {
    std::uniform_int_distribution<long long> units(-static_cast<long long>(std::pow(10, digits)),
                                                   static_cast<long long>(std::pow(10, digits)));
    for (int decimals = 0; decimals <= 6; ++decimals) {
      for (int i = 0; i < 2000; ++i) {
        const double value = double(units(random)) / std::pow(10, decimals);
        char ours[64], theirs[textio::max_number_text];
        std::string expected(theirs, textio::format_number_to(theirs, value));
        ASSERT_EQ(std::string(ours, put_pts_number(ours, value, decimals)), expected)
            << value << " to " << decimals;
        const float single = textio::to_single(value);
        expected.assign(theirs, textio::format_number_to(theirs, single));
        ASSERT_EQ(std::string(ours, put_pts_number(ours, single, decimals)), expected)
            << single << " to " << decimals;
      }
    }
  }
  // Last, values whose 16 digits show more than their units ("942619.0857000001"),
  // and their neighbours.
  for (double edge : {0.0, -0.0, 0.5, -0.5, 1e-4, 0.99995, 9.99995e8, 1e15, -1e16, 0.1 + 0.2,
                      942619.0857, -942619.0857, std::nextafter(942619.0857, 0.0),
                      std::nextafter(942619.0857, 1e9), 2.675, 99999.99995, 1.0000000000000002}) {
    char ours[64], theirs[textio::max_number_text];
    EXPECT_EQ(std::string(ours, put_pts_number(ours, edge, 4)),
              std::string(theirs, textio::format_number_to(theirs, edge)))
        << edge;
  }
}

}  // namespace
}  // namespace quorvel::formats::testing
