#include "civil/section_command.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "CrossList/CrossList.h"
#include "draw/draw.h"
#include "navigate/navigate.h"
#include "shared/command_shared.h"
#include "shared/guide_message.h"
#include "shared/undo_step.h"
#include "workset/workset.h"
#include "zeminfo/zeminfo.h"

namespace {

using C = CSectionCommand;

// The feedback tag of the hover marks.
constexpr int kHoverMarks = 1;

struct SectionState {
    int command = 0;
    int step = C::kStepPick;
    int rec = -1;  // the section under the cursor or picked
    int blk = 0;   // its profile
};
SectionState g;

SectionDialogHooks g_hooks;

bool IsSectionCommand(int id) {
    return (id >= C::kCrossMake && id <= C::kLongChange) || (id >= C::kCrossAdd && id <= C::kCrossDelete);
}

bool ValidRecord(int i) { return i >= 0 && i < CCrossList::No && CCrossList::data != nullptr; }

bool IsCross(const SECTION& s) { return (s.head.section_type & 0x0F) == 0; }
bool IsLong(const SECTION& s) { return (s.head.section_type & 0x0F) == 1; }

// Whether the figures given are there to be walked.
template <typename R>
int Count(int32_t count, const R* records) {
    return records != nullptr && count > 0 ? count : 0;
}

// Every line of `s` a hover marks: the two groups and the used profiles,
// or (profile >= 0) that profile's alone.
template <typename Visit>
void EachMarkedLine(const SECTION& s, int profile, Visit visit) {
    if (profile < 0) {
        for (int k = 0; k < Count(s.line_count, s.lines); ++k) visit(s.lines[k]);
        for (int k = 0; k < Count(s.table_line_count, s.table_lines); ++k) visit(s.table_lines[k]);
    }
    for (int b = 0; b < kSectionBlocks; ++b) {
        const PROFILE_BLOCK& block = s.blocks[b];
        if (block.used == 0 || (profile >= 0 && b != profile)) continue;
        for (int k = 0; k < Count(block.line_count, block.lines); ++k) visit(block.lines[k]);
    }
}

bool LineHit(CZemInfo& zem, POINT cursor, const LINE& l) {
    LINE shown = l;
    if (zem.BasToDspLine(&l, &shown) != 1) return false;
    DPT end{};
    return zem.IsLine(cursor, &shown, &end) != 0;
}

bool WordHit(CZemInfo& zem, POINT cursor, const S_WORD& w) {
    S_WORD shown = w;
    if (zem.BasToDspWord(&w, &shown) != 1) return false;
    return zem.IsWord(cursor, &shown) != 0;
}

// The lines and texts of one group or profile under the cursor.
bool GroupHit(CZemInfo& zem, POINT cursor, int32_t lines, const LINE* line, int32_t texts, const S_WORD* text) {
    for (int k = 0; k < Count(lines, line); ++k) {
        if (LineHit(zem, cursor, line[k])) return true;
    }
    for (int k = 0; k < Count(texts, text); ++k) {
        if (WordHit(zem, cursor, text[k])) return true;
    }
    return false;
}

// A section's arrays owned here, sized for what its build needs.
struct SectionArrays {
    std::vector<STATION_ROW> rows;
    std::vector<LINE> lines, table_lines, block_lines[kSectionBlocks];
    std::vector<S_WORD> texts, table_texts, block_texts[kSectionBlocks];

    void Give(SECTION* s, const SectionRoom& room) {
        lines.assign(static_cast<size_t>(room.lines), LINE{});
        texts.assign(static_cast<size_t>(room.texts), S_WORD{});
        table_lines.assign(static_cast<size_t>(room.table_lines), LINE{});
        table_texts.assign(static_cast<size_t>(room.table_texts), S_WORD{});
        s->lines = lines.data();
        s->texts = texts.data();
        s->table_lines = table_lines.data();
        s->table_texts = table_texts.data();
        for (int b = 0; b < kSectionBlocks; ++b) {
            block_lines[b].assign(static_cast<size_t>(room.block_lines[b]), LINE{});
            block_texts[b].assign(static_cast<size_t>(room.block_texts[b]), S_WORD{});
            s->blocks[b].lines = block_lines[b].data();
            s->blocks[b].texts = block_texts[b].data();
        }
    }
};

const char* GuideText(int command, int step) {
    switch (command) {
        case C::kCrossMake:
            return step == C::kStepPick ? "パラメータを入力し「ＯＫ」ボタンを押してください。"
                                        : "マウスカーソルを任意の位置まで移動し左クリックで位置決めして下さい。";
        case C::kCrossChange:
        case C::kCrossAdd:
            return step == C::kStepPick ? "対象とする横断図を左クリックで選択して下さい。"
                                        : "パラメータを入力し「ＯＫ」ボタンを押してください。";
        case C::kCrossDelete:
        case C::kLongDelete: return "マウスカーソルを削除する横断面に近づけ左クリックで選択して下さい。";
        case C::kLongMake: return step == C::kStepPick ? "パラメータを入力し「プロット」ボタンを押してください。" : nullptr;
        case C::kLongChange:
        case C::kLongAdd:
            return step == C::kStepPick ? "対象とする縦断図を左クリックで選択して下さい。"
                                        : "パラメータを入力し「プロット」ボタンを押してください。";
        default: return nullptr;
    }
}

}  // namespace

