/*
 * Checks how a name typed in any mix of cases is matched to a file as it is stored. Each test
 * fills its own in-memory file system, then asks find_existing for the stored path, or match_name
 * where the candidates matter too. An exact name wins; failing that, a single name equal but for
 * case is taken, and none or several give nullopt.
 */
#include <gtest/gtest.h>

#include "platform/dos_names.hpp"
#include "platform/memory_file_system.hpp"

namespace quorvel::platform {
namespace {

class DosNames : public ::testing::Test {
 protected:
  memory_file_system fs;
};

TEST_F(DosNames, ExactNameFirstThenTheOneThatMatchesIgnoringCase) {
  fs.add_file("Site.dxf", "");
  EXPECT_EQ(find_existing(fs, "site.DXF"), std::filesystem::path("Site.dxf"));
  // A second file now has the typed spelling itself, so the same query must switch over to it.
  fs.add_file("site.DXF", "");
  EXPECT_EQ(find_existing(fs, "site.DXF"), std::filesystem::path("site.DXF"));
  EXPECT_EQ(find_existing(fs, "nothing.pts"), std::nullopt);
  EXPECT_EQ(find_existing(fs, ""), std::nullopt);
}

TEST_F(DosNames, NamesInAFolder) {
  fs.add_folder("Jobs");
  fs.add_file("Jobs/Lot7.PTS", "");
  EXPECT_EQ(find_existing(fs, "Jobs/lot7.pts"), std::filesystem::path("Jobs/Lot7.PTS"));
  EXPECT_EQ(find_existing(fs, "Jobs/LOT7.pts"), std::filesystem::path("Jobs/Lot7.PTS"));
  EXPECT_EQ(find_existing(fs, "JOB.H48"), std::nullopt);
}

TEST_F(DosNames, NamesOutsideAsciiMatchByCaseFolding) {
  fs.add_file("Grundstück Süd.pts", "");
  fs.add_file("Straße.pts", "");
  fs.add_file("\xC9t\xE9.pts", "");  // Latin-1 bytes: no UTF-8
  // A null found means that nothing may match. Folding turns ß into ss, so STRASSE finds Straße,
  // while ü and u stay different letters.
  struct {
    const char* typed;
    const char* found;
  } cases[] = {
      {"GRUNDSTÜCK SÜD.PTS", "Grundstück Süd.pts"},
      {"grundstück süd.pts", "Grundstück Süd.pts"},
      {"STRASSE.PTS", "Straße.pts"},
      {"straße.PTS", "Straße.pts"},
      {"\xC9t\xE9.pts", "\xC9t\xE9.pts"},
      {"\xC9T\xE9.pts", nullptr},  // not UTF-8: matched exactly
      {"GRUNDSTUCK SUD.PTS", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    auto found = find_existing(fs, c.typed);
    if (c.found)
      EXPECT_EQ(found, std::filesystem::path(c.found));
    else
      EXPECT_EQ(found, std::nullopt);
  }
  EXPECT_EQ(upper_case_name("Grundstück Süd"), "GRUNDSTÜCK SÜD");
  EXPECT_EQ(upper_case_name("job"), "JOB");
  // Bytes that are not UTF-8 stay as they are, and the ASCII letters between them are still
  // raised.
  EXPECT_EQ(upper_case_name("\xE9t\xE9-a"), "\xE9T\xE9-A");
}

TEST_F(DosNames, SeveralNamesMatchingButForCaseTakeNone) {
  fs.add_file("Case.pts", "");
  fs.add_file("case.pts", "");
  name_match m = match_name(fs, "CASE.PTS");
  // No file is picked, but both names are handed back as candidates.
  EXPECT_EQ(m.found, std::nullopt);
  EXPECT_EQ(m.candidates, (std::vector<std::string>{"Case.pts", "case.pts"}));
  // The exact name wins.
  EXPECT_EQ(match_name(fs, "case.pts").found, std::filesystem::path("case.pts"));
}

}  // namespace
}  // namespace quorvel::platform
