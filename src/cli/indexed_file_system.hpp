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

#include "platform/file_system.hpp"

namespace quorvel::cli {

class indexed_file_system final : public platform::file_system {
 public:
  explicit indexed_file_system(platform::file_system& inner) : inner_(inner) {}

  std::vector<std::string> folder_names(const std::filesystem::path& folder) override;
  // The names of the folder that are the name in another case, as kept.
  std::vector<std::string> names_like(const std::filesystem::path& folder,
                                      std::string_view name) override;

  platform::file_status status(const std::filesystem::path& p) override { return inner_.status(p); }
  platform::file_status name_status(const std::filesystem::path& p) override {
    return inner_.name_status(p);
  }
  int read_whole(const std::filesystem::path& p, std::string& b) override {
    return inner_.read_whole(p, b);
  }
  int check_writable(const std::filesystem::path& p) override { return inner_.check_writable(p); }
  int open(const std::filesystem::path& p, platform::open_intent i, unsigned m,
           platform::file_handle& h) override {
    return inner_.open(p, i, m, h);
  }
  int write_at(platform::file_handle h, std::string_view b, std::int64_t o) override {
    return inner_.write_at(h, b, o);
  }
  int read_at(platform::file_handle h, std::int64_t o, std::size_t n, std::string& b) override {
    return inner_.read_at(h, o, n, b);
  }
  int read_into(platform::file_handle h, std::int64_t o, char* into, std::size_t n,
                std::size_t& got) override {
    return inner_.read_into(h, o, into, n, got);
  }
  int truncate(platform::file_handle h, std::uintmax_t s) override { return inner_.truncate(h, s); }
  int set_permissions(platform::file_handle h, unsigned m) override {
    return inner_.set_permissions(h, m);
  }
  int set_owner(platform::file_handle h, unsigned o, unsigned g) override {
    return inner_.set_owner(h, o, g);
  }
  int sync(platform::file_handle h) override { return inner_.sync(h); }
  int close(platform::file_handle h) override { return inner_.close(h); }
  int rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    return inner_.rename(from, to);
  }
  int exchange(const std::filesystem::path& a, const std::filesystem::path& b) override {
    return inner_.exchange(a, b);
  }
  int rename_new(const std::filesystem::path& from, const std::filesystem::path& to) override {
    return inner_.rename_new(from, to);
  }
  int remove(const std::filesystem::path& p) override { return inner_.remove(p); }
  std::string temporary_tag() override { return inner_.temporary_tag(); }
  bool safe_for_threads() const override { return inner_.safe_for_threads(); }
  bool holds_system_paths() const override { return inner_.holds_system_paths(); }

 private:
  struct listing {
    std::vector<std::string> names;
    std::unordered_map<std::string, std::vector<std::string>> by_key;  // by platform::name_key
  };
  const listing& listed(const std::filesystem::path& folder);  // with the lock held

  platform::file_system& inner_;
  std::mutex mutex_;
  std::map<std::string, listing> folders_;  // by the folder's path
};

}  // namespace quorvel::cli
