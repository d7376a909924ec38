// The dialogs of both CIN converters, "n" and "i": the exchange dialog with
// the output named after the typed name and the converter's extension
// ("job.pts" -> "job.CIN"), and the closing lines they share:
//
//
//
//
//       Done translating job.pts to job.CIN
//
//                     Hit any key....

#include <span>
#include <string>
#include <string_view>

#include "cin/cin_names.hpp"
#include "cin/cin_to_pts.hpp"
#include "cin/cin_to_pts_job.hpp"
#include "cin/pts_to_cin.hpp"
#include "cin/pts_to_cin_job.hpp"
#include "dialog/exchange_dialog.hpp"
#include "dialog/heeding_listener.hpp"
#include "textio/print.hpp"

namespace quorvel::cin {

namespace {

using textio::line_end;

constexpr std::string_view pts_to_cin_intro[] = {
    "",
    "                       Input file needs to be P,N,E,Z,D.",
    "                 Output will be formatted as a CDOT *.CIN ascii",
    "                  coordinate file, as used with CDOT's WinCOGO.",
    "",
};

constexpr std::string_view cin_to_pts_intro[] = {
    "",
    "                    Input file needs to be a CDOT *.CIN ascii",
    "                 coordinate file (as used with CDOT's WinCOGO).",
    "                          Output will be P,N,E,Z,D.",
};

using cin_job = core::record_conversion_result (*)(textio::disk&, std::string_view source,
                                                   std::string_view output, core::line_listener&);

// The three callbacks share one output string, so name_output has to run before convert: a job
// started first would be given an empty output name. With "job.pts" typed and the extension "CIN",
// the string holds "job.CIN" from then on.
dialog::next_step run_cin_dialog(dialog::program_state& state,
                                 std::span<const std::string_view> intro_lines,
                                 std::string_view output_extension, cin_job job) {
  std::string output;
  // A lambda without a stated return type returns by value, so the dialog gets a copy and output
  // stays behind for convert and show_done.
  auto name_output = [&](const std::string& typed) {
    return output = name_with_extension(typed, output_extension);
  };
  auto convert = [&](const std::string& typed) {
    // A new listener for each conversion, built on state.machine and gone once the job has
    // returned.
    dialog::heeding<core::line_listener> quiet(state.machine);
    return job(state.disk, typed, output, quiet).failure;
  };
  auto show_done = [&](const std::string& typed) {
    textio::print(state, {line_end, line_end, line_end});
    textio::print(state, {"    Done translating ", typed, " to ", output, line_end});
    textio::print(state, {line_end});
    textio::print(state, {"                  Hit any key....", line_end});
  };
  // The callbacks hold references to output, job and state, so they are good only until this
  // function returns.
  return dialog::run_exchange_dialog(state, {intro_lines, "    Filename? "},
                                     {name_output, convert, show_done});
}

}  // namespace

// The extension goes in without a dot, as name_with_extension keeps the one of the typed name.
dialog::next_step pts_to_cin(dialog::program_state& state) {
  return run_cin_dialog(state, pts_to_cin_intro, "CIN", write_cin_file);
}

// The extension is in capitals whatever was typed: "site.cin" gives "site.PTS".
dialog::next_step cin_to_pts(dialog::program_state& state) {
  return run_cin_dialog(state, cin_to_pts_intro, "PTS", write_pts_from_cin);
}

}  // namespace quorvel::cin
