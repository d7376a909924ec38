#pragma once
// A .crd coordinate file converted to PTS lines appended to the output. Each
// "@D" point line gives the point number (columns 12-15), northing (48-59),
// easting (60-71) and elevation (73-79), copied as text; the line after it is
// its description (columns 12-43, or 14-45 behind ".X"), or "NONAME" when it
// is the next point line. The last point is written only when a line follows
// it. The header before the first point line is skipped, cut through the
// scratch file "test0"; every later cut goes through "dump0".
//
//   @D         12                                  5000.000    4000.5       100.25
//   @N         IRON PIN  ->  "12,5000.000,4000.5,100.25,IRON PIN"
//
// A source without a point line fails: "job.crd holds no point record";
// otherwise a conversion ends as run_field_conversion_job says.

#include "fieldimport/field_conversion_job.hpp"
#include "textio/disk.hpp"

namespace quorvel::fieldimport {

field_conversion_result convert_crd_file(textio::disk&, const field_conversion_names&,
                                         field_conversion_listener&);

}  // namespace quorvel::fieldimport
