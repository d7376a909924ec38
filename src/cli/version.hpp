#pragma once
// What `quorvel --version` says: the project's version and the revision of
// the checkout it was built from, read when it was built; a build from a
// tarball, without git, has the version alone.
//
//   "quorvel 0.1 (git 353e211a3c)"    "quorvel 0.1"

#include <string>

namespace quorvel::cli {

std::string version_text();

}  // namespace quorvel::cli
