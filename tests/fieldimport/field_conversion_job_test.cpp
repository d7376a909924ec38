// The two conversion jobs on a file system in memory: what they write, how
// each failure ends, and every write or close of a run failing in turn.

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "fieldimport/crd_to_pts_job.hpp"
#include "fieldimport/sdr33_to_pts_job.hpp"
#include "platform/memory_file_system.hpp"
#include "support/faulty_file_system.hpp"

namespace quorvel::fieldimport {
namespace {

using quorvel::testing::fault_plan;
using textio::file_cause;
using textio::file_error;
using textio::file_step;

const double pi = 4 * std::atan(1.0);
const std::string heading = "P,N,E,Z,D\r\n";  // one line: appended to

// A .crd point line: number in columns 12-15, northing 48-59, easting
// 60-71, elevation 73-79.
std::string crd_point(std::string_view number, std::string_view n, std::string_view e,
                      std::string_view z) {
  std::string line = "@D";
  for (auto [column, text] : {std::pair{12, number}, {48, n}, {60, e}, {73, z}}) {
    line.resize(static_cast<std::size_t>(column - 1), ' ');
    line += text;
  }
  return line + "\r\n";
}

class ConversionJobs : public ::testing::Test {
 protected:
  platform::memory_file_system fs;
  testing::faulty_file_system faults{fs, {}};
  textio::disk disk{faults};
  field_conversion_listener listener;
  sdr33_values values;
  double azimuth = 0;

