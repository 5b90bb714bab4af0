// What the program's benchmark cases leave for the end of the run.
#pragma once

namespace app_bench {

// Ends korvo if a case started it in this process: its drawing windows and
// main frame closed, the application ended, the window layer and Qt's
// application object deleted, in that order, so that nothing of the
// program is left for the process's exit to tear down.
void EndProgram();

}  // namespace app_bench
