#pragma once
// `quorvel formats`: every kind of file, with its extensions and whether it
// is read, written or both, one line each:
//
//   KIND     READ/WRITE  EXTENSIONS        WHAT
//   pts      both        .pts              PTS point file
//   sdr33    read        .sdr .raw         Sokkia SDR33 raw data

#include "cli/environment.hpp"

namespace quorvel::cli {

int run_formats_listing(environment&);

}  // namespace quorvel::cli
