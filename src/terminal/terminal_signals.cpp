#include "terminal/terminal_signals.hpp"

#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <time.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <stdexcept>

#include "platform/noted_temporaries.hpp"

namespace quorvel::terminal {

namespace {

// Everything a signal handler touches is here, and only lock-free atomics,
// plain buffers and async-signal-safe calls are used on it.
int wake_pipe[2] = {-1, -1};
std::atomic<bool> got_resize{false}, got_suspend{false};
// The first signal that ends the program, 0 before it, and when it came
// (milliseconds of the monotonic clock).
std::atomic<int> ending_signal{0};
std::atomic<long long> ending_since{0};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<long long>::is_always_lock_free);

// A program that has not acted on a signal this long after it came (a
// write blocked on a pipe nobody reads) is ended from the handler by the
// next one.
constexpr long long grace_ms = 2000;

// Signals that end the program by its one way out: noted here, acted on by
// the backend (waiting for a key, or asked between pieces of long work),
// which throws program_exit with 128 + the signal, so that each output's
// owner completes or discards it on the way out. Besides the terminal's
// own and the job control signals, every signal whose default ends the
// process and that only ever comes from outside; the real-time signals are
// added when the watch starts, as SIGRTMIN is not a constant.
constexpr int fixed_watched_signals[] = {
    SIGWINCH,  SIGTSTP, SIGINT,    SIGTERM, SIGHUP,  SIGQUIT, SIGUSR1,
    SIGUSR2,   SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGIO,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};
constexpr std::size_t max_watched_signals = std::size(fixed_watched_signals) + 64;
int watched_signals[max_watched_signals];
std::size_t watched_count = 0;
struct sigaction previous_watch[max_watched_signals] {};
bool watch_installed[max_watched_signals]{};

// The faults: the program cannot go on from one, whoever sent it. The
// terminal is given back and the noted temporaries removed from the handler
// (the old files stay; the drafting's drawing is dropped as any other
// output), then the signal takes its default course, so that the shell sees
// 128 + the signal.
constexpr int fatal_signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};
constexpr std::size_t fatal_count = std::size(fatal_signals);
struct sigaction previous_fatal[fatal_count] {};
bool fatal_installed[fatal_count]{};

// Ignored while the terminal is in use: a write past a file-size limit or
// into a closed pipe then fails with EFBIG or EPIPE and takes the failure
// route of the operation that wrote.
constexpr std::array<int, 2> ignored_signals{SIGXFSZ, SIGPIPE};
std::array<struct sigaction, 2> previous_ignored{};

std::atomic<bool> rescue_armed{false};
struct termios saved_mode {};
bool have_saved_mode = false;
char reset_bytes[512];
std::size_t reset_length = 0;
void (*rescue_restore)() = nullptr;
std::terminate_handler previous_terminate = nullptr;
bool exit_hook_installed = false;

long long monotonic_ms() {
  timespec ts{};
  ::clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1'000'000;
}

