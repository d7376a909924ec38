#pragma once
// A file system that hands each call on to another, the one a path leads
// to (and for an open file, the one it was opened on): what the command
// line puts between its jobs and the file systems beneath them.

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/file_system.hpp"

namespace quorvel::cli {

class forwarding_file_system : public platform::file_system {
 public:
  platform::file_status status(const std::filesystem::path&) override;
  platform::file_status name_status(const std::filesystem::path&) override;
  std::vector<std::string> folder_names(const std::filesystem::path& folder) override;
  int read_whole(const std::filesystem::path&, std::string& bytes) override;
  int check_writable(const std::filesystem::path&) override;
  int open(const std::filesystem::path&, platform::open_intent, unsigned permissions,
           platform::file_handle&) override;
  int write_at(platform::file_handle, std::string_view bytes, std::int64_t offset) override;
  int read_at(platform::file_handle, std::int64_t offset, std::size_t n,
              std::string& bytes) override;
  int read_into(platform::file_handle, std::int64_t offset, char* into, std::size_t n,
                std::size_t& got) override;
  int truncate(platform::file_handle, std::uintmax_t size) override;
  int set_permissions(platform::file_handle, unsigned permissions) override;
  int set_owner(platform::file_handle, unsigned owner, unsigned group) override;
  int sync(platform::file_handle) override;
  int close(platform::file_handle) override;
  int rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
  int exchange(const std::filesystem::path&, const std::filesystem::path&) override;
  int rename_new(const std::filesystem::path& from, const std::filesystem::path& to) override;
  int remove(const std::filesystem::path&) override;

 protected:
  struct place {
    platform::file_system* fs = nullptr;
    std::filesystem::path path;  // on that file system
  };
  virtual place where(const std::filesystem::path&) = 0;
  // Opens the file at a place found otherwise than by where.
  int open_at(const place&, platform::open_intent, unsigned permissions, platform::file_handle&);
  // Held for the length of each call handed on.
  virtual std::unique_lock<std::mutex> hold() { return {}; }

 private:
  std::pair<platform::file_system*, platform::file_handle> opened(platform::file_handle);

  std::map<platform::file_handle, std::pair<platform::file_system*, platform::file_handle>>
      handles_;
  platform::file_handle next_handle_ = 3;
};

// One file system shared by conversions that run at once: each call made
// alone, so that one that is not safe for threads (in memory) serves them
// too. The heavy work of each conversion is in its own work folder.
class serialized_file_system final : public forwarding_file_system {
 public:
  explicit serialized_file_system(platform::file_system& inner) : inner_(inner) {}
  std::string temporary_tag() override;

 protected:
  place where(const std::filesystem::path& p) override { return {&inner_, p}; }
  std::unique_lock<std::mutex> hold() override { return std::unique_lock(mutex_); }

 private:
  platform::file_system& inner_;
  std::mutex mutex_;
};

}  // namespace quorvel::cli
