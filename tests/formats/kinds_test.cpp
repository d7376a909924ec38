// The table of kinds: each found by name and by extension, read or written
// as the table says, told by its first bytes.

#include <gtest/gtest.h>

#include "formats/kinds.hpp"

namespace quorvel::formats {
namespace {

// Two table-driven tests check how a file format is recognised and what can be done with it. The
// first finds each kind by its name, then holds that same pointer against the list its file name
// gives and against its reader, writer and menu hooks. The second hands the opening text of sample
// files to kind_of_content and compares the kind that comes back. The tests share no state, so
// their order does not matter.
TEST(FormatKinds, NamesExtensionsAndDirections) {
  struct kind_case {
    const char* name;
    const char* file;
    bool read, written, menu_import, menu_export;
  } cases[] = {
      {"pts", "SITE.PTS", true, true, false, false},
      {"sdr33", "job.SDR", true, false, true, false},
      {"crd", "job.crd", true, false, true, false},
      {"cin", "road.CIN", true, true, true, true},
      {"hp48", "JOB.H48", true, true, true, true},
      {"dxf", "plan.dxf", true, true, true, true},
      {"gsi", "job.gsi", true, false, false, false},
      {"nikon", "job.RAW", true, false, false, false},
      {"rw5", "job.RW5", true, false, false, false},
      {"gts", "job.gts", true, false, false, false},
      {"csv", "points.csv", true, true, false, false},
      {"landxml", "site.xml", true, true, false, false},
      {"geojson", "site.geojson", false, true, false, false},
      {"kml", "site.kml", false, true, false, false},
      {"jobxml", "job.JXL", true, false, false, false},
      {"area", "job.are", true, false, false, false},
      {"zeiss", "job.R5", true, false, false, false},
      {"tcr705", "", true, false, false, false},
      {"tps1200", "", true, false, false, false},
      {"gpkg", "site.GPKG", false, true, false, false},
      {"shp", "site.shp", false, true, false, false},
  };
  // The loop below finds a kind for each of the rows' distinct names, so equal sizes mean no kind
  // lacks a row: one added to the table fails here until it gets its own.
  EXPECT_EQ(format_kinds().size(), std::size(cases));
  for (const kind_case& c : cases) {
    SCOPED_TRACE(c.name);
    const format_kind* k = kind_named(c.name);
    // The lines below dereference k, so a null must stop here. ASSERT leaves the whole test, and
    // the rows after a missing kind go unchecked.
    ASSERT_NE(k, nullptr);
    EXPECT_FALSE(k->human_name.empty());
    const std::vector<const format_kind*> by_name = kinds_of_name(c.file);
    // A row with an empty file name is looked up by name only.
    if (*c.file) {
      // Membership is asked, not equality, because kinds can share an extension: job.RAW must list
      // nikon, yet a.raw below gives two kinds.
      EXPECT_NE(std::find(by_name.begin(), by_name.end(), k), by_name.end());
    }
    // Only the presence of a reader or menu hook is compared: crd, for one, has a reader and a
    // menu import but cannot be written.
    EXPECT_EQ(k->read != nullptr, c.read);
    EXPECT_EQ(k->written(), c.written);
    EXPECT_EQ(k->menu_import != nullptr, c.menu_import);
    EXPECT_EQ(k->menu_export != nullptr, c.menu_export);
  }
  EXPECT_EQ(kind_named("dwg"), nullptr);
  EXPECT_TRUE(kinds_of_name("notes").empty());
  // Shared extensions: the content decides.
  EXPECT_EQ(kinds_of_name("a.raw").size(), 2u);
  // No row above uses this extension, so it is checked here alone.
  EXPECT_EQ(kinds_of_name("a.TXT").size(), 2u);
}

// The rows without a kind fix how strict the match is: JOBFileX must not pass for JOBFile, and
// "Waiting to receive" leads to nikon only when the Nikon header follows it.
TEST(FormatKinds, ToldByFirstBytes) {
  struct content_case {
    const char* bytes;
    const char* kind;  // nullptr: none
  } cases[] = {
      {"110001+0000A110 81..00+00005387\r\n", "gsi"},
      {"*110002+00000000GDEM5415 21.024+0000000003545100\n", "gsi"},
      {"-- TPS1200 RW5 format file\nJB,NMJOB\n", "rw5"},
      {"JB,NMJOB,DT07-22-2004\n", "rw5"},
      {"CO,Nikon RAW data format V2.00\nCO,FATE2010\nSS,3,2.000,10.000,100.0000,90.0000\n",
       "nikon"},
      {"\x02_'_(_)1.540_+1_ ?+00043575m", "gts"},
      {"_'110_(COVEK_)1.390_+111_ ?+00041951m0860312+1035120d+00041852t***+00+00103", "gts"},
      {"TopSURV v6.04(OnBoard)\r\nJOB     JOB1,\r\n", "gts"},
      {"GTS-700 v1.0\r\n", "gts"},
      {"STN     1001,1.500,\r\n", "gts"},
      {"Waiting to receive\r\nCO,Nikon RAW data format V2.00\r\n", "nikon"},
      {"Waiting to receive\r\nCO,Other data\r\n", nullptr},
      {"<?xml version=\"1.0\"?>\n<!-- x -->\n<LandXML xmlns=\"x\">", "landxml"},
      {"101, 5000, 4000, 100,CURB\r\n102,5001,4001,,\r\n", "pts"},
      {"\r\n7,5000.25,4000.5,-9.999,A, B\n", "pts"},
      {"Point,Northing,Easting,Elevation,Description\r\n1,5000,4000,100,CP\r\n", "csv"},
      {"ID\tE\tN\n7\t4000\t5000\n", "csv"},
      {"1;5000,25;4000,5;100\n", "csv"},
      {"00NMSDR33 V04-04.02     01-Jan-04 16:26 213111\r\n", "sdr33"},
      {"  0\r\nSECTION\r\n  2\r\nHEADER\r\n", "dxf"},
      {"%%HP: T(1)A(D)F(.);\r\nDIR\r\n", "hp48"},
      {" Set Units Feet\r\n", "cin"},
      {"TAMBERLYN\r\n@D         1        5000.000\r\n", "crd"},
      {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<JOBFile jobName=\"J\" version=\"5.72\">",
       "jobxml"},
      {"5=1000\r\n37=498.875\r\n38=490.567\r\n", "area"},
      {"50=JOB7\r\n5=1\r\n", "area"},
      {"For R4|TR OR.COOR|                   |\n", "zeiss"},
      {"For R5|Adr 0001|TR OR.COOR|                   |\n", "zeiss"},
      {"For M5|Adr 00001|TI  OR.COOR                    |                      |\n", "zeiss"},
      {"   0001 OR.COOR                                                                \r\n",
       "zeiss"},
      {"   0002                 506A        X       58.670 Y       -59.853             \r\n",
       "zeiss"},
      {"Survey.\r\nJOB      SCRAS01\r\n\r\nSETUP SN      1000\r\n", "tcr705"},
      {"                   System 1200 Data Export - File Begin\r\n+++\r\n", "tps1200"},
      {"<?xml version=\"1.0\"?><kml/>", nullptr},
      {"<?xml version=\"1.0\"?><JOBFileX/>", nullptr},
      {"1=2=3\n", nullptr},
      {"   0001 \n", nullptr},
      {"nothing to tell\n", nullptr},
      {"", nullptr},
  };
  for (const content_case& c : cases) {
    SCOPED_TRACE(c.bytes);
    const format_kind* k = kind_of_content(c.bytes);
    // The streamed k->name is evaluated only when the expectation fails, that is when k is not
    // null, so the expected nullptr is never dereferenced.
    if (!c.kind)
      EXPECT_EQ(k, nullptr) << k->name;
    else {
      ASSERT_NE(k, nullptr);
      EXPECT_EQ(k->name, c.kind);
    }
  }
}

}  // namespace
}  // namespace quorvel::formats
