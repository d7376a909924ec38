#pragma once
// The progress bar of a batch on standard error, with the messages said
// while it runs:
//
//   [##############--------------------------]  35%  7 of 20 files
//
// It is drawn only when standard error is a terminal and the work has
// lasted half a second, at most ten times a second, from the jobs' progress
// (bytes of each source read) and each file done; a message clears it
// first, and it is cleared at the end. Any thread may tell it.

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "cli/environment.hpp"
#include "cli/failure.hpp"
#include "core/job.hpp"

namespace quorvel::cli {

class progress_bar {
 public:
  progress_bar(environment&, bool drawn, std::size_t files);
  void file_progress(std::size_t file, std::uint64_t done, std::uint64_t total);
  void file_done(std::size_t file);
  void say(const failure&);
  void tell(const std::string& line);  // a line of its own: "quorvel: " and the line
  void finish();

 private:
  void draw_if_due();  // with the lock held
  void clear();

  environment& env_;
  bool drawn_;
  std::mutex mutex_;
  std::vector<double> done_;  // of each file, 0 to 1
  std::size_t files_done_ = 0;
  double started_ = 0, last_drawn_ = -1;
  bool showing_ = false;
};

// A job's listener that tells the bar how far its file is.
class file_progress_listener : public core::job_listener {
 public:
  file_progress_listener(progress_bar& bar, std::size_t file) : bar_(bar), file_(file) {}
  void progress(std::uint64_t done, std::uint64_t total) override {
    bar_.file_progress(file_, done, total);
  }

 private:
  progress_bar& bar_;
  std::size_t file_;
};

}  // namespace quorvel::cli
