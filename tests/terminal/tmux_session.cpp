/*
 * Drives a private tmux server through shell commands, each sent by Tmux to the socket in the
 * given folder. The constructor starts the session named game that the other methods target, and
 * the destructor kills the server.
 */
#include "tests/terminal/tmux_session.h"

#include <cstdio>

// A single quote cannot stand inside single quotes, so it closes them, adds an escaped quote and
// reopens them: it's becomes 'it'\''s'.
std::string Quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'')
      out += "'\\''";
    else
      out += c;
  }
  return out + "'";
}

TmuxSession::TmuxSession(const std::filesystem::path& folder, int columns, int rows, const std::string& command)
    : socket_((folder / "tmux.socket").string()) {
  Tmux("-f /dev/null new-session -d -s game -x " + std::to_string(columns) + " -y " + std::to_string(rows) + " " +
       Quoted(command));
  // The pane keeps its size whatever else happens on the server.
  Tmux("set-option -g window-size manual");
}

TmuxSession::~TmuxSession() { Tmux("kill-server"); }

std::string TmuxSession::Tmux(const std::string& arguments) {
  // The arguments reach the shell as they are, so callers quote whatever must stay one word.
  return ShellOutput("tmux -S " + Quoted(socket_) + " " + arguments + " 2>/dev/null");
}

void TmuxSession::Send(const std::string& keys) { Tmux("send-keys -t game " + keys); }

std::string TmuxSession::Capture() { return Tmux("capture-pane -t game -e -p -N"); }

std::string TmuxSession::CaptureText() { return Tmux("capture-pane -t game -p"); }

std::string TmuxSession::Format(const std::string& format) {
  // Unquoted, a leading # would start a shell comment.
  std::string out = Tmux("display-message -t game -p " + Quoted(format));
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

void TmuxSession::Resize(int columns, int rows) {
  Tmux("resize-window -t game -x " + std::to_string(columns) + " -y " + std::to_string(rows));
}
