/*
 * Keeps a fraction done for each file and draws their mean as a bar on the error stream. Progress
 * calls store under the lock and then draw if enough time has passed; messages take the same lock
 * and clear the bar first. finish does not stop later drawing, so it belongs after the last
 * progress call.
 */
#include "cli/progress.hpp"

#include <algorithm>
#include <ostream>
#include <string>

namespace quorvel::cli {

namespace {

constexpr double delay_seconds = 0.5;
constexpr double redraw_seconds = 0.1;
constexpr int bar_width = 40;

}  // namespace

progress_bar::progress_bar(environment& env, bool drawn, std::size_t files)
    : env_(env), drawn_(drawn), done_(files, 0.0), started_(drawn ? env.seconds() : 0) {}

void progress_bar::file_progress(std::size_t file, std::uint64_t done, std::uint64_t total) {
  if (!drawn_) return;
  std::lock_guard lock(mutex_);
  // A total of zero counts as done, which also avoids dividing by it.
  done_[file] = total == 0 ? 1.0 : std::min(1.0, double(done) / double(total));
  draw_if_due();
}

void progress_bar::file_done(std::size_t file) {
  if (!drawn_) return;
  std::lock_guard lock(mutex_);
  done_[file] = 1.0;
  ++files_done_;
  draw_if_due();
}

void progress_bar::say(const failure& f) {
  std::lock_guard lock(mutex_);
  clear();
  // Qualified, because a plain say here would find this member instead.
  cli::say(env_.err, f);
}

void progress_bar::tell(const std::string& line) {
  std::lock_guard lock(mutex_);
  clear();
  env_.err << "quorvel: " << line << '\n';
}

void progress_bar::finish() {
  std::lock_guard lock(mutex_);
  clear();
}

void progress_bar::draw_if_due() {
  const double now = env_.seconds();
  if (now - started_ < delay_seconds || (showing_ && now - last_drawn_ < redraw_seconds)) return;
  last_drawn_ = now;
  double sum = 0;
  for (double d : done_) sum += d;
  const double fraction = done_.empty() ? 1.0 : sum / double(done_.size());
  // With one of two files done the fraction is 0.5: 20 of the 40 marks, and 50%.
  const int filled = static_cast<int>(fraction * bar_width);
  std::string line = "\r[" + std::string(std::size_t(filled), '#') +
                     std::string(std::size_t(bar_width - filled), '-') + "] ";
  const std::string percent = std::to_string(static_cast<int>(fraction * 100));
  // Pads the number to four places: two blanks before 50, one before 100.
  line += std::string(4 - std::min<std::size_t>(percent.size(), 3), ' ') + percent + "%";
  if (done_.size() > 1)
    line += "  " + std::to_string(files_done_) + " of " + std::to_string(done_.size()) + " files";
  env_.err << line << std::flush;
  showing_ = true;
}

void progress_bar::clear() {
  if (!showing_) return;
  env_.err << "\r\033[K" << std::flush;
  showing_ = false;
}

}  // namespace quorvel::cli
