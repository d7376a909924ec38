// Files that look like SDR33 and .crd files but are cut anywhere, with
// commas, quotes, huge numbers and suffixes: every conversion ends in the
// main menu, either done or through its failure route.

#include <gtest/gtest.h>

#include <random>

#include "field_conversion_run.hpp"
#include "fieldimport/crd_to_pts.hpp"
#include "fieldimport/sdr33_to_pts.hpp"

namespace quorvel::fieldimport {
namespace {

using namespace quorvel::testing;

std::string random_records(std::mt19937& rng) {
  static const std::string_view pieces[] = {
      "08KI",       "02TP",      "07TP",  "03NM",     "09F1",  "09MD", "08TP", "13NM",
      "00NMSDR33 ", "10NM",      "00",    "10",       "@D",    ".X",   "101",  "5000.12345",
      "-9.999",     "123456789", "1E999", "1E30",     "12.5%", "&",    "&.5",  ".",
      ".&5",        ",",         "\"",    "        ", "    ",  "1",    "2",    "4",
      "\r\n",       "\r\n",      "\n",    "\t",       "\x1a",  "\xFF",
  };
  std::uniform_int_distribution<int> length(0, 80);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
  std::string text;
  for (int i = length(rng); i > 0; --i) text += pieces[pick(rng)];
  return text;
}

class HostileRecords : public in_temp_dir {};

TEST_F(HostileRecords, EveryConversionEndsInTheMainMenu) {
  std::mt19937 rng(1422);
  for (int round = 0; round < 400; ++round) {
    std::string content = random_records(rng);
    for (auto operation : {sdr33_dialog, crd_dialog}) {
      SCOPED_TRACE(::testing::Message() << "round " << round << ": " << content);
      std::filesystem::remove("out.pts");
      write_file("f.txt", content);
      // Done: "m". After a failure the rest are names that do not exist.
      auto r = run_conversion_keys(operation, "f.txt{Enter}out.pts{Enter}m{Enter}x{Enter}{Enter}",
                                   "out.pts");
      ASSERT_EQ(r.step, dialog::next_step::main_menu);
    }
  }
}

}  // namespace
}  // namespace quorvel::fieldimport
