// quorvel: survey point file conversions, drafting and stakeout in a text
// console; with arguments, the same work from the command line.

#include <malloc.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "cli/command_line.hpp"
#include "cli/failure.hpp"
#include "platform/file_system.hpp"
#include "platform/noted_temporaries.hpp"
#include "shell/main_menu.hpp"
#include "shell/session.hpp"
#include "terminal/terminal_backend.hpp"

namespace {

using namespace quorvel;

platform::clock_reading local_time() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm t{};
  ::localtime_r(&seconds, &t);
  const auto since_second = now - std::chrono::system_clock::from_time_t(seconds);
  return {.year = t.tm_year + 1900,
          .month = t.tm_mon + 1,
          .day = t.tm_mday,
          .hour = t.tm_hour,
          .minute = t.tm_min,
          .second = t.tm_sec > 59 ? 59 : t.tm_sec,
          .hundredths = static_cast<int>(
              std::chrono::duration_cast<std::chrono::milliseconds>(since_second).count() / 10)};
}

// A signal that ends the command line takes the hidden temporaries of the
// outputs not yet in place with it, so that the old files stay as they were
// and nothing is left behind; the process then ends by the signal, as it
// would have (128 + the signal to the shell), by the action it had before
// (the default, or a sanitizer's report of a fault).
struct sigaction previous_actions[NSIG];

extern "C" void end_by_signal(int signo) {
  platform::remove_noted_temporaries_for_good();
  ::sigaction(signo, &previous_actions[signo], nullptr);
  // Blocked while in here: unblocked so that it strikes at once.
  sigset_t just_this;
  ::sigemptyset(&just_this);
  ::sigaddset(&just_this, signo);
  ::pthread_sigmask(SIG_UNBLOCK, &just_this, nullptr);
  ::raise(signo);
}

// Every signal whose default is to end the process, from outside (SIGTERM,
// SIGHUP, SIGIO, SIGPWR, the real-time signals, ...) or a fault.
bool ends_the_process(int signo) {
  switch (signo) {
    case SIGCHLD:
    case SIGCONT:
    case SIGURG:
    case SIGWINCH:
    case SIGSTOP:
    case SIGTSTP:
    case SIGTTIN:
    case SIGTTOU:
    case SIGKILL:
    case SIGXFSZ: return false;
    default: return true;
  }
}

void end_cleanly_on_signals() {
  // A write past the file-size limit fails and is said, as in the menu.
  ::signal(SIGXFSZ, SIG_IGN);
  struct sigaction ours {};
  ours.sa_handler = end_by_signal;
  // Nothing else strikes while the temporaries are taken away.
  ::sigfillset(&ours.sa_mask);
  for (int signo = 1; signo < NSIG; ++signo) {
    if (!ends_the_process(signo)) continue;
    struct sigaction& previous = previous_actions[signo];
    // Those outside the system's (glibc's own real-time signals) say so here.
    if (::sigaction(signo, nullptr, &previous) != 0) continue;
    // One that whoever started us ignores (nohup) stays ignored.
    if ((previous.sa_flags & SA_SIGINFO) == 0 && previous.sa_handler == SIG_IGN) continue;
    ::sigaction(signo, &ours, nullptr);
  }
}

// A conversion allocates and frees buffers the size of its files: kept in
// the heap rather than mapped for each, they are reused without the cost
// of mapping and faulting them in again (a tenth of a large conversion).
void keep_large_buffers_in_the_heap() {
  ::mallopt(M_MMAP_THRESHOLD, 32 << 20);  // the most it takes on 64 bits
  ::mallopt(M_TRIM_THRESHOLD, 256 << 20);
}

// The command line touches no terminal: it runs in pipes, cron and CI.
int run_command_line(int argc, char** argv) {
  end_cleanly_on_signals();
  keep_large_buffers_in_the_heap();
  platform::real_file_system disk;
  const auto started = std::chrono::steady_clock::now();
  cli::environment env{
      disk, std::cin, std::cout, std::cerr, ::isatty(STDERR_FILENO) == 1, local_time, [started] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
      }};
  try {
    return cli::run_command_line(std::vector<std::string>(argv + 1, argv + argc), env);
  } catch (const std::bad_alloc&) {
    std::cerr << "quorvel: not enough memory\n";
    return cli::status_file_failed;
  } catch (const std::exception& e) {
    std::cerr << "quorvel: " << cli::printable(e.what()) << "\n";
    return cli::status_file_failed;
  }
}

int run_menu() {
  if (!terminal::terminal_available()) {
    std::cerr << "quorvel: needs a terminal; start it in a terminal window of at least 80x25\n";
    return 2;
  }
  int status = 0;
  std::string farewell;
  try {
    terminal::terminal_backend terminal;
    platform::real_file_system disk;
    shell::session state(disk);
    state.machine.port = &terminal;
    try {
      status = shell::run_program(state);
      farewell = state.farewell;
    } catch (const platform::program_exit& e) {
      // The terminal ended the program: an interrupt, a hang-up.
      status = e.status;
      farewell = e.message;
    }
  } catch (const std::exception& e) {
    std::cerr << "quorvel: " << cli::printable(e.what()) << "\n";
    return 1;
  }
  // The terminal is restored by now; words left for the user stay on it.
  if (!farewell.empty()) std::cout << farewell << std::endl;
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) return run_command_line(argc, argv);
  return run_menu();
}
