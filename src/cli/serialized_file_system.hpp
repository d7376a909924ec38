#pragma once
// A file system shared by conversions that run at once: each call to the
// one beneath is made alone, so that a file system that is not safe for
// threads (one in memory) serves them too. The real one needs no more; the
// heavy work of each conversion is in its own work folder.

#include <mutex>

#include "platform/file_system.hpp"

namespace quorvel::cli {

class serialized_file_system final : public platform::file_system {
 public:
  explicit serialized_file_system(platform::file_system& inner) : inner_(inner) {}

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
  std::string temporary_tag() override;

 private:
  platform::file_system& inner_;
  std::mutex mutex_;
};

}  // namespace quorvel::cli
