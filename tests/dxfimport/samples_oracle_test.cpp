// The real drawings of the shared samples, read in place: the points we
// find are the points ezdxf finds (POINT location, LINE start, CIRCLE
// centre of the model space), before and after the repeat removal. Runs
// when the samples and ezdxf are there.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "dxfimport/dxf_scan.hpp"
#include "dxfimport/repeat_removal.hpp"
#include "support/headless_program.hpp"

namespace quorvel::dxfimport {
namespace {

const std::string python = "/usr/bin/python3";

// Runs the helper script in a shell and reads its standard output as pairs, northing first, the
// order of found_point. The single quotes keep a path with blanks in one argument. Reading stops
// at the first text that is not two numbers, and the script's exit status is not looked at, so a
// script that fails midway gives a shorter list.
std::vector<found_point> ezdxf_points(const std::filesystem::path& drawing) {
  const std::string command = python +
                              " '" QUORVEL_SOURCE_DIR "/tests/dxfimport/ezdxf_points.py' '" +
                              drawing.string() + "' 2>/dev/null";
  std::vector<found_point> points;
  std::FILE* out = ::popen(command.c_str(), "r");
  if (out == nullptr) return points;
  double n, e;
  while (std::fscanf(out, "%lf %lf", &n, &e) == 2) points.push_back({n, e});
  ::pclose(out);
  return points;
}

// Seventeen significant digits tell two different doubles apart, so equal texts mean equal
// coordinates in equal order, and a mismatch prints as readable lines. Each index in which must be
// below points.size().
std::string listed(const std::vector<found_point>& points, const std::vector<std::size_t>& which) {
  std::ostringstream s;
  s.precision(17);
  for (std::size_t i : which) s << points[i].northing << " " << points[i].easting << "\n";
  return s.str();
}

std::vector<std::size_t> all_of(const std::vector<found_point>& points) {
  std::vector<std::size_t> all(points.size());
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
  return all;
}

TEST(SampleDrawings, GiveThePointsThatEzdxfFinds) {
  const std::filesystem::path samples = testing::shared_samples("dxf");
  if (samples.empty()) GTEST_SKIP() << "no shared DXF samples";
  // A missing interpreter also gives a nonzero status, so it skips the test just as a missing
  // module does.
  if (std::system((python + " -c 'import ezdxf' 2>/dev/null").c_str()) != 0)
    GTEST_SKIP() << "ezdxf is not installed for " << python;
  int drawings = 0;
  for (const auto& entry : std::filesystem::directory_iterator(samples)) {
    if (entry.path().extension() != ".dxf") continue;
    SCOPED_TRACE(entry.path().filename().string());
    ++drawings;
    const std::string text = testing::read_file(entry.path());
    scan_result ours = scan_dxf_entities(text);
    // ASSERT leaves the whole test, so drawings after an unreadable one are not compared.
    ASSERT_FALSE(ours.failure) << "fault at line " << ours.failure->line;
    const std::vector<found_point> theirs = ezdxf_points(entry.path());
    EXPECT_EQ(listed(ours.points, all_of(ours.points)), listed(theirs, all_of(theirs)));
    // Both lists go through first_appearances; ezdxf supplies the unreduced points only.
    EXPECT_EQ(listed(ours.points, first_appearances(ours.points)),
              listed(theirs, first_appearances(theirs)));
  }
  // A samples folder without a .dxf file would otherwise pass with nothing compared.
  EXPECT_GT(drawings, 0);
}

}  // namespace
}  // namespace quorvel::dxfimport
