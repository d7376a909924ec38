#pragma once
// The dialog that both CIN converters share: the exchange dialog with the
// output named after the typed name and the converter's extension
// ("job.pts" -> "job.CIN"), and their closing lines:
//
//
//
//
//       Done translating job.pts to job.CIN
//
//                     Hit any key....

#include <span>
#include <string_view>

#include "cin/cin_job.hpp"
#include "core/program_state.hpp"

namespace quorvel::cin {

using cin_job = conversion_result (*)(textio::disk&, std::string_view source,
                                      std::string_view output, conversion_listener&);

next_step run_cin_dialog(program_state&, std::span<const std::string_view> intro_lines,
                         std::string_view output_extension, cin_job);

}  // namespace quorvel::cin
