#pragma once
// `quorvel formats`: every kind of file of the table (formats/kinds.hpp),
// its extensions, whether it is read, written or both, and the options of
// convert it takes, one kind a line:
//
//   KIND      READ/WRITE  EXTENSIONS        WHAT
//   pts       both        .pts .asc .txt    PTS point file
//   sdr33     read        .sdr .raw         Sokkia SDR33 raw data
//                                           options: --layout --angle-unit --coordinate-order
//
// The same listing ends `quorvel convert --help`.

#include <string>

#include "cli/environment.hpp"

namespace quorvel::cli {

std::string kinds_listing();
int run_formats_listing(environment&);

}  // namespace quorvel::cli
