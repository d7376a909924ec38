#pragma once
// An HP48 directory listing made into a PTS file, one line per object whose
// name begins with "P", in order of point number:
//
//   %%HP: T(1)A(D)F(.);
//   DIR
//    P3                              ->   1,5001,4001,101.5,IP
//   { 5003.5 4003.25 103 MH }             3,5003.5,4003.25,103,MH
//    P1
//   { 5001 4001 101.5 IP }
//   END
//
// Given a beginning number above 0, the objects are numbered from it in
// listing order instead of by their names (see listing_objects.hpp).
//
// The two header lines go, as they are read, to the work file "ordersrc2":
// a listing of fewer than two lines ends too soon there and leaves the work
// file behind with what was read. The objects are cut in memory and read
// back from there as the work file. The listing stays open until the output
// is created, so that an output that is the listing is refused. At the end
// the work files "ordersrc2", "index.num" and the output's reordering copy
// ("JOB.non" beside "JOB.pts") are removed, never one that is the listing
// itself. A failure after the header, or a listener that stops the work by
// throwing, drops the output (the old file stays) and removes "ordersrc2".

#include <optional>
#include <string_view>

#include "core/record_converter.hpp"
#include "hp48/point_order.hpp"
#include "textio/disk.hpp"
#include "textio/file_error.hpp"

namespace quorvel::hp48 {

class pts_listener : public core::line_listener {
 public:
  // Each point number in order, all of them before the first line is
  // written (line_written then tells each PTS line).
  virtual void reordering(float /*number*/) {}
};

struct pts_result {
  std::optional<textio::file_error> failure;
  order_report report;  // of the points written
};

pts_result write_pts_from_listing(textio::disk&, std::string_view listing, std::string_view output,
                                  float beginning, pts_listener&);

}  // namespace quorvel::hp48
