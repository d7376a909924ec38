// The total-station samples of the shared folder: every point within a
// millimetre of the peer reader's (totalopenstation), where the peer reads
// the file right, and hand reductions where it does not or cannot. Skipped
// when the samples, or the peer, are absent.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "formats_fixture.hpp"
#include "support/headless_program.hpp"

namespace quorvel::formats::testing {
namespace {

using quorvel::testing::read_file;

struct peer_point {
  std::string name;
  double northing, easting, elevation;
};

std::vector<peer_point> peer_points(const std::filesystem::path& file, const char* format) {
  std::vector<peer_point> points;
  for (const std::vector<std::string>& f : peer_rows(file, format))
    if (f.size() >= 6) points.push_back({f[2], std::stod(f[4]), std::stod(f[3]), std::stod(f[5])});
  return points;
}

double distance(const point& p, const peer_point& q) {
  return std::max({std::fabs(p.northing - q.northing), std::fabs(p.easting - q.easting),
                   std::fabs(double(p.elevation) - q.elevation)});
}

struct peer_case {
  const char* file;
  const char* peer_format;
  const char* kind;
  // Points the peer misreads, each shown right by a hand reduction below.
  std::set<std::string> peer_misreads;
};

const peer_case peer_cases[] = {
    // The peer reads a DD.MMSS angle whose digits end in zeros wrongly
    // (32.44000 as 32°44'40"): GDEM5420 is reduced by hand below.
    {"totalopenstation_leica_gsi16_gurob.gsi",
     "leica_gsi",
     "gsi",
     {"GDEM5420", "GDEM5464", "GDEM5512", "GDEM5548", "GDEM5563", "GDEM5581"}},
    // The peer reduces the shots of the two free stations (STAZLIB3, STAZLIB4)
    // from 0, 0, 0 before the station blocks that follow them: reduced by
    // hand below, from the stations.
    {"totalopenstation_leica_gsi8_ertola.gsi",
     "leica_gsi",
     "gsi",
     // It also keeps the instrument's second computation of STAZLIB4, 16 mm
     // from its first: ours keeps the first and reports the difference.
     {"STAZ02", "STAZ03", "STAZION1", "STAZLIB4"}},
    // The peer also reads the points that the notes "--SP" quote; they
    // coincide with points of the records.
    {"totalopenstation_Leica1200.rw5", "carlson_rw5", "rw5", {}},
};

TEST(Samples, EveryPointWithinAMillimetreOfThePeers) {
  if (field_samples().empty()) GTEST_SKIP() << "no shared samples";
  if (!have_program("totalopenstation-cli-parser")) GTEST_SKIP() << "no totalopenstation";
  for (const peer_case& c : peer_cases) {
    SCOPED_TRACE(c.file);
    const std::filesystem::path file = field_samples() / c.file;
    const read_result ours = read_as(c.kind, read_file(file));
    ASSERT_TRUE(ours.ok());
    const std::vector<peer_point> theirs = peer_points(file, c.peer_format);
    ASSERT_FALSE(theirs.empty());
    auto near = [](const point& p, const peer_point& q) {
      return p.id == q.name && distance(p, q) <= 0.001;
    };
    for (const point& p : ours.points) {
      if (c.peer_misreads.count(p.id)) continue;
      bool found = false;
      for (const peer_point& q : theirs) found = found || near(p, q);
      EXPECT_TRUE(found) << p.id << " " << p.northing << " " << p.easting << " " << p.elevation;
    }
    for (const peer_point& q : theirs) {
      if (c.peer_misreads.count(q.name)) continue;
      bool found = false;
      for (const point& p : ours.points) found = found || near(p, q);
      EXPECT_TRUE(found) << "the peer's " << q.name;
    }
  }
}

class FieldSample : public ::testing::Test {
 protected:
  void SetUp() override {
    if (field_samples().empty()) GTEST_SKIP() << "no shared samples";
  }
  read_result read(const char* kind, const char* file) {
    read_result r = read_as(kind, read_file(field_samples() / file));
    EXPECT_TRUE(r.ok()) << (r.failure ? core::failure_words(*r.failure) : "");
    return r;
  }
  static point only(const read_result& r, std::string_view id) {
    const std::vector<point> found = named(r, id);
    EXPECT_EQ(found.size(), 1u) << id;
    return found.empty() ? point{} : found.front();
  }
};

// *110007+00000000GDEM5420 21.024+0000000003244000 22.024+0000000009102210
//   31...0+0000000000049880 87...0+...1300 88...0+...1324, station 0, 0, 0
TEST_F(FieldSample, GurobAngleEndingInZerosIsDegreesMinutesSeconds) {
  const read_result r = read("gsi", "totalopenstation_leica_gsi16_gurob.gsi");
  const place p = hand_polar({0, 0, 0}, 1.324, 1.300, dms(32, 44, 0), dms(91, 2, 21), 49.880);
  EXPECT_AT(only(r, "GDEM5420"), p.northing, p.easting, p.elevation);
}

// Every block on one line, gons, no station and no heights: from 0, 0, 0.
// The first two sightings have no distance and give no point.
TEST_F(FieldSample, RilievoBlocksOnOneLine) {
  const read_result r = read("gsi", "totalopenstation_RILIEVO.gsi");
  EXPECT_TRUE(named(r, "100").empty());
  EXPECT_TRUE(named(r, "101").empty());
  struct shot {
    const char* id;
    double hz, v, sd;  // gons, gons, metres
  } shots[] = {{"102", 132.47100, 103.78200, 5.165},
               {"103", 136.03500, 103.81400, 5.351},
               {"113", 185.08800, 100.66300, 33.477},
               {"122", 43.92100, 103.54100, 4.600}};
  for (const shot& s : shots) {
    SCOPED_TRACE(s.id);
    const place p = hand_polar({0, 0, 0}, 0, 0, s.hz * 0.9, s.v * 0.9, s.sd);
    EXPECT_AT(only(r, s.id), p.northing, p.easting, p.elevation);
  }
}

// The traverse that the peer cannot read (a 0xB0 byte in a note). Its
// stations are given by the file; the sets average both faces, each against
// the backsight pointing of its face; the backsight azimuth comes from the
// coordinates of the station and the backsight point.
TEST_F(FieldSample, TraverseSetsLandOnTheNextStations) {
  const read_result r = read("rw5", "totalopenstation_Trav_19leg.rw5");
  // Station 104 (50000, 21085.86, 517.439), backsight 103 at 50000, 20000:
  // azimuth 270. Two sets to 105: FD 189°14'20" and 189°14'20", FR
  // 9°14'18" and 9°14'19" against BD 0°00'00", 0°00'03" and BR
  // 179°59'58", 179°59'57"; zeniths 89°22'29", 89°22'28", 270°37'19",
  // 270°37'15"; HI 5.330, HR 5.630.
  const double right = (dms(189, 14, 20) - 0 + dms(189, 14, 20) - dms(0, 0, 3) + dms(9, 14, 18) -
                        dms(179, 59, 58) + 360 + dms(9, 14, 19) - dms(179, 59, 57) + 360) /
                       4;
  const double zenith =
      (dms(89, 22, 29) + dms(89, 22, 28) + 360 - dms(270, 37, 19) + 360 - dms(270, 37, 15)) / 4;
  const double slope = (619.476 + 619.474 + 619.473 + 619.473) / 4;
  const place p = hand_polar({50000, 21085.86, 517.439}, 5.330, 5.630, 270 + right, zenith, slope);
  const std::vector<point> at_105 = named(r, "105");
  ASSERT_FALSE(at_105.empty());
  EXPECT_AT(at_105.front(), p.northing, p.easting, p.elevation);
  // The collector's own station 105 agrees within a millimetre.
  EXPECT_NEAR(at_105.front().northing, 49900.54933, 0.001);
  EXPECT_NEAR(at_105.front().easting, 21697.26202, 0.001);

  // The check shot 1000 from 104: AR 359°59'59", ZE 90°54'04", SD 1085.996, HR 5.690.
  const place check = hand_polar({50000, 21085.86, 0}, 5.330, 5.690, 270 + dms(359, 59, 59) - 360,
                                 dms(90, 54, 4), 1085.996);
  EXPECT_AT(only(r, "1000"), check.northing, check.easting, check.elevation);

  // The check shot 1001, from 104 given the elevation 517.439: AR 359°59'59",
  // ZE 90°54'15", SD 1085.994.
  const place again = hand_polar({50000, 21085.86, 517.439}, 5.330, 5.690,
                                 270 + dms(359, 59, 59) - 360, dms(90, 54, 15), 1085.994);
  EXPECT_AT(only(r, "1001"), again.northing, again.easting, again.elevation);

  // The last set, from 1087 to 1096 with the backsight 1093.
  const std::vector<point> at_1096 = named(r, "1096");
  ASSERT_EQ(at_1096.size(), 1u);
  EXPECT_EQ(at_1096.front().description, "CK.,121");
}

// The instrument's own coordinates of points 56, 55 and 70, noted when their
// target height was changed from 1.500 (X is the northing): the shots
// reduced with 1.500 land on them, so the new heights lower them by the
// change.
TEST_F(FieldSample, NikonShotsLandOnTheInstrumentsCoordinates) {
  const read_result r = read("nikon", "totalopenstation_nikon_raw_v200.tops");
  // The peer puts these points near 0, 0 with elevations of 8 to 10 metres.
  struct noted {
    const char* id;
    double x, y, z, new_height;
  } notes[] = {{"56", -3.787, 5.548, -0.543, 1.700},
               {"55", -4.239, 5.190, -0.548, 1.700},
               {"70", -8.579, 4.536, 0.040, 1.780}};
  for (const noted& n : notes) {
    SCOPED_TRACE(n.id);
    const point p = only(r, n.id);
    EXPECT_NEAR(p.northing, n.x, 0.001);
    EXPECT_NEAR(p.easting, n.y, 0.001);
    EXPECT_NEAR(double(p.elevation), n.z - (n.new_height - 1.500), 0.001);
  }
  // SS,2,1.500,8.986,107.9916,102.3376 from station 1 (0, 0, 0, HI 1.430).
  const place two = hand_polar({0, 0, 0}, 1.430, 1.500, 107.9916 * 0.9, 102.3376 * 0.9, 8.986);
  EXPECT_AT(only(r, "2"), two.northing, two.easting, two.elevation);
  EXPECT_EQ(only(r, "2").description, "P");
}

// _'_(_)1.540_+1_ ?+00043575m0970930+1317260g+00043530t... in gons, the
// station at 0, 0, 0, target heights 1.500; the peer gives elevations of
// tens of kilometres and names the points by the instrument's check numbers.
TEST_F(FieldSample, TopconShotsInGons) {
  const read_result r = read("gts", "totalopenstation_topcon_gts_229");
  EXPECT_EQ(r.points.size(), 53u);
  struct shot {
    const char* id;
    double sd, zenith, hz;
  } shots[] = {{"1", 43.575, 97.0930, 131.7260},
               {"2", 64.702, 96.8990, 136.0970},
               {"53", 55.997, 97.2180, 146.1500}};
  for (const shot& s : shots) {
    SCOPED_TRACE(s.id);
    const place p = hand_polar({0, 0, 0}, 1.540, 1.500, s.hz * 0.9, s.zenith * 0.9, s.sd);
    EXPECT_AT(only(r, s.id), p.northing, p.easting, p.elevation);
  }
  // The instrument's horizontal distance agrees: 43.530 for point 1.
  const point p1 = only(r, "1");
  EXPECT_NEAR(std::hypot(p1.northing, p1.easting), 43.530, 0.001);
}

// The CSV and LandXML variants: a header of the columns, a row without
// coordinates reported, LandXML 1.1 of Land Desktop and 1.2 of the peer.
TEST_F(FieldSample, CsvAndLandxmlVariants) {
  const read_result blank = read("csv", "variants/blank_row.csv");
  ASSERT_EQ(blank.points.size(), 1u);
  EXPECT_EQ(blank.points[0].id, "TG01");
  EXPECT_AT(blank.points[0], 93.3683, 102.3153, 10.0251);
  ASSERT_EQ(blank.report.skipped.size(), 1u);
  EXPECT_EQ(blank.report.skipped[0].lines, std::vector<std::size_t>{2});
  const read_result header = read("csv", "variants/header.csv");
  ASSERT_EQ(header.points.size(), 1u);
  EXPECT_EQ(write_as("csv", header.points, options([](write_options& o) { o.header = true; })),
            read_file(field_samples() / "variants/header.csv"));
  const read_result subdivision = read("landxml", "LandXML2glTF_subdivision.xml");
  EXPECT_EQ(subdivision.points.size(), 639u);
  EXPECT_EQ(subdivision.unit, linear_unit::foot);
  EXPECT_AT(only(subdivision, "1"), 1145.99755444, -626.27773323, 0);
  EXPECT_EQ(only(subdivision, "1").code, "");
  EXPECT_EQ(only(subdivision, "1").description, "PCOR");
  const read_result peer = read("landxml", "totalopenstation_landxml.xml");
  EXPECT_AT(only(peer, "STAZLIB3"), 519.659, 465.244, -0.588);
  EXPECT_EQ(peer.unit, linear_unit::metre);
}

// Every sample is told by its first bytes and converts to LandXML and back
// to the same PTS bytes.
TEST_F(FieldSample, EveryKindToldByContentAndLandxmlRoundTrip) {
  const std::pair<const char*, const char*> files[] = {
      {"totalopenstation_leica_gsi16_gurob.gsi", "gsi"},
      {"totalopenstation_leica_gsi8_ertola.gsi", "gsi"},
      {"totalopenstation_RILIEVO.gsi", "gsi"},
      {"totalopenstation_Leica1200.rw5", "rw5"},
      {"totalopenstation_Trav_19leg.rw5", "rw5"},
      {"totalopenstation_nikon_raw_v200.tops", "nikon"},
      {"totalopenstation_topcon_gts_229", "gts"},
      {"totalopenstation_landxml.xml", "landxml"}};
  for (auto [file, kind] : files) {
    SCOPED_TRACE(file);
    const std::string bytes = read_file(field_samples() / file);
    const format_kind* told = kind_of_content(bytes);
    ASSERT_NE(told, nullptr);
    EXPECT_EQ(told->name, kind);
    const read_result r = read_as(kind, bytes);
    ASSERT_TRUE(r.ok());
    EXPECT_FALSE(r.points.empty());
    const std::string xml =
        write_as("landxml", r.points, options([&](write_options& o) { o.unit = r.unit; }));
    EXPECT_EQ(pts_of("landxml", xml), write_as("pts", r.points));
  }
}

}  // namespace
}  // namespace quorvel::formats::testing
