// The DXF import as a job on a disk in memory: the three files, the
// counters, the failures of the drawing and of each output, and a failure
// at every write, close and rename.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "dxfdraw/dxf_output.hpp"
#include "dxfimport/dxf_to_pts_job.hpp"
#include "platform/memory_file_system.hpp"
#include "support/fault_sweep.hpp"

namespace quorvel::dxfimport {
namespace {

using platform::memory_file_system;

// A POINT, a LINE from the same place (a repeat), a CIRCLE, and a LINE
// from easting 0 (no point); line feeds alone, as a Linux tool writes.
constexpr std::string_view drawing =
    "0\nSECTION\n2\nENTITIES\n"
    "0\nPOINT\n8\nPNT\n10\n4000\n20\n5000\n"
    "0\nLINE\n10\n4000\n20\n5000\n11\n4100\n21\n5100\n"
    "0\nCIRCLE\n10\n4100.5\n20\n5100.25\n40\n3\n"
    "0\nLINE\n10\n0\n20\n5200\n11\n1\n21\n1\n"
    "0\nENDSEC\n0\nEOF\n";
constexpr std::string_view old_text = "OLD FILE\r\n";

struct created {
  long number;
  std::size_t done, total;
  bool operator==(const created&) const = default;
};

class record_points : public import_listener {
 public:
  void point_created(long number, std::size_t done, std::size_t total) override {
    points.push_back({number, done, total});
  }
  std::vector<created> points;
};

// A disk in memory with the drawing and older outputs of target site.
struct import_disk {
  import_disk() {
    fs.add_file("site.DXF", drawing);
    for (const char* output : {"site.PTS", "site.TXT", "1site.DXF"}) fs.add_file(output, old_text);
  }
  import_result run(long beginning = 100) {
    return import_dxf_points(d, "site.DXF", {"site", beginning}, values, listener);
  }
  std::string contents(std::string_view name) const { return fs.contents(name).value_or("<none>"); }
  bool temporaries_left() const {
    for (const std::string& name : fs.all_names())
      if (name.front() == '.') return true;
    return false;
  }