  field_conversion_result sdr33(std::string_view source = "job.sdr") {
    return convert_sdr33_file(disk, {std::string(source), "out.pts"}, values, azimuth, pi,
                              listener);
  }
  field_conversion_result crd(std::string_view source = "job.crd") {
    return convert_crd_file(disk, {std::string(source), "out.pts"}, listener);
  }
  std::optional<std::string> file(std::string_view name) const { return fs.contents(name); }
  bool temporaries_left() const {
    for (const std::string& name : fs.all_names())
      if (name.front() == '.') return true;
    return false;
  }
};

TEST_F(ConversionJobs, Sdr33AppendsItsPointsAndKeepsTheStation) {
  fs.add_file("job.sdr",
              "02TP1   5000      5000      100       5         STA\r\n"
              "03NM5\r\n"
              "07TP1   2   90        30\r\n"
              "09F11   10  100       90        30        WALL&1\r\n"
              "13NM a note\r\n");
  fs.add_file("out.pts", heading);
  field_conversion_result r = sdr33();
  EXPECT_FALSE(r.failure);
  EXPECT_EQ(r.records_found, 4);
  EXPECT_EQ(file("out.pts"), heading +
                                 "1, 5000, 5000, 100,STA\r\n"
                                 "10, 5000, 5100, 100,WALL\r\n"
                                 " 11, 5000, 5100, 101,TWALL\r\n");
  EXPECT_EQ(file("test0"), "13NM\r\n");  // the code of the last line, cut last
  EXPECT_EQ(azimuth, 90);
  EXPECT_EQ(values.backsight_circle, 30);
  EXPECT_EQ(values.target_height, 5);

  // The next file is reduced from the station the first one left.
  fs.add_file("job.sdr", "09F11   12  50        90        120\r\n");
  fs.add_file("out.pts", "");
  EXPECT_FALSE(sdr33().failure);
  EXPECT_EQ(file("out.pts"), "12, 4950, 5000, 100,\r\n");
  EXPECT_FALSE(temporaries_left());
}

TEST_F(ConversionJobs, CrdCopiesItsPointsAndLeavesTheLastCuts) {
  fs.add_file("job.crd", "JOB\r\n" + crd_point("12", "5000.000", "4000.5", "100.25") +
                             "@N         IRON PIN\r\n" + crd_point("13", "1", "2", "3"));
  field_conversion_result r = crd();
  EXPECT_FALSE(r.failure);
  EXPECT_EQ(r.records_found, 2);
  EXPECT_EQ(file("out.pts"), "12,5000.000,4000.5,100.25,IRON PIN\r\n");  // 13 has no next line
  EXPECT_EQ(file("test0"), "@D\r\n");
  EXPECT_EQ(file("dump0"), "13  \r\n");
}

// A record that cannot be read ends the conversion: the lines before it are
// in the output, the scratch file holds what its last use left.
TEST_F(ConversionJobs, ARecordThatCannotBeReadKeepsTheLinesBeforeIt) {
  const std::string point = "08KI101 5000.125  4000.5    100.25    CURB\r\n";
  const std::string written = heading + "101, 5000.125, 4000.5, 100.25,CURB\r\n";
  struct {
    const char* what;
    std::string bad_line;
    std::string output;  // after the heading and the first point
    const char* test0;
    const char* detail;
  } cases[] = {
      {"a cut of negative length", "09F11   7   10        90        0         .&5\r\n",
       "7, 10, 0, 0,.\r\n", "", "has a field that cannot be cut"},
      {"no number", "08KI102 12.5%     1         1\r\n", "", "12.5%     \r\n",
       "has a field that is no number"},
      {"a number too large", "08KI102 1E999     1         1\r\n", "", "1E999     \r\n",
       "has a number too large"},
      {"an easting of 9 digits runs into the northing", "08KI102 1         123456789 1\r\n", "",
       "        1.0000123456789.0000        1.0000\r\n", "has fields that run together"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    values = {};
    fs.add_file("job.sdr", point + c.bad_line + point);
    fs.add_file("out.pts", heading);
    field_conversion_result r = sdr33();
    ASSERT_TRUE(r.failure);
    EXPECT_EQ(*r.failure,
              (file_error{"job.sdr", file_step::read, file_cause::bad_record, c.detail, 2}));
    EXPECT_EQ(file("out.pts"), written + c.output);
    EXPECT_EQ(file("test0"), c.test0);
  }
}

TEST_F(ConversionJobs, SourcesThatCannotBeConverted) {
  fs.add_file("out.pts", heading);
  EXPECT_EQ(sdr33("none.sdr").failure,
            (file_error{"none.sdr", file_step::read, file_cause::missing}));
  EXPECT_FALSE(file("test0"));

  // A scratch file as the source fails at its first cut and stays as it is.
  const std::string point = "08KI101 1         2         3\r\n";
  fs.add_file("TEST0", point);
  EXPECT_EQ(sdr33("TEST0").failure,
            (file_error{"test0", file_step::create, file_cause::same_file, "TEST0"}));
  EXPECT_EQ(file("TEST0"), point);
  fs.remove("TEST0");
  fs.add_file("Dump0", "HEADER\r\n@D\r\n");
  EXPECT_EQ(crd("Dump0").failure,
            (file_error{"dump0", file_step::create, file_cause::same_file, "Dump0"}));
  EXPECT_EQ(file("Dump0"), "HEADER\r\n@D\r\n");
  EXPECT_EQ(file("test0"), "@D\r\n");  // the search for the first point line went on

  // A .crd file without a point line is searched to its end.
  fs.add_file("job.crd", "HEADER\r\nNO POINTS\r\n");
  EXPECT_EQ(crd().failure, (file_error{"job.crd", file_step::read, file_cause::bad_record,
                                       "holds no point record"}));
  EXPECT_EQ(file("test0"), "NO\r\n");
  EXPECT_EQ(file("out.pts"), heading);
  EXPECT_FALSE(temporaries_left());
}

TEST_F(ConversionJobs, OutputsThatAreRefused) {
  fs.add_file("job.sdr", "");
  fs.add_file("one.pts", heading);
  fs.add_file("two.pts", heading + heading);
  fs.add_folder("dir.pts");
  struct {
    const char* output;
    std::span<const std::string_view> work_files;
    output_refusal refusal;
  } cases[] = {
      {"JOB.SDR", sdr33_work_files, output_refusal::is_source},
      {"Test0", sdr33_work_files, output_refusal::is_work_file},
      {"dump0", sdr33_work_files, output_refusal::none},
      {"DUMP0", crd_work_files, output_refusal::is_work_file},
      {"one.pts", crd_work_files, output_refusal::none},
      {"two.pts", crd_work_files, output_refusal::holds_lines},
      {"new.pts", crd_work_files, output_refusal::none},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.output);
    EXPECT_EQ(refusal_of_output(disk, {"job.sdr", c.output}, c.work_files), c.refusal);
  }
  EXPECT_EQ(file("new.pts"), "");  // made, as the conversion would
  EXPECT_FALSE(file("Test0"));
  EXPECT_EQ(file("two.pts"), heading + heading);
  EXPECT_THROW(refusal_of_output(disk, {"job.sdr", "dir.pts"}, sdr33_work_files),
               textio::file_failure);
}

// Every write and close of a run failing in turn, once or from then on: the
// output is the whole one, the partial one of a source that failed to read,
// or the old one, and the failure says which file.
TEST_F(ConversionJobs, EveryWriteOrCloseFailingLeavesWholeFiles) {
  std::string points;  // more than one piece of output
  for (int i = 1; i <= 30000; ++i) {
    std::string number = std::to_string(i);
    number.resize(4, ' ');
    points += "08KI" + number + "5000.125  4000.5    100.25    CURB\r\n";
  }
  std::string crd_points;
  for (int i = 0; i < 3; ++i) crd_points += "@D         7\r\n@N         PIN\r\n";
  struct {
    const char* what;
    std::string source;
    std::function<field_conversion_result()> run;
  } runs[] = {
      {"SDR33", points, [this] { return sdr33("job.src"); }},
      {"SDR33 with a bad record last", points + "08KI1   1E999\r\n",
       [this] { return sdr33("job.src"); }},
      {"CRD", crd_points, [this] { return crd("job.src"); }},
  };
  for (const auto& r : runs) {
    SCOPED_TRACE(r.what);
    auto start = [&] {
      fs.add_file("job.src", r.source);
      fs.add_file("out.pts", heading);
      fs.add_file("test0", "OLD\r\n");
      fs.remove("dump0");
    };
    start();
    faults.set_plan({.fail_at = LONG_MAX, .renames = true});  // counts, never fails
    const field_conversion_result complete = r.run();
    const long operations = faults.operations();
    const std::string whole = *file("out.pts");
    const std::optional<std::string> test0 = file("test0"), dump0 = file("dump0");
    const std::optional<file_error> bad_record = complete.failure;
    ASSERT_GE(operations, 4);
    for (long n = 1; n <= operations + 1; ++n) {
      for (bool persist : {false, true}) {
        SCOPED_TRACE(::testing::Message() << "failing from " << n << (persist ? " on" : " once"));
        const int error_number = n % 2 ? ENOSPC : EIO;
        start();
        faults.set_plan(
            {.fail_at = n, .error_number = error_number, .persist = persist, .renames = true});
        field_conversion_result o = r.run();
        EXPECT_FALSE(temporaries_left());
        EXPECT_EQ(file("job.src"), r.source);
        if (o.failure == bad_record) {
          // Done, or as far as the source went; after the source's failure a
          // scratch file that cannot be saved stays as it was, unsaid.
          EXPECT_EQ(file("out.pts"), whole);
          if (o.failure) {
            EXPECT_TRUE(file("test0") == test0 || file("test0") == "OLD\r\n");
          } else {
            EXPECT_EQ(file("test0"), test0);
            EXPECT_EQ(file("dump0"), dump0);
          }
          continue;
        }
        ASSERT_TRUE(o.failure);
        EXPECT_EQ(o.failure->cause,
                  error_number == ENOSPC ? file_cause::disk_full : file_cause::device_error);
        if (o.failure->file == "out.pts") {
          EXPECT_EQ(file("out.pts"), heading);  // the scratch files hold what they held then
        } else {
          // A scratch file that could not be saved stays as it was.
          EXPECT_EQ(file("out.pts"), whole);
          if (o.failure->file == "test0")
            EXPECT_EQ(file("test0"), "OLD\r\n");
          else
            EXPECT_EQ(file(o.failure->file), std::nullopt) << o.failure->file;
        }
      }
    }
  }
}

}  // namespace
}  // namespace quorvel::fieldimport
