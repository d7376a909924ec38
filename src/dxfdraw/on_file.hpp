#pragma once
// Failures of the drafting command name the file that failed, so that its
// message says "Layers.Dat doesn't exist." and not always the source.

#include <string_view>
#include <utility>

#include "textio/errors.hpp"

namespace quorvel::dxfdraw {

// Runs work on the named file. A failure that the file layer already gave
// a file and a reason (" cannot be written: disk full") keeps them; any
// other failure of the text conventions inside it (reading past the end of
// the source) becomes a failure of this file.
template <class Work>
decltype(auto) on_file(std::string_view file_name, Work&& work) {
  try {
    return std::forward<Work>(work)();
  } catch (const textio::basic_error& e) {
    if (!e.file_name().empty()) throw;
    throw textio::basic_error(e.kind(), file_name, "");
  }
}

}  // namespace quorvel::dxfdraw
