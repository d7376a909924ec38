// The drafting's jobs on a disk in memory: the copy to srcbak.bak, the
// annotated drawing with its index, the failures of the source and of the
// drawing, and a failure at every write, close and rename.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dxfdraw/drafting_job.hpp"
#include "dxfdraw/dxf_output.hpp"
#include "platform/memory_file_system.hpp"
#include "support/fault_sweep.hpp"

namespace quorvel::dxfdraw {
namespace {

using platform::memory_file_system;

// Points 3, 1 and 12 twice: the later 12 is the one indexed; an elevation
// below 0.01 is annotated as 0 and indexed as read.
constexpr std::string_view source =
    "3,5000,4000,100.5,CURB\r\n"
    "1,5100,4100,-1.5,A DESCRIPTION OF 25 CHARS\r\n"
    "12,1,1,0,OLD\r\n"
    "12,5200,4200,7,NEW\r\n";
// Stands for a drawing made earlier; finding these bytes again shows that a failed run replaced
// nothing.
constexpr std::string_view old_text = "OLD DRAWING\r\n";

// The drawing annotated and ended, as the drafting does on Q.
annotation_result draw(textio::disk& d, std::string_view from = "site.pts") {
  core::job_listener quietly;
  annotation_result r = annotate_points(d, {from, "site.DXF", 4}, quietly);
  // After a failed annotation the drawing is no longer open, so it must not be ended here.
  if (r.failure) return r;
  try {
    end_drawing(r.drawing);
  } catch (const textio::file_failure& f) {
    // A failure on ending is thrown, not returned; storing it in the result lets the tests look in
    // one place for both kinds.
    r.failure = f.error();
  }
  return r;
}

// A fresh disk for each case, with the source and an old drawing already on it, so no case sees
// what another left.
struct drafting_disk {
  drafting_disk() {
    fs.add_file("site.pts", source);
    fs.add_file("site.DXF", old_text);
  }
  std::string contents(std::string_view name) const { return fs.contents(name).value_or("<none>"); }

