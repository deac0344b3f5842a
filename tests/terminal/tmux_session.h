// A tmux server of the test's own (its socket in a scratch folder), one
// detached pane of a chosen size running a command; keys sent by tmux's
// names, the pane read back with its colours.
#pragma once

#include <filesystem>
#include <string>

#include "tests/support/waiting_and_shell.h"

class TmuxSession {
 public:
  TmuxSession(const std::filesystem::path& folder, int columns, int rows, const std::string& command);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // `tmux send-keys` with these arguments (key names, or -l and text).
  void Send(const std::string& keys);
  // The pane's cells with their colour changes, trailing blanks kept.
  std::string Capture();
  // The pane's text alone.
  std::string CaptureText();
  // A tmux format of the pane (`#{alternate_on}`, `#{cursor_flag}`, ...).
  std::string Format(const std::string& format);
  void Resize(int columns, int rows);
  // Runs a tmux command on this server; its standard output.
  std::string Tmux(const std::string& arguments);

 private:
  std::string socket_;
};

// Single-quoted for the shell.
std::string Quoted(const std::string& text);
