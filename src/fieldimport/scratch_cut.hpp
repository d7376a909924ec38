#pragma once
// The converters' scratch files "test0" and "dump0". A field is cut from a
// line at fixed columns and normalised as if written to the scratch file,
// one piece a line, and read back as text fields; a coordinate is rounded
// as if written with "#########.####" and read back as a number. Both are
// done in memory with the same results; the scratch file keeps what it would
// hold, and save_scratch_file puts that on disk once the conversion ends.
// A piece that cannot be cut or read back fails as a basic_error, which the
// converter makes the record's failure: "Illegal function call", "Input past
// end of file".
//
//   cut_field("08KI 101  ", {5, 6})       -> "101"
//   cut_field("A,B", {1, 3}), {1, 1}      -> "A", "B": a comma ends a field,
//                                            the rest is the next one
//   round_coordinates 5000.12345          -> 5000.1235
//   an easting of 9 integer digits runs into the northing before it: the
//   third number is then read past the end, a failure

#include <span>
#include <string>
#include <string_view>

#include "textio/disk.hpp"

namespace quorvel::fieldimport {

// Columns of a line: the first is 1. A piece reaches fewer columns where the
// line ends sooner and none where it starts beyond the end; a negative
// length fails as "Illegal function call".
struct piece {
  int start;
  int length;
};

struct scratch_file {
  std::string_view name;  // "test0" or "dump0"
  std::string content{};  // what the file holds after its last use
  bool used = false;      // written at least once in this conversion
  // The name of the file being converted when it is this one: every use
  // then fails as the same file as the source.
  std::string source{};
};

void cut_field(scratch_file&, std::string_view line, std::span<const piece> pieces,
               std::span<std::string> texts);
std::string cut_field(scratch_file&, std::string_view line, piece one);

void round_coordinates(scratch_file&, double& northing, double& easting, float& elevation);

// Writes what the scratch file holds, when it was used: written over in
// place when this program has just written it, else replaced whole.
void save_scratch_file(textio::disk&, const scratch_file&);

}  // namespace quorvel::fieldimport
