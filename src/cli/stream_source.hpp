#pragma once
// The source of a conversion as the point stream reads it: a file a block at
// a time (through textio::block_input, so that no output can be it), or
// standard input, whose bytes are kept in memory as they are read so that a
// second pass can read them again (formats.hpp: what a named id costs).

#include <istream>
#include <optional>
#include <string>
#include <string_view>

#include "formats/point_stream.hpp"
#include "textio/block_input.hpp"

namespace quorvel::cli {

class stream_source : public formats::byte_source {
 public:
  // The first bytes, for telling the kind, without moving the reading on.
  virtual std::string_view head() = 0;
};

class file_source final : public stream_source {
 public:
  explicit file_source(textio::block_input in) : in_(std::move(in)) {}
  std::uint64_t size() const override { return in_.size(); }
  const std::filesystem::path& path() const { return in_.path(); }
  textio::file_identity identity() const { return in_.identity(); }
  std::string_view head() override;

 protected:
  std::size_t read_some(char* into, std::size_t n) override;
  bool start_again() override {
    at_ = 0;
    return true;
  }

 private:
  textio::block_input in_;
  std::uint64_t at_ = 0;
  std::string head_;
  bool head_read_ = false;
};

class input_source final : public stream_source {
 public:
  explicit input_source(std::istream& in) : in_(in) {}
  std::string_view head() override;
  // Everything once it is all read (a whole-file job's source), without a copy.
  std::optional<std::string_view> in_memory() const override;

 protected:
  std::size_t read_some(char* into, std::size_t n) override;
  bool start_again() override {
    at_ = 0;
    return true;
  }

 private:
  bool more();  // a block more of the stream kept; false at its end

  std::istream& in_;
  std::string kept_;
  std::size_t at_ = 0;
  bool ended_ = false;
};

}  // namespace quorvel::cli
