#pragma once
// A failure of the drafting command that knows which file it came from, so
// that the command's message names the file that failed ("Layers.Dat
// doesn't exist.") and not always the source.

#include <string>
#include <string_view>
#include <utility>

#include "textio/errors.hpp"

namespace quorvel::dxfdraw {

class file_error : public textio::basic_error {
 public:
  file_error(textio::error_kind kind, std::string_view file_name)
      : basic_error(kind), file_name_(file_name) {}
  const std::string& file_name() const { return file_name_; }

 private:
  std::string file_name_;
};

// Runs work on the named file; a failure of the text conventions inside it
// becomes a failure of that file (one already named keeps its name).
template <class Work>
decltype(auto) on_file(std::string_view file_name, Work&& work) {
  try {
    return std::forward<Work>(work)();
  } catch (const file_error&) {
    throw;
  } catch (const textio::basic_error& e) {
    throw file_error(e.kind(), file_name);
  }
}

}  // namespace quorvel::dxfdraw
