#pragma once
// What the menu's own kinds share in the table: a reader that runs the
// menu's job of the kind on the whole source, in a folder in memory, and
// reads back the PTS file it writes, so that the kind goes to every writer
// with the menu's own reading of it. The menu's jobs read whole files, and
// these files are small: the source is held whole for them.

#include <optional>
#include <string>
#include <string_view>

#include "core/job.hpp"
#include "formats/kinds.hpp"
#include "formats/point_stream.hpp"
#include "platform/memory_file_system.hpp"
#include "textio/disk.hpp"
#include "textio/file_error.hpp"

namespace quorvel::formats {

// A job's listener that passes its progress on.
template <class Listener>
class passing_progress : public Listener {
 public:
  explicit passing_progress(core::job_listener& to) : to_(to) {}
  void progress(std::uint64_t done, std::uint64_t total) override { to_.progress(done, total); }

 private:
  core::job_listener& to_;
};

class job_folder {
 public:
  // The source read whole into the folder as source_name.
  job_folder(byte_source&, std::string_view source_name);
  job_folder(const job_folder&) = delete;
  job_folder& operator=(const job_folder&) = delete;

  textio::disk& disk() { return disk_; }
  // The PTS file the job wrote, its points numbered and handed to the stream.
  std::optional<core::failure> give_points(std::string_view pts_name, point_stream&);

 private:
  platform::memory_file_system memory_;
  textio::disk disk_{memory_};
};

// A job's failure as a reading's refusal: the source's file_error, which its
// caller names ("has a line that cannot be cut at line 3").
core::failure refusal_of(textio::file_error);
// A menu operation's failure of a file.
std::optional<core::failure> failed_if(const std::optional<textio::file_error>&);

// The first line that holds more than control characters and blanks, for
// the content checks (the SDR33 dumps of some instruments begin with an STX
// line).
std::string_view first_text_line(std::string_view bytes);

// --first-number in the precision the kind reads it in; nothing when it is
// beyond it. 0 when none was given.
std::optional<float> first_number_single(const read_options&);
std::optional<std::int16_t> first_number_integer(const read_options&);
// "--first-number 40000 is beyond the point numbers of DXF drawing (-32768 to 32767)"
std::string first_number_beyond(const read_options&, std::string_view human_name,
                                std::string_view range);

// The texts a menu kind's writer gives a point's numbers: the digits of its
// source, a computed one as a PTS file would give it; an elevation none as
// PTS's -9.999.
std::string coordinate_text(double value, std::int8_t decimals);
std::string elevation_text(const point&);

}  // namespace quorvel::formats
