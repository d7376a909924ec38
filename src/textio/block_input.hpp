#pragma once
// A file read a block at a time, for a source too large to be held whole:
// found and refused as open_input finds and refuses one (its name matched
// ignoring case; missing, a folder, a device or a pipe refused), and
// registered with the disk as an open input for as long as it lives, so that
// no output can be it.
//
//   textio::block_input in = textio::open_blocks(disk, "big.pts");
//   std::string block;
//   for (std::uint64_t at = 0; in.read_at(at, 1 << 20, block), !block.empty(); at += block.size())
//     ...

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "textio/disk.hpp"
#include "textio/file_error.hpp"

namespace quorvel::textio {

class block_input {
 public:
  block_input() = default;
  block_input(block_input&&) noexcept;
  block_input& operator=(block_input&&) noexcept;
  ~block_input();

  const std::string& name() const { return name_; }
  // Where the name led, its case matched.
  const std::filesystem::path& path() const { return path_; }
  file_identity identity() const { return identity_; }
  // The size the file had when it was opened.
  std::uint64_t size() const { return size_; }
  // Up to n bytes from the offset, fewer at the end of the file; none past
  // it. Throws file_failure when the system refuses.
  void read_at(std::uint64_t offset, std::size_t n, std::string& bytes);
  // The same into the caller's room: the count of bytes that came.
  std::size_t read_into(std::uint64_t offset, char* into, std::size_t n);

 private:
  friend block_input open_blocks(disk&, std::string_view);
  void release() noexcept;

  std::string name_;
  std::filesystem::path path_;
  file_identity identity_;
  std::uint64_t size_ = 0;
  disk* disk_ = nullptr;
  std::unique_ptr<open_entry> entry_;
  platform::file_handle handle_ = -1;
};

block_input open_blocks(disk&, std::string_view name);

}  // namespace quorvel::textio
