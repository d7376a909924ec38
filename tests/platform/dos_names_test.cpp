/*
 * Checks how typed names find files as DOS did, ignoring case, on a system that may tell case
 * apart.
 */
#include <gtest/gtest.h>

#include "platform/dos_names.hpp"
#include "support/headless_program.hpp"

namespace quorvel::platform {
namespace {

using namespace quorvel::testing;

class DosNames : public in_temp_dir {};

TEST_F(DosNames, ExactNameFirstThenTheOneThatMatchesIgnoringCase) {
  write_file("Site.dxf", "");
  EXPECT_EQ(find_existing("site.DXF"), std::filesystem::path("Site.dxf"));
  // Both spellings must be able to exist side by side here, so this step needs a file system that
  // distinguishes case.
  write_file("site.DXF", "");
  EXPECT_EQ(find_existing("site.DXF"), std::filesystem::path("site.DXF"));
  EXPECT_EQ(find_existing("nothing.pts"), std::nullopt);
  EXPECT_EQ(find_existing(""), std::nullopt);
}

TEST_F(DosNames, NamesInAFolderAndNamesToCreate) {
  std::filesystem::create_directory("Jobs");
  write_file("Jobs/Lot7.PTS", "");
  EXPECT_EQ(find_existing("Jobs/lot7.pts"), std::filesystem::path("Jobs/Lot7.PTS"));
  // Creating reuses the spelling already on disk, so no second file appears that differs only in
  // case.
  EXPECT_EQ(path_for_create("Jobs/LOT7.pts"), std::filesystem::path("Jobs/Lot7.PTS"));
  EXPECT_EQ(path_for_create("JOB.H48"), std::filesystem::path("JOB.H48"));
}

}  // namespace
}  // namespace quorvel::platform
