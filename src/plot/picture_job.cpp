/*
 * Encodes a framebuffer of palette indices as a PNG in memory, then writes the bytes out as one
 * file. write_plot_picture reads the points, settles the view, draws on a private screen and hands
 * its pixels to save_picture. That names the file, lets picture_bytes check the size and widen the
 * palette, and commits what encode_png gathered in the png_sink. Encoding ends before the output
 * file is created, so a failed encoding touches no file.
 */
#include "plot/picture_job.hpp"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <new>
#include <vector>

#include "platform/graphics.hpp"
#include "plot/plot_drawing.hpp"
#include "textio/text_files.hpp"

namespace quorvel::plot {

namespace {

std::uint8_t component_8bit(std::uint8_t component_6bit) {
  int v = std::min<int>(component_6bit, 63);
  // Adding 31, just under half of 63, rounds to nearest: 11 gives (2805 + 31) / 63 = 45, where
  // plain division would give 44.
  return static_cast<std::uint8_t>((v * 255 + 31) / 63);
}

// Where libpng puts the encoded picture, and its words when it fails.
struct png_sink {
  std::string bytes;
  char problem[128] = "";
};

void append_bytes(png_structp png, png_bytep data, png_size_t length) {
  auto* sink = static_cast<png_sink*>(png_get_io_ptr(png));
  // The exception must not travel through libpng's C frames, and png_error leaves by longjmp, so
  // it is called only after the handler has ended.
  bool appended = true;
  try {
    sink->bytes.append(reinterpret_cast<const char*>(data), length);
  } catch (const std::bad_alloc&) {
    appended = false;
  }
  if (!appended) png_error(png, "out of memory");
}

void no_flush(png_structp) {}

void keep_problem(png_structp png, png_const_charp message) {
  auto* sink = static_cast<png_sink*>(png_get_error_ptr(png));
  // The buffer starts zero-filled and its last byte is never written here, so a message cut at 127
  // characters still ends in a null. libpng requires this handler not to return, hence the jump to
  // encode_png's setjmp.
  std::strncpy(sink->problem, message, sizeof sink->problem - 1);
  png_longjmp(png, 1);
}

void ignore_warning(png_structp, png_const_charp) {}

// libpng reports failures by longjmp: nothing with a destructor lives in
// this frame. False, with the problem kept, when it fails.
bool encode_png(png_sink& sink, const platform::framebuffer& fb, const png_color* palette,
                int colours) {
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, keep_problem, ignore_warning);
  if (png == nullptr) {
    std::strcpy(sink.problem, "out of memory");
    return false;
  }
  png_infop info = png_create_info_struct(png);
  // Reached with a null info, or a second time when a libpng call below fails. Both pointers are
  // set before setjmp and unchanged until destroyed, so they are still valid after the jump.
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    if (sink.problem[0] == '\0') std::strcpy(sink.problem, "out of memory");
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &sink, append_bytes, no_flush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(fb.width), static_cast<png_uint_32>(fb.height),
               8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, palette, colours);
  png_write_info(png, info);
  for (int y = 0; y < fb.height; ++y)
    png_write_row(png,
                  &fb.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(fb.width)]);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

// The PNG file's bytes, or the words of what went wrong.
bool picture_bytes(const platform::framebuffer& fb, png_sink& sink) {
  // encode_png computes row addresses from width and height, so the pixel count must match them
  // exactly. This also rules out an empty range, whose maximum could not be dereferenced below.
  if (fb.width <= 0 || fb.height <= 0 ||
      fb.pixels.size() !=
          static_cast<std::size_t>(fb.width) * static_cast<std::size_t>(fb.height)) {
    std::strcpy(sink.problem, "there is no picture on the screen");
    return false;
  }
  // The highest index counts, not the number of different ones: pixels of 0 and 40 alone need 41
  // entries.
  int colours = 1 + *std::max_element(fb.pixels.begin(), fb.pixels.end());
  colours = std::max(colours, 16);
  std::vector<png_color> palette(static_cast<std::size_t>(colours));
  for (std::size_t i = 0; i < palette.size(); ++i)
    palette[i] = {component_8bit(fb.palette[i].r), component_8bit(fb.palette[i].g),
                  component_8bit(fb.palette[i].b)};
  return encode_png(sink, fb, palette.data(), colours);
}

}  // namespace

std::string picture_file_name(std::string_view pts_name) {
  std::size_t slash = pts_name.find_last_of('/');
  std::string_view base = slash == std::string_view::npos ? pts_name : pts_name.substr(slash + 1);
  std::size_t dot = base.rfind('.');
  if (dot == std::string_view::npos) return std::string(base) + ".png";
  return std::string(base.substr(0, dot + 1)) + "png";
}

picture_result save_picture(textio::disk& disk, const platform::framebuffer& fb,
                            std::string_view pts_name) {
  picture_result result;
  result.name = picture_file_name(pts_name);
  const std::string& name = result.name;
  // A point file already called "site.png" in the current folder would be its own target, so this
  // is settled before anything is encoded or created.
  if (textio::same_file(disk, pts_name, name)) {
    result.failure = textio::file_error{name, textio::file_step::create,
                                        textio::file_cause::same_file, std::string(pts_name)};
    return result;
  }
  png_sink sink;
  if (!picture_bytes(fb, sink)) {
    result.failure = textio::file_error{name, textio::file_step::write, textio::file_cause::system,
                                        sink.problem};
    return result;
  }
  try {
    textio::output_file out = textio::create_output(disk, name);
    out.write(sink.bytes);
    out.commit();
  } catch (const textio::file_failure& f) {
    result.failure = f.error();
  }
  return result;
}

picture_result write_plot_picture(textio::disk& disk, const plot_picture_request& request,
                                  core::job_listener& listener) {
  picture_result result;
  plot_points points;
  // An empty optional tests as false, so this returns only on failure. The points are needed to
  // choose the view, and draw_plot reuses them while the file is unchanged.
  if ((result.failure = read_plot_points(disk, request.pts_name, points, listener))) return result;
  view_parameters view;
  if (request.view) {
    view = *request.view;
    view.drawings = 1;  // a later drawing: no count line
  }
  // A given view is kept even if it hides most points, unless fit is asked for. fitted_view copies
  // drawings, so the choice about the count line survives.
  if (request.fit || (!request.view && hides_most(view, points))) view = fitted_view(view, points);
  textio::io_state screen;  // the job's own: no terminal sees it
  if ((result.failure =
           draw_plot(screen, disk, request.pts_name, request.values, view, points, listener)))
    return result;
  platform::draw_text_into_picture(screen.machine.screen);
  return save_picture(disk, screen.machine.screen.graphics, request.pts_name);
}

}  // namespace quorvel::plot
