/*
 * Asks once before files are replaced, then reads single keys until one of them decides. With no
 * names it returns true at once and leaves the screen alone.
 */
#include "dialog/replace_question.hpp"

#include "textio/file_error.hpp"
#include "textio/print.hpp"
#include "textio/text_case.hpp"

namespace quorvel::dialog {

bool may_replace(program_state& state, std::span<const std::string> names, int row) {
  if (names.empty()) return true;
  // Copied before the cursor moves or the question is printed, so that Y can put this text back; a
  // no leaves the question showing.
  const platform::text_screen before = state.machine.screen.text;
  if (row > 0) textio::locate(state, row, 1);
  const bool one = names.size() == 1;
  textio::print(state,
                {" ", textio::names_listed(names), one ? " already exists." : " already exist.",
                 one ? "  Replace it? (Y/N) " : "  Replace them? (Y/N) "});
  for (;;) {
    const platform::key key = platform::wait_key(state.machine);
    if (key.is(platform::named_key::enter) || key.is(platform::named_key::escape)) return false;
    const std::optional<char> c = key.ascii();
    if (!c) continue;
    if (textio::lower_case(*c) == 'n') return false;
    if (textio::lower_case(*c) == 'y') {
      state.machine.screen.text = before;
      return true;
    }
  }
}

}  // namespace quorvel::dialog
