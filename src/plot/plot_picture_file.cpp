/*
 * Saves the screen's indexed pixels as a palette PNG, so that a half-written picture never appears
 * under the final name. save_plot_picture draws the text into the picture, derives the file name,
 * refuses a target that is the point file itself and passes the framebuffer to write_png. That
 * builds the palette, writes a temporary file and renames it over the target. Failures travel up
 * as exceptions and end as one printed line.
 */
#include "plot/plot_picture_file.hpp"

#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "platform/dos_names.hpp"
#include "platform/graphics.hpp"
#include "textio/print.hpp"

namespace quorvel::plot {

namespace {

// Adding 31, half of the divisor, rounds to the nearest value: 32 gives 8191 / 63 = 130, where
// plain division would give 129. Clamping to 63 keeps the result within a byte.
std::uint8_t component_8bit(std::uint8_t component_6bit) {
  int v = std::min<int>(component_6bit, 63);
  return static_cast<std::uint8_t>((v * 255 + 31) / 63);
}

// libpng reports failures by longjmp: nothing with a destructor lives in
// this frame. Gives an error text, or nullptr when the picture is written.
const char* write_png_stream(std::FILE* out, const platform::framebuffer& fb,
                             const png_color* palette, int colours) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return "out of memory";
  png_infop info = png_create_info_struct(png);
  // A libpng error in a later call jumps back to this setjmp. Both pointers are set before it and
  // not reassigned after it, so they can still be destroyed here.
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return "the picture could not be written";
  }
  png_init_io(png, out);
  png_set_IHDR(png, info, static_cast<png_uint_32>(fb.width), static_cast<png_uint_32>(fb.height),
               8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, palette, colours);
  png_write_info(png, info);
  for (int y = 0; y < fb.height; ++y)
    png_write_row(png, &fb.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(fb.width)]);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return nullptr;
}

std::runtime_error failure(std::string_view what) {
  return std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}

}  // namespace

// The folder is cut off first, so that a dot in it is not taken for the extension: "../site" gives
// "site.png".
std::string picture_file_name(std::string_view pts_name) {
  std::size_t slash = pts_name.find_last_of('/');
  std::string_view base = slash == std::string_view::npos ? pts_name : pts_name.substr(slash + 1);
  std::size_t dot = base.rfind('.');
  if (dot == std::string_view::npos) return std::string(base) + ".png";
  return std::string(base.substr(0, dot + 1)) + "png";
}

void write_png(const platform::framebuffer& fb, const std::filesystem::path& target) {
  // The search for the highest index needs at least one pixel, and the row pointers need exactly
  // width x height of them.
  if (fb.width <= 0 || fb.height <= 0 ||
      fb.pixels.size() != static_cast<std::size_t>(fb.width) * static_cast<std::size_t>(fb.height))
    throw std::runtime_error("no picture on the screen");
  // Pixels are palette indexes, so the palette must reach the highest one in use: a highest index
  // of 8 needs 9 entries and gets 16.
  int colours = 1 + *std::max_element(fb.pixels.begin(), fb.pixels.end());
  colours = std::max(colours, 16);
  std::vector<png_color> palette(static_cast<std::size_t>(colours));
  for (std::size_t i = 0; i < palette.size(); ++i)
    palette[i] = {component_8bit(fb.palette[i].r), component_8bit(fb.palette[i].g),
                  component_8bit(fb.palette[i].b)};

  // The temporary file shares the target's folder, so the rename stays within one file system. A
  // bare file name has an empty parent, hence ".".
  std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
  std::string temporary = (folder / ".quorvel-picture-XXXXXX").string();
  // mkstemp replaces the X's in place, so the string then holds the name that unlink and rename
  // need.
  int fd = ::mkstemp(temporary.data());
  if (fd < 0) throw failure("cannot create a file in " + folder.string());
  ::fchmod(fd, 0644);
  std::FILE* out = ::fdopen(fd, "wb");
  if (out == nullptr) {
    ::close(fd);
    ::unlink(temporary.c_str());
    throw failure("cannot write");
  }
  const char* problem = write_png_stream(out, fb, palette.data(), colours);
  // fflush must come before fsync, which only sees bytes already handed to the system. fclose
  // stands apart so that it runs even after a failure.
  bool written = problem == nullptr && std::fflush(out) == 0 && ::fsync(fileno(out)) == 0;
  bool closed = std::fclose(out) == 0;
  if (!written || !closed) {
    // unlink may overwrite errno, from which failure() makes its message.
    int saved = errno;
    ::unlink(temporary.c_str());
    errno = saved;
    throw problem != nullptr ? std::runtime_error(problem) : failure("cannot write");
  }
  if (std::rename(temporary.c_str(), target.c_str()) != 0) {
    int saved = errno;
    ::unlink(temporary.c_str());
    errno = saved;
    throw failure("cannot replace " + target.string());
  }
}

void save_plot_picture(program_state& state) {
  platform::draw_text_into_picture(state.machine.screen);
  std::string name = picture_file_name(state.current_pts_name);
  std::filesystem::path target = platform::path_for_create(name);
  // The picture never replaces the point file it shows.
  auto source = platform::find_existing(state.current_pts_name);
  // With ec these checks report errors without throwing. equivalent compares the files themselves,
  // which catches a point file named "site.png".
  std::error_code ec;
  if (source && std::filesystem::exists(target, ec) && std::filesystem::equivalent(*source, target, ec)) {
    textio::print(state, {"Picture not saved: ", name, " is the point file", textio::line_end});
    return;
  }
  try {
    write_png(state.machine.screen.graphics, target);
    textio::print(state, {"Picture saved as ", name, textio::line_end});
  } catch (const std::exception& e) {
    textio::print(state, {"Picture not saved: ", e.what(), textio::line_end});
  }
}

}  // namespace quorvel::plot
