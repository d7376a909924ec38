// `quorvel convert` on a folder in memory: kinds, names, failures and
// batches as the user meets them, by exit status, messages and files.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/conversion_routes.hpp"
#include "cli_fixture.hpp"
#include "formats/kinds.hpp"
#include "platform/memory_file_system.hpp"
#include "support/fault_sweep.hpp"
#include "support/headless_program.hpp"

namespace quorvel::cli {
namespace {

using namespace quorvel::testing;
using formats::kind_named;
using formats::kind_of_source;
using formats::source_kind;

// Two points with differing northing and easting in the second, so that swapped columns would
// show.
constexpr std::string_view site = "1,5000,5000,100,CP1\r\n2,5212.347,5003.118,101.42,CP2\r\n";
// As a point line this becomes 201,5302.1,5148.9,97.41,FENCE: the stars around the description are
// dropped and the numbers keep their order.
constexpr std::string_view road = "Set Units Feet\r\nStore 201 5302.1 5148.9 97.41 *FENCE* /\r\n";
// The name P7 gives the point its number and the braces give the rest, so as a point line it reads
// 7,1,2,3,IP.
constexpr std::string_view listing = "%%HP: T(1)A(D)F(.);\r\nDIR\r\n P7\r\n{ 1 2 3 IP }\r\nEND\r\n";

// Several rows share a name or an extension and differ in content, to show which of the two
// decides. A .raw is SDR33, Nikon or plain points by its bytes, b.sdr is Nikon in spite of its
// extension, and points.txt is pts or csv by its first line. JOB.SDR shows that neither capitals
// nor a control byte before the header matter.
TEST(SourceKind, FromTheExtensionOrTheContent) {
  const struct {
    const char* name;
    std::string_view bytes;
    const char* kind;  // nullptr: cannot be told
  } cases[] = {
      {"job.sdr", "08KI1   5000      5000      100       CP\r\n", "sdr33"},
      {"JOB.SDR", "\x02\r\n00NMSDR33 V04-04.02     01-Jan-04 16:26 213111\r\n", "sdr33"},
      {"dump", "00NMSDR33 V04-04.02     01-Jan-04 16:26 213111\r\n", "sdr33"},
      {"a.raw", "00NMSDR33 V04-04.02\r\n", "sdr33"},
      {"a.raw", "CO,Nikon RAW data format V2.00\r\n", "nikon"},
      {"b.sdr", "CO,Nikon RAW data format V2.00\r\n", "nikon"},
      {"c.raw", "1,5000,5000,100,CP\r\n", "pts"},  // neither SDR33 nor Nikon: the content
      {"drawing", "  0\r\nSECTION\r\n  2\r\nHEADER\r\n", "dxf"},
      {"drawing", "AutoCAD Binary DXF\r\n\x1a", "dxf"},
      {"export", listing, "hp48"},
      {"export.cin", road, "cin"},
      {"coords", "TAMBERLYN KARDO\r\nJOB\r\n@D         1        5000.000\r\n", "crd"},
      {"site.PTS", site, "pts"},
      {"site.dat", site, "pts"},
      {"points.txt", site, "pts"},
      {"points.txt", "Point,Northing,Easting\r\n1,5000,4000\r\n", "csv"},
      {"standard input", site, "pts"},
      {"c.dat", "nothing to tell", nullptr},
      {"survey", "<?xml version=\"1.0\"?>\r\n<LandXML version=\"1.2\">", "landxml"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const source_kind k = kind_of_source(c.name, c.bytes);
    // A kind that cannot be told comes back as a null pointer together with a problem text, which
    // must end by telling the user about --from.
    if (!c.kind) {
      EXPECT_EQ(k.found, nullptr);
      EXPECT_TRUE(k.problem.ends_with("name its kind with --from")) << k.problem;
    } else {
      // An assertion that ends the test, because the next line reads through the pointer.
      ASSERT_NE(k.found, nullptr) << k.problem;
      EXPECT_EQ(k.found->name, c.kind);
    }
  }
}

TEST(SourceKind, EverySampleToldByItsExtensionOrContent) {
  const std::filesystem::path samples = shared_samples("");
  // Where the samples are not installed the test counts as skipped, not as failed.
  if (samples.empty()) GTEST_SKIP() << "no shared samples";
  // Two samples end in .tops yet are of different kinds, and the GTS one has no extension at all,
  // so for these the bytes must decide.
  const struct {
    const char* file;
    const char* kind;
  } cases[] = {
      {"sdr33/GeoEasy_20151125.sdr", "sdr33"},
      {"sdr33/GeoEasy_focus6_1.sdr", "sdr33"},
      {"sdr33/totalopenstation_sokkia_sdr33.tops", "sdr33"},
      {"field/totalopenstation_leica_gsi16_gurob.gsi", "gsi"},
      {"field/totalopenstation_RILIEVO.gsi", "gsi"},
      {"field/totalopenstation_Leica1200.rw5", "rw5"},
      {"field/totalopenstation_nikon_raw_v200.tops", "nikon"},
      {"field/totalopenstation_topcon_gts_229", "gts"},
      {"field/totalopenstation_landxml.xml", "landxml"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string path = (samples / c.file).string();
    const source_kind k = kind_of_source(path, read_file(path));
    ASSERT_NE(k.found, nullptr) << k.problem;
    EXPECT_EQ(k.found->name, c.kind);
  }
}

// The outputs a conversion makes, where they go, in the order they are put
// in place.
std::vector<std::string> outputs_of(const char* source, const char* to,
                                    std::optional<std::string> output = {}, const char* folder = "",
                                    bool points_only = false) {
  // The content is given as empty, so the kind comes from the extension alone. Callers must pass a
  // name whose extension settles it, since the pointer is used below without a check.
  const kind* from = kind_of_source(source, "").found;
  convert_options options;
  options.points_only = points_only;
  const route r = route_between(*from, *kind_named(to), options);
  std::vector<std::string> names;
  // No conversion runs here: the names are read from the plan, in the plan's own order, which the
  // tests compare as well.
  for (const output_place& o : plan_outputs(r, {source, output, folder, options, *r.to}).outputs)
    names.push_back(o.real);
  return names;
}

TEST(OutputNames, TheMenusRuleOfEachConversionInTheCurrentFolder) {
  using names = std::vector<std::string>;
  // The source's folder is dropped: without -d or a named output the result goes to the current
  // folder.
  EXPECT_EQ(outputs_of("../field/job.sdr", "pts"), names{"job.pts"});
  // Only the last extension is replaced here, while the listing a.b.h48 further down is cut at its
  // first dot and gives a.pts. The case of the new extension also depends on the conversion: .pts
  // from field data, .PTS from a cin file.
  EXPECT_EQ(outputs_of("site.2024.sdr", "pts"), names{"site.2024.pts"});
  EXPECT_EQ(outputs_of("job.crd", "pts"), names{"job.pts"});
  EXPECT_EQ(outputs_of("jobs/road.cin", "pts"), names{"road.PTS"});
  EXPECT_EQ(outputs_of("site.pts", "cin"), names{"site.CIN"});
  EXPECT_EQ(outputs_of("a.b.h48", "pts"), names{"a.pts"});
  // The listing's name is put in capitals as a whole, not just its extension.
  EXPECT_EQ(outputs_of("../jobs/site.pts", "hp48"), names{"SITE.H48"});
  EXPECT_EQ(outputs_of("site.pts", "dxf"), names{"site.DXF"});
  // A drawing gives three outputs, the points last: a numbered copy of the drawing, a column file
  // and the point file.
  EXPECT_EQ(outputs_of("plan.dxf", "pts"), (names{"1plan.DXF", "plan.TXT", "plan.PTS"}));
  // The stem of the numbered drawing is held to eight characters, the leading 1 included:
  // boundaries becomes 1boundar. The other two outputs keep the full name.
  EXPECT_EQ(outputs_of("boundaries.dxf", "pts"),
            (names{"1boundar.DXF", "boundaries.TXT", "boundaries.PTS"}));
  EXPECT_EQ(outputs_of("site.gsi", "pts"), names{"site.pts"});
  EXPECT_EQ(outputs_of("site.pts", "geojson"), names{"site.geojson"});
  EXPECT_EQ(outputs_of("site.pts", "landxml"), names{"site.xml"});
  // -d, OUTPUT, standard output.
  EXPECT_EQ(outputs_of("jobs/job.sdr", "pts", {}, "out"), names{"out/job.pts"});
  // A folder given with a closing slash gives the same names as one without, with no doubled
  // slash.
  EXPECT_EQ(outputs_of("plan.dxf", "pts", {}, "out/"),
            (names{"out/1plan.DXF", "out/plan.TXT", "out/plan.PTS"}));
  // A named output passes its folder and stem on to the two companions, and its own extension
  // stays in the case typed.
  EXPECT_EQ(outputs_of("plan.dxf", "pts", "out/lot.pts"),
            (names{"out/1lot.DXF", "out/lot.TXT", "out/lot.pts"}));
  // Without an extension the point file gets .PTS, unlike the field import in the last line of
  // this test, which takes the name as it is.
  EXPECT_EQ(outputs_of("plan.dxf", "pts", "out/lot"),
            (names{"out/1lot.DXF", "out/lot.TXT", "out/lot.PTS"}));
  // With points_only the two companions are left out of the plan; standard output, next, has no
  // room for them either.
  EXPECT_EQ(outputs_of("plan.dxf", "pts", {}, "", true), names{"plan.PTS"});
  EXPECT_EQ(outputs_of("plan.dxf", "pts", "-"), names{"-"});
  EXPECT_EQ(outputs_of("job.sdr", "pts", "field"), names{"field"});  // as typed, as the menu
}

using Convert = cli_in_memory;

// All rows run on one file system, so the refusals also have to leave the sources fit for the rows
// after them.
TEST_F(Convert, EachFailureSaidWithItsReasonAndStatus) {
  fs.add_file("site.pts", site);
  fs.add_file("road.cin", road);
  fs.add_folder("folder.sdr");
  fs.add_file("locked.pts", site);
  // The file exists and its content is good, so the only thing that can fail is the reading.
  fs.set_unreadable("locked.pts");
  fs.add_file("short.cin", "Set Units Feet\r\nStore 1 2 3 4 *A* /\r\nStore 5\r\n");
  fs.add_file("cut.pts", "1,5000,5000,100,CP1\r\n2,5212.347\r\n");
  // The names differ, but the link leads to the source, so writing through it would destroy what
  // is being read.
  fs.add_symlink("link.CIN", "site.pts");
  fs.add_file("junk.dat", "nothing to tell");
  // STN1 is an id that is no number, which an HP48 listing cannot keep.
  fs.add_file("ids.csv", "STN1,5000,4000,100,CP\r\n7,5001,4001,101,IP\r\n");
  fs.add_file("plan.dxf", "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n");
  // Status 2 means the command has to be worded differently, 1 that the work itself could not be
  // done. --overwrite on link.CIN does not help, since the output is still the source. The number
  // 3000000000 is whole and positive, so it passes the first check on --first-number and is
  // stopped by the limit of the kind, 2147483647.
  const said_run cases[] = {
      {{"convert", "none.sdr"}, 1, "quorvel: none.sdr: does not exist\n"},
      {{"convert", "folder.sdr"}, 1, "quorvel: folder.sdr: is a folder\n"},
      {{"convert", "locked.pts", "--to", "cin"},
       1,
       "quorvel: locked.pts: cannot be read: permission denied\n"},
      {{"convert", "short.cin"},
       1,
       "quorvel: short.cin: has a line that cannot be cut at line 3\n"},
      {{"convert", "cut.pts", "--to", "hp48"}, 1, "quorvel: cut.pts: ends too soon at line 3\n"},
      {{"convert", "site.pts", "-o", "link.CIN", "--overwrite"},
       1,
       "quorvel: link.CIN: is the same file as the source site.pts\n"},
      {{"convert", "road.cin", "-o", "site.pts"},
       1,
       "quorvel: site.pts: already exists; --overwrite replaces it\n"},
      // Two names whose second exists: no output is replaced by a glob's accident.
      {{"convert", "--overwrite", "road.cin", "site.pts"},
       2,
       "quorvel: site.pts exists: give -o site.pts --overwrite to replace it, or list it as a "
       "source with -d\n"},
      {{"convert", "junk.dat"},
       2,
       "quorvel: junk.dat: cannot tell what kind of file it is: name its kind with --from\n"},
      {{"convert", "site.pts"}, 2, "quorvel: site.pts: name the kind to write with --to\n"},
      {{"convert", "ids.csv", "--to", "hp48", "--keep-ids"},
       1,
       "quorvel: ids.csv: an HP48 listing names its points by number: point STN1 cannot keep its "
       "id (leave out --keep-ids)\n"},
      {{"convert", "site.pts", "--to", "kml"},
       2,
       "quorvel: site.pts: KML holds longitude and latitude: name the coordinate system of the "
       "points with --crs\n"},
      {{"convert", "site.pts", "--to", "kml", "--crs", "32633"},
       2,
       "quorvel: site.pts: 32633 is no coordinate system that PROJ knows\n"},
      {{"convert", "site.pts", "--to", "csv", "--columns", "PNX"},
       2,
       "quorvel: site.pts: the CSV columns \"PNX\" are not the letters P N E Z D, each at most "
       "once\n"},
      {{"convert", "site.pts", "--to", "cin", "--to-crs", "EPSG:4326"},
       2,
       "quorvel: site.pts: --to-crs EPSG:4326 needs the coordinate system of the points: name "
       "it with --crs\n"},
      {{"convert", "site.pts", "--to", "geojson", "--crs", "EPSG:2232", "--to-crs", "EPSG:4326"},
       2,
       "quorvel: site.pts: GeoJSON holds longitude and latitude on WGS 84: --to-crs EPSG:4326 "
       "cannot be written in it\n"},
      {{"convert", "plan.dxf", "--first-number", "-5"},
       2,
       "quorvel: convert: --first-number -5 is no whole number from 1\n"},
      {{"convert", "plan.dxf", "--first-number", "1.5"},
       2,
       "quorvel: convert: --first-number 1.5 is no whole number from 1\n"},
      {{"convert", "road.cin", ""}, 2, "quorvel: convert: the OUTPUT name is empty\n"},
      {{"convert", "plan.dxf", "--first-number", "3000000000"},
       2,
       "quorvel: convert: --first-number 3000000000 is beyond the point numbers of DXF drawing "
       "(1 to 2147483647)\n"},
      {{"convert", "site.pts", "-", "road.cin"},
       2,
       "quorvel: convert: standard input (-) is a source alone\n"},
  };
  expect_runs(fs, cases);
  // A conversion that fails leaves no output of its own, not even what was
  // made of a source before a record that cannot be read; no source changed.
  EXPECT_EQ(file("short.PTS"), "<none>");
  // CUT.H48 is the name the HP48 conversion of cut.pts would have used.
  EXPECT_EQ(file("CUT.H48"), "<none>");
  EXPECT_EQ(file("site.pts"), site);
  EXPECT_EQ(file("road.cin"), road);
  // Read through the link, this shows that the link still leads to the unchanged points.
  EXPECT_EQ(file("link.CIN"), site);
  // A name that starts with a dot would be a temporary file left behind.
  for (const std::string& name : fs.all_names()) EXPECT_NE(name.front(), '.') << name;
}

// A conversion whose source fails part-way, on every route, leaves no output
// of its own: an old file as it was, no new one, no temporary, so that a
// second run says the same.
TEST_F(Convert, AFailedConversionLeavesNoOutputOfItsOwn) {
  // Each source breaks in its own way. This one holds no record at all; the others break in or
  // after a record that has begun.
  fs.add_file("g.sdr", "garbage\r\n");
  // Two whole records come before the broken third, so output has been made by the time the
  // failure is met.
  fs.add_file("cut.pts", std::string(site) + "3,5100");
  fs.add_file("cut.cin", "Set Units Feet\r\nStore 1 2 3 4 *A* /\r\nStore 5\r\n");
  // Group 10 is the X of the point and 20 its Y; the x stands where the second number belongs.
  fs.add_file("cut.dxf",
              "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nPOINT\r\n 10\r\n4000\r\n"
              " 20\r\nx\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n");
  // Many number readers accept nan, so it has to be refused as a coordinate on purpose.
  fs.add_file("cut.csv", "1,5000,4000,100,A\r\n2,nan,4000,100,B\r\n");
  // Each row is a source, an output and any further arguments. The dash has no extension to tell a
  // kind by, so that row names its own with --to.
  const std::vector<std::vector<std::string>> conversions{
      {"g.sdr", "g.pts"},     {"cut.pts", "cut.H48"},          {"cut.pts", "cut.CIN"},
      {"cut.pts", "cut.DXF"}, {"cut.cin", "out.PTS"},          {"cut.dxf", "plan.pts"},
      {"cut.csv", "csv.pts"}, {"cut.pts", "-", "--to", "cin"},
  };
  for (const std::vector<std::string>& c : conversions) {
    SCOPED_TRACE(c[0] + " to " + c[1]);
    std::vector<std::string> arguments{"convert", c[0], "-o", c[1], "--overwrite"};
    arguments.insert(arguments.end(), c.begin() + 2, c.end());
    // The pass with an old file comes first and removes it at its end, so the second pass starts
    // with nothing at that name.
    for (bool old : {true, false}) {
      // Standard output has no old content to keep, so it takes just the second pass, where the
      // check also shows that no file named "-" was made.
      if (old && c[1] == "-") continue;
      if (old) fs.add_file(c[1], "OLD\r\n");
      // A file left behind by the first round would change what the second one says or finds.
      for (int round = 0; round < 2; ++round) {
        const cli_run r = run(arguments);
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.err.starts_with("quorvel: " + c[0] + ": ")) << r.err;
        // Even the row that writes to standard output prints nothing: the two good points are held
        // back when the third fails.
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(file(c[1].c_str()), old ? "OLD\r\n" : "<none>");
      }
      if (old) fs.remove(c[1]);
    }
  }
  // These are the companions that plan.pts brings with it; they must be missing as well as the
  // point file.
  for (const char* companion : {"plan.TXT", "1plan.DXF"}) EXPECT_EQ(file(companion), "<none>");
  for (const std::string& name : fs.all_names()) EXPECT_NE(name.front(), '.') << name;
}

TEST_F(Convert, UsageErrorsOfTheCommandLine) {
  // No file is added here, and still the status is 2 and not 1: the wording is judged before a
  // source is missed. The kind sdr33 can be read but not written, stakeout lacks its backsight,
  // and polar needs two numbers.
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {"convert"},
           {"convert", "site.pts", "--to", "sdr33"},
           {"convert", "site.pts", "--jobs", "0"},
           {"frobnicate"},
           {"--no-such-option"},
           {"plot"},
           {"stakeout", "site.pts", "--station", "1"},
           {"polar", "1"},
           {"polar", "one", "two"},
       }) {
    SCOPED_TRACE(arguments.front());
    const cli_run r = run(arguments);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.err.starts_with("quorvel: ")) << r.err;
    // Nothing of a usage error goes to standard output, where a pipe would take it for data.
    EXPECT_EQ(r.out, "");
  }
}

