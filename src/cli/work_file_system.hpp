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
//                                    temporaries (".site.pts.k3x9q2mf7a1c.tmp")
//                                    and case variants ("out/SITE.pts") go
//                                    beside it
//
// so that the job's outputs are written once, where they belong, through
// the file objects, while test0, ordersrc2, JOB.non and the like stay in
// memory.
//
// An output is whole or not at all: the job's putting one in place (its
// rename, or the new file of an append) is held back, the file waiting
// under its temporary, seen by the job at its name, until the conversion is
// done: put_outputs_in_place then puts each in its place, or drop_outputs
// (and the destructor) removes them all, the old files staying as they were.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/forwarding_file_system.hpp"
#include "platform/memory_file_system.hpp"
#include "textio/file_error.hpp"

namespace quorvel::cli {

class work_file_system final : public forwarding_file_system {
 public:
  work_file_system(platform::file_system& real, platform::memory_file_system& memory)
      : real_(real), memory_(memory) {}
  ~work_file_system() override;
  work_file_system(const work_file_system&) = delete;
  work_file_system& operator=(const work_file_system&) = delete;

  // The source: its first reading takes the bytes, a later one reads the
  // file again.
  void route_source(std::string work, std::filesystem::path real, std::string bytes);
  std::string_view source_bytes() const { return source_bytes_; }
  void route_output(std::string work, std::filesystem::path real);
  // The real file system, for what a job is given besides its files (the
  // layers of a drawing).
  platform::file_system& real() const { return real_; }
  // Whether an output may take the place of a file that is there when it is
  // put in place (--overwrite); without, every name must still be free.
  void set_replacing(bool replacing) { replacing_ = replacing; }

  // The outputs waiting, put in their places in the order the job put them:
  // a name that was free when its output was made (and any name, without
  // replacing) is taken only while it still is. The first that cannot be
  // put in place ends it, the later ones dropped; its failure names it by
  // its real name.
  std::optional<textio::file_error> put_outputs_in_place();
  // Every output waiting dropped: the old files stay as they were.
  void drop_outputs() noexcept;

  std::vector<std::string> folder_names(const std::filesystem::path& folder) override;
  int read_whole(const std::filesystem::path&, std::string& bytes) override;
  int open(const std::filesystem::path&, platform::open_intent, unsigned permissions,
           platform::file_handle&) override;
  int rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
  int rename_new(const std::filesystem::path& from, const std::filesystem::path& to) override;
  int remove(const std::filesystem::path&) override;
  std::string temporary_tag() override { return real_.temporary_tag(); }

 protected:
  place where(const std::filesystem::path&) override;

 private:
  struct route {
    std::string work;  // normalised, as the memory keys it
    std::filesystem::path real;
  };
  // An output made, not yet in its place.
  struct waiting {
    std::filesystem::path real;       // its name
    std::filesystem::path temporary;  // where it is meanwhile
    bool replaces = false;            // whatever is at the name then (else it must be free)
  };
  // Where a path is routed, before a waiting output stands in for its name.
  struct routed_place {
    place at;
    bool output = false;  // an output's name or a case variant of it
  };

  routed_place routed(const std::filesystem::path&);
  waiting* waiting_at(const std::filesystem::path& real);
  int hold_back(const std::filesystem::path& from, const std::filesystem::path& to, bool replaces);

  platform::file_system& real_;
  platform::memory_file_system& memory_;
  std::vector<route> outputs_;
  std::vector<waiting> waiting_;
  route source_;
  std::string source_bytes_;
  bool has_source_ = false, source_taken_ = false;
  bool replacing_ = false;
};

}  // namespace quorvel::cli
