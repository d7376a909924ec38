#pragma once
// The variable-length-code LZW decompression of GIF image data: codes
// packed least significant bit first into sub-blocks (a length byte and
// that many bytes), a 4096-entry string table and a 4096-entry stack.

#include "title/byte_cursor.hpp"
#include "title/pixel_writer.hpp"

namespace quorvel::title {

enum class lzw_status {
  end_code,          // the end code was read: the picture is complete
  picture_finished,  // the writer can show nothing more; the rest is not read
  bad_code,          // a code that names no string yet: decoding stops quietly
  out_of_data,       // an empty sub-block or the end of the file where a code was needed
  bad_code_size,     // a minimum code size above 11 leaves no room for the table
};

// Decodes from the sub-blocks at the cursor (it stands after the minimum
// code size) into the writer, until one of the statuses above.
lzw_status decode_lzw(byte_cursor& data, int minimum_code_size, pixel_writer& out);

}  // namespace quorvel::title
