#include "terminal/terminal_signals.hpp"

#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <stdexcept>

namespace quorvel::terminal {

namespace {

// Everything a signal handler touches is here, and only lock-free atomics,
// plain buffers and async-signal-safe calls are used on it.
int wake_pipe[2] = {-1, -1};
std::atomic<bool> got_interrupt{false}, got_terminate{false}, got_hang_up{false}, got_resize{false},
    got_suspend{false};

constexpr std::array<int, 5> watched_signals{SIGINT, SIGTERM, SIGHUP, SIGWINCH, SIGTSTP};
std::array<struct sigaction, 5> previous_watch{};

// Every other signal whose default action ends the process: the terminal is
// given back, then the signal takes its default course, so that the shell
// sees 128 + the signal. The real-time signals are added when armed, as
// SIGRTMIN is not a constant.
constexpr int fixed_fatal_signals[] = {
    SIGSEGV,   SIGBUS,  SIGFPE,  SIGILL,    SIGABRT, SIGQUIT, SIGTRAP, SIGSYS,
    SIGUSR1,   SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGIO,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};
constexpr std::size_t max_fatal_signals = std::size(fixed_fatal_signals) + 64;
int fatal_signals[max_fatal_signals];
std::size_t fatal_count = 0;
struct sigaction previous_fatal[max_fatal_signals] {};
bool fatal_installed[max_fatal_signals]{};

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

void note_signal(int signo) {
  int saved_errno = errno;
  switch (signo) {
    case SIGINT: got_interrupt = true; break;
    case SIGTERM: got_terminate = true; break;
    case SIGHUP: got_hang_up = true; break;
    case SIGWINCH: got_resize = true; break;
    case SIGTSTP: got_suspend = true; break;
    default: break;
  }
  char byte = static_cast<char>(signo);
  if (wake_pipe[1] >= 0) {
    // A full pipe already wakes the reader; the byte may be dropped.
    [[maybe_unused]] auto written = ::write(wake_pipe[1], &byte, 1);
  }
  errno = saved_errno;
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

void on_fatal_signal(int signo) {
  rescue_from_signal();
  // Hand the signal on to whoever had it before us (the default, or a
  // sanitizer's report), then let it strike again.
  for (std::size_t i = 0; i < fatal_count; ++i)
    if (fatal_signals[i] == signo) ::sigaction(signo, &previous_fatal[i], nullptr);
  // Blocked while in here when the signal came from sigqueue/raise with the
  // mask of a caller: unblocked so that it strikes at once.
  sigset_t just_this;
  sigemptyset(&just_this);
  sigaddset(&just_this, signo);
  ::sigprocmask(SIG_UNBLOCK, &just_this, nullptr);
  ::raise(signo);
}

void rescue_in_normal_context() {
  if (!rescue_armed.exchange(false)) return;
  if (rescue_restore != nullptr) rescue_restore();
  restore_terminal_mode();
}

void on_terminate() {
  rescue_in_normal_context();
  if (previous_terminate != nullptr) previous_terminate();
  std::abort();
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
  struct sigaction action {};
  action.sa_handler = note_signal;
  sigemptyset(&action.sa_mask);
  // Restarted calls keep file reads and writes elsewhere undisturbed;
  // poll() returns on a signal all the same.
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < watched_signals.size(); ++i)
    ::sigaction(watched_signals[i], &action, &previous_watch[i]);
}

void stop_signal_watch() {
  for (std::size_t i = 0; i < watched_signals.size(); ++i)
    ::sigaction(watched_signals[i], &previous_watch[i], nullptr);
  close_wake_pipe();
}

int signal_wake_fd() { return wake_pipe[0]; }

pending_signals take_pending_signals() {
  char drain[64];
  while (wake_pipe[0] >= 0 && ::read(wake_pipe[0], drain, sizeof drain) > 0) {
  }
  pending_signals p;
  p.interrupt = got_interrupt.exchange(false);
  p.terminate = got_terminate.exchange(false);
  p.hang_up = got_hang_up.exchange(false);
  p.resize = got_resize.exchange(false);
  p.suspend = got_suspend.exchange(false);
  return p;
}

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

  fatal_count = 0;
  for (int signo : fixed_fatal_signals) fatal_signals[fatal_count++] = signo;
  for (int signo = SIGRTMIN; signo <= SIGRTMAX && fatal_count < max_fatal_signals; ++signo)
    fatal_signals[fatal_count++] = signo;

  struct sigaction action {};
  action.sa_handler = on_fatal_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_NODEFER;
  for (std::size_t i = 0; i < fatal_count; ++i) {
    fatal_installed[i] = false;
    if (::sigaction(fatal_signals[i], nullptr, &previous_fatal[i]) != 0) continue;
    // A signal ignored by whoever started us (nohup and the like) stays so.
    if ((previous_fatal[i].sa_flags & SA_SIGINFO) == 0 && previous_fatal[i].sa_handler == SIG_IGN)
      continue;
    fatal_installed[i] = ::sigaction(fatal_signals[i], &action, nullptr) == 0;
  }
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
