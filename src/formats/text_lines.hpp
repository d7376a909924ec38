#pragma once
// The one line reader of the text formats, on a stream of bytes: lines
// numbered from 1, each ending at LF, CR LF or a lone CR (a pair split
// between two blocks too), the text ending at a DOS end-of-file mark (^Z)
// or at the end of the bytes, whose last line may have no line end.
//
//   line_reader lines(source);
//   text_line line;
//   while (lines.next(line)) ... line.text, line.number ...
//
// A line's text is valid until the next call. A source held in memory is
// read in place, without a copy.

#include <cstddef>
#include <string>
#include <string_view>

#include "formats/point_stream.hpp"

namespace quorvel::formats {

// A line without its line end; number 1 is the first.
struct text_line {
  std::string_view text;
  std::size_t number = 0;
};

class line_reader {
 public:
  explicit line_reader(byte_source&);
  bool next(text_line&);
  std::size_t line_number() const { return number_; }  // of the line given last

 private:
  void fill();  // a block more after the bytes not yet given

  byte_source& source_;
  std::string buffer_;
  std::string_view text_;    // the bytes at hand: the buffer's, or the source's own
  std::size_t at_ = 0;       // where the next line starts in text_
  std::size_t scanned_ = 0;  // from at_, the bytes known to hold no line end
  std::size_t number_ = 0;
  bool ended_ = false;  // no more bytes: the end, or a ^Z met
};

}  // namespace quorvel::formats
