/*
 * Joins the version and, when there is one, the revision, from macros fixed at build time.
 */
#include "cli/version.hpp"

#include "quorvel_version.hpp"

namespace quorvel::cli {

std::string version_text() {
  std::string text = "quorvel " QUORVEL_VERSION;
  if (!std::string_view(QUORVEL_REVISION).empty()) text += " (git " QUORVEL_REVISION ")";
  return text;
}

}  // namespace quorvel::cli
