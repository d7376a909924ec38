// The outputs a library writes by name: written under temporaries of one
// stem, put in place together, or not at all.

#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "platform/memory_file_system.hpp"
#include "support/faulty_file_system.hpp"
#include "textio/output_set.hpp"
#include "textio/text_files.hpp"

namespace quorvel::textio {
namespace {

using platform::memory_file_system;
using quorvel::testing::faulty_file_system;

// Returns the error of the file_failure that the action must throw. If nothing is thrown, the test
// is marked failed and an empty error returned, so the caller's comparisons still run; an
// exception of another type passes through.
file_error failure_of(const std::function<void()>& action) {
  try {
    action();
  } catch (const file_failure& f) {
    return f.error();
  }
  ADD_FAILURE() << "no failure";
  return {};
}

class OutputSet : public ::testing::Test {
 protected:
  // Declared before d, which is built from it: members are constructed in this order and destroyed
  // in reverse.
  memory_file_system fs;
  disk d{fs};
  const std::vector<std::string> shapefile{"site.shp", "site.shx", "site.dbf"};

  // What the library does: each temporary written with its bytes.
  void library_writes(platform::file_system& on, const output_set& out, std::size_t files,
                      std::string_view bytes) {
    // files may be less than the size of the set, to leave an output unmade. The file system is a
    // parameter so that the writes can go through a faulty one.
    for (std::size_t i = 0; i < files; ++i) {
      platform::file_handle h = -1;
      ASSERT_EQ(on.open(out.temporary(i), platform::open_intent::create_new, 0644, h), 0);
      ASSERT_EQ(on.write_at(h, bytes, 0), 0);
      ASSERT_EQ(on.close(h), 0);
    }
  }
  void old_shapefile() {
    fs.add_file("site.shp", "old shp");
    fs.add_file("SITE.SHX", "old shx", 0600);
    fs.add_file("site.dbf", "old dbf");
  }
  std::string contents(std::string_view name) { return fs.contents(name).value_or("<none>"); }
};

TEST_F(OutputSet, TemporariesOfOneStemTakeTheirPlacesTogether) {
  fs.add_file("SITE.SHX", "old shx", 0600);  // the user's name in another case
  {
    output_set out(d, shapefile);
    EXPECT_EQ(out.temporary(0), ".site.42.tmp.shp");
    EXPECT_EQ(out.temporary(1), ".site.42.tmp.shx");
    EXPECT_EQ(out.temporary(2), ".site.42.tmp.dbf");
    library_writes(fs, out, 3, "new");
    EXPECT_EQ(contents("SITE.SHX"), "old shx");  // nothing in place before commit()
    out.commit();
  }
  // The full listing also shows that no temporary is left and that SITE.SHX kept its spelling,
  // although the set asked for site.shx.
  EXPECT_EQ(fs.all_names(), (std::vector<std::string>{"SITE.SHX", "site.dbf", "site.shp"}));
  for (const char* name : {"site.shp", "SITE.SHX", "site.dbf"}) EXPECT_EQ(contents(name), "new");
  EXPECT_EQ(fs.status("SITE.SHX").mode & 0777, 0600u);  // the replaced file's permissions
}

TEST_F(OutputSet, DiscardedTheOldFilesStay) {
  old_shapefile();
  {
    // The block ends without commit(), so the destructor has to remove the temporaries before the
    // names are compared.
    output_set out(d, shapefile);
    library_writes(fs, out, 3, "new");
  }
  EXPECT_EQ(fs.all_names(), (std::vector<std::string>{"SITE.SHX", "site.dbf", "site.shp"}));
  EXPECT_EQ(contents("site.shp"), "old shp");
  EXPECT_EQ(contents("SITE.SHX"), "old shx");
}

TEST_F(OutputSet, RefusesANameThatCannotBeAnOutput) {
  fs.add_folder("jobs");
  fs.add_device("null.dbf");
  fs.add_file("src.pts", "1,5000,5000,100,CP\r\n");
  // Leads to the source under another name, so the refusal has to go by the file reached and not
  // by the spelling.
  fs.add_symlink("link.dbf", "src.pts");
  fs.add_file("Case.shx", "a");
  fs.add_file("case.SHX", "b");
  fs.add_file("old.dbf", "kept");
  // Opened through the same disk and before the cases, which is how a set can tell that an output
  // would overwrite a source.
  const input_text source = open_input(d, "src.pts");
  struct {
    std::vector<std::string> names;
    bool replace;
    const char* file;
    const char* reason;
  } cases[] = {
      {{"jobs"}, true, "jobs", "is a folder"},
      {{"x.shp", "null.dbf"}, true, "null.dbf", "is not a file"},
      {{"src.shp", "src.pts"}, true, "src.pts", "is the same file as the source src.pts"},
      {{"link.shp", "link.dbf"}, true, "link.dbf", "is the same file as the source src.pts"},
      {{"CASE.SHX"}, true, "CASE.SHX", "matches Case.shx and case.SHX: type the name as it is"},
      {{"old.shp", "old.dbf"}, false, "old.dbf", "already exists"},
      {{""}, true, "", "is not a name a file can have"},
      {{"nodir/site.shp"}, true, "nodir/site.shp", "cannot be created: the folder does not exist"},
      {{"old.dbf/site.shp"},
       true,
       "old.dbf/site.shp",
       "cannot be created: the folder does not exist"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    d.set_replaces_files(c.replace);
    // The refusal comes from the constructor, before a library has written anything.
    const file_error e = failure_of([&] { output_set out(d, c.names); });
    EXPECT_EQ(e.file, c.file);
    EXPECT_EQ(reason_words(e), c.reason);
  }
  // A second set of the same name while one is being written.
  d.set_replaces_files(true);
  // Must stay alive while the second set is tried. SITE.DBF differs from its site.dbf only in case
  // and still counts as the same output.
  output_set first(d, shapefile);
  const std::vector<std::string> again{"SITE.DBF"};
  EXPECT_EQ(reason_words(failure_of([&] { output_set second(d, again); })), "is already open");
  EXPECT_EQ(contents("old.dbf"), "kept");
}

// A failure at each rename or swap in turn: the set is as it was, old or
// new, every temporary gone, the failing file named.
TEST_F(OutputSet, AFailureAtAnyFilePutsEveryOldOneBack) {
  old_shapefile();
  const std::vector<std::string> before = fs.all_names();
  // A first run whose failure point is never reached counts the operations that can fail. Creating
  // and writing the temporaries goes through the same wrapper but adds nothing to the count.
  faulty_file_system counting(fs, {.fail_at = LONG_MAX, .renames = true});
  {
    disk on(counting);
    output_set out(on, shapefile);
    library_writes(fs, out, 3, "new");
    out.commit();
  }
  const long steps = counting.operations();
  ASSERT_EQ(steps, 9);  // for each file a sync, a try of its name as a free one, a swap
  for (long n = 1; n <= steps; ++n) {
    SCOPED_TRACE(n);
    // The old contents are restored for each round, and the wrapper built afterwards counts from
    // the start again, so n always names the same step of the commit.
    fs = memory_file_system();
    old_shapefile();
    faulty_file_system faults(fs, {.fail_at = n, .error_number = EIO, .renames = true});
    disk on(faults);
    {
      // The set is gone before the checks below, so they see what is left after both the failed
      // commit and the destructor.
      output_set out(on, shapefile);
      library_writes(fs, out, 3, "new");
      const file_error e = failure_of([&] { out.commit(); });
      EXPECT_NE(reason_words(e).find("device I/O error"), std::string::npos) << reason_words(e);
    }
    EXPECT_EQ(fs.all_names(), before);
    EXPECT_EQ(contents("site.shp"), "old shp");
    EXPECT_EQ(contents("SITE.SHX"), "old shx");
    EXPECT_EQ(contents("site.dbf"), "old dbf");
  }
}

TEST_F(OutputSet, NewNamesAreTakenOnlyWhileFree) {
  d.set_replaces_files(false);  // no --overwrite
  output_set out(d, shapefile);
  library_writes(fs, out, 3, "new");
  // Appears after the constructor found the name free. Since the first name is placed last, the
  // other two files already have their final names when the commit fails and must be taken away
  // again.
  fs.add_file("site.shp", "appeared meanwhile");  // the file put in place last
  const file_error e = failure_of([&] { out.commit(); });
  EXPECT_EQ(e.file, "site.shp");
  EXPECT_EQ(reason_words(e), "already exists");
  // The set is still in scope when the names are compared, so it is discarded explicitly.
  out.discard();
  EXPECT_EQ(fs.all_names(), std::vector<std::string>{"site.shp"});
  EXPECT_EQ(contents("site.shp"), "appeared meanwhile");
}

TEST_F(OutputSet, AFileTheLibraryDidNotMakeIsAFailure) {
  old_shapefile();
  {
    output_set out(d, shapefile);
    library_writes(fs, out, 2, "new");  // no .dbf
    // The error names the output site.dbf and not its temporary, which the user never sees.
    const file_error e = failure_of([&] { out.commit(); });
    EXPECT_EQ(e.file, "site.dbf");
    EXPECT_EQ(reason_words(e), "cannot be written: was not made");
  }
  // The new .shp had been written in full, yet it does not replace the old one: a single missing
  // member holds back the whole set.
  EXPECT_EQ(contents("site.shp"), "old shp");
  EXPECT_EQ(fs.all_names(), (std::vector<std::string>{"SITE.SHX", "site.dbf", "site.shp"}));
}

}  // namespace
}  // namespace quorvel::textio