TEST_F(Convert, AnExistingOutputReplacedOnlyWhenAsked) {
  fs.add_file("road.cin", road);
  fs.add_file("road.PTS", "old points\r\n");
  EXPECT_EQ(run({"convert", "road.cin"}).status, 1);
  EXPECT_EQ(file("road.PTS"), "old points\r\n");
  // The case of the name does not matter, as in the menu.
  fs.add_file("JOB.sdr", "08KI1   5000      5000      100       CP\r\n");
  // The output would be called JOB.pts; this name differs from it just in case, so it counts as
  // already there.
  fs.add_file("Job.PTS", "old\r\n");
  EXPECT_EQ(run({"convert", "JOB.sdr"}).status, 1);
  EXPECT_EQ(run({"convert", "road.cin", "--overwrite"}).status, 0);
  EXPECT_EQ(file("road.PTS"), "201,5302.1,5148.9,97.41,FENCE\r\n");
  // Written in place: a case variant is the file replaced, a link at the
  // name is replaced by the new file and the file it led to stays.
  fs.add_file("Road.hp", "old listing\r\n");
  // This is the file the link leads to, and its content tells whether the new listing went through
  // the link.
  fs.add_file("listing", "old listing\r\n");
  fs.add_symlink("ROAD.H48", "listing");
  // The name typed is in small letters, the link's in capitals: the two must be matched before the
  // link can be replaced.
  EXPECT_EQ(run({"convert", "road.PTS", "-o", "road.h48", "--overwrite"}).status, 0);
  EXPECT_EQ(file("listing"), "old listing\r\n");
  // The status is that of the name itself, so a link left in place would show here even though it
  // leads to a file.
  EXPECT_FALSE(fs.name_status("ROAD.H48").is_link());
  EXPECT_TRUE(file("ROAD.H48").starts_with("%%HP: T(1)A(D)F(.);\r\n"));
  // The listing is asked for with --to, and the file keeps the spelling Road.hp that it had.
  EXPECT_EQ(run({"convert", "road.PTS", "-o", "road.hp", "--to", "hp48", "--overwrite"}).status, 0);
  EXPECT_TRUE(file("Road.hp").starts_with("%%HP: T(1)A(D)F(.);\r\n"));
  // The field imports append to their output in the menu; here an output
  // replaced is made anew.
  EXPECT_EQ(run({"convert", "JOB.sdr", "--overwrite"}).status, 0);
  // One point and nothing before it: the old line is gone. The blanks after the commas are how the
  // field imports write points, unlike the cin conversion above.
  EXPECT_EQ(file("Job.PTS"), "1, 5000, 5000, 100,CP\r\n");
  for (const std::string& name : fs.all_names()) EXPECT_NE(name.front(), '.') << name;
  // Seven names: the two sources, road.PTS, Job.PTS, Road.hp, listing and ROAD.H48. A case variant
  // written as a new file would make eight.
  EXPECT_EQ(fs.all_names().size(), 7u);
}

