// The paper frame of a new drawing or of a paper change: the settings the
// new-drawing or paper dialog left in TEMP\fig_frame.dat become the
// drawing's one frame, drawn in a group of its own named "図枠", with both
// the removal of an older frame and the new frame recorded for undo.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "PenSpec/PenSpec.h"
#include "SheetFrameList/SheetFrameList.h"
#include "UndoStack/UndoStack.h"
#include "compactset/compactlist.h"
#include "kept_group_values.h"
#include "main_frame.h"
#include "platform/file.h"
#include "platform/home.h"
#include "platform/sjis.h"
#include "records/frame_settings.h"
#include "viewset/viewset.h"
#include "workset/workset.h"
#include "zeminfo/zeminfo.h"

namespace {

constexpr const char* kFrameGroupName = "図枠";

// Builds a frame's figures from its settings.
struct FrameBuilder : CSheetFrameList {
    using CSheetFrameList::Extend;
};

// The frame settings of TEMP\fig_frame.dat into `frame` (cleared first);
// the file is used once. False when there is none, it is not one whole
// record, its texts or indices do not fit (frame_settings::Sound) or its
// switch says no frame.
bool TakeFrameSettings(PAPER_FRAME* frame) {
    std::memset(frame, 0, sizeof *frame);
    std::string path;
    if (!HomePath(frame_settings::kHandOverFile, &path)) return false;
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary)) return false;
    B_PFRAME settings{};
    bool whole = false;
    try {
        whole = file.GetLength() == sizeof settings && file.Read(&settings, sizeof settings) == sizeof settings;
    } catch (const CFileException&) {
    }
    file.Abort();
    DeleteFile(path.c_str());
    if (!whole || !frame_settings::Sound(settings)) return false;
    std::memcpy(reinterpret_cast<char*>(frame) + kFrameSettingsOffset, &settings, sizeof settings);
    return frame->update_flag != 0;
}

// The paper frame, as the one composite element of the work buffer, into
// the undo history with `mark` (2 before a removal, 1 after a making): a
// step of its own, or with `add` joined to the step recorded last, so that
// a frame and the one it replaces are one step. The buffer's own element
// arrays are left as they were. False when the history did not take it.
bool RecordFrame(int mark, bool add) {
    const OBJ_LST kept = CWorkList::obj;
    std::memset(CWorkList::obj.num, 0, sizeof CWorkList::obj.num);
    CWorkList::obj.num[kObjFrame] = 1;
    CWorkList::obj.blk1[kObjFrame] = CSheetFrameList::data;
    CUndoStack undo;
    const int recorded = add ? undo.AddData1(mark) : undo.RecordData1(mark);
    CWorkList::obj = kept;
    std::memset(CWorkList::obj.num, 0, sizeof CWorkList::obj.num);
    return recorded == 1;
}

bool IsFrameGroup(const GROUP_REC& group) {
    return std::strncmp(group.name, kFrameGroupName, sizeof group.name) == 0 && group.scale_x == 1.0 &&
           group.scale_y == 1.0;
}

// One more group at the end of the group table, its per-group values kept
// for every window. False when the tables cannot grow (nothing changed).
bool AppendGroup() {
    _TABLE& table = *CZemInfo::_tbl;
    const int groups = table.head.groups;
    const bool grows = groups + 1 > CZemInfo::GroupCapacity() || groups + 1 > CZemInfo::TableCapacity(0);
    std::unique_ptr<KeptGroupValues> kept;
    if (grows) kept = std::make_unique<KeptGroupValues>(std::min(groups, CZemInfo::GroupCapacity()));
    table.head.groups = static_cast<decltype(table.head.groups)>(groups + 1);
    if (grows && (CZemInfo().AllocLocalMemory1() != 1 || CZemInfo::GroupCapacity() < groups + 1)) {
        table.head.groups = static_cast<decltype(table.head.groups)>(groups);
        kept->Restore();
        return false;
    }
    if (kept) kept->Restore();
    return true;
}

}  // namespace

int CMainFrame::MakePaperFrame() {
    if (CZemInfo::_tbl == nullptr) return 0;
    PAPER_FRAME frame;
    if (!TakeFrameSettings(&frame)) return 0;

    _TABLE& table = *CZemInfo::_tbl;
    if (table.head.groups < 1 || !IsFrameGroup(table.group[table.head.groups - 1])) {
        if (!AppendGroup()) return 0;
        BMDI_WND& live = CZemInfo::b_mdi.wnd[0];
        const int g = table.head.groups - 1;
        live.groups = table.head.groups;
        if (live.origin != nullptr) live.origin[g] = DPT{0.0, 0.0};
        if (live.angle != nullptr) live.angle[g] = 0.0;
        if (live.group_flags != nullptr) live.group_flags[g] = 1;
        if (live.x_rate != nullptr) live.x_rate[g] = 1.0;
        if (live.y_rate != nullptr) live.y_rate[g] = 1.0;
        if (live.scale_x != nullptr) live.scale_x[g] = 1.0;
        if (live.scale_y != nullptr) live.scale_y[g] = 1.0;
        CZemInfo::xRate[g] = CZemInfo::yRate[g] = 1.0;
        if (const int record = WindowRecordOf(live.window)) {
            CCompactList::CopyWindowRecord(live, &CZemInfo::b_mdi.wnd[record]);
        }
    }
    const int last = table.head.groups - 1;
    GROUP_REC& group = table.group[last];
    CopyTextField(group.name, sizeof group.name, kFrameGroupName);
    group.flags = 1;
    group.angle = 0.0;
    group.scale_x = group.scale_y = 1.0;
    group.origin_x = group.origin_y = 0.0;
    CPenSpec().SetGrpInfo();

    // The frame it replaces opens the step; the new one joins it.
    const bool replacing = CSheetFrameList::No == 1;
    if (replacing) {
        if (!RecordFrame(2, false)) return 0;
        CSheetFrameList().Delete(0);
    }
    frame.group = last;
    FrameBuilder().Extend(&frame);
    CSheetFrameList().MakePframe(&frame);
    CDisplayList().GetDataFromList();
    RecordFrame(1, replacing);
    return 1;
}
