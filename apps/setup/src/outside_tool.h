// Running a tool of the system (xdg-mime and the like) without a shell:
// the program is looked up in PATH, its arguments passed as they are, its
// standard output taken, its input and error output kept away.
#pragma once

#include <string>
#include <vector>

// Runs `argv` (UTF-8, argv[0] the program) and waits for it; true when it
// ran and ended with status 0, its standard output (at most 64 KB) in *out.
bool RunOutsideTool(const std::vector<std::string>& argv, std::string* out);
