#pragma once
// A dialog that starts again after any failure of its files or records: the
// field converters and the drafting command. Each attempt runs until it ends
// with a step; a failure closes every file, shows the dialog's own message
// and starts the next attempt. A route_exit passes through.
//
//   return restart_after_failure(state, [&] { return convert(state); },
//                                [&](const textio::basic_error&) { say_failed(state); });

#include <optional>
#include <utility>

#include "core/program_state.hpp"
#include "textio/errors.hpp"
#include "textio/files.hpp"

namespace quorvel::core {

template <class Attempt, class OnFailure>
next_step restart_after_failure(program_state& state, Attempt&& attempt, OnFailure&& on_failure) {
  for (;;) {
    try {
      return attempt();
    } catch (const textio::basic_error& e) {
      // An output left by the failure is closed as far as it was written;
      // when that closing fails too, its failure is the one to tell.
      std::optional<textio::basic_error> late = textio::close_all_files_nothrow(state);
      on_failure(late ? *late : e);
    }
  }
}

}  // namespace quorvel::core
