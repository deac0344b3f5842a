#include "platform/terminal/job_control.h"

#include <gtest/gtest.h>

namespace {

TEST(JobControl, OnlyAGroupWithAParentElsewhereInItsSessionCanBeContinued) {
  // Process 1 is outside every session here; 100 is a session leader (a
  // login shell, sshd's child or a tmux pane's first process).
  struct Case {
    const char* what;
    std::vector<ProcessIds> processes;  // the game first
    bool jobControl;
  } cases[] = {
      {"a job of an interactive shell", {{200, 100, 200, 100}, {100, 1, 100, 100}}, true},
      {"a pipeline's other member started by the shell",
       {{201, 200, 200, 100}, {200, 100, 200, 100}, {100, 1, 100, 100}},
       true},
      {"the session's own leader", {{100, 1, 100, 100}}, false},
      {"a child of a shell without job control, in its group", {{200, 100, 100, 100}, {100, 1, 100, 100}}, false},
      {"a group whose shell has gone", {{200, 100, 200, 100}}, false},
      {"a parent in another session", {{200, 150, 200, 100}, {150, 1, 150, 150}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ProcessIds& game = c.processes.front();
    EXPECT_EQ(GroupHasJobControl(c.processes, game.group, game.session), c.jobControl);
  }
}

}  // namespace