  // Must stay declared before d, which is initialised from it.
  memory_file_system fs;
  textio::disk d{fs};
};

// A drawing as the writers make it: the header, the annotations, the end.
std::string drawing_of(const std::function<void(textio::output_file&)>& annotations) {
  // The expected drawing gets a disk of its own, so making it cannot change the files, handles or
  // capacity of the disk under test.
  memory_file_system fs;
  textio::disk d(fs);
  textio::output_file out = textio::create_output(d, "expected.DXF");
  write_dxf_header(out);
  annotations(out);
  write_dxf_end(out);
  // Has to come before the contents are read back, as the finished file is looked up under its
  // final name.
  out.commit();
  return fs.contents("expected.DXF").value();
}

// Annotations follow the order of the source, not of the numbers, and both points 12 are drawn.
// Point 1 has elevation -1.5, below 0.01, so its text is given 0.
std::string source_drawing() {
  return drawing_of([](textio::output_file& out) {
    write_point_annotation(out, 3, 5000, 4000, 100.5f, "CURB", 4);
    write_point_annotation(out, 1, 5100, 4100, 0, "A DESCRIPTION OF 25 CHARS", 4);
    write_point_annotation(out, 12, 1, 1, 0, "OLD", 4);
    write_point_annotation(out, 12, 5200, 4200, 7, "NEW", 4);
  });
}

TEST(DraftingJob, EveryPointIsAnnotatedAndIndexedByNumber) {
  drafting_disk j;
  const annotation_result r = draw(j.d);
  ASSERT_FALSE(r.failure) << textio::failure_sentence(*r.failure);
  // Counts annotated records, not different numbers: the second 12 counts too.
  EXPECT_EQ(r.points, 4);
  EXPECT_EQ(j.contents("site.DXF"), source_drawing());
  ASSERT_NE(get_index_record(r.index, "12"), nullptr);
  // The two points 12 have northings 1 and 5200; the later record wins.
  EXPECT_EQ(get_index_record(r.index, "12")->northing, 5200);
  // The index keeps -1.5 although the drawing shows 0 for this point.
  EXPECT_EQ(get_index_record(r.index, "1")->elevation, -1.5f);
  EXPECT_EQ(get_index_record(r.index, "2"), nullptr);
  EXPECT_EQ(j.fs.open_handles(), 0u);
}

TEST(DraftingJob, ARecordThatCannotBeReadEndsTheDrawingThere) {
  const struct {
    const char* what;
    const char* bad_line;
    textio::file_cause cause;
  } cases[] = {
      {"point number 0", "0,5,5,5,ZERO\r\n", textio::file_cause::bad_record},
      {"a number beyond 32767", "40000,5,5,5,BIG\r\n", textio::file_cause::bad_record},
      {"a last line cut short", "7,5,5", textio::file_cause::ends_too_soon},
  };
  for (const auto& c : cases) {
    for (bool old_drawing : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (old_drawing ? ", over an old drawing" : ""));
      drafting_disk j;
      if (!old_drawing) j.fs.remove("site.DXF");
      j.fs.add_file("site.pts", std::string("3,5000,4000,100.5,CURB\r\n") + c.bad_line);
      const annotation_result r = draw(j.d);
      ASSERT_TRUE(r.failure);
      EXPECT_EQ(r.failure->file, "site.pts");
      EXPECT_EQ(r.failure->cause, c.cause);
      EXPECT_EQ(r.failure->line, 2);
      EXPECT_FALSE(r.drawing.is_open());
      // What happens to the partial drawing depends on whether it would replace something: with an
      // old drawing it is dropped and kept_file names the old one, without one it stays.
      if (old_drawing) {
        // A drawing that the new one would replace is kept as it was.
        EXPECT_EQ(r.failure->kept_file, "site.DXF");
        EXPECT_EQ(j.contents("site.DXF"), old_text);
        continue;
      }
      // What was annotated stays, a drawing with its end lines.
      EXPECT_EQ(r.failure->kept_file, "");
      // draw returned before its own end_drawing, so these end lines were written by
      // annotate_points.
      EXPECT_EQ(j.contents("site.DXF"), drawing_of([](textio::output_file& out) {
                  write_point_annotation(out, 3, 5000, 4000, 100.5f, "CURB", 4);
                }));
    }
  }
}

TEST(DraftingJob, AFailureOfTheFilesIsNamedAndLeavesTheOldDrawing) {
  // The full disk holds the source, the old drawing and 100 bytes more, which is too little for
  // the new drawing beside the old one.
  const struct {
    const char* what;
    std::function<void(memory_file_system&)> set_up;
    const char* from;
    const char* said;
  } cases[] = {
      {"no source", [](memory_file_system&) {}, "none.pts", "none.pts does not exist"},
      {"the drawing as its own source", [](memory_file_system&) {}, "SITE.dxf",
       "site.DXF is the same file as the source SITE.dxf"},
      {"a full disk",
       [](memory_file_system& fs) { fs.set_capacity(source.size() + old_text.size() + 100); },
       "site.pts", "site.DXF cannot be written: disk full"},
      {"a folder that cannot be written",
       [](memory_file_system& fs) { fs.set_read_only_folder("", true); }, "site.pts",
       "site.DXF cannot be created: permission denied"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    drafting_disk j;
    c.set_up(j.fs);
    const annotation_result r = draw(j.d, c.from);
    ASSERT_TRUE(r.failure);
    EXPECT_EQ(textio::failure_sentence(*r.failure), c.said);
    EXPECT_EQ(j.contents("site.DXF"), old_text);
    // The list of names also shows that no half-written file stays behind under another name.
    EXPECT_EQ(j.fs.all_names(), (std::vector<std::string>{"site.DXF", "site.pts"}));
  }
}

TEST(DraftingJob, AFailureAtAnyWriteCloseOrRenameKeepsTheOldDrawing) {
  // draw hands back thrown and returned failures alike, so a fault while annotating and one while
  // ending both reach the sweep through the same value.
  const auto runs = testing::sweep_faults(
      {{"site.pts", std::string(source)}, {"site.DXF", std::string(old_text)}},
      [](textio::disk& d) { return draw(d).failure; });
  EXPECT_EQ(runs.size(), 8u);  // the drawing's write, sync, close and rename
  // The failure names the drawing itself, whichever step failed.
  for (const auto& run : runs) EXPECT_EQ(run.failure->file, "site.DXF");
}

TEST(DraftingJob, TheSourceIsCopiedToTheBackupUnlessItIsTheBackup) {
  drafting_disk j;
  core::job_listener quietly;
  // Lines end with LF alone here; the copy has CR LF, so it is written line by line and not byte
  // for byte.
  j.fs.add_file("site.pts", "1,5000,4000,1,A\n2,5100,4100,2,B\n");
  backup_result b = back_up_source(j.d, "site.pts", quietly);
  ASSERT_FALSE(b.failure);
  EXPECT_EQ(b.lines, 2);
  EXPECT_EQ(j.contents("srcbak.bak"), "1,5000,4000,1,A\r\n2,5100,4100,2,B\r\n");

  // LF alone again serves as a mark: had the backup been copied onto itself, its line would now
  // end with CR LF.
  j.fs.add_file("srcbak.bak", "1,5000,4000,1,A\n");
  // The name is typed in capitals to show that case does not hide that both are the same file. Its
  // lines are still counted.
  b = back_up_source(j.d, "SRCBAK.BAK", quietly);
  ASSERT_FALSE(b.failure);
  EXPECT_EQ(b.lines, 1);
  EXPECT_EQ(j.contents("srcbak.bak"), "1,5000,4000,1,A\n");

  j.fs.remove("srcbak.bak");
  // A folder under the backup's name makes the copy fail before anything is written.
  j.fs.add_folder("srcbak.bak");
  b = back_up_source(j.d, "site.pts", quietly);
  ASSERT_TRUE(b.failure);
  EXPECT_EQ(textio::failure_sentence(*b.failure), "srcbak.bak is a folder");
}

}  // namespace
}  // namespace quorvel::dxfdraw
