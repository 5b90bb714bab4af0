// The hatching family's rebuild of a pattern in place, offered to the
// commands of other families (shared/hatch_regeneration.h).
// RegisterCommandModules (commands/command_modules.cpp) installs it at the
// program's start.
#pragma once

// Sets command_shared::HatchRegeneration to hatch::RegenerateHatch, run
// with the pen of the record's own figures.
void InstallHatchRegeneration();

// Sets command_shared::PatternFill to hatch::HatchWithPattern, run with
// the current pen over the boundary the frame holds (the earth and stone
// marks of the civil family).
void InstallPatternFill();