// Async-signal-safe: the saved terminal mode and the reset bytes.
void rescue_from_signal() {
  if (!rescue_armed.exchange(false)) return;
  if (have_saved_mode) ::tcsetattr(STDIN_FILENO, TCSANOW, &saved_mode);
  std::size_t done = 0;
  while (done < reset_length) {
    auto n = ::write(STDOUT_FILENO, reset_bytes + done, reset_length - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
}

// The end from inside a handler: the terminal back, the temporaries gone,
// then the signal handed on to whoever had it before us (the default, or a
// sanitizer's report) to strike again.
void end_from_handler(int signo, const struct sigaction& previous) {
  rescue_from_signal();
  platform::remove_noted_temporaries_for_good();
  ::sigaction(signo, &previous, nullptr);
  // Blocked while in here (or by the mask of a caller of sigqueue/raise):
  // unblocked so that it strikes at once.
  sigset_t just_this;
  sigemptyset(&just_this);
  sigaddset(&just_this, signo);
  ::sigprocmask(SIG_UNBLOCK, &just_this, nullptr);
  ::raise(signo);
}

void note_signal(int signo) {
  int saved_errno = errno;
  if (signo == SIGWINCH) {
    got_resize = true;
  } else if (signo == SIGTSTP) {
    got_suspend = true;
  } else {
    int none = 0;
    if (ending_signal.compare_exchange_strong(none, signo)) {
      ending_since = monotonic_ms();
    } else if (monotonic_ms() - ending_since >= grace_ms) {
      // Not acted on: ended from here, as a fault is, with the default of
      // this signal.
      struct sigaction fallback {};
      fallback.sa_handler = SIG_DFL;
      sigemptyset(&fallback.sa_mask);
      end_from_handler(signo, fallback);
    }
  }
  char byte = static_cast<char>(signo);
  if (wake_pipe[1] >= 0) {
    // A full pipe already wakes the reader; the byte may be dropped.
    [[maybe_unused]] auto written = ::write(wake_pipe[1], &byte, 1);
  }
  errno = saved_errno;
}

void on_fatal_signal(int signo) {
  for (std::size_t i = 0; i < fatal_count; ++i)
    if (fatal_signals[i] == signo) end_from_handler(signo, previous_fatal[i]);
}

// An end without unwinding (exit(), std::terminate): the terminal back and
// the temporaries that no owner will remove now gone.
void rescue_in_normal_context() {
  platform::remove_noted_temporaries();
  if (!rescue_armed.exchange(false)) return;
  if (rescue_restore != nullptr) rescue_restore();
  restore_terminal_mode();
}

void on_terminate() {
  rescue_in_normal_context();
  if (previous_terminate != nullptr) previous_terminate();
  std::abort();
}

// Our handler for the signal, the one before kept; false when not
// installed. A signal that ends the program and that whoever started us
// ignores (nohup and the like) stays ignored, unless taken_if_ignored.
bool install(int signo, const struct sigaction& ours, struct sigaction& previous,
             bool taken_if_ignored) {
  if (::sigaction(signo, nullptr, &previous) != 0) return false;
  const bool ignored = (previous.sa_flags & SA_SIGINFO) == 0 && previous.sa_handler == SIG_IGN;
  if (ignored && !taken_if_ignored) return false;
  return ::sigaction(signo, &ours, nullptr) == 0;
}

void close_wake_pipe() {
  for (int& fd : wake_pipe) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
}

}  // namespace

void start_signal_watch() {
  if (::pipe2(wake_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    wake_pipe[0] = wake_pipe[1] = -1;
    throw std::runtime_error(std::string("cannot watch for signals: ") + std::strerror(errno));
  }
  take_pending_signals();
  ending_signal = 0;
  watched_count = 0;
  for (int signo : fixed_watched_signals) watched_signals[watched_count++] = signo;
  for (int signo = SIGRTMIN; signo <= SIGRTMAX && watched_count < max_watched_signals; ++signo)
    watched_signals[watched_count++] = signo;

  struct sigaction action {};
  action.sa_handler = note_signal;
  sigemptyset(&action.sa_mask);
  // Restarted calls keep file reads and writes elsewhere undisturbed;
  // poll() returns on a signal all the same.
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < watched_count; ++i) {
    const int signo = watched_signals[i];
    watch_installed[i] =
        install(signo, action, previous_watch[i], signo == SIGWINCH || signo == SIGTSTP);
  }
}

void stop_signal_watch() {
  for (std::size_t i = 0; i < watched_count; ++i)
    if (watch_installed[i]) ::sigaction(watched_signals[i], &previous_watch[i], nullptr);
  close_wake_pipe();
}

int signal_wake_fd() { return wake_pipe[0]; }

pending_signals take_pending_signals() {
  char drain[64];
  while (wake_pipe[0] >= 0 && ::read(wake_pipe[0], drain, sizeof drain) > 0) {
  }
  pending_signals p;
  // Kept noted: the program is on its way out, and should it not get
  // there, the next signal ends it from the handler.
  p.ending = ending_signal.load();
  p.resize = got_resize.exchange(false);
  p.suspend = got_suspend.exchange(false);
  return p;
}

bool signal_noted() { return ending_signal.load() != 0 || got_suspend.load(); }

void remember_terminal_mode() { have_saved_mode = ::tcgetattr(STDIN_FILENO, &saved_mode) == 0; }

void restore_terminal_mode() {
  if (have_saved_mode) ::tcsetattr(STDIN_FILENO, TCSANOW, &saved_mode);
}

void set_rescue_sequence(const std::string& reset_sequence) {
  // A signal meanwhile finds the rescue unarmed rather than half a sequence.
  bool armed = rescue_armed.exchange(false);
  reset_length = std::min(reset_sequence.size(), sizeof reset_bytes);
  std::memcpy(reset_bytes, reset_sequence.data(), reset_length);
  rescue_armed = armed;
}

void arm_terminal_rescue(const std::string& reset_sequence, void (*restore_terminal)()) {
  set_rescue_sequence(reset_sequence);
  rescue_restore = restore_terminal;

  struct sigaction action {};
  action.sa_handler = on_fatal_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_NODEFER;
  for (std::size_t i = 0; i < fatal_count; ++i)
    fatal_installed[i] = install(fatal_signals[i], action, previous_fatal[i], false);
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  for (std::size_t i = 0; i < ignored_signals.size(); ++i)
    ::sigaction(ignored_signals[i], &ignore, &previous_ignored[i]);
  previous_terminate = std::set_terminate(on_terminate);
  if (!exit_hook_installed) exit_hook_installed = std::atexit(rescue_in_normal_context) == 0;
  rescue_armed = true;
}

void disarm_terminal_rescue() {
  rescue_armed = false;
  for (std::size_t i = 0; i < fatal_count; ++i)
    if (fatal_installed[i]) ::sigaction(fatal_signals[i], &previous_fatal[i], nullptr);
  for (std::size_t i = 0; i < ignored_signals.size(); ++i)
    ::sigaction(ignored_signals[i], &previous_ignored[i], nullptr);
  std::set_terminate(previous_terminate);
  previous_terminate = nullptr;
}

}  // namespace quorvel::terminal
