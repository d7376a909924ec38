// The title picture from a file: the four format errors end the program
// with their message, and start-up finds its picture without making files.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <random>
#include <string>

#include "dialog/leave.hpp"
#include "gif_fixtures.hpp"
#include "platform/backend.hpp"
#include "support/headless_program.hpp"
#include "textio/print.hpp"
#include "title/gif_picture.hpp"
#include "title/title_picture.hpp"

namespace quorvel::title {
namespace {

using namespace quorvel::testing;
using namespace quorvel::title::testing;

// Writes picture files into a temporary folder, runs the title code on a headless program state
// and checks what is left on the screen, in the folder and in the list of open files. A run yields
// an empty optional when the program goes on and an exit record when it quits, so one helper can
// check the message, text cursor and mode of an ended run. Good pictures are compared pixel for
// pixel with what giflib decodes from the same bytes. The text screen is cleared before a run
// because the message is expected in row 1.
std::string as_text(const bytes& b) { return std::string(b.begin(), b.end()); }

// Directory iteration has no fixed order, so the names are sorted before they are compared with a
// list. An empty folder gives an empty vector.
std::vector<std::string> folder_entries(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// Runs a step that may end the program; gives the exit when it does.
template <typename Step>
std::optional<platform::program_exit> exit_of(const dialog::program_state& state, Step step) {
  try {
    step();
  } catch (const dialog::route_exit& e) {
    // The exit status and farewell are read from the state after the step has thrown, so the step
    // must work on the same state that is passed in. Other route steps are rethrown and fail the
    // test instead of passing for a quit.
    if (e.step == dialog::next_step::quit)
      return platform::program_exit{state.exit_status, state.farewell};
    throw;
  }
  return std::nullopt;
}

class TitlePicture : public in_temp_dir {
 protected:
  headless_program p;

  // Start-up clears the text screen before the picture is shown.
  void clear_text_screen() {
    platform::set_mode(p.state.machine.screen, platform::display_mode::text);
    textio::clear_screen(p.state);
  }

  // An empty result means that the picture code returned and the program goes on.
  std::optional<platform::program_exit> show(std::string_view name) {
    clear_text_screen();
    return exit_of(p.state, [&] { show_title_picture(p.state, name); });
  }

  void expect_ended_with(const std::optional<platform::program_exit>& e,
                         const std::string& message) {
    // This assertion leaves just this helper, not the calling test. It must come first because the
    // lines below dereference the optional.
    ASSERT_TRUE(e) << "the program went on";
    EXPECT_EQ(e->status, 0);
    EXPECT_EQ(e->message, message);
    EXPECT_EQ(p.row(1), message);
    EXPECT_EQ(p.state.machine.screen.text.row, 2) << "a line end follows the message";
    EXPECT_EQ(p.state.machine.screen.text.column, 1);
    EXPECT_EQ(p.state.machine.screen.mode, platform::display_mode::text);
    EXPECT_TRUE(p.state.disk.open_files().empty());
  }
};

struct bad_file {
  const char* what;
  bytes file;
  const char* message;
};

TEST_F(TitlePicture, FormatErrorsEndTheProgramWithTheirMessage) {
  test_picture pic = patterned_picture(0, 0, 16, 8, 4);
  // The valid file that the cases damage. The lambdas below work on copies, so one case cannot
  // affect the next.
  bytes good = encode_with_giflib(pic);
  // Offset of the image block, right behind the colour table. Byte 9 from here is the descriptor's
  // flag byte, after the separator and four 16-bit numbers; 0x81 sets its top bit, which announces
  // a local colour table.
  auto image = static_cast<long>(image_start(good));
  auto with = [&](std::size_t at, std::uint8_t v) {
    bytes b = good;
    b[at] = v;
    return b;
  };
  // The length must lie between 0 and the size of the good file, or the iterator range is invalid.
  auto cut = [&](long length) { return bytes(good.begin(), good.begin() + length); };
  auto spliced = [&](const bytes& middle) {
    return concat({bytes(good.begin(), good.begin() + image), middle,
                   bytes(good.begin() + image, good.end())});
  };
  // Offsets follow the GIF layout: the signature fills bytes 0 to 5 and the screen descriptor
  // bytes 6 to 12. Cutting at 10 therefore leaves 4 of its 7 bytes, and index 12 is its last byte.
  const bad_file cases[] = {
      {"a GIF89a file", with(4, '9'), "Not a GIF87a file."},
      {"an empty file", {}, "Not a GIF87a file."},
      {"a file shorter than the signature", cut(4), "Not a GIF87a file."},
      {"a text file", bytes{'p', ',', 'n', ',', 'e', '\r', '\n'}, "Not a GIF87a file."},
      {"a third screen descriptor byte of 1", with(12, 1), "Bad screen descriptor."},
      {"a screen descriptor cut short", cut(10), "Bad screen descriptor."},
      {"a colour table cut short", cut(image - 1), "Bad screen descriptor."},
      {"the trailer where the image should start", spliced({';'}), "Unknown extension type."},
      {"an unknown block after an extension", spliced(concat({extension(0xFE, {"note"}), {'X'}})),
       "Unknown extension type."},
      {"an extension that the file ends in", concat({cut(image), {'!', 0xFE, 9, 'a'}}),
       "Unknown extension type."},
      {"nothing after the colour table", cut(image), "Unknown extension type."},
      {"a local colour table", with(static_cast<std::size_t>(image) + 9, 0x81),
       "Can't handle local colormaps."},
  };
  for (const bad_file& c : cases) {
    SCOPED_TRACE(c.what);
    write_file("title.gif", as_text(c.file));
    expect_ended_with(show("title.gif"), c.message);
    EXPECT_EQ(folder_entries(dir()), std::vector<std::string>{"title.gif"});
  }
}

TEST_F(TitlePicture, AGoodFileIsDrawnAndClosed) {
  test_picture pic = patterned_picture(40, 30, 200, 120, 256);
  bytes file = encode_with_giflib(pic);
  // The name differs in case from the one asked for below, so the lookup has to ignore case.
  write_file("Title.Gif", as_text(file));
  EXPECT_FALSE(show("title.gif"));
  EXPECT_EQ(p.state.machine.screen.mode, platform::display_mode::graphics_320x200);
  EXPECT_TRUE(p.state.machine.screen.graphics.pixels == expected_screen(*decode_with_giflib(file)));
  EXPECT_TRUE(p.state.disk.open_files().empty());
}

// A missing file gives the same message as a wrong signature, and looking for it must not leave an
// empty file behind.
TEST_F(TitlePicture, AMissingFileIsNotCreated) {
  expect_ended_with(show("title.gif"), "Not a GIF87a file.");
  EXPECT_TRUE(folder_entries(dir()).empty());
}

// A folder of its own for an "installed" picture, outside the current one.
class StartUpTitle : public TitlePicture {
 protected:
  std::filesystem::path installed_dir;
  void SetUp() override {
    TitlePicture::SetUp();
    std::random_device rd;
    // Two random numbers in the name keep test runs at the same time out of each other's folders.
    installed_dir = std::filesystem::temp_directory_path() /
                    ("quorvel-installed-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(installed_dir);
  }
  void TearDown() override {
    std::error_code ec;
    // With an error code this overload reports a failed removal without throwing, so the base
    // class still gets to clean up.
    std::filesystem::remove_all(installed_dir, ec);
    TitlePicture::TearDown();
  }
  std::optional<platform::program_exit> start_up(
      const std::optional<std::filesystem::path>& installed) {
    clear_text_screen();
    return exit_of(p.state, [&] { show_start_up_title(p.state, installed); });
  }
  const std::vector<std::uint8_t>& screen() const { return p.state.machine.screen.graphics.pixels; }
};

TEST_F(StartUpTitle, WithNoPictureAnywhereTheProgramEnds) {
  expect_ended_with(start_up(std::nullopt), "Not a GIF87a file.");
  EXPECT_TRUE(folder_entries(dir()).empty());
}

TEST_F(StartUpTitle, AnEmptyFolderShowsTheInstalledPictureAndStaysEmpty) {
  bytes installed = encode_with_giflib(patterned_picture(0, 0, 320, 200, 256, 3));
  write_file(installed_dir / "title.gif", as_text(installed));
  EXPECT_FALSE(start_up(installed_dir / "title.gif"));
  EXPECT_EQ(p.state.machine.screen.mode, platform::display_mode::graphics_320x200);
  EXPECT_TRUE(screen() == expected_screen(*decode_with_giflib(installed)));
  EXPECT_TRUE(folder_entries(dir()).empty());
}

TEST_F(StartUpTitle, TheFoldersPictureComesFirstEvenWhenItIsBad) {
  bytes installed = encode_with_giflib(patterned_picture(0, 0, 320, 200, 256, 3));
  write_file(installed_dir / "title.gif", as_text(installed));
  // Size and position differ from the installed picture, so the screen shows which of the two was
  // drawn.
  bytes own = encode_with_giflib(patterned_picture(10, 10, 100, 60, 16, 5));
  write_file("TITLE.GIF", as_text(own));
  EXPECT_FALSE(start_up(installed_dir / "title.gif"));
  EXPECT_TRUE(screen() == expected_screen(*decode_with_giflib(own)));

  // Turns the signature into GIF97a. The installed picture is still good, yet start-up must end
  // with the message and not fall back to it.
  own[3] = '9';
  write_file("TITLE.GIF", as_text(own));
  expect_ended_with(start_up(installed_dir / "title.gif"), "Not a GIF87a file.");
  EXPECT_EQ(folder_entries(dir()), std::vector<std::string>{"TITLE.GIF"});
}

TEST_F(StartUpTitle, TheShippedPictureIsFoundAndDecodesAsGiflibDecodesIt) {
  auto shipped = installed_title_picture();
  ASSERT_TRUE(shipped);
  bytes file;
  std::string text = read_file(*shipped);
  file.assign(text.begin(), text.end());
  auto g = decode_with_giflib(file);
  ASSERT_TRUE(g);
  EXPECT_EQ(g->width, 320);
  EXPECT_EQ(g->height, 200);

  // Start-up in an empty folder shows it, and leaves the folder empty.
  EXPECT_FALSE(exit_of(p.state, [&] { show_start_up_title(p.state); }));
  EXPECT_TRUE(screen() == expected_screen(*g));
  // The palette is compared too, since equal pixel indexes could still show wrong colours.
  EXPECT_TRUE(p.state.machine.screen.graphics.palette == expected_palette(*g));
  EXPECT_TRUE(folder_entries(dir()).empty());
}

}  // namespace
}  // namespace quorvel::title
