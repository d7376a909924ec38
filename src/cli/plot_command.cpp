/*
 * Draws a point file's picture in a work folder and then has write_outputs deliver it. plot_file
 * reads the source, settles the output name, places the source, runs the picture job and returns
 * the first failure it meets. run_plot says that failure and turns it into the exit status.
 */
#include "cli/plot_command.hpp"

#include <new>

#include "cli/failure.hpp"
#include "cli/source_file.hpp"
#include "cli/work_folder.hpp"
#include "core/job.hpp"
#include "platform/dos_names.hpp"
#include "plot/picture_job.hpp"

namespace quorvel::cli {

namespace {

std::optional<failure> plot_file(environment& env, const plot_request& request) {
  textio::disk real(env.fs);
  source_file source;
  if (auto f = read_source(env, real, request.source, source)) return f;
  const std::string output =
      request.output
          ? *request.output
          : (request.source == "-" ? std::string("-") : plot::picture_file_name(request.source));
  // Looked up before any drawing, so that a taken name fails early; "-" and overwrite skip the
  // look-up.
  if (output != "-" && !request.overwrite && platform::find_existing(env.fs, output))
    return file_failed(already_there(output));

  work_folder work(env.fs);
  place_source_as_named(work, request.source, source.bytes);
  plot::plot_picture_request job{.pts_name = work.source,
                                 .values = {.lines_on = request.lines},
                                 .view = std::nullopt,
                                 .fit = request.fit};
  // The view is set only when one of its options is given; those left out keep the defaults of
  // view_parameters.
  if (request.zoom || request.pan_x || request.pan_y || request.ratio) {
    plot::view_parameters view;
    if (request.zoom) view.zoom = *request.zoom;
    if (request.pan_x) view.pan_right = *request.pan_x;
    if (request.pan_y) view.pan_up = *request.pan_y;
    if (request.ratio) view.screen_ratio = *request.ratio;
    job.view = view;
  }
  core::job_listener quiet;
  plot::picture_result picture = plot::write_plot_picture(work.disk, job, quiet);
  if (picture.failure) {
    // The job was given the work folder's name for the source, so a failure on that file is
    // renamed to the one shown to the user.
    if (picture.failure->file == work.source) picture.failure->file = source.shown;
    return file_failed(*picture.failure);
  }
  const output_place place{picture.name, output};
  return write_outputs(work, real, source, {&place, 1}, env.out);
}

}  // namespace

int run_plot(environment& env, const plot_request& request) {
  std::optional<failure> f;
  try {
    f = plot_file(env, request);
  } catch (const std::bad_alloc&) {
    f = file_failed(out_of_memory_reading(request.source));
  }
  if (f) {
    say(env.err, *f);
    return exit_status(*f);
  }
  return status_done;
}

}  // namespace quorvel::cli
