// The raw readers on real downloads: the variants of the shared samples
// against their rows of SOURCES.md, the instrument's own results where a
// file carries them, hand reductions of at least three shots of every
// other file, and no file losing a point that its report does not name.
// Skipped when the samples are absent.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <regex>
#include <sstream>

#include "formats_fixture.hpp"
#include "support/headless_program.hpp"

namespace quorvel::formats::testing {
namespace {

using quorvel::testing::read_file;

class FieldDownloads : public ::testing::Test {
 protected:
  void SetUp() override {
    if (field_samples().empty()) GTEST_SKIP() << "no shared samples";
  }
  static read_result read(const char* kind, const std::string& file, read_options o = {}) {
    read_result r = read_as(kind, read_file(field_samples() / file), o);
    EXPECT_TRUE(r.ok()) << file << ": " << (r.failure ? core::failure_words(*r.failure) : "");
    return r;
  }
  static point only(const read_result& r, std::string_view id) {
    const std::vector<point> found = named(r, id);
    EXPECT_EQ(found.size(), 1u) << id;
    return found.empty() ? point{} : found.front();
  }
};

void expect_place(const point& p, place h) { EXPECT_AT(p, h.northing, h.easting, h.elevation); }

// Every file of variants/ gives the point its row of SOURCES.md names,
// within a millimetre. (The SDR33 pair is the SDR33 import's, in
// tests/fieldimport.)
TEST_F(FieldDownloads, EveryVariantGivesItsRowsPoint) {
  struct variant {
    const char* file;
    const char* kind;
    const char* id;
    double northing, easting, elevation;
    const char* description;  // nullptr: any
    std::size_t points;
  } variants[] = {
      // A level 100 m shot towards 90 degrees, VA from the horizon.
      {"compass.raw", "nikon", "2", 1000, 2100, 100, "FLAT", 2},
      // Station 2 set up on the point shot from station 1.
      {"traverse.raw", "nikon", "3", 1050, 2100, 100, "SHOT", 3},
      {"mc.raw", "nikon", "1", 100, 200, 10, nullptr, 1},
      {"star.raw", "nikon", "1", 100, 200, 10, nullptr, 1},
      {"wait.raw", "nikon", "1", 100, 200, 10, nullptr, 1},
      {"gps_bp.rw5", "rw5", "G1", 7366857.3544, 2532814.2542, 42.3031, nullptr, 1},
      {"gps_only.rw5", "rw5", "G1", 7366857.3544, 2532814.2542, 42.3031, nullptr, 1},
      // From the origin (no station): Hz 0, V 90, 10 m.
      {"gsi8_space.gsi", "gsi", "1", 10, 0, 0, "T100", 1},
      {"gsi16_short.gsi", "gsi", "1", 10, 0, 0, "", 1},
      {"gsi_code_before.gsi", "gsi", "1", 10, 0, 0, "9901", 1},
      {"gsi_empty_info.gsi", "gsi", "1", 10, 0, 0, "CURB", 1},
      // A header of the columns, easting first; the row of empty coordinates said.
      {"blank_row.csv", "csv", "TG01", 93.3683, 102.3153, 10.0251, nullptr, 1},
      {"header.csv", "csv", "1", 5000, 5000, 100, "CP1", 1},
  };
  for (const variant& v : variants) {
    SCOPED_TRACE(v.file);
    const std::string file = std::string("variants/") + v.file;
    const std::string bytes = read_file(field_samples() / file);
    const format_kind* told = kind_of_content(bytes);
    ASSERT_NE(told, nullptr);
    EXPECT_EQ(told->name, v.kind);
    const read_result r = read(v.kind, file);
    EXPECT_EQ(r.points.size(), v.points);
    const point p = only(r, v.id);
    EXPECT_AT(p, v.northing, v.easting, v.elevation);
    if (v.description) {
      EXPECT_EQ(p.description, v.description);
    }
  }
  // The marked record is said by name; the GPS base without its grid too.
  const read_result star = read("nikon", "variants/star.raw");
  ASSERT_EQ(star.report.skipped.size(), 1u);
  EXPECT_EQ(star.report.skipped[0].what, "*SS, a record the instrument marked");
  const read_result base = read("rw5", "variants/gps_bp.rw5");
  ASSERT_EQ(base.report.skipped.size(), 1u);
  EXPECT_EQ(base.report.skipped[0].what, "BP, a GPS base");
  EXPECT_EQ(base.report.skipped[0].lines, std::vector<std::size_t>{3});
}

// No file ends with fewer points than its shots and coordinate records
// unless its report names each one left out: skipped, averaged into
// another, or given again with the first value kept.
TEST_F(FieldDownloads, NoPointLeftOutUnsaid) {
  struct download {
    const char* file;
    const char* kind;
    std::size_t records;  // its shots and coordinate records
  } downloads[] = {
      {"GeoEasy_coords.gsi", "gsi", 48},                       // blocks of 81-83
      {"RyCON_GSI16_Cartesian.GSI", "gsi", 16},                // blocks of 81-83
      {"totalopenstation_RILIEVO.gsi", "gsi", 23},             // blocks of 21
      {"totalopenstation_leica_gsi16_gurob.gsi", "gsi", 343},  // blocks of 21
      {"totalopenstation_leica_gsi8_ertola.gsi", "gsi", 695},  // 699 blocks, 4 stations
      {"totalopenstation_Leica1200.rw5", "rw5", 10},           // SS
      {"totalopenstation_Trav_19leg.rw5", "rw5", 80},          // SP and SS, sets aside
      {"rw5_to_csv_ss.test.rw5", "rw5", 15},                   // BP, GPS, SP and SS
      {"totalopenstation_nikon_raw_v200.tops", "nikon", 83},   // MP and SS
      {"totalopenstation_nikon_npl_350", "nikon", 12},         // SS
      {"GeoEasy_sample.raw", "nikon", 5},                      // MC, SS and SO
      {"totalopenstation_topcon_gts_229", "gts", 53},          // points of the stream
      {"GeoEasy_minta.210", "gts", 409},
      {"GeoEasy_jkv.gts7", "gts", 5},  // XYZ and SS
  };
  for (const download& d : downloads) {
    SCOPED_TRACE(d.file);
    const read_result r = read(d.kind, d.file);
    const points::repeat_report& repeats = r.report.repeats;
    EXPECT_GE(r.points.size() + r.report.skipped_count() + repeats.averaged + repeats.kept_first,
              d.records);
    // With every shot a point of its own, the repeated ones come back.
    read_options all;
    all.duplicates = points::repeat_rule::all;
    EXPECT_EQ(read(d.kind, d.file, all).points.size(),
              r.points.size() + repeats.averaged + repeats.kept_first);
  }
}

// GSI 81-83 beside the observations are the instrument's own reductions:
// with them taken out of the file, ours from the file's own free stations
// (84-86) land on them. Both the stations and the coordinates are written
// to the millimetre: ours within 1 mm of 116 of the 117 points, 1.1 mm of
// point 943. From line 624 the instrument stands elsewhere (its coordinates
// put it 0.37 m from STAZLIB4) with no station block in the file: those
// points are compared no more.
TEST_F(FieldDownloads, GsiObservationsLandOnTheInstrumentsCoordinates) {
  const std::string original =
      read_file(field_samples() / "totalopenstation_leica_gsi8_ertola.gsi");
  const std::regex coordinate_word(R"( 8[123]\.\.\d\d[+-]\w+)");
  const std::regex word(R"( (8[123])\.\.\d\d([+-])(\d+))");
  std::istringstream lines(original);
  std::string stripped, line;
  std::vector<std::pair<std::string, place>> instrument;  // after the first station
  bool after_station = false;
  for (int number = 1; std::getline(lines, line); ++number) {
    after_station = after_station || line.find(" 84..") != std::string::npos;
    std::map<std::string, double> value;
    for (auto it = std::sregex_iterator(line.begin(), line.end(), word);
         it != std::sregex_iterator(); ++it)
      value[(*it)[1]] = ((*it)[2] == "-" ? -1 : 1) * std::stod((*it)[3]) / 1000;
    if (after_station && number < 624 && value.size() == 3 &&
        line.find(" 21.") != std::string::npos)
      instrument.push_back({line.substr(7, 8), {value["82"], value["81"], value["83"]}});
    stripped += std::regex_replace(line, coordinate_word, "") + "\n";
  }
  read_options all;  // point numbers used again in other setups of the job
  all.duplicates = points::repeat_rule::all;
  const read_result ours = read_as("gsi", stripped, all);
  ASSERT_TRUE(ours.ok());
  ASSERT_EQ(instrument.size(), 117u);
  for (const auto& [digits, at] : instrument) {
    const std::string id =
        digits.substr(std::min(digits.find_first_not_of('0'), digits.size() - 1));
    SCOPED_TRACE(id);
    const double tolerance = id == "943" ? 0.0011 : 0.001;
    bool found = false;
    for (const point& p : named(ours, id))
      found = found || (std::fabs(p.northing - at.northing) <= tolerance &&
                        std::fabs(p.easting - at.easting) <= tolerance &&
                        std::fabs(double(p.elevation) - at.elevation) <= tolerance);
    EXPECT_TRUE(found);
  }
}

// The shots of a free station come before the station the instrument
// computed from them: reduced from it, their Hz corrected by its word 25.
TEST_F(FieldDownloads, GsiFreeStationShotsReducedFromTheirStation) {
  const read_result r = read("gsi", "totalopenstation_leica_gsi8_ertola.gsi");
  struct shot {
    const char* id;
    place station;
    double hi, correction, hz, v, sd, ht;
  } shots[] = {
      // STAZLIB3: E 519.659, N 465.244, Z -0.588, HI 1.350, Hz0 - Hz 209.04010 gons.
      {"STAZ02", {465.244, 519.659, -0.588}, 1.350, 209.04010, 376.24260, 94.51230, 20.555, 2.150},
      // STAZLIB4: E 524.441, N 445.069, Z 0.388, HI 1.330, Hz0 - Hz 289.51540 gons.
      {"STAZION1", {445.069, 524.441, 0.388}, 1.330, 289.51540, 83.82400, 100.47050, 60.098, 1.300},
  };
  for (const shot& s : shots) {
    SCOPED_TRACE(s.id);
    const place p = hand_polar(s.station, s.hi, s.ht, (s.hz + s.correction) * 0.9, s.v * 0.9, s.sd);
    expect_place(named(r, s.id).front(), p);
  }
  // STAZ03, shot from both stations: the first kept, 12 cm from the second.
  const place first = hand_polar({465.244, 519.659, -0.588}, 1.350, 2.150,
                                 (40.23910 + 209.04010) * 0.9, 97.99050 * 0.9, 20.896);
  expect_place(only(r, "STAZ03"), first);
  // The instrument's own STAZION1 is given at 500, 500, 0: the free
  // station's shot lands within 3 cm of it.
  const std::vector<point> stazione = named(r, "STAZION1");
  ASSERT_EQ(stazione.size(), 2u);
  EXPECT_AT(stazione[1], 500, 500, 0);
  EXPECT_NEAR(stazione[0].northing, 500, 0.03);
  EXPECT_NEAR(stazione[0].easting, 500, 0.03);
}

// SurvCE's grid of each GPS position, in the "--GS" note after it, is the
// point; the latitude and longitude are not.
TEST_F(FieldDownloads, SurvceGpsPointsAreTheGridOfTheirNotes) {
  const std::string file = "rw5_to_csv_ss.test.rw5";
  const read_result r = read("rw5", file);
  const std::regex grid(R"(--GS,PN(\w+),N ([\d.]+),E ([\d.]+),EL([\d.]+),--(.*))");
  int compared = 0;
  std::istringstream lines(read_file(field_samples() / file));
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (!std::regex_search(line, m, grid)) continue;
    SCOPED_TRACE(line);
    const point p = only(r, m[1].str());
    EXPECT_AT(p, std::stod(m[2]), std::stod(m[3]), std::stod(m[4]));
    ++compared;
  }
  EXPECT_EQ(compared, 10);
  EXPECT_EQ(only(r, "7000").description, "CBP ST/1.94");
  // The total-station shots from OC 1 (123, 123, 123; HI 1, HR 0), oriented
  // on the GPS point G1 by the coordinates of both.
  const double to_g1 = std::atan2(2532814.2542 - 123, 7366857.3544 - 123) * 180 / std::acos(-1.0);
  struct shot {
    const char* id;
    double ar, ze, sd;
  } shots[] = {{"2", dms(12, 47, 21), dms(87, 2, 37), 3.107},
               {"3", dms(239, 35, 25), dms(88, 22, 32), 0.137},
               {"4", dms(214, 23, 48), dms(88, 23, 30), 4.950}};
  for (const shot& s : shots) {
    SCOPED_TRACE(s.id);
    expect_place(only(r, s.id), hand_polar({123, 123, 123}, 1, 0, to_g1 + s.ar, s.ze, s.sd));
  }
}

// Hand reductions of three shots or points of each other download.
TEST_F(FieldDownloads, HandReductionsOfEveryOtherDownload) {
  {
    SCOPED_TRACE("Leica1200: feet, the azimuth BS 0 written, nearly vertical shots");
    const read_result r = read("rw5", "totalopenstation_Leica1200.rw5");
    EXPECT_EQ(r.unit, linear_unit::foot);
    const place oc{16556174.237, 942130.662, 16.404};
    expect_place(only(r, "101"),
                 hand_polar(oc, 3.684, 5.5, dms(55, 5, 52.1), dms(0, 0, 1.4), 3.3566));
    expect_place(only(r, "102"),
                 hand_polar(oc, 3.684, 5.5, dms(55, 5, 51.7), dms(0, 0, 1.0), 3.3566));
    expect_place(only(r, "109"),
                 hand_polar(oc, 3.684, 5.5, dms(55, 5, 51.3), dms(0, 0, 1.7), 3.3566));
    // 108 shot twice from the setup with instrument heights 2 ft apart: two points.
    EXPECT_EQ(named(r, "108").size(), 2u);
    EXPECT_EQ(r.report.repeats.kept_apart, 1u);
  }
  {
    SCOPED_TRACE("NPL-350: two setups unplaced, azimuths in gons, a code without its time");
    const read_result r = read("nikon", "totalopenstation_nikon_npl_350");
    expect_place(only(r, "1001"), hand_polar({0, 0, 0}, 1.5, 3.61, 0, 108.7690 * 0.9, 5.74));
    expect_place(only(r, "1002"),
                 hand_polar({0, 0, 0}, 1.5, 3.61, 69.3716 * 0.9, 102.932 * 0.9, 7.34));
    EXPECT_EQ(only(r, "1002").description, "SPIGOLO");
    expect_place(only(r, "2003"),
                 hand_polar({0, 0, 0}, 1.5, 3.61, 391.5272 * 0.9, 101.0924 * 0.9, 10.08));
    ASSERT_EQ(r.report.unplaced.size(), 2u);
    EXPECT_EQ(r.report.unplaced[1],
              "the setup at line 25 (station 2000) has no coordinates: reduced at 0, 0, 0");
  }
  {
    SCOPED_TRACE("DTM-322: the station on its MC point, angles that are no DDDMMSS said");
    const read_result r = read("nikon", "GeoEasy_sample.raw");
    expect_place(only(r, "1"), {100, 200, 10});
    expect_place(only(r, "5"),
                 hand_polar({100, 200, 10}, 1.4, 1.218, dms(328, 3, 20), dms(30, 10, 50), 363.344));
    EXPECT_EQ(only(r, "5").description, "TREE R");
    ASSERT_EQ(r.report.skipped.size(), 2u);
    EXPECT_EQ(r.report.skipped[0].lines, (std::vector<std::size_t>{21, 22}));  // 326.027: 70"
    EXPECT_EQ(r.report.skipped[1].lines, std::vector<std::size_t>{24});        // 326.783: 78'
  }
  {
    SCOPED_TRACE("GTS-210 packed on one line: a traverse from an unplaced station");
    const read_result r = read("gts", "GeoEasy_minta.210");
    const place p111 = hand_polar({0, 0, 0}, 1.39, 1.5, dms(103, 51, 20), dms(86, 3, 12), 41.951);
    const std::vector<point> at_111 = named(r, "111");
    ASSERT_FALSE(at_111.empty());
    expect_place(at_111.front(), p111);
    EXPECT_EQ(at_111.front().description, "COVEK");
    expect_place(only(r, "101"),
                 hand_polar({0, 0, 0}, 1.39, 1.5, dms(307, 42, 6), dms(92, 11, 15), 22.760));
    // From 111, oriented back on 110 (at the origin) read at 72°02'48".
    const double to_110 = std::atan2(-p111.easting, -p111.northing) * 180 / std::acos(-1.0) + 360;
    const place p112 = hand_polar(p111, 1.345, 1.5, to_110 + dms(240, 56, 29) - dms(72, 2, 48),
                                  dms(84, 18, 14), 38.880);
    expect_place(named(r, "112").front(), p112);
  }
  {
    SCOPED_TRACE("GTS-7 text: easting first, oriented on the backsight's coordinates");
    const read_result r = read("gts", "GeoEasy_jkv.gts7");
    expect_place(only(r, "1001"), {2000, 4000, 100});
    expect_place(only(r, "1002"), {2500, 4500, 100});
    const place stn{2000, 4000, 100};
    expect_place(only(r, "100"), hand_polar(stn, 0, 0, dms(74, 39, 1), dms(87, 47, 0), 2.1650));
    expect_place(only(r, "101"), hand_polar(stn, 0, 0, dms(97, 0, 39), dms(87, 49, 49), 3.2430));
    expect_place(only(r, "102"), hand_polar(stn, 0, 0, dms(97, 35, 40), dms(61, 33, 11), 3.2020));
    EXPECT_EQ(only(r, "102").description, "epsarok");
  }
  {
    SCOPED_TRACE("gurob: GSI-16 from the origin, 23 blocks downloaded twice");
    const read_result r = read("gsi", "totalopenstation_leica_gsi16_gurob.gsi");
    expect_place(only(r, "GDEM5415"),
                 hand_polar({0, 0, 0}, 1.324, 1.3, dms(35, 45, 10), dms(91, 17, 51), 13.825));
    expect_place(only(r, "GDEM5511"),
                 hand_polar({0, 0, 0}, 1.324, 1.3, dms(86, 22, 31), dms(94, 53, 2), 29.955));
    EXPECT_EQ(r.report.repeats.averaged, 23u);
    EXPECT_EQ(r.points.size(), 320u);
  }
  {
    SCOPED_TRACE("GSI-16 coordinates: a dashed elevation is none");
    const read_result r = read("gsi", "GeoEasy_coords.gsi");
    const std::vector<point> p9003 = named(r, "9003");
    ASSERT_EQ(p9003.size(), 2u);
    EXPECT_AT(p9003[0], 173455.364, 698434.703, -0.194);
    EXPECT_FALSE(has_elevation(p9003[1]));
    EXPECT_AT(named(r, "9001").front(), 173419.641, 698460.332, -0.092);  // the first of three
    EXPECT_AT(only(r, "w1"), 173444.525, 698423.487, 0);
  }
  {
    SCOPED_TRACE("GSI-16 station and points to 1/10 mm");
    const read_result r = read("gsi", "RyCON_GSI16_Cartesian.GSI");
    EXPECT_AT(only(r, "FS01"), 2085.1498, 6600.6088, 298.5772);
    EXPECT_EQ(named(r, "2160STKE").size(), 2u);  // coordinate records, each kept
    EXPECT_AT(only(r, "3.1STKE"), 2087.4152, 6596.3279, 297.1404);
    EXPECT_AT(only(r, "GPSK.01"), 2082.0798, 6581.7428, 296.9456);
  }
}

}  // namespace
}  // namespace quorvel::formats::testing
