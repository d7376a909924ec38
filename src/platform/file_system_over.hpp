/*
 * Each virtual primitive of file_system goes straight to the wrapped object, and its answer, an
 * error number or a value, comes back unaltered. A derived class overrides the calls it changes
 * and reaches the original ones through inner_. Calls the inner object makes on itself stay inside
 * it and do not come back through those overrides.
 */
#pragma once
// A file system over another that hands every call on as it is: the base of
// those that change a few calls (a folder's names kept, faults injected)
// and should pass the rest through untouched.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.hpp"

namespace quorvel::platform {

class file_system_over : public file_system {
 public:
  // The wrapped file system is held by reference and not owned, so it must outlive this object.
  explicit file_system_over(file_system& inner) : inner_(inner) {}

  file_status status(const std::filesystem::path& p) override { return inner_.status(p); }
  file_status name_status(const std::filesystem::path& p) override { return inner_.name_status(p); }
  std::vector<std::string> folder_names(const std::filesystem::path& f) override {
    return inner_.folder_names(f);
  }
  // Without this override the base would list the whole folder, even where the inner file system
  // can give a few names. A class that changes folder_names must change this too, since it does
  // not go through that method.
  std::vector<std::string> names_like(const std::filesystem::path& f,
                                      std::string_view name) override {
    return inner_.names_like(f, name);
  }
  int read_whole(const std::filesystem::path& p, std::string& b) override {
    return inner_.read_whole(p, b);
  }
  int check_writable(const std::filesystem::path& p) override { return inner_.check_writable(p); }
  int open(const std::filesystem::path& p, open_intent i, unsigned m, file_handle& h) override {
    return inner_.open(p, i, m, h);
  }
  int write_at(file_handle h, std::string_view b, std::int64_t o) override {
    return inner_.write_at(h, b, o);
  }
  int read_at(file_handle h, std::int64_t o, std::size_t n, std::string& b) override {
    return inner_.read_at(h, o, n, b);
  }
  // Keeps the inner file system's own way of reading without a copy. A class that alters read_at
  // must alter this as well.
  int read_into(file_handle h, std::int64_t o, char* into, std::size_t n,
                std::size_t& got) override {
    return inner_.read_into(h, o, into, n, got);
  }
  int truncate(file_handle h, std::uintmax_t s) override { return inner_.truncate(h, s); }
  int set_permissions(file_handle h, unsigned m) override { return inner_.set_permissions(h, m); }
  int set_owner(file_handle h, unsigned o, unsigned g) override {
    return inner_.set_owner(h, o, g);
  }
  int sync(file_handle h) override { return inner_.sync(h); }
  int close(file_handle h) override { return inner_.close(h); }
  int rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    return inner_.rename(from, to);
  }
  // The base's answer is ENOSYS, which would hide an inner file system that can swap.
  int exchange(const std::filesystem::path& a, const std::filesystem::path& b) override {
    return inner_.exchange(a, b);
  }
  int rename_new(const std::filesystem::path& from, const std::filesystem::path& to) override {
    return inner_.rename_new(from, to);
  }
  int remove(const std::filesystem::path& p) override { return inner_.remove(p); }
  std::string temporary_tag() override { return inner_.temporary_tag(); }
  // Answers for the inner object alone: a derived class with state of its own must answer for that
  // too.
  bool safe_for_threads() const override { return inner_.safe_for_threads(); }
  bool holds_system_paths() const override { return inner_.holds_system_paths(); }

 protected:
  file_system& inner_;
};

}  // namespace quorvel::platform