  memory_file_system fs;
  textio::disk d{fs};
  dxf_import_values values{.text_height = 4};
  record_points listener;
};

// The numbering drawing as the writers make it, for the labels of height 4.
std::string numbering_drawing(std::initializer_list<std::pair<double, double>> points) {
  memory_file_system fs;
  textio::disk d(fs);
  textio::output_file out = textio::create_output(d, "expected.DXF");
  dxfdraw::write_dxf_header(out);
  std::int16_t number = 100;
  for (auto [northing, easting] : points)
    dxfdraw::write_number_label(out, number++, northing, easting, 4);
  dxfdraw::write_dxf_end(out);
  out.commit();
  return fs.contents("expected.DXF").value();
}

TEST(DxfImportJob, EachPlaceOfTheDrawingBecomesOnePointInThreeFiles) {
  import_disk j;
  j.values.points_created = 5;  // added to: the dialog resets it
  const import_result r = j.run();
  ASSERT_FALSE(r.failure) << textio::failure_sentence(*r.failure);
  EXPECT_EQ(r.points, 2);
  EXPECT_EQ(r.names.pts, "site.PTS");
  EXPECT_EQ(r.names.drawing, "1site.DXF");
  EXPECT_EQ(j.contents("site.PTS"), "100,5000,4000,0,DXF\r\n101,5100.25,4100.5,0,DXF\r\n");
  EXPECT_EQ(j.contents("site.TXT"),
            " 100           5000          4000 \r\n"
            " 101           5100.25       4100.5 \r\n");
  EXPECT_EQ(j.contents("1site.DXF"), numbering_drawing({{5000, 4000}, {5100.25, 4100.5}}));
  EXPECT_EQ(j.contents("site.DXF"), drawing);
  EXPECT_EQ(j.listener.points, (std::vector<created>{{100, 1, 2}, {101, 2, 2}}));
  EXPECT_EQ(j.values.first_number, 100);
  EXPECT_EQ(j.values.point_number, 101);
  EXPECT_EQ(j.values.last_number, 101);
  EXPECT_EQ(j.values.points_created, 7);
  EXPECT_EQ(j.fs.open_handles(), 0u);

  // No place at all: empty files, and the last number one before the first.
  j.fs.add_file("site.DXF", "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n");
  ASSERT_FALSE(j.run(7).failure);
  EXPECT_EQ(j.contents("site.PTS"), "");
  EXPECT_EQ(j.values.point_number, 101);
  EXPECT_EQ(j.values.last_number, 6);
}

TEST(DxfImportJob, TheCommandLineNumbersPastTheMenus32767) {
  // From 32767 the menu has one number left, the command line many; each
  // file writes the numbers in its own form, as it writes the menu's.
  import_disk j;
  const import_result r = import_dxf_points(
      j.d, "site.DXF", {"site", 32767, command_line_highest_number}, j.values, j.listener);
  ASSERT_FALSE(r.failure) << textio::failure_sentence(*r.failure);
  EXPECT_EQ(j.contents("site.PTS"), "32767,5000,4000,0,DXF\r\n32768,5100.25,4100.5,0,DXF\r\n");
  EXPECT_EQ(j.contents("site.TXT"),
            " 32767         5000          4000 \r\n"
            " 32768         5100.25       4100.5 \r\n");
  EXPECT_TRUE(
      j.contents("1site.DXF").ends_with(" 1 \r\n 32768 \r\n 0 \r\nENDSEC\r\n 0 \r\nEOF\r\n"));
  EXPECT_EQ(j.listener.points, (std::vector<created>{{32767, 1, 2}, {32768, 2, 2}}));
  // The menu's 16-bit counter is left as it was, never wrapped round.
  EXPECT_EQ(j.values.point_number, 0);
  EXPECT_EQ(j.values.last_number, 32768);
  const import_result far = import_dxf_points(
      j.d, "site.DXF", {"site", command_line_highest_number, command_line_highest_number}, j.values,
      j.listener);
  ASSERT_TRUE(far.failure);
  EXPECT_EQ(textio::failure_sentence(*far.failure),
            "site.DXF has 2 points: more than numbers up to 2147483647");
}

TEST(DxfImportJob, FailuresNameTheFileAndLeaveTheOthers) {
  const struct {
    const char* what;
    std::function<void(memory_file_system&)> set_up;
    long beginning;
    const char* said;
    std::optional<std::string> pts_after;  // nothing: the old one
    const char* kept = "";                 // the PTS file kept as it was, said with the failure
  } cases[] = {
      {"no drawing",
       [](memory_file_system& fs) { fs.remove("site.DXF"); },
       1,
       "site.DXF does not exist",
       {}},
      {"an unreadable drawing",
       [](memory_file_system& fs) { fs.set_unreadable("site.DXF"); },
       1,
       "site.DXF cannot be read: permission denied",
       {}},
      // A drawing that cannot be read through empties a new PTS file, and
      // keeps one that holds something as it was.
      {"a binary drawing, no PTS file yet",
       [](memory_file_system& fs) {
         fs.add_file("site.DXF", "AutoCAD Binary DXF\r\n\x1a\0\x01");
         fs.remove("site.PTS");
       },
       1, "site.DXF is a binary DXF: save it as an ASCII DXF", ""},
      {"a coordinate that is no number",
       [](memory_file_system& fs) { fs.add_file("site.DXF", "0\nPOINT\n10\n1\n20\nx\n"); },
       1,
       "site.DXF has no number at line 6",
       {},
       "site.PTS"},
      {"an entity without its point",
       [](memory_file_system& fs) {
         fs.add_file("site.DXF", "0\r\nCIRCLE\r\n10\r\n1\r\n0\r\nEOF\r\n");
       },
       1,
       "site.DXF has a CIRCLE without its point (line 1)",
       {},
       "site.PTS"},
      {"more points than numbers",
       [](memory_file_system&) {},
       32767,
       "site.DXF has 2 points: more than numbers up to 32767",
       {}},
      {"the PTS file is the drawing",
       [](memory_file_system& fs) {
         fs.remove("site.PTS");
         fs.add_hard_link("site.PTS", "site.DXF");
       },
       1, "site.PTS is the same file as the source site.DXF", std::string(drawing)},
      {"a folder for the column file",
       [](memory_file_system& fs) {
         fs.remove("site.TXT");
         fs.add_folder("site.TXT");
       },
       1,
       "site.TXT is a folder",
       {}},
      {"a disk with no room for the drawing",
       [](memory_file_system& fs) { fs.set_capacity(drawing.size() + 3 * old_text.size() + 40); },
       1,
       "1site.DXF cannot be written: disk full",
       {}},
      {"a folder that cannot be written",
       [](memory_file_system& fs) { fs.set_read_only_folder("", true); },
       1,
       "site.PTS cannot be created: permission denied",
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    import_disk j;
    c.set_up(j.fs);
    const import_result r = j.run(c.beginning);
    ASSERT_TRUE(r.failure);
    EXPECT_EQ(textio::failure_sentence(*r.failure), c.said);
    EXPECT_EQ(r.failure->kept_file, c.kept);
    EXPECT_EQ(j.contents("site.PTS"), c.pts_after.value_or(std::string(old_text)));
    EXPECT_EQ(j.contents("1site.DXF"), old_text);
    EXPECT_FALSE(j.temporaries_left());
    EXPECT_EQ(j.fs.open_handles(), 0u);
  }
}

TEST(DxfImportJob, AFailureAtAnyWriteCloseOrRenameKeepsThePtsFileOld) {
  import_disk whole;
  ASSERT_FALSE(whole.run().failure);
  const testing::folder_files before = {{"site.DXF", std::string(drawing)},
                                        {"site.PTS", std::string(old_text)},
                                        {"site.TXT", std::string(old_text)},
                                        {"1site.DXF", std::string(old_text)}};
  // The PTS file comes last: it is never new beside older companions.
  const auto runs = testing::sweep_faults(
      before,
      [](textio::disk& d) {
        dxf_import_values values{.text_height = 4};
        import_listener quiet;
        return import_dxf_points(d, "site.DXF", {"site", 100}, values, quiet).failure;
      },
      {"site.TXT", "1site.DXF"});
  EXPECT_EQ(runs.size(), 24u);  // a write, a sync, a close and a rename of each output
  for (const auto& run : runs) {
    EXPECT_TRUE(before.count(run.failure->file) && run.failure->file != "site.DXF")
        << run.failure->file;
    for (const char* other : {"site.TXT", "1site.DXF"})
      EXPECT_TRUE(run.after.at(other) == old_text || run.after.at(other) == whole.contents(other))
          << other;
  }
}

}  // namespace
}  // namespace quorvel::dxfimport