SectionDialogHooks& SectionHooks() { return g_hooks; }
void ResetSectionHooks() { g_hooks = SectionDialogHooks{}; }

int CSectionCommand::Command() { return g.command; }
int CSectionCommand::Step() { return g.step; }
int CSectionCommand::Record() { return g.rec; }
int CSectionCommand::Profile() { return g.blk; }

CFeedback& CSectionCommand::Feedback() {
    static CFeedback feedback;
    return feedback;
}

int CSectionCommand::Start(int id) {
    if (!IsSectionCommand(id)) return 0;
    CZemInfo::ms.state = 0;
    ClearBuffer();
    g = SectionState{};
    g.command = id;
    CWorkList::data.mode = static_cast<int16_t>(id);
    CWorkList::obj = OBJ_LST{};
    CNavigate::buf_navi = MSG_NAVI{};
    CDisplayList::sgn_navi = SGN_NAVI{};
    CZemInfo::f_dsp.repainted = 1;
    return 1;
}

int CSectionCommand::OnMouse(int message, unsigned, int x, int y) {
    switch (message) {
        case WM_MOUSEMOVE:
            if (MouseMove(x, y) != 0) {
                CNavigate::UnPrtMessage();
            } else {
                GuideMessageAt(x, y);
            }
            return 1;
        case WM_LBUTTONDOWN:
            if (g.step == kStepPick && (g.command == kLongDelete || g.command == kCrossDelete)) DeleteProfile();
            return 1;
        case WM_RBUTTONDOWN: Cancel(); return 1;
        default: return 0;
    }
}

int CSectionCommand::MouseMove(int x, int y) {
    if (g.step != kStepPick) return 0;
    switch (g.command) {
        case kCrossChange:
        case kCrossAdd:
        case kLongAdd: HoverSection(x, y); return 1;
        case kLongChange:
        case kLongDelete:
        case kCrossDelete: HoverProfile(x, y); return 1;
        default: return 0;
    }
}

// The marks of the section (profile -1) or of one profile, kept shown while
// it is under the cursor.
void CSectionCommand::Mark(int record, int profile) {
    const auto marks = [record, profile](int mode) {
        return [record, profile, mode](CDraw& draw) {
            if (!ValidRecord(record)) return;
            CZemInfo zem;
            EachMarkedLine(CCrossList::data[record], profile, [&](const LINE& l) {
                LINE shown = l;
                if (zem.BasToDspLine(&l, &shown) == 1) draw.MarkLine(mode, &shown);
            });
        };
    };
    Feedback().Figure(marks(1), marks(2), CFeedback::kKept, kHoverMarks);
}

void CSectionCommand::HoverSection(int x, int y) {
    const POINT cursor{x, y};
    CZemInfo zem;
    int found = -1;
    for (int i = 0; i < CCrossList::No && found < 0; ++i) {
        const SECTION& s = CCrossList::data[i];
        const bool fits = g.command == kLongAdd ? IsLong(s) : IsCross(s);
        // An added profile is no section to add to.
        if (!fits || ((g.command == kCrossAdd || g.command == kLongAdd) && s.blocks[0].used == 0)) continue;
        bool hit = GroupHit(zem, cursor, s.line_count, s.lines, s.text_count, s.texts) ||
                   GroupHit(zem, cursor, s.table_line_count, s.table_lines, s.table_text_count, s.table_texts);
        for (int b = 0; b < kSectionBlocks && !hit; ++b) {
            const PROFILE_BLOCK& block = s.blocks[b];
            hit = block.used != 0 && GroupHit(zem, cursor, block.line_count, block.lines, block.text_count, block.texts);
        }
        if (hit) found = i;
    }
    if (found == g.rec && Feedback().Count() > 0) return;
    Feedback().TakeFigureOff(kHoverMarks);
    g.rec = found;
    if (found >= 0) Mark(found, -1);
}