TEST_F(Convert, StandardInputAndOutput) {
  fs.add_file("site.pts", site);
  // With no output named, standard input is converted to standard output, and to points when no
  // kind is asked for.
  cli_run r = run({"convert", "-", "--from", "cin"}, {.in = std::string(road)});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "201,5302.1,5148.9,97.41,FENCE\r\n");
  r = run({"convert", "-"}, {.in = std::string(listing)});  // told by its content
  EXPECT_EQ(r.out, "7,1,2,3,IP\r\n");
  // A dash in the place of the output is standard output; having no extension, it needs --to.
  r = run({"convert", "site.pts", "-", "--to", "hp48"});
  EXPECT_EQ(r.out,
            "%%HP: T(1)A(D)F(.);\r\nDIR\r\n P1\r\n{ 5000 5000 100 CP1 }\r\n P2\r\n"
            "{ 5212.347 5003.118 101.42 CP2 }\r\nEND\r\n");
  // Here the source is told by its content and the kind to write by the extension of the output.
  r = run({"convert", "-", "lot.pts"}, {.in = std::string(road)});
  EXPECT_EQ(file("lot.pts"), "201,5302.1,5148.9,97.41,FENCE\r\n");
  // Messages call this source "standard input", and lines are counted in it as in a file.
  r = run({"convert", "-", "--from", "cin"}, {.in = "Set Units Feet\r\nStore 1\r\n"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "quorvel: standard input: has a line that cannot be cut at line 2\n");
  // The work files of the conversions never reach the folder.
  EXPECT_EQ(fs.all_names(), (std::vector<std::string>{"lot.pts", "site.pts"}));
}

