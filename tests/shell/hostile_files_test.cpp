// Every reading operation, given files of random bytes, ends its run in the
// main menu: no crash, no hang, no error that escapes its route.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "shell/operation_table.hpp"
#include "support/headless_program.hpp"

namespace quorvel::shell {
namespace {

using namespace quorvel::testing;

class HostileFiles : public in_temp_dir {};

// Text that looks enough like the formats to reach deep into the readers.
std::string random_text(std::mt19937& rng) {
  using namespace std::string_view_literals;
  static const std::string_view pieces[] = {
      "1",    "23",   ".5",       "-",    "E",  "D9",     "99999",    "1E999",   "&H",    "%",
      "#",    ",",    ",",        " ",    "  ", "\r\n",   "\r\n",     "\n",      "\r",    "\"",
      "{",    "}",    " { ",      " }",   "P",  "P7",     "END",      "Store ",  "*",     "/",
      "\x1a", "\0"sv, "\xC3\xA9", "\xFF", "\t", " 0\r\n", "LINE\r\n", " 10\r\n", " 20\n", "POINT\n",
  };
  std::uniform_int_distribution<int> length(0, 60);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
  std::string text;
  for (int i = length(rng); i > 0; --i) text += pieces[pick(rng)];
  return text;
}

// Answers that take each operation of the menu through its files.
struct reader {
  char key;
  const char* keys;
};
constexpr reader readers[] = {
    {'t', "f.txt{Enter}{Enter}"},
    {'t', "f.txt{Enter}9990{Enter}"},
    {'h', "f.txt{Enter}"},
    {'n', "f.txt{Enter}"},
    {'i', "f.txt{Enter}"},
    {'d', "f.txt{Enter}t{Enter}{Enter}{Enter}"},
    {'d', "f{Enter}t.pts{Enter}5{Enter}32767{Enter}"},
    {'v', "f.txt{Enter}7996d24pm"},
    {'v', "f.txt{Enter}z1E30{Enter}l-3E38{Enter}a-1D300{Enter}dm"},
    {'s', "f.txt{Enter}{Enter}1{Enter}23{Enter}1{Enter}{Enter}q{Enter}"},
    {'o', "f.txt{Enter}{Enter}1{Enter}23{Enter}1{Enter}{Enter}q{Enter}"},
    {'r', "f.txt{Enter}out.pts{Enter}m"},
    {'c', "f.txt{Enter}out.pts{Enter}m"},
    // No Layers.Dat: a source that loads fails at the layer; the key after
    // the message and an empty source name end it.
    {'p', "f.txt{Enter}f{Enter}{Enter}x{Enter}"},
};
// Operations that read no file.
constexpr std::string_view reads_no_file = "?qu";

TEST_F(HostileFiles, EveryOperationOfTheMenuIsTried) {
  for (const operation_entry& op : operation_table()) {
    if (reads_no_file.find(op.key) != std::string_view::npos) continue;
    EXPECT_TRUE(std::any_of(std::begin(readers), std::end(readers),
                            [&](const reader& r) { return r.key == op.key; }))
        << op.name << " has no answers in this test";
  }
}

TEST_F(HostileFiles, EveryReaderEndsInTheMainMenu) {
  std::mt19937 rng(20261222);
  for (int round = 0; round < 150; ++round) {
    std::string content = random_text(rng);
    for (const reader& r : readers) {
      SCOPED_TRACE(::testing::Message() << "key " << r.key << " on round " << round);
      write_file("f.txt", content);
      write_file("f.dxf", content);  // the drawing of "d", named f.DXF
      headless_program p(r.keys);
      // Keys to answer every closing screen and "Press any key".
      p.type("xxxx{Enter}q{Enter}q{Enter}{Enter}");
      EXPECT_EQ(operation_for_key(r.key)(p.state), dialog::next_step::main_menu);
      EXPECT_TRUE(p.state.disk.open_files().empty());
    }
  }
}

}  // namespace
}  // namespace quorvel::shell
