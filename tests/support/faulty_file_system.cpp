/*
 * Forwards calls to the wrapped file system after asking next_fault whether this one is to fail.
 * Writes, syncs, counted closes and, when asked, renames share one counter, so a fault's position
 * depends on the order in which the job mixes them.
 */
#include "support/faulty_file_system.hpp"

namespace quorvel::testing {

int faulty_file_system::next_fault() {
  // A plan of 0 returns before counting, so a run that only counts needs a positive fail_at it
  // never reaches.
  if (plan_.fail_at <= 0) return 0;
  ++operations_;
  // With fail_at 3, operations 1 and 2 pass and 3 fails; operation 4 fails only with persist.
  if (operations_ == plan_.fail_at || (plan_.persist && operations_ > plan_.fail_at))
    return plan_.error_number;
  return 0;
}

int faulty_file_system::write_at(platform::file_handle h, std::string_view b, std::int64_t o) {
  if (int err = next_fault()) return err;
  return inner_.write_at(h, b, o);
}

int faulty_file_system::sync(platform::file_handle h) {
  if (int err = next_fault()) return err;
  return inner_.sync(h);
}

int faulty_file_system::open(const std::filesystem::path& p, platform::open_intent i, unsigned m,
                             platform::file_handle& h) {
  const int err = inner_.open(p, i, m, h);
  if (!err && i == platform::open_intent::read_existing) reading_.insert(h);
  return err;
}

int faulty_file_system::close(platform::file_handle h) {
  // Erasing the handle also forgets it, so if its value is given out again for a file being
  // written, that close is counted.
  if (reading_.erase(h)) return inner_.close(h);
  int err = next_fault();
  // The inner close runs even when a fault is due, so no handle leaks; the injected error then
  // takes precedence over the inner result.
  int closed = inner_.close(h);
  return err ? err : closed;
}

int faulty_file_system::rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (plan_.renames)
    if (int err = next_fault()) return err;
  return inner_.rename(from, to);
}

int faulty_file_system::exchange(const std::filesystem::path& a, const std::filesystem::path& b) {
  if (plan_.renames)
    if (int err = next_fault()) return err;
  return inner_.exchange(a, b);
}

int faulty_file_system::rename_new(const std::filesystem::path& from,
                                   const std::filesystem::path& to) {
  if (plan_.renames)
    if (int err = next_fault()) return err;
  return inner_.rename_new(from, to);
}

}  // namespace quorvel::testing
