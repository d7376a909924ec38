#pragma once
// Signals while the terminal is in use. Handlers only note the signal and
// write a byte to a pipe, so that a backend blocked in poll() wakes; the
// backend acts on the notes in its own time: waiting for a key, or asked
// between pieces of long work. A signal that ends the program is acted on
// by throwing program_exit, so that the way out is the one every end takes:
// each output completed or discarded by its owner, the terminal given back,
// the status 128 + the signal. These are process-wide by nature: one
// terminal session at a time.
//
// Last-resort restoration: should the program die without the backend's
// destructor (a fault, std::terminate, exit(), a second signal long after a
// first that was not acted on), the terminal is put back into the mode it
// had, the cursor and main screen come back, and the noted temporaries of
// outputs (platform/noted_temporaries.hpp) are removed.

#include <string>

namespace quorvel::terminal {

// Installs the handlers of SIGWINCH, SIGTSTP and of every signal that ends
// the program and only comes from outside: SIGINT, SIGTERM, SIGHUP,
// SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGIO,
// SIGPWR, SIGSTKFLT and the real-time signals (one that whoever started us
// ignores stays ignored). The previous ones come back with
// stop_signal_watch. Throws std::runtime_error.
void start_signal_watch();
void stop_signal_watch();
int signal_wake_fd();  // readable once a watched signal has arrived

struct pending_signals {
  int ending = 0;        // the first signal that ends the program, 0 none
  bool resize = false;   // SIGWINCH
  bool suspend = false;  // SIGTSTP from outside (Ctrl-Z itself comes as a key)
};
// The signals noted since the last call; empties the pipe. A signal that
// ends the program stays noted.
pending_signals take_pending_signals();
// Whether a signal that ends the program or a SIGTSTP has been noted: one
// atomic read, for work that asks often.
bool signal_noted();

// The terminal's mode before the program changed it, kept for the rescue
// and for restore_terminal_mode.
void remember_terminal_mode();
void restore_terminal_mode();

// reset_sequence: the bytes that give back normal attributes, the cursor,
// the keypad's normal mode and the main screen (written as they are, from a
// signal handler). restore_terminal() is called on exit() and
// std::terminate while armed. Armed, a fault (SIGSEGV, SIGBUS, SIGFPE,
// SIGILL, SIGABRT, SIGTRAP, SIGSYS) first gives the terminal back and
// removes the noted temporaries, and then ends the process as it would
// have; SIGXFSZ and SIGPIPE are ignored, so that the write fails instead.
void arm_terminal_rescue(const std::string& reset_sequence, void (*restore_terminal)());
// Replaces the bytes written by the rescue (a picture protocol may add its
// own clean-up).
void set_rescue_sequence(const std::string& reset_sequence);
void disarm_terminal_rescue();

}  // namespace quorvel::terminal
