// CLayerDeleteCommand: 406 "レイア/グループ削除". Takes out of the drawing
// at one stroke every single figure and every element of a chosen
// coordinate group, on a chosen layer, or both (what its dialog's two
// switches ask). Each press of the dialog's decide button is one delete
// and one undo step; the command stays, with its dialog open, for the next
// one until the dialog's cancel, Esc or another command.
//
// Single figures are judged by their own header, the elements of figures
// (grids to bodies) by their first figure, the other elements by the group
// and layer their records carry. Multi-line texts are never taken.
#pragma once

#include <cstdint>
#include <functional>

#include "command_module.h"
#include "drawset/drawdata.h"
#include "records/dde_buf.h"

// What the dialog asks to delete: its switches (1 on) and numbers, the
// first 16 bytes of the decide button's record.
struct LAY_DEL {
    int32_t group_flag;
    int32_t layer_flag;
    int32_t group;
    int32_t layer;
};
static_assert(sizeof(LAY_DEL) == 16, "LAY_DEL is 16 bytes without padding");

// The module's dialog reaches it through these hooks, so that the module
// runs without it.
struct LayerDeleteHooks {
    std::function<void()> setup;            // made on the first call, its lists refilled on later ones
    std::function<void(int show)> show;     // 1 shown in front, 0 hidden
};
LayerDeleteHooks& LayerDeleteDialogHooks();
void ResetLayerDeleteHooks();

class CLayerDeleteCommand : public CDrawData {
public:
    using CDrawData::CDrawData;

    static constexpr int kCommand = 406;
    static constexpr int kCancel = 323;
    static constexpr int kApply = 901;
    static constexpr int kDecide = 902;
    // The kind of the record the decide button sends.
    static constexpr int32_t kRequestKind = 24;

    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int OnCommand(DDE_BUF* record);
    int GetGuide(char* text);
    int Release();
    int HideDialog();

    // The delete the record's LAY_DEL asks for: 0, nothing changed, when
    // both switches are off or the record is too short to hold it; else 1.
    // Everything that goes is copied into block 1 of the work buffer and
    // taken out through its own store or list, the display list is rebuilt
    // once and the window painted anew; one undo step holds it all. Nothing
    // matching records no step; when the copies' memory cannot be had,
    // nothing goes and it beeps.
    int DeleteLayerGroup(DDE_BUF* record);

    // The matching rule: a switch that is on asks for its number.
    static bool Matches(const LAY_DEL& request, long group, long layer);

private:
    // The store's matching figures, kind by kind, into block-1 pages of 100
    // and out of the store. The number removed.
    long RemoveSingleFigures(const LAY_DEL& request);
    // The element lists' matching records into the prepared slots and out
    // of their lists, in the walk's order. The number removed.
    long RemoveElements(const LAY_DEL& request);
};