TEST_F(Convert, ManyFilesAtOnceEachToItsOwnOutput) {
  fs.add_folder("field");
  fs.add_folder("out");
  for (const char* name : {"field/a.cin", "field/b.cin", "field/c.cin", "field/e.cin"})
    fs.add_file(name, road);
  // One source fails in the middle of the batch, so that the ones after it must still be
  // converted.
  fs.add_file("field/d.cin", "Set Units Feet\r\nStore 1\r\n");
  fs.add_folder("other");
  // Without its folder this name is the same as that of field/a.cin, so both ask for out/a.PTS.
  fs.add_file("other/a.cin", road);
  const cli_run r = run({"convert", "-j", "3", "-d", "out", "field/a.cin", "field/b.cin",
                         "field/c.cin", "field/d.cin", "field/e.cin", "other/a.cin"});
  // One source that fails is enough for status 1, though the others are written.
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("quorvel: field/d.cin: has a line that cannot be cut at line 2\n"),
            std::string::npos)
      << r.err;
  // The name before the colon is left open: with three jobs at once, either of the two a.cin files
  // may be the one refused.
  EXPECT_NE(r.err.find(": is the output of another source too\n"), std::string::npos) << r.err;
  // Of the six, field/d.cin cannot be read and one a.cin is refused, which leaves four. The two
  // accepted endings differ in which a.cin lost.
  EXPECT_TRUE(r.err.ends_with("quorvel: 4 of 6 files converted; not converted: field/d.cin, "
                              "other/a.cin\n") ||
              r.err.ends_with("quorvel: 4 of 6 files converted; not converted: field/a.cin, "
                              "field/d.cin\n"))
      << r.err;
  // These are the outputs that no second source asks for, so their content does not depend on
  // which job came first.
  for (const char* name : {"out/b.PTS", "out/c.PTS", "out/e.PTS"})
    EXPECT_EQ(file(name), "201,5302.1,5148.9,97.41,FENCE\r\n") << name;
  // Both outputs may be there from the batch before, hence --overwrite; with -q a batch that
  // succeeds says nothing.
  EXPECT_EQ(run({"convert", "-q", "-d", "out", "--overwrite", "field/a.cin", "field/b.cin"}).err,
            "");
}

