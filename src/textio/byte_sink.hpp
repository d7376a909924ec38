#pragma once
// Where a writer's bytes go, in pieces as they come: an output file, the
// standard output, a text in memory. A failure throws (file_failure for a
// file), so a writer only writes.
//
//   textio::output_file out = textio::create_output(disk, "site.csv");
//   textio::output_file_sink sink(out);
//   sink.write("1,5000,4000,100,CP\r\n");
//   out.commit();

#include <string>
#include <string_view>

#include "textio/text_files.hpp"

namespace quorvel::textio {

class byte_sink {
 public:
  virtual ~byte_sink() = default;
  virtual void write(std::string_view bytes) = 0;
};

class output_file_sink final : public byte_sink {
 public:
  explicit output_file_sink(output_file& file) : file_(file) {}
  void write(std::string_view bytes) override { file_.write(bytes); }

 private:
  output_file& file_;
};

class string_sink final : public byte_sink {
 public:
  void write(std::string_view bytes) override { text.append(bytes); }
  std::string text;
};

}  // namespace quorvel::textio
