// The one table of kinds and what is said of it: `quorvel formats`, the
// help of `quorvel convert` and the manual's KINDS (put in by the build)
// each list every row of the table once, its name and each of its
// extensions in its own line, the files written beside its output after it.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/formats_command.hpp"
#include "cli_fixture.hpp"
#include "formats/kinds.hpp"
#include "support/headless_program.hpp"

namespace quorvel::cli {
namespace {

using namespace quorvel::testing;

std::vector<std::string> words_of(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Each kind names exactly one line of the text, which holds each of its
// extensions once, and no line names two kinds.
void expect_each_kind_once(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  for (const formats::format_kind& k : formats::format_kinds()) {
    SCOPED_TRACE(std::string(k.name));
    std::size_t naming = 0;
    for (const std::string& line : lines) {
      const std::vector<std::string> words = words_of(line);
      const std::size_t times = std::count(words.begin(), words.end(), std::string(k.name));
      if (times == 0) continue;
      ++naming;
      EXPECT_EQ(times, 1u) << line;
      for (std::string_view e : k.extensions)
        EXPECT_EQ(std::count(words.begin(), words.end(), std::string(e)), 1) << line;
    }
    EXPECT_EQ(naming, 1u);
    // The files written beside the output, each once, in the lines that
    // follow the kind's own and come before the next kind's.
    for (std::string_view c : k.companions) {
      std::size_t times = 0;
      bool in_kind = false;
      for (const std::string& line : lines) {
        const std::vector<std::string> words = words_of(line);
        if (!words.empty() && formats::kind_named(words.front())) in_kind = words.front() == k.name;
        times += in_kind ? std::count(words.begin(), words.end(), std::string(c)) : 0;
      }
      EXPECT_EQ(times, 1u) << c;
    }
  }
}

TEST(KindsListing, FormatsHelpAndManualListEveryKindOnce) {
  platform::memory_file_system fs;
  const cli_run formats = run_cli(fs, {"formats"});
  EXPECT_EQ(formats.out, kinds_listing());
  expect_each_kind_once(formats.out);

  const cli_run help = run_cli(fs, {"convert", "--help"});
  EXPECT_NE(help.out.find(kinds_listing()), std::string::npos) << help.out;
  expect_each_kind_once(help.out);

  // The manual's table, unescaped, is the listing itself: the build puts
  // it in place of the mark of the source's page.
  const std::string source =
      read_file(std::filesystem::path(QUORVEL_SOURCE_DIR) / "doc" / "quorvel.1");
  EXPECT_NE(source.find("\n.nf\n.\\\" KINDS: the table of kinds"), std::string::npos);
  const std::string page = read_file(QUORVEL_MANUAL);
  const std::size_t section = page.find("\n.SH KINDS\n");
  ASSERT_NE(section, std::string::npos);
  const std::size_t start = page.find("\n.nf\n", section) + 5, end = page.find("\n.fi\n", start);
  ASSERT_LT(start, end);
  std::string table = page.substr(start, end - start) + "\n";
  for (std::size_t at; (at = table.find("\\-")) != std::string::npos;) table.erase(at, 1);
  EXPECT_EQ(table, kinds_listing());
  expect_each_kind_once(page.substr(section, page.find("\n.SH ", section + 1) - section));
}

}  // namespace
}  // namespace quorvel::cli
