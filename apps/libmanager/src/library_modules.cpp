// The modules are korvo's families, linked, not copied: the line
// deformation, median and perpendicular joins of the drawing commands; the
// join, line stretch, batch join, stretch, envelope and circle stretch of
// the edit commands; the single, crossing, partial, range and batch-trim
// deletes.
#include "library_modules.h"

#include "delete/batch_trim_command_register.h"
#include "delete/cross_delete_command_register.h"
#include "delete/delete_command_register.h"
#include "delete/part_delete_command_register.h"
#include "delete/range_delete_command_register.h"
#include "drawing/line_deform_command_register.h"
#include "drawing/median_line_command_register.h"
#include "drawing/perpendicular_command_register.h"
#include "edit/batch_join_command_register.h"
#include "edit/circle_stretch_command_register.h"
#include "edit/envelope_command_register.h"
#include "edit/join_command_register.h"
#include "edit/line_stretch_command_register.h"
#include "edit/stretch_command_register.h"

namespace libmanager {

void InstallLibraryModules() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterLineDeformCommand();
    RegisterMedianLineCommand();
    RegisterPerpendicularCommand();
    RegisterJoinCommand();
    RegisterLineStretchCommand();
    RegisterBatchJoinCommand();
    RegisterStretchCommand();
    RegisterEnvelopeCommand();
    RegisterCircleStretchCommand();
    RegisterDeleteCommand();
    RegisterCrossDeleteCommand();
    RegisterPartDeleteCommand();
    RegisterRangeDeleteCommand();
    RegisterBatchTrimCommand();
}

}  // namespace libmanager
