// .crd coordinate files of arbitrary bytes converted to PTS lines over a
// disk in memory, the first byte's high bits making the disk small or not.
// See field_conversion.hpp for what must hold.

#include "field_conversion.hpp"
#include "fieldimport/crd_to_pts_job.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quorvel;
  if (size == 0) return 0;
  fieldimport::field_conversion_listener listener;
  fuzzing::run_field_conversion(data[0], fuzzing::text_of(data + 1, size - 1),
                                [&](textio::disk& disk, const auto& names) {
                                  return fieldimport::convert_crd_file(disk, names, listener);
                                });
  return 0;
}