TEST_F(Convert, AProgressBarOnlyOnATerminalAfterHalfASecond) {
  fs.add_file("a.cin", road);
  fs.add_file("b.cin", road);
  // The same two outputs are written by each run of this test, so --overwrite is part of the
  // command.
  const std::vector<std::string> both{"convert", "--overwrite", "-d", ".", "a.cin", "b.cin"};
  // A whole second goes by between two readings of the clock, so the half second is over at once.
  // At 0.1, as in the next run, it takes five readings after the first.
  cli_run r = run(both, {.terminal = true, .seconds_per_call = 1});
  // One file of two is 50%, so half of the bar is filled. The return before it puts each new state
  // over the last one.
  EXPECT_NE(r.err.find("\r[####################--------------------]   50%  1 of 2 files"),
            std::string::npos)
      << r.err;
  // The bar is wiped before the summary: back to the start of the line, then the terminal's code
  // to erase up to its end.
  EXPECT_NE(r.err.find("\r\033[Kquorvel: 2 of 2 files converted\n"), std::string::npos) << r.err;
  r = run(both, {.terminal = true, .seconds_per_call = 0.1});  // done within half a second
  EXPECT_EQ(r.err, "quorvel: 2 of 2 files converted\n");
  // Time enough passes, but standard error is no terminal, so just the summary is written.
  r = run(both, {.terminal = false, .seconds_per_call = 1});
  EXPECT_EQ(r.err, "quorvel: 2 of 2 files converted\n");
  // With -q neither the bar nor the summary appears, even on a terminal.
  r = run({"convert", "-q", "--overwrite", "-d", ".", "a.cin", "b.cin"},
          {.terminal = true, .seconds_per_call = 1});
  EXPECT_EQ(r.err, "");
}

