#pragma once
// Main menu key "c": a .crd coordinate file to a PTS file, its values copied
// as text (crd_to_pts_job.hpp). The source's name is kept as the program's
// CRD source name.

#include "dialog/program_state.hpp"

namespace quorvel::fieldimport {

dialog::next_step crd_to_pts(dialog::program_state&);

}  // namespace quorvel::fieldimport
