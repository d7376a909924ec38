// `quorvel convert` over the point stream as a script meets it: the names
// of the sources and the output, the options checked before any file, the
// transform to another system, the progress within one file, standard input
// read twice, a large file on two cores, and a failing disk.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cli_fixture.hpp"
#include "formats/kinds.hpp"
#include "platform/memory_file_system.hpp"
#include "support/fault_sweep.hpp"

namespace quorvel::cli {
namespace {

using namespace quorvel::testing;

using StreamConvert = cli_in_memory;

// Two names: the second is the output only when no file has its name yet,
// so that a glob giving two names never replaces a file.
TEST_F(StreamConvert, TheSecondNameIsAnOutputOnlyWhenItIsNew) {
  fs.add_file("a.gsi", "110001+00000001 81..00+04000000 82..00+05000000\r\n");
  fs.add_file("b.csv", "1,5000,4000,100,CP\r\n");
  cli_run r =
      run({"convert", "--overwrite", "a.gsi", "b.csv"});  // what `convert --overwrite *` gives
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(
      r.err,
      "quorvel: b.csv exists: give -o b.csv --overwrite to replace it, or list it as a source "
      "with -d\n");
  EXPECT_EQ(file("b.csv"), "1,5000,4000,100,CP\r\n");
  r = run({"convert", "a.gsi", "c.csv"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(file("c.csv"), "1,5000,4000,,\r\n");
  r = run({"convert", "a.gsi", "-o", "b.csv", "--overwrite"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(file("b.csv"), "1,5000,4000,,\r\n");
  r = run({"convert", "-d", ".", "--overwrite", "a.gsi", "b.csv"});  // both sources
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(file("a.pts"), "1, 5000, 4000,-9.999,\r\n");
  EXPECT_EQ(file("b.pts"), "1, 5000, 4000,-9.999,\r\n");
  r = run({"convert", "a.gsi", "b.csv", "-o", "x.pts"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "quorvel: convert: one OUTPUT for one source; -d names the folder of many\n");
}

// A PTS file is known by its content whatever its name, standard input
// too; its default output is a .pts beside it.
TEST_F(StreamConvert, PtsToldByItsContent) {
  constexpr std::string_view site = "1, 5000, 4000, 100,CP\r\n2,5010.5,4020.25,,IP\r\n";
  fs.add_file("site.asc", site);
  fs.add_file("site.txt", site);
  EXPECT_EQ(run({"convert", "site.asc"}).status, 0);
  EXPECT_EQ(file("site.pts"), "1, 5000, 4000, 100,CP\r\n2, 5010.5, 4020.25,-9.999,IP\r\n");
  cli_run r = run({"convert", "site.txt", "--to", "csv", "-o", "-"});
  EXPECT_EQ(r.out, "1,5000,4000,100,CP\r\n2,5010.5,4020.25,,IP\r\n");
  r = run({"convert", "-", "--to", "landxml"}, {.in = std::string(site)});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find(">5010.5 4020.25</CgPoint>"), std::string::npos) << r.out;
  r = run({"convert", "-"}, {.in = std::string(site)});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "quorvel: standard input: name the kind to write with --to\n");
}

// Named ids on standard input: held as read, read again for the numbers.
TEST_F(StreamConvert, StandardInputReadTwiceForItsNamedIds) {
  const cli_run r =
      run({"convert", "-", "--from", "csv", "--to", "pts"},
          {.in = "7,5000,4000,100,A\r\nSTN,5001,4001,101,B\r\n12,5002,4002,102,C\r\n"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "7, 5000, 4000, 100,A\r\n13, 5001, 4001, 101,STN B\r\n12, 5002, 4002, 102,C\r\n");
}

// A file large enough to be read on one core and written on another, its
// named ids numbered over two passes: the same points as read whole.
TEST_F(StreamConvert, ALargeFileOnTwoCores) {
  std::string csv;
  for (int i = 1; i <= 140000; ++i)
    csv += std::to_string(i) + "," + std::to_string(5000 + i % 977) + ".125,4000.5,100," +
           (i % 50000 == 0 ? "STN" : "SHOT") + "\r\n";
  csv += "P9,1,2,3,LAST\r\n";
  fs.add_file("big.csv", csv);
  ASSERT_GT(csv.size(), 4u << 20);
  const cli_run r = run({"convert", "big.csv", "-o", "big.pts"});
  ASSERT_EQ(r.status, 0) << r.err;
  const formats::read_result whole = formats::read_bytes(*formats::kind_named("csv"), csv);
  const formats::write_result expected =
      formats::write_points(*formats::kind_named("pts"), whole.points);
  EXPECT_TRUE(file("big.pts") == expected.text);
  EXPECT_TRUE(file("big.pts").ends_with("140001, 1, 2, 3,P9 LAST\r\n"));
}

// The options are checked before any file is read, once, with their words.
TEST_F(StreamConvert, OptionsRefusedBeforeAnyFile) {
  fs.add_file("plan.dxf", "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n");
  fs.add_file("a.csv", "1,5000,4000,100,CP\r\n");
  fs.add_file("b.csv", "1,5000,4000,100,CP\r\n");
  fs.add_file("file", "");
  const said_run cases[] = {
      {{"convert", "plan.dxf", "--first-number", "0"},
       2,
       "quorvel: convert: --first-number 0 is no whole number from 1\n"},
      {{"convert", "plan.dxf", "--first-number", "one"},
       2,
       "quorvel: convert: --first-number one is no whole number from 1\n"},
      {{"convert", "-d", "missing", "a.csv", "b.csv", "plan.dxf"},
       1,
       "quorvel: missing: does not exist\n"},
      {{"convert", "-d", "file", "a.csv", "b.csv"}, 1, "quorvel: file: is not a folder\n"},
      {{"convert", "a.csv", "--to", "csv", "-o", "c.csv", "--crs", "EPSG:2232", "--to-crs",
        "EPSG:99999999"},
       2,
       "quorvel: a.csv: EPSG:99999999 is no coordinate system that PROJ knows\n"},
  };
  expect_runs(fs, cases);
  // A first number the import takes: the drawing is read, and holds no point.
  const cli_run taken = run({"convert", "plan.dxf", "--first-number", "1000", "--points-only"});
  EXPECT_EQ(taken.status, 1);
  EXPECT_NE(taken.err.find("plan.dxf: holds no point"), std::string::npos) << taken.err;
}

// --to-crs puts the points of any writer in another system: the origin of
// the Colorado Central zone (3,000,000 and 1,000,000 ftUS) at 37 deg 50',
// 105 deg 30' W; UTM zone 13 of the same place in metres.
TEST_F(StreamConvert, ToAnotherCoordinateSystem) {
  fs.add_file("o.csv", "1,1000000,3000000,5280,ORIGIN\r\n");
  cli_run r = run({"convert", "o.csv", "-o", "-", "--to", "csv", "--crs", "EPSG:2232", "--to-crs",
                   "EPSG:4326"});
  ASSERT_EQ(r.status, 0) << r.err;
  double latitude = 0, longitude = 0;
  ASSERT_EQ(std::sscanf(r.out.c_str(), "1,%lf,%lf,5280,ORIGIN", &latitude, &longitude), 2) << r.out;
  EXPECT_NEAR(latitude, 37 + 50.0 / 60, 9e-8);
  EXPECT_NEAR(longitude, -105.5, 1.2e-7);
  r = run({"convert", "o.csv", "-o", "-", "--to", "pts", "--crs", "EPSG:2232", "--to-crs",
           "EPSG:32613"});
  ASSERT_EQ(r.status, 0) << r.err;
  double northing = 0, easting = 0;
  ASSERT_EQ(std::sscanf(r.out.c_str(), "1, %lf, %lf", &northing, &easting), 2) << r.out;
  EXPECT_NEAR(northing, 4187441, 2000);  // 37.83 N
  EXPECT_NEAR(easting, 456002, 2000);    // half a degree west of 105 W
  // KML's document is named after the source's file, not its folders.
  fs.add_folder("jobs");
  fs.add_file("jobs/o.csv", "1,1000000,3000000,5280,ORIGIN\r\n");
  r = run({"convert", "jobs/o.csv", "-o", "-", "--to", "kml", "--crs", "EPSG:2232"});
  EXPECT_NE(r.out.find("<Document>\n<name>o.csv</name>"), std::string::npos) << r.out;
  for (const char* kind : {"dxf", "landxml", "cin", "hp48"}) {
    SCOPED_TRACE(kind);
    r = run({"convert", "o.csv", "-o", "-", "--to", kind, "--crs", "EPSG:2232", "--to-crs",
             "EPSG:32613"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("4187441."), std::string::npos) << r.out;
  }
}

// Within one file the bar shows how much of it is read.
TEST_F(StreamConvert, AProgressBarWithinOneFile) {
  std::string csv;
  for (int i = 1; i <= 5000; ++i) csv += std::to_string(i) + ",5000,4000,100,SHOT\r\n";
  fs.add_file("one.csv", csv);
  cli_run r =
      run({"convert", "one.csv", "-o", "one.pts"}, {.terminal = true, .seconds_per_call = 1});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.err.find("%\r\033[K"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("\r[####"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("files"), std::string::npos) << r.err;
  r = run({"convert", "one.csv", "-o", "two.pts"}, {.terminal = false, .seconds_per_call = 1});
  EXPECT_EQ(r.err, "quorvel: one.csv: 5000 points\n");  // the summary alone
}

// A file system that counts the listings of its folders.
class counting_file_system final : public platform::file_system {
 public:
  explicit counting_file_system(platform::file_system& inner) : inner_(inner) {}
  int listings = 0;
  std::vector<std::string> folder_names(const std::filesystem::path& f) override {
    ++listings;
    return inner_.folder_names(f);
  }
  platform::file_status status(const std::filesystem::path& p) override { return inner_.status(p); }
  platform::file_status name_status(const std::filesystem::path& p) override {
    return inner_.name_status(p);
  }
  int read_whole(const std::filesystem::path& p, std::string& b) override {
    return inner_.read_whole(p, b);
  }
  int check_writable(const std::filesystem::path& p) override { return inner_.check_writable(p); }
  int open(const std::filesystem::path& p, platform::open_intent i, unsigned m,
           platform::file_handle& h) override {
    return inner_.open(p, i, m, h);
  }
  int write_at(platform::file_handle h, std::string_view b, std::int64_t o) override {
    return inner_.write_at(h, b, o);
  }
  int read_at(platform::file_handle h, std::int64_t o, std::size_t n, std::string& b) override {
    return inner_.read_at(h, o, n, b);
  }
  int truncate(platform::file_handle h, std::uintmax_t n) override { return inner_.truncate(h, n); }
  int set_permissions(platform::file_handle h, unsigned m) override {
    return inner_.set_permissions(h, m);
  }
  int set_owner(platform::file_handle h, unsigned o, unsigned g) override {
    return inner_.set_owner(h, o, g);
  }
  int sync(platform::file_handle h) override { return inner_.sync(h); }
  int close(platform::file_handle h) override { return inner_.close(h); }
  int rename(const std::filesystem::path& a, const std::filesystem::path& b) override {
    return inner_.rename(a, b);
  }
  int rename_new(const std::filesystem::path& a, const std::filesystem::path& b) override {
    return inner_.rename_new(a, b);
  }
  int remove(const std::filesystem::path& p) override { return inner_.remove(p); }
  std::string temporary_tag() override { return inner_.temporary_tag(); }

 private:
  platform::file_system& inner_;
};

// A batch lists the folder of its outputs once, however many they are (each
// new output's name is looked for in every case), and still finds a case
// variant there.
TEST(BatchListing, TheOutputFolderListedOncePerBatch) {
  platform::memory_file_system memory;
  memory.add_folder("out");
  memory.add_file("out/D7.PTS", "old\r\n");
  std::vector<std::string> arguments{"convert", "-q", "-d", "out", "-j", "4"};
  for (int i = 0; i < 60; ++i) {
    const std::string name = "d" + std::to_string(i) + ".sdr";
    memory.add_file(name, "08KI1   5000      4000      100       CP\r\n");
    arguments.push_back(name);
  }
  counting_file_system counted(memory);
  const cli_run r = run_cli(counted, arguments);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "quorvel: out/d7.pts: already exists; --overwrite replaces it\n");
  EXPECT_LE(counted.listings, 2);
  EXPECT_EQ(memory.contents("out/d59.pts").value_or(""), "1, 5000, 4000, 100,CP\r\n");
}

// Every write and close of a streamed conversion failing in turn: the old
// output as it was, no temporary left, the failure said.
TEST(StreamConvertFaults, TheOldOutputStaysWhateverFails) {
  const folder_files before{{"site.csv", "1,5000,4000,100,CP\r\n2,5001,4001,101,IP\r\n"},
                            {"site.pts", "old points\r\n"}};
  const auto runs = sweep_faults(
      before,
      [](textio::disk& d) -> std::optional<textio::file_error> {
        const cli_run r = run_cli(d.fs(), {"convert", "site.csv", "-o", "site.pts", "--overwrite"});
        if (r.status == 0) return std::nullopt;
        const bool full = r.err.find("disk full") != std::string::npos;
        return textio::file_error{
            "", textio::file_step::write,
            full ? textio::file_cause::disk_full : textio::file_cause::device_error, r.err};
      },
      {"site.pts"});
  EXPECT_FALSE(runs.empty());
  for (const fault_run& f : runs) {
    const std::string after = f.after.count("site.pts") ? f.after.at("site.pts") : "<gone>";
    EXPECT_EQ(after, "old points\r\n") << f.fail_at;
  }
}

}  // namespace
}  // namespace quorvel::cli