void CSectionCommand::HoverProfile(int x, int y) {
    const POINT cursor{x, y};
    CZemInfo zem;
    int found = -1, profile = 0;
    for (int i = 0; i < CCrossList::No && found < 0; ++i) {
        const SECTION& s = CCrossList::data[i];
        if (g.command == kCrossDelete ? !IsCross(s) : !IsLong(s)) continue;
        // Profiles are picked by their lines alone.
        for (int b = 0; b < kSectionBlocks && found < 0; ++b) {
            const PROFILE_BLOCK& block = s.blocks[b];
            if (block.used != 0 && GroupHit(zem, cursor, block.line_count, block.lines, 0, nullptr)) {
                found = i;
                profile = b;
            }
        }
    }
    if (found == g.rec && profile == g.blk && Feedback().Count() > 0) return;
    Feedback().TakeFigureOff(kHoverMarks);
    g.rec = found;
    g.blk = found >= 0 ? profile : 0;
    if (found >= 0) Mark(found, g.blk);
}

int CSectionCommand::DeleteProfile() {
    if (!ValidRecord(g.rec) || g.blk < 0 || g.blk >= kSectionBlocks) return 0;
    const SECTION& old = CCrossList::data[g.rec];
    // The section without the profile, built before the old one goes.
    SECTION scratch{};
    scratch.head = old.head;
    SectionArrays arrays;
    const int32_t rows = old.head.row_count > 0 && old.rows != nullptr ? old.head.row_count : 0;
    arrays.rows.assign(old.rows, old.rows + rows);
    scratch.head.row_count = rows;
    scratch.rows = arrays.rows.data();
    bool left = false;
    for (int b = 0; b < kSectionBlocks; ++b) {
        scratch.blocks[b].used = b == g.blk ? 0 : old.blocks[b].used;
        std::memcpy(scratch.blocks[b].name, old.blocks[b].name, sizeof scratch.blocks[b].name);
        left = left || scratch.blocks[b].used != 0;
    }
    CCrossList list;
    if (left) {
        const SectionRoom room = CCrossList::RoomNeeded(&scratch);
        arrays.Give(&scratch, room);
        const int built = g.command == kCrossDelete ? list.Extend_1(&scratch, room) : list.Extend_2(&scratch, room);
        if (built != 1) {
            command_shared::RefuseBeep();
            return 0;
        }
    }
    Feedback().TakeOff();
    // The old section is kept by the history before the list lets it go.
    CUndoStep gone;
    gone.Add(CUndoStep::kReplaces, kObjSection, &old);
    if (!gone.Open()) {
        command_shared::RefuseBeep();
        return 0;
    }
    list.Delete(g.rec);
    if (left && list.MakeSection(&scratch) == 1) {
        CUndoStep made = CUndoStep::Continuing();
        made.Add(CUndoStep::kMakes, kObjSection, &CCrossList::data[CCrossList::No - 1]);
        made.Commit();
        list.Draw(&CCrossList::data[CCrossList::No - 1]);
    }
    GetDataFromList();
    g.step = kStepPick;
    g.rec = -1;
    g.blk = 0;
    CWorkList::obj = OBJ_LST{};
    return 1;
}

int CSectionCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 0;
    if (record->code == kRelease) return Release();
    return 1;
}

int CSectionCommand::Redraw(CDC*) {
    ForgetWipedGuideSigns();
    return 1;
}

int CSectionCommand::GetGuide(char* text) {
    if (text == nullptr) return 0;
    if (const char* guide = GuideText(g.command, g.step)) std::snprintf(text, 200, "%s", guide);
    return 1;
}

int CSectionCommand::Cancel() {
    Feedback().TakeOff();
    const int command = g.command;
    g = SectionState{};
    g.command = command;
    CZemInfo::ms.state = 0;
    ClearBuffer();
    CWorkList::obj = OBJ_LST{};
    CNavigate::buf_navi = MSG_NAVI{};
    HideDialog();
    return 1;
}

int CSectionCommand::Release() {
    Cancel();
    command_shared::EndCommand(false);
    return 1;
}

int CSectionCommand::HideDialog() {
    if (g_hooks.hide_all) g_hooks.hide_all();
    return 1;
}

int CSectionCommand::OnPopup(unsigned) { return 1; }