TEST_F(Convert, FormatsThroughTheLibraryAndBack) {
  fs.add_file("site.pts", site);
  // The formats write PTS as the SDR33 import does.
  constexpr std::string_view as_imported =
      "1, 5000, 5000, 100,CP1\r\n2, 5212.347, 5003.118, 101.42,CP2\r\n";
  // The letters set the order of the columns, easting before northing, so the second point is
  // written with 5003.118 ahead of 5212.347.
  EXPECT_EQ(run({"convert", "site.pts", "site.csv", "--columns", "PENZD", "--header"}).status, 0);
  EXPECT_EQ(file("site.csv"),
            "Point,Easting,Northing,Elevation,Description\r\n1,5000,5000,100,CP1\r\n"
            "2,5003.118,5212.347,101.42,CP2\r\n");
  // The same letters are given for reading, which puts northing and easting back in their places;
  // --header tells that the first line is no point.
  EXPECT_EQ(run({"convert", "site.csv", "back.pts", "--columns", "PENZD", "--header"}).status, 0);
  EXPECT_EQ(file("back.pts"), as_imported);
  EXPECT_EQ(run({"convert", "site.pts", "--to", "landxml", "--units", "foot"}).status, 0);
  // The unit asked for shows in the file as LandXML's Imperial element.
  EXPECT_NE(file("site.xml").find("<Imperial"), std::string::npos);
  EXPECT_EQ(run({"convert", "site.xml", "again.pts"}).status, 0);
  // The points come back with the same digits, so nothing was lost on the way through XML or
  // through a change of units.
  EXPECT_EQ(file("again.pts"), as_imported);
  // A point id that is no number: numbered, the id kept in the description
  // or, asked, in the point's own column.
  fs.add_file("ids.csv", "STN1,5000,4000,100,CP\r\n7,5001,4001,101,IP\r\n");
  // STN1 becomes 8 though it stands first: 7 is taken by a later line, so the ids of the whole
  // file have to be known before a number is given out.
  EXPECT_EQ(run({"convert", "ids.csv", "-"}).out,
            "8, 5000, 4000, 100,STN1 CP\r\n7, 5001, 4001, 101,IP\r\n");
  // Kept as the id, STN1 no longer appears in the description.
  EXPECT_EQ(run({"convert", "ids.csv", "-", "--to", "pts", "--keep-ids"}).out,
            "STN1, 5000, 4000, 100,CP\r\n7, 5001, 4001, 101,IP\r\n");
}

