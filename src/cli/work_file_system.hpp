#pragma once
// The file system a conversion's job works on: a folder in memory for all
// its work files, with two kinds of names routed to the real file system:
//
//   the source    "in/site.sdr"  ->  "../field/site.sdr", read from the
//                                    bytes already read, known by the real
//                                    file's identity (an output that is the
//                                    source is refused as one)
//   an output     "out/site.pts" ->  "pts/site.pts", written in place: its
//                                    temporaries (".site.pts.4242.tmp") and
//                                    case variants ("out/SITE.pts") go beside
//                                    it, a symbolic link to it is followed
//
// so that the job's outputs are written once, where they belong, through
// the file objects, while test0, ordersrc2, JOB.non and the like stay in
// memory.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/file_system.hpp"
#include "platform/memory_file_system.hpp"

namespace quorvel::cli {

class work_file_system final : public platform::file_system {
 public:
  work_file_system(platform::file_system& real, platform::memory_file_system& memory)
      : real_(real), memory_(memory) {}

  void route_source(std::string work, std::filesystem::path real, std::string_view bytes);
  void route_output(std::string work, std::filesystem::path real);

  platform::file_status status(const std::filesystem::path&) override;
  bool name_exists(const std::filesystem::path&) override;
  std::filesystem::path link_target(const std::filesystem::path&) override;
  std::vector<std::string> folder_names(const std::filesystem::path& folder) override;
  int read_whole(const std::filesystem::path&, std::string& bytes) override;
  int check_writable(const std::filesystem::path&) override;
  int open(const std::filesystem::path&, platform::open_intent, unsigned permissions,
           platform::file_handle&) override;
  int write_at(platform::file_handle, std::string_view bytes, std::int64_t offset) override;
  int read_at(platform::file_handle, std::int64_t offset, std::size_t n,
              std::string& bytes) override;
  int truncate(platform::file_handle, std::uintmax_t size) override;
  int set_permissions(platform::file_handle, unsigned permissions) override;
  int close(platform::file_handle) override;
  int rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
  int remove(const std::filesystem::path&) override;
  std::string temporary_tag() override { return real_.temporary_tag(); }

 private:
  struct route {
    std::string work;  // normalised, as the memory keys it
    std::filesystem::path real;
  };
  enum class place { memory, real, source };
  struct resolved {
    place where = place::memory;
    std::filesystem::path path;  // on the file system it is on
    platform::file_system* fs = nullptr;
  };
  resolved resolve(const std::filesystem::path&) const;
  // The handle's file system and its own handle.
  std::pair<platform::file_system*, platform::file_handle> inner(platform::file_handle) const;

  platform::file_system& real_;
  platform::memory_file_system& memory_;
  std::vector<route> outputs_;
  route source_;
  std::string_view source_bytes_;
  bool has_source_ = false;
  std::map<platform::file_handle, std::pair<platform::file_system*, platform::file_handle>>
      handles_;
  platform::file_handle next_handle_ = 3;
};

}  // namespace quorvel::cli
