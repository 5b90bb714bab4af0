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

namespace {

// The count tells how many of the six id places a row uses; the rest are zero and lie past end(),
// so no loop over a module meets them. A row's count has to agree with its ids: one too high would
// make id 0 match that row, one too low would hide its last id. An id belongs in one row only, as
// LibraryModuleOf stops at the first match.
const LibraryModule kModules[] = {
    {"CLineDeformCommand", 1, {208}, RegisterLineDeformCommand},
    {"CStretchCommand", 1, {209}, RegisterStretchCommand},
    {"CLineStretchCommand", 2, {202, 203}, RegisterLineStretchCommand},
    {"CCircleStretchCommand", 2, {213, 214}, RegisterCircleStretchCommand},
    {"CPerpendicularCommand", 2, {205, 215}, RegisterPerpendicularCommand},
    {"CMedianLineCommand", 2, {207, 216}, RegisterMedianLineCommand},
    {"CJoinCommand", 2, {200, 204}, RegisterJoinCommand},
    {"CBatchJoinCommand", 1, {206}, RegisterBatchJoinCommand},
    {"CEnvelopeCommand", 1, {212}, RegisterEnvelopeCommand},
    {"CDeleteCommand", 2, {404, 408}, RegisterDeleteCommand},
    {"CPartDeleteCommand", 1, {407}, RegisterPartDeleteCommand},
    {"CBatchTrimCommand", 6, {423, 424, 425, 426, 427, 428}, RegisterBatchTrimCommand},
    {"CRangeDeleteCommand", 5, {420, 421, 422, 429, 430}, RegisterRangeDeleteCommand},
    {"CCrossDeleteCommand", 1, {405}, RegisterCrossDeleteCommand},
};

}  // namespace

const LibraryModule* LibraryModules(int* count) {
    *count = static_cast<int>(sizeof kModules / sizeof kModules[0]);
    return kModules;
}

// Searches the used ids row by row: 425 is found as the third id of CBatchTrimCommand, while 201
// is in no row and gives null, which a caller has to test for. The pointer leads into the static
// table, so it stays valid and is not to be freed.
const LibraryModule* LibraryModuleOf(int id) {
    for (const LibraryModule& module : kModules) {
        for (const int own : module) {
            if (own == id) return &module;
        }
    }
    return nullptr;
}

void InstallLibraryModules() {
    static bool done = false;
    if (done) return;
    // Set before the loop, so a second call, even one made from within an install function,
    // registers nothing twice.
    done = true;
    for (const LibraryModule& module : kModules) module.install();
}

}  // namespace libmanager
