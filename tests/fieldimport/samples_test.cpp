// The real SDR33 files of the shared samples, read where they are; skipped
// when they are absent.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>

#include "field_conversion_run.hpp"
#include "fieldimport/sdr33_to_pts.hpp"

namespace quorvel::fieldimport {
namespace {

using namespace quorvel::testing;

const std::filesystem::path samples = shared_samples("sdr33");

struct point {
  double northing, easting, elevation;
};

// The points of a PTS text by their number text.
std::map<std::string, point> points_of(std::string_view pts) {
  std::map<std::string, point> points;
  for (const std::string& line : lines_of(pts)) {
    std::size_t c1 = line.find(','), c2 = line.find(',', c1 + 1), c3 = line.find(',', c2 + 1);
    points[line.substr(0, c1)] = {std::stod(line.substr(c1 + 1)), std::stod(line.substr(c2 + 1)),
                                  std::stod(line.substr(c3 + 1))};
  }
  return points;
}

// A 16-column field of a sample line, as a number.
double field16(const std::string& line, int index) {
  return std::stod(line.substr(static_cast<std::size_t>(4 + 16 * index), 16));
}

class Samples : public in_temp_dir {
 protected:
  void SetUp() override {
    if (samples.empty()) GTEST_SKIP() << "no shared samples";
    in_temp_dir::SetUp();
  }
  std::string convert(const char* name, headless_program* p = nullptr) {
    std::filesystem::remove("out.pts");
    return sdr33_output(read_file(samples / name), p);
  }
};

TEST_F(Samples, EveryFileEndsDoneAndOnlyTheForeignOneHasNoRecords) {
  for (const auto& entry : std::filesystem::directory_iterator(samples)) {
    SCOPED_TRACE(entry.path().filename());
    headless_program p;
    std::string pts = convert(entry.path().filename().c_str(), &p);
    EXPECT_EQ(p.row(4), "   Done translating job.sdr to out.pts");
    const bool foreign = entry.path().filename() == "GeoEasy_ruide_group_1_obs.sdr";
    EXPECT_EQ(p.row(6), foreign ? no_records_note : "");
    EXPECT_EQ(pts.empty(), foreign);
  }
}

// Each observation in gons is followed by the instrument's own coordinates
// of the point (08TP, skipped): ours land within a millimetre of them.
TEST_F(Samples, PolarObservationsLandOnTheInstrumentsCoordinates) {
  const char* name = "totalopenstation_sokkiasdr33_polar.tops";
  std::map<std::string, point> ours = points_of(convert(name));
  std::string text = read_file(samples / name);
  int compared = 0;
  for (const std::string& line : lines_of(text)) {
    if (line.rfind("08TP", 0) != 0) continue;
    std::string id = line.substr(4, 16);
    id.erase(0, id.find_first_not_of(' '));
    SCOPED_TRACE(id);
    ASSERT_TRUE(ours.count(id));
    EXPECT_NEAR(ours[id].northing, field16(line, 1), 0.001);
    EXPECT_NEAR(ours[id].easting, field16(line, 2), 0.001);
    EXPECT_NEAR(ours[id].elevation, field16(line, 3), 0.001);
    ++compared;
  }
  EXPECT_EQ(compared, 33);
  EXPECT_EQ(ours.size(), 34u);  // the station and 33 observed points
}

// The Focus 6 file (easting first) ends with shots to the keyed points 101
// and 102, numbered 1011 and 1012.
TEST_F(Samples, FocusShotsLandOnTheKeyedPoints) {
  std::map<std::string, point> ours = points_of(convert("GeoEasy_focus6_1.sdr"));
  for (auto [keyed, shot] : {std::pair{"101", "1011"}, std::pair{"102", "1012"}}) {
    SCOPED_TRACE(shot);
    ASSERT_TRUE(ours.count(keyed) && ours.count(shot));
    EXPECT_NEAR(ours[shot].northing, ours[keyed].northing, 0.005);
    EXPECT_NEAR(ours[shot].easting, ours[keyed].easting, 0.005);
    EXPECT_NEAR(ours[shot].elevation, ours[keyed].elevation, 0.005);
  }
  EXPECT_NEAR(ours["101"].easting, -6.794, 1e-9);  // the first coordinate is the easting
}

}  // namespace
}  // namespace quorvel::fieldimport
