#include "platform/noted_temporaries.hpp"

#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstring>
#include <system_error>

namespace quorvel::platform {

namespace {

// A slot is filled while free, then marked in use; the handler reads only
// slots in use, so it never sees half a path.
struct slot {
  std::atomic<bool> in_use{false};
  char path[PATH_MAX];
};
static_assert(std::atomic<bool>::is_always_lock_free);

// The command line's conversions at once hold up to three each (-j 8 DXF
// imports: 24).
slot slots[64];

// Absolute, so that a change of the current folder cannot misdirect it.
std::string absolute_text(const std::filesystem::path& p) {
  std::error_code ec;
  std::filesystem::path full = std::filesystem::absolute(p, ec);
  return ec ? std::string() : full.lexically_normal().string();
}

}  // namespace

void note_temporary(const std::filesystem::path& p) {
  const std::string text = absolute_text(p);
  if (text.empty() || text.size() >= PATH_MAX) return;
  for (slot& s : slots) {
    if (s.in_use.load()) continue;
    std::memcpy(s.path, text.c_str(), text.size() + 1);
    s.in_use.store(true);
    return;
  }
}

void forget_temporary(const std::filesystem::path& p) {
  const std::string text = absolute_text(p);
  for (slot& s : slots)
    if (s.in_use.load() && text == s.path) s.in_use.store(false);
}

void remove_noted_temporaries() noexcept {
  for (slot& s : slots)
    if (s.in_use.exchange(false)) ::unlink(s.path);
}

}  // namespace quorvel::platform
