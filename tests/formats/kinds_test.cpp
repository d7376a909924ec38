// The table of kinds: each found by name and by extension, read or written
// as the table says.

#include <gtest/gtest.h>

#include "formats/formats.hpp"

namespace quorvel::formats {
namespace {

TEST(FormatKinds, NamesExtensionsAndDirections) {
  struct kind_case {
    const char* name;
    const char* file;
    bool read, written;
  } cases[] = {
      {"pts", "SITE.PTS", true, true},     {"gsi", "job.gsi", true, false},
      {"rw5", "job.RW5", true, false},     {"nikon", "job.raw", true, false},
      {"gts", "job.gts", true, false},     {"csv", "points.csv", true, true},
      {"landxml", "site.xml", true, true}, {"geojson", "site.geojson", false, true},
      {"kml", "site.kml", false, true},
  };
  EXPECT_EQ(format_kinds().size(), std::size(cases));
  for (const kind_case& c : cases) {
    SCOPED_TRACE(c.name);
    const format_kind* k = kind_named(c.name);
    ASSERT_NE(k, nullptr);
    EXPECT_FALSE(k->human_name.empty());
    EXPECT_EQ(kind_of_file_name(c.file), k);
    EXPECT_EQ(k->read != nullptr, c.read);
    EXPECT_EQ(k->write != nullptr, c.written);
  }
  EXPECT_EQ(kind_named("dxf"), nullptr);
  EXPECT_EQ(kind_of_file_name("notes"), nullptr);
}

TEST(FormatKinds, ToldByFirstBytes) {
  struct content_case {
    const char* bytes;
    const char* kind;  // nullptr: none
  } cases[] = {
      {"110001+0000A110 81..00+00005387\r\n", "gsi"},
      {"*110002+00000000GDEM5415 21.024+0000000003545100\n", "gsi"},
      {"-- TPS1200 RW5 format file\nJB,NMJOB\n", "rw5"},
      {"JB,NMJOB,DT07-22-2004\n", "rw5"},
      {"CO,Nikon RAW data format V2.00\nCO,FATE2010\n", "nikon"},
      {"\x02_'_(_)1.540_+1_ ?+00043575m", "gts"},
      {"_'110_(COVEK_)1.390_+111_ ?+00041951m0860312+1035120d+00041852t***+00+00103", "gts"},
      {"TopSURV v6.04(OnBoard)\r\nJOB     JOB1,\r\n", "gts"},
      {"GTS-700 v1.0\r\n", "gts"},
      {"STN     1001,1.500,\r\n", "gts"},
      {"Waiting to receive\r\nCO,Nikon RAW data format V2.00\r\n", "nikon"},
      {"Waiting to receive\r\nCO,Other data\r\n", nullptr},
      {"<?xml version=\"1.0\"?>\n<!-- x -->\n<LandXML xmlns=\"x\">", "landxml"},
      {"101, 5000, 4000, 100,CURB\r\n", nullptr},
      {"<?xml version=\"1.0\"?><kml/>", nullptr},
      {"", nullptr},
  };
  for (const content_case& c : cases) {
    SCOPED_TRACE(c.bytes);
    const format_kind* k = kind_of_content(c.bytes);
    if (!c.kind)
      EXPECT_EQ(k, nullptr);
    else {
      ASSERT_NE(k, nullptr);
      EXPECT_EQ(k->name, c.kind);
    }
  }
}

}  // namespace
}  // namespace quorvel::formats
