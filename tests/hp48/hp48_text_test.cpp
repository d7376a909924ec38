/*
 * Checks the text and sorting functions behind the HP48 conversions by themselves, with no disk
 * and no screen. Output names are made from a typed name, a list is cut into its four texts, and
 * numbered lines are put in order. The report is taken from the vector that the sorting has
 * already changed in place.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "hp48/hp48_names.hpp"
#include "hp48/listing_objects.hpp"
#include "hp48/point_order.hpp"

namespace quorvel::hp48 {
namespace {

// The .pts name keeps the case typed, while the listing's name is put in capitals. In
// "/srv/Jobs.2024/site" the folder has to go before the first "." is looked for, or the stem would
// end inside the folder's name.
TEST(Hp48Names, OutputNamesFollowTheStemOfTheTypedName) {
  struct {
    const char* typed;
    const char* pts;
    const char* listing;
  } cases[] = {
      {"job.pts", "job.pts", "JOB.H48"},
      {"JOB.H48", "JOB.pts", "JOB.H48"},
      {"Site.h48", "Site.pts", "SITE.H48"},
      {"survey", "survey.pts", "SURVEY.H48"},
      {"longfilename", "longfile.pts", "LONGFILE.H48"},  // no ".": the first 8 characters
      {"a.b.c", "a.pts", "A.H48"},                       // up to the first "."
      {"lot-7b.x", "lot-7b.pts", "LOT-7B.H48"},          // only letters change case
      {"../other/site.pts", "site.pts", "SITE.H48"},     // the own name alone: no folder
      {"/srv/Jobs.2024/site", "site.pts", "SITE.H48"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(pts_name_for_listing(c.typed), c.pts);
    EXPECT_EQ(listing_name_for_pts(c.typed), c.listing);
  }
  EXPECT_EQ(reorder_copy_name("JOB.pts"), "JOB.non");
  EXPECT_EQ(reorder_copy_name("longfile.pts"), "longfile.non");
}

TEST(Hp48Lists, FourItemsEachEndedByABlank) {
  struct {
    // When false, the four texts after it are not compared.
    const char* list;
    bool cuts;
    const char* n;
    const char* e;
    const char* z;
    const char* d;
  } cases[] = {
      {"{ 5000 5000 100 CLRD }", true, "5000", "5000", "100", "CLRD"},
      {"{ 5000.25 4000.5 101.2 TOP CURB }", true, "5000.25", "4000.5", "101.2", "TOP"},
      {"{ 1 2 3  }", true, "1", "2", "3", ""},    // empty description
      {"{  1 2 3 X }", true, "", "1", "2", "3"},  // a doubled blank empties an item
      {"{ 1 2 3 X}", false, "", "", "", ""},      // no blank before "}"
      {"{ 1 2 }", false, "", "", "", ""},
      {"{", false, "", "", "", ""},
      {"", false, "", "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list);
    auto items = cut_list(c.list);
    // An ASSERT, because the lines below read through the optional.
    ASSERT_EQ(items.has_value(), c.cuts);
    if (!c.cuts) continue;
    EXPECT_EQ(items->northing, c.n);
    EXPECT_EQ(items->easting, c.e);
    EXPECT_EQ(items->elevation, c.z);
    EXPECT_EQ(items->description, c.d);
  }
}

TEST(Hp48Lists, OnlyEightyCharactersFromTheThirdTakePart) {
  // The blank after the description is the 78th character taking part,
  // then the 81st, which is cut off.
  std::string n(70, '1');
  // The 70 digits and their blank make 71 characters, "2 " and "3 " bring them to 75, and "45 "
  // ends at 78. With "45678 " the last blank would be the 81st, so the fourth item has no end.
  EXPECT_TRUE(cut_list("{ " + n + " 2 3 45 }").has_value());
  EXPECT_FALSE(cut_list("{ " + n + " 2 3 45678 }").has_value());
}

// The order is by value: as text, "10000" would come before "5". Seven points go in and six come
// out, since the second 5 is dropped from the vector.
TEST(Hp48Order, AscendingEveryNumberKeptFirstOfEqualNumbersWins) {
  std::vector<listed_point> points = {
      {10000, "10000,a"}, {5, "5,first"},     {-3, "-3,x"}, {0, "0,y"},
      {5, "5,second"},    {12345, "12345,z"}, {1, "1,w"},
  };
  core::job_listener quietly;
  order_points(points, quietly);
  std::vector<std::string> lines;
  for (const auto& p : points) lines.push_back(p.line);
  EXPECT_EQ(lines,
            (std::vector<std::string>{"-3,x", "0,y", "1,w", "5,first", "10000,a", "12345,z"}));
  order_report r = report_for(points);
  EXPECT_EQ(r.count, 6.0f);
  EXPECT_EQ(r.smallest, -3.0f);
  EXPECT_EQ(r.largest, 12345.0f);

  std::vector<listed_point> none;
  order_report empty = report_for(none);
  EXPECT_EQ(empty.count, 0.0f);
  // With no points the smallest is above the largest, so the two are not a range unless count is
  // above 0.
  EXPECT_EQ(empty.smallest, 9999.0f);
  EXPECT_EQ(empty.largest, 0.0f);
}

}  // namespace
}  // namespace quorvel::hp48
