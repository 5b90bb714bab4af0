/*
 * Turns the requests, modes and places of the exchange into records and decisions, without sending
 * anything or touching the manager's state. FamilyOf sorts a command into library or symbol, and
 * the frame chooses its checks and handlers by that. The record builders differ just in code and
 * kind, and the two symbol mappings are each other's inverse, so a reply carries the command its
 * request came with.
 */
#include "manager_exchange.h"

#include <cstring>

#include "PeerLink/dde_records.h"

namespace libmanager {

namespace {

constexpr int32_t kLengthBare = kDdeHeadSize;

bool Within(int32_t id, int32_t first, int32_t last) { return id >= first && id <= last; }

}  // namespace

Family FamilyOf(int32_t command) {
    if (Within(command, kCmdLibraryCall, kCmdLibraryEdit)) return Family::kLibrary;
    if (Within(command, kCmdSymbolCall, kCmdSymbolRefer)) return Family::kSymbol;
    return Family::kNone;
}

// The test for kNone comes first, as two commands outside both families would otherwise count as
// alike: 700 then 702 gives 0, 700 then 703 gives 1, and 0 then 0 gives 1.
int NeedsViewSwitch(int32_t lastRecord, int32_t request) {
    const Family last = FamilyOf(lastRecord);
    return last != Family::kNone && last == FamilyOf(request) ? 0 : 1;
}

DDE_BUF CancelRecord(int32_t command) { return DdeRecord(command, kDdeCodeCancel, kDdeKindEvent); }

DDE_BUF RelayRecord(int32_t command) { return DdeRecord(command, 0, kDdeKindRun); }

DDE_BUF ModeNotice(int32_t request, int32_t code) { return DdeRecord(request, code, kDdeKindLibraryValues); }

DDE_BUF RegisterDone(int32_t request) { return DdeRecord(request, kLibraryModeRegister, kDdeKindRequest); }

B_LIBRARY LibraryStart() {
    B_LIBRARY block;
    std::memset(&block, 0, sizeof block);
    block.to_group = 1;
    block.to_layer = 1;
    block.by_scale = 1;
    block.cell = 960;
    block.scale_x = 1.0;
    block.scale_y = 1.0;
    return block;
}

int32_t SymbolCommandOfMode(int32_t mode) {
    if (mode == kLibraryModeRegister) return kCmdSymbolRegister;
    if (mode == kSymbolModeRefer) return kCmdSymbolRefer;
    return kCmdSymbolCall;
}

int32_t SymbolModeOfCommand(int32_t command) {
    if (command == kCmdSymbolRegister) return kLibraryModeRegister;
    if (command == kCmdSymbolRefer) return kSymbolModeRefer;
    return kLibraryModeCall;
}

bool SymbolReply(int32_t mode, int32_t code, const SYMBOL_PARAM& params, DDE_BUF* out) {
    if (mode != kSymbolModeRefer && params.name[0] == '\0') return false;
    *out = DdeRecord(SymbolCommandOfMode(mode), code, kDdeKindEvent);
    // DdeRecord makes a record of the bare head, so the length is raised to take in the parameters
    // copied behind it.
    out->length = kSymbolRecordLength;
    std::memcpy(out->payload, &params, sizeof params);
    return true;
}

bool IsRelayedCommand(int32_t id) {
    static const int32_t kRanges[][2] = {
        {100, 101}, {103, 111}, {116, 117}, {200, 200}, {202, 210}, {213, 216}, {250, 258}, {260, 265},
        {301, 307}, {310, 310}, {312, 313}, {324, 332}, {335, 341}, {350, 361}, {366, 366}, {404, 407},
        {420, 430}, {500, 506}, {520, 520}, {522, 535}, {760, 760},
    };
    // Both ends of a range belong to it: 202 and 210 are relayed, 201 and 211 are not.
    for (const auto& range : kRanges) {
        if (Within(id, range[0], range[1])) return true;
    }
    return false;
}

bool KeepsFrameShown(int32_t id) {
    return Within(id, 325, 332) || Within(id, 335, 339) || id == 350 || id == 351 || id == 360;
}

// The frame's corner is laid on the same corner of the main window: with right 1000 and width 300,
// a right-hand corner code puts the left edge at 700. For another code topLeft is not written.
bool FramePlace(const WND_POS& place, int width, int height, POINT* topLeft) {
    switch (place.corner) {
        case kCornerTopLeft: *topLeft = POINT{place.left, place.top}; return true;
        case kCornerTopRight: *topLeft = POINT{place.right - width, place.top}; return true;
        case kCornerBottomRight: *topLeft = POINT{place.right - width, place.bottom - height}; return true;
        case kCornerBottomLeft: *topLeft = POINT{place.left, place.bottom - height}; return true;
        default: return false;
    }
}

}  // namespace libmanager
