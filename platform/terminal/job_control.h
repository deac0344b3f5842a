// Whether a shell is there to continue the game after Ctrl+Z. A stop is only
// safe when some process can send the continue: the kernel itself throws
// away a keyboard stop aimed at an orphaned process group (one where no
// member has a parent in another group of the same session), since nothing
// with job control could ever resume it. That is the case of a game started
// as the session's own leader (`ssh host marrowdeep-term`, tmux running it as
// a pane's command) and of one started by a shell without job control.
#pragma once

#include <vector>

struct ProcessIds {
  int pid = 0, parent = 0, group = 0, session = 0;
};

// The orphaned-group rule over a list of processes: true when a member of
// `group` has a parent that is in the same `session` but in another group.
// A parent missing from the list counts as outside the session.
bool GroupHasJobControl(const std::vector<ProcessIds>& processes, int group, int session);

// The rule for this process's own group, over every process /proc lists.
bool ShellCanResumeUs();
