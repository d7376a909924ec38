#include "platform/noted_temporaries.hpp"

#include <pthread.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <system_error>

namespace quorvel::platform {

namespace {

// A note: its path buffer is written only while the note is free or being
// filled, under the mutex; the handler reads only notes held, and takes
// each for good (taken) before it unlinks, so that nobody writes that
// buffer again.
enum note_state : int { free_note, filling, held, taken };

struct note {
  std::atomic<int> state{free_note};
  note* next = nullptr;  // set before the note is published, never changed
  char* path = nullptr;
  std::size_t room = 0;
};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<note*>::is_always_lock_free);

std::atomic<note*> notes{nullptr};  // newest first; notes are never freed
std::mutex notes_mutex;             // for those who note and forget, never the handler

std::atomic<bool> closed{false};  // the process is ending: no temporary is made
std::atomic<int> creating{0};     // temporaries being made now

// Absolute, so that a change of the current folder cannot misdirect it.
std::string absolute_text(const std::filesystem::path& p) {
  std::error_code ec;
  std::filesystem::path full = std::filesystem::absolute(p, ec);
  return ec ? std::string() : full.lexically_normal().string();
}

bool is_fault(int signo) {
  return signo == SIGSEGV || signo == SIGBUS || signo == SIGFPE || signo == SIGILL;
}

void wait_a_millisecond() {
  timespec ms{0, 1'000'000};
  ::nanosleep(&ms, nullptr);
}

}  // namespace

temporary_creation::temporary_creation() {
  // Every signal but the faults, which strike the thread that caused them.
  sigset_t held_back;
  ::sigfillset(&held_back);
  for (int signo = 1; signo < NSIG; ++signo)
    if (is_fault(signo)) ::sigdelset(&held_back, signo);
  ::pthread_sigmask(SIG_BLOCK, &held_back, &saved_mask_);
  // Counted before closed is looked at, and the handler sets closed before
  // it counts: one of the two sees the other.
  creating.fetch_add(1);
  counted_ = true;
  refused_ = closed.load();
}

temporary_creation::~temporary_creation() {
  if (counted_) creating.fetch_sub(1);
  ::pthread_sigmask(SIG_SETMASK, &saved_mask_, nullptr);
}

void note_temporary(const std::filesystem::path& p) {
  const std::string text = absolute_text(p);
  if (text.empty()) return;
  std::lock_guard lock(notes_mutex);
  for (note* n = notes.load(); n != nullptr; n = n->next) {
    int expected = free_note;
    if (n->room <= text.size() || !n->state.compare_exchange_strong(expected, filling)) continue;
    std::memcpy(n->path, text.c_str(), text.size() + 1);
    n->state.store(held);
    return;
  }
  note* n = new note;
  n->room = std::max<std::size_t>(text.size() + 1, 256);
  n->path = new char[n->room];
  std::memcpy(n->path, text.c_str(), text.size() + 1);
  n->state.store(held);
  n->next = notes.load();
  notes.store(n);  // published whole: the handler walks from here
}

void forget_temporary(const std::filesystem::path& p) {
  const std::string text = absolute_text(p);
  std::lock_guard lock(notes_mutex);
  for (note* n = notes.load(); n != nullptr; n = n->next) {
    if (n->state.load() != held || text != n->path) continue;
    int expected = held;
    n->state.compare_exchange_strong(expected, free_note);
  }
}

void remove_noted_temporaries() noexcept {
  for (note* n = notes.load(); n != nullptr; n = n->next) {
    int expected = held;
    if (n->state.compare_exchange_strong(expected, taken)) {
      ::unlink(n->path);
      // Outside a handler the program goes on: the note may serve again.
      n->state.store(free_note);
    }
  }
}

void remove_noted_temporaries_for_good() noexcept {
  closed.store(true);
  // A temporary being made in another thread is noted before it is made:
  // once the making is done, the sweep below finds it.
  for (int waited = 0; creating.load() > 0 && waited < 1000; ++waited) wait_a_millisecond();
  for (note* n = notes.load(); n != nullptr; n = n->next) {
    int expected = held;
    if (n->state.compare_exchange_strong(expected, taken)) ::unlink(n->path);
  }
}

}  // namespace quorvel::platform