// Every write, close and rename of a conversion failing in turn: the
// failure said, the old files as they were, no temporary left.
// The sweep's failure from what the command line said: its cause as the
// one wording gives it.
std::optional<textio::file_error> said_failure(const cli_run& r) {
  // No value tells the sweep that this run did not fail.
  if (r.status == 0) return std::nullopt;
  // The cause is found in the text of the message, so these words must stay as the command line
  // writes them; other wording falls to the system cause.
  const bool full = r.err.find("disk full") != std::string::npos;
  const bool io = r.err.find("device I/O error") != std::string::npos;
  // The exit status and the message do not show which step failed, so each failure is put down as
  // a write, with no file name and the whole message as its text.
  return textio::file_error{"", textio::file_step::write,
                            full ? textio::file_cause::disk_full
                            : io ? textio::file_cause::device_error
                                 : textio::file_cause::system,
                            r.err};
}

TEST(ConvertFaults, AFieldImportLeavesNoOutputWhenItFails) {
  // There is no old job.pts, so whatever a failed run leaves under that name is its own.
  const folder_files before{{"job.sdr", "08KI1   5000      5000      100       CP\r\n"}};
  const auto runs = sweep_faults(before, [](textio::disk& d) {
    return said_failure(run_cli(d.fs(), {"convert", "job.sdr"}));
  });
  // A sweep without runs would pass the loop below with nothing checked.
  EXPECT_FALSE(runs.empty());
  for (const fault_run& r : runs) EXPECT_EQ(r.after.count("job.pts"), 0u) << r.fail_at;
}

