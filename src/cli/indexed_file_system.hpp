#pragma once
// The file system of a batch: each call handed on as it is, but a folder's
// names listed once and kept, by the form they are compared in, for every later
// look-up of the batch. Finding that an output's name is free (no file of
// that name in any case) lists its folder; for a thousand outputs in one
// folder that was a thousand listings of a growing folder. The names are
// those of the folder when the batch first looked: the batch's own outputs
// are told apart by their claims, not by the listing.
//
// It adds no lock to the calls: the system's own file system serves any
// number of threads; only the kept names have a lock of their own.

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/file_system_over.hpp"

namespace quorvel::cli {

class indexed_file_system final : public platform::file_system_over {
 public:
  using file_system_over::file_system_over;

  std::vector<std::string> folder_names(const std::filesystem::path& folder) override;
  // The names of the folder that are the name in another case, as kept.
  std::vector<std::string> names_like(const std::filesystem::path& folder,
                                      std::string_view name) override;

 private:
  struct listing {
    std::vector<std::string> names;
    std::unordered_map<std::string, std::vector<std::string>> by_key;  // by platform::name_key
  };
  const listing& listed(const std::filesystem::path& folder);  // with the lock held

  std::mutex mutex_;
  std::map<std::string, listing> folders_;  // by the folder's path
};

}  // namespace quorvel::cli
