// The temporaries that an end without destructors removes: those created as
// temporaries and not yet renamed or removed, and no other file.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/file_system.hpp"
#include "platform/noted_temporaries.hpp"
#include "support/headless_program.hpp"

namespace quorvel::platform {
namespace {

class NotedTemporaries : public testing::in_temp_dir {
 protected:
  real_file_system fs;
  void make(const char* name, open_intent intent) {
    file_handle h = -1;
    ASSERT_EQ(fs.open(name, intent, 0644, h), 0);
    ASSERT_EQ(fs.write_at(h, "x", -1), 0);
    ASSERT_EQ(fs.close(h), 0);
  }
};

TEST_F(NotedTemporaries, OnlyTheTemporariesStillWrittenAreRemoved) {
  make(".a.tmp", open_intent::create_temporary);
  make(".b.tmp", open_intent::create_temporary);
  make(".c.tmp", open_intent::create_temporary);
  make("plain", open_intent::create_new);
  ASSERT_EQ(fs.rename(".b.tmp", "B"), 0);  // put in place: the user's now
  ASSERT_EQ(fs.remove(".c.tmp"), 0);
  make(".c.tmp", open_intent::create_new);  // someone else's file of that name
  remove_noted_temporaries();
  EXPECT_FALSE(testing::file_exists(".a.tmp"));
  EXPECT_TRUE(testing::file_exists("B"));
  EXPECT_TRUE(testing::file_exists(".c.tmp"));
  EXPECT_TRUE(testing::file_exists("plain"));
}

// As many as the outputs open at once: the command line's 256 conversions
// hold up to three each.
TEST_F(NotedTemporaries, AsManyAsTheOutputsOpenAtOnce) {
  std::vector<std::string> names;
  for (int i = 0; i < 800; ++i) names.push_back("." + std::to_string(i) + ".tmp");
  for (const std::string& name : names) make(name.c_str(), open_intent::create_temporary);
  remove_noted_temporaries();
  for (const std::string& name : names) EXPECT_FALSE(testing::file_exists(name)) << name;
}

}  // namespace
}  // namespace quorvel::platform