TEST(ConvertFaults, TheOldFilesStayWhateverFails) {
  // The two companions exist with known old content, while plan.PTS does not, so one run replaces
  // files and also makes a new one.
  const folder_files before{{"plan.dxf",
                             "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nPOINT\r\n"
                             " 10\r\n4000\r\n 20\r\n5000\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n"},
                            {"plan.TXT", "old column file"},
                            {"1plan.DXF", "old numbering"}};
  const auto runs =
      sweep_faults(before,
                   [](textio::disk& d) {
                     return said_failure(run_cli(d.fs(), {"convert", "plan.dxf", "--overwrite"}));
                   },
                   {"plan.TXT", "1plan.DXF"});
  EXPECT_FALSE(runs.empty());
  for (const fault_run& r : runs) {
    // Each output is whole or as it was.
    const std::string column = r.after.count("plan.TXT") ? r.after.at("plan.TXT") : "";
    // New content is known by its first line, which starts with point 1. A missing file is read as
    // an empty text above, and that fails here too: the old file may not vanish.
    EXPECT_TRUE(column == "old column file" || column.starts_with(" 1 ")) << column;
    // The source must come through every failure unchanged.
    EXPECT_EQ(r.after.at("plan.dxf"), before.at("plan.dxf"));
  }
  // Through the formats library, and the menu's export, over old outputs.
  for (const char* output : {"site.csv", "SITE.H48"}) {
    SCOPED_TRACE(output);
    // The old content is one that neither format could produce, so old and new cannot be confused.
    const folder_files old{{"site.pts", std::string(site)}, {output, "old output"}};
    const auto over_old =
        sweep_faults(old,
                     [&](textio::disk& d) {
                       return said_failure(
                           run_cli(d.fs(), {"convert", "site.pts", "-o", output, "--overwrite"}));
                     },
                     {output});
    EXPECT_FALSE(over_old.empty());
    for (const fault_run& r : over_old) {
      // If the output were gone, at() would throw, and the test would fail.
      const std::string now = r.after.at(output);
      // The end is compared and not the start, so that a file cut short is caught: the last point
      // closes the CSV and END closes the listing.
      EXPECT_TRUE(now == "old output" || now.ends_with("CP2\r\n") || now.ends_with("END\r\n"))
          << now;
    }
  }
}

}  // namespace
}  // namespace quorvel::cli
