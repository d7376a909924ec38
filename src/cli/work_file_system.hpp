#pragma once
// The file system a conversion's job works on: a folder in memory for all
// its work files, with two kinds of names routed to the real file system:
//
//   the source    "in/site.sdr"  ->  "../field/site.sdr", read from the
//                                    bytes already read (handed over, not
//                                    copied), known by the real file's
//                                    identity (an output that is the source
//                                    is refused as one)
//   an output     "out/site.pts" ->  "pts/site.pts", written in place: its
//                                    temporaries (".site.pts.4242.tmp") and
//                                    case variants ("out/SITE.pts") go beside
//                                    it, a symbolic link to it is followed
//
// so that the job's outputs are written once, where they belong, through
// the file objects, while test0, ordersrc2, JOB.non and the like stay in
// memory.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "cli/forwarding_file_system.hpp"
#include "platform/memory_file_system.hpp"

namespace quorvel::cli {

class work_file_system final : public forwarding_file_system {
 public:
  work_file_system(platform::file_system& real, platform::memory_file_system& memory)
      : real_(real), memory_(memory) {}

  // The source: its first reading takes the bytes, a later one reads the
  // file again.
  void route_source(std::string work, std::filesystem::path real, std::string bytes);
  std::string_view source_bytes() const { return source_bytes_; }
  void route_output(std::string work, std::filesystem::path real);
  // The real file system, for what a job is given besides its files (the
  // layers of a drawing).
  platform::file_system& real() const { return real_; }

  std::filesystem::path link_target(const std::filesystem::path&) override;
  std::vector<std::string> folder_names(const std::filesystem::path& folder) override;
  int read_whole(const std::filesystem::path&, std::string& bytes) override;
  std::string temporary_tag() override { return real_.temporary_tag(); }

 protected:
  place where(const std::filesystem::path&) override;

 private:
  struct route {
    std::string work;  // normalised, as the memory keys it
    std::filesystem::path real;
  };

  platform::file_system& real_;
  platform::memory_file_system& memory_;
  std::vector<route> outputs_;
  route source_;
  std::string source_bytes_;
  bool has_source_ = false, source_taken_ = false;
};

}  // namespace quorvel::cli
