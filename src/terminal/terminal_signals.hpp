#pragma once
// Signals while the terminal is in use. Handlers only note the signal and
// write a byte to a pipe, so that a backend blocked in poll() wakes; the
// backend acts on the notes in its own time. These are process-wide by
// nature: one terminal session at a time.
//
// Last-resort restoration: should the program die without the backend's
// destructor (a fatal signal, std::terminate, exit()), the terminal is put
// back into the mode it had and the cursor and main screen come back.

#include <string>

namespace quorvel::terminal {

// Installs the handlers for SIGINT, SIGTERM, SIGHUP, SIGWINCH and SIGTSTP; the
// previous ones come back with stop_signal_watch. Throws std::runtime_error.
void start_signal_watch();
void stop_signal_watch();
int signal_wake_fd();  // readable once a watched signal has arrived

struct pending_signals {
  bool interrupt = false;  // SIGINT
  bool terminate = false;  // SIGTERM
  bool hang_up = false;    // SIGHUP
  bool resize = false;     // SIGWINCH
  bool suspend = false;    // SIGTSTP from outside (Ctrl-Z itself comes as a key)
};
// The signals noted since the last call; empties the pipe.
pending_signals take_pending_signals();

// The terminal's mode before the program changed it, kept for the rescue
// and for restore_terminal_mode.
void remember_terminal_mode();
void restore_terminal_mode();

// reset_sequence: the bytes that give back normal attributes, the cursor,
// the keypad's normal mode and the main screen (written as they are, from a
// signal handler). restore_terminal() is called on exit() and
// std::terminate while armed. Armed, every signal whose default ends the
// process (SIGQUIT, SIGUSR1, SIGALRM, SIGSEGV, the real-time signals, ...)
// first gives the terminal back and then ends it as it would have;
// SIGXFSZ and SIGPIPE are ignored, so that the write fails instead.
void arm_terminal_rescue(const std::string& reset_sequence, void (*restore_terminal)());
// Replaces the bytes written by the rescue (a picture protocol may add its
// own clean-up).
void set_rescue_sequence(const std::string& reset_sequence);
void disarm_terminal_rescue();

}  // namespace quorvel::terminal
