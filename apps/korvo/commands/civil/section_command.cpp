/*
 * Runs the section commands, cross and longitudinal, as a small state machine: the command and a
 * step decide what a mouse move, a click or a table file does. Hovering notes the record and
 * profile under the cursor; a click deletes that profile or hands its rows to the edit dialog in a
 * work file. A table that comes back is built into a scratch SECTION with its own arrays before
 * the list is changed, so a failed build leaves the drawing as it was. All of this shares one
 * static state, so Start must run first, and a finished change clears the picked index, because a
 * rebuilt record is stored as the list's last.
 */
#include "civil/section_command.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "CrossList/CrossList.h"
#include "PenSpec/PenSpec.h"
#include "civil/civil_group.h"
#include "civil/civil_numbers.h"
#include "civil/section_settings.h"
#include "civil/section_work_file.h"
#include "civil/work_files.h"
#include "draw/draw.h"
#include "navigate/navigate.h"
#include "platform/sjis.h"
#include "platform/ui.h"
#include "shared/command_shared.h"
#include "shared/guide_message.h"
#include "shared/undo_step.h"
#include "workset/workset.h"
#include "zeminfo/zeminfo.h"

namespace {

using C = CSectionCommand;

// The feedback tags of the hover marks and of the profile picked.
constexpr int kHoverMarks = 1;
// The two tags are kept apart so that the hover code can take its own marks off without touching
// the look of a picked section or profile.
constexpr int kPickedProfile = 2;

// The state kept between messages. Start resets it whole; Cancel resets it but keeps the command,
// so the same command can go on picking. rec is an index into CCrossList::data and not a pointer,
// with -1 for no section, and has to pass ValidRecord before it is used.
struct SectionState {
    int command = 0;
    int step = C::kStepPick;
    int rec = -1;  // the section under the cursor or picked
    int blk = 0;   // its profile
};
SectionState g;

SectionDialogHooks g_hooks;

// The ids form two inclusive ranges, so the test depends on the numeric order of the constants: a
// new id between two ends is accepted as it is, one outside them needs a change here.
bool IsSectionCommand(int id) {
    return (id >= C::kCrossMake && id <= C::kLongChange) || (id >= C::kCrossAdd && id <= C::kCrossDelete);
}

// The "nothing picked" value -1 fails the first test. The index is compared with the current
// record count, so one kept from a longer list is refused as well.
bool ValidRecord(int i) { return i >= 0 && i < CCrossList::No && CCrossList::data != nullptr; }

// The low four bits of section_type tell the kind, 0 cross and 1 longitudinal. The high four bits
// are a separate unit flag that has to be masked off: 0x11 & 0x0F is 1, a longitudinal section
// with the flag set.
bool IsCross(const SECTION& s) { return (s.head.section_type & 0x0F) == 0; }
bool IsLong(const SECTION& s) { return (s.head.section_type & 0x0F) == 1; }

// Whether the figures given are there to be walked.
template <typename R>
int Count(int32_t count, const R* records) {
    // A null array or a negative count gives 0, so the loops that use this need no checks of their
    // own.
    return records != nullptr && count > 0 ? count : 0;
}

// Every line of `s` a hover marks: the two groups and the used profiles,
// or (profile >= 0) that profile's alone.
template <typename Visit>
void EachMarkedLine(const SECTION& s, int profile, Visit visit) {
    // The two groups belong to the section as a whole, so they are left out when a single profile
    // is asked for.
    if (profile < 0) {
        for (int k = 0; k < Count(s.line_count, s.lines); ++k) visit(s.lines[k]);
        for (int k = 0; k < Count(s.table_line_count, s.table_lines); ++k) visit(s.table_lines[k]);
    }
    for (int b = 0; b < kSectionBlocks; ++b) {
        const PROFILE_BLOCK& block = s.blocks[b];
        // An unused block is skipped even when it is the one asked for; its counts and pointers
        // are not looked at.
        if (block.used == 0 || (profile >= 0 && b != profile)) continue;
        for (int k = 0; k < Count(block.line_count, block.lines); ++k) visit(block.lines[k]);
    }
}

// The cursor is in window coordinates and the stored line in drawing units, so a converted copy is
// tested and the record stays as it is. A line that cannot be converted counts as not hit. The end
// point that IsLine hands back is not needed.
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
    // Lines go first and the first hit ends the search. A caller that wants lines alone passes 0
    // texts with a null array, as HoverProfile does.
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
    // The station rows are filled by the builders and are not handled by Give, so a builder points
    // s->rows at them itself. As the record holds plain pointers into these vectors, the arrays
    // must outlive it and must not be resized once the pointers are set.
    std::vector<STATION_ROW> rows;
    std::vector<LINE> lines, table_lines, block_lines[kSectionBlocks];
    std::vector<S_WORD> texts, table_texts, block_texts[kSectionBlocks];

    // Sizes the figure arrays from `room` and points the record at them. The order is fixed: rows,
    // row count and used flags first, then RoomNeeded, then Give, then Extend_1 or Extend_2, which
    // builds the figures into these arrays.
    void Give(SECTION* s, const SectionRoom& room) {
        lines.assign(static_cast<size_t>(room.lines), LINE{});
        texts.assign(static_cast<size_t>(room.texts), S_WORD{});
        table_lines.assign(static_cast<size_t>(room.table_lines), LINE{});
        table_texts.assign(static_cast<size_t>(room.table_texts), S_WORD{});
        // The pointers are taken after the assigns, since an assign may move a vector's storage.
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

// The cross section 1015 built from its table, until it is placed.
struct WorkingSection {
    // The record points into `arrays` beside it. The pair is therefore made on the heap and handed
    // on by unique_ptr, which leaves both where they are; a plain copy of the struct would still
    // point into the first one's vectors.
    SECTION record{};
    SectionArrays arrays;
    // It keeps the position of the build while the section is dragged, so drag and placement both
    // measure their offset from the same point.
    DPT anchor{};  // its reference point, drawing units
};
// Set from a successful build until the section is placed or the command is started anew or
// cancelled; null otherwise. The section is not in the list during that time, so dropping it needs
// no undo.
std::unique_ptr<WorkingSection> g_working;

// Every line end and text corner of the section's two groups and used
// profiles moved by (dx, dy).
void MoveSection(SECTION* s, double dx, double dy) {
    // Moves the figures in place. The rows, the counts and a WorkingSection's anchor are left
    // alone, so a caller can take a move back by calling again with the opposite offset.
    const auto line = [&](LINE& l) {
        l.x1 += dx, l.y1 += dy, l.x2 += dx, l.y2 += dy;
    };
    const auto text = [&](S_WORD& t) {
        // The four corners move together, which keeps the frame's size and slant.
        for (DPT* c : {&t.c1, &t.c2, &t.c3, &t.c4}) c->x += dx, c->y += dy;
    };
    for (int k = 0; k < Count(s->line_count, s->lines); ++k) line(s->lines[k]);
    for (int k = 0; k < Count(s->text_count, s->texts); ++k) text(s->texts[k]);
    for (int k = 0; k < Count(s->table_line_count, s->table_lines); ++k) line(s->table_lines[k]);
    for (int k = 0; k < Count(s->table_text_count, s->table_texts); ++k) text(s->table_texts[k]);
    for (PROFILE_BLOCK& b : s->blocks) {
        if (b.used == 0) continue;
        for (int k = 0; k < Count(b.line_count, b.lines); ++k) line(b.lines[k]);
        for (int k = 0; k < Count(b.text_count, b.texts); ++k) text(b.texts[k]);
    }
}

// Shows the section's lines and text frames moved by (dx, dy) as bands.
void ShowMoved(CFeedback& feedback, const SECTION& s, double dx, double dy) {
    // The counterpart of MoveSection for dragging: it shifts copies and hands them to the
    // feedback, so the working record keeps its built position however often the cursor moves.
    CZemInfo zem;
    const auto line = [&](const LINE& l) {
        LINE moved = l;
        moved.x1 += dx, moved.y1 += dy, moved.x2 += dx, moved.y2 += dy;
        LINE shown = moved;
        // A line that cannot be converted to the window is left out of the band; the rest is still
        // shown.
        if (zem.BasToDspLine(&moved, &shown) == 1) feedback.Line(shown);
    };
    const auto text = [&](const S_WORD& t) {
        DPT corner[4];
        const DPT* c[4] = {&t.c1, &t.c2, &t.c3, &t.c4};
        for (int k = 0; k < 4; ++k) {
            // The corner is shifted in drawing units first and converted afterwards, with the
            // text's own group, because the conversion to the window depends on the group.
            corner[k] = command_shared::ToWindow(DPT{c[k]->x + dx, c[k]->y + dy}, t.header.group);
        }
        feedback.Box(corner, t.header.colour);
    };
    for (int k = 0; k < Count(s.line_count, s.lines); ++k) line(s.lines[k]);
    for (int k = 0; k < Count(s.text_count, s.texts); ++k) text(s.texts[k]);
    for (int k = 0; k < Count(s.table_line_count, s.table_lines); ++k) line(s.table_lines[k]);
    for (int k = 0; k < Count(s.table_text_count, s.table_texts); ++k) text(s.table_texts[k]);
    for (const PROFILE_BLOCK& b : s.blocks) {
        if (b.used == 0) continue;
        for (int k = 0; k < Count(b.line_count, b.lines); ++k) line(b.lines[k]);
        for (int k = 0; k < Count(b.text_count, b.texts); ++k) text(b.texts[k]);
    }
}

// A distance or height text of the table as a number: empty is `empty`
// (false for a height, which is then absent), anything else must be a
// whole finite number.
bool TableNumber(const std::string& text, double* value, bool* given) {
    *given = text.find_first_not_of(" \t") != std::string::npos;
    *value = 0;
    // Blank text skips the parse. "  " gives true with value 0 and `given` false, while "12.5"
    // gives true, 12.5 and `given` true. A blank distance thus counts as 0 without an error, and
    // `given` is what lets a caller mark a height absent.
    return !*given || ParseCivilNumber(text, value);
}

// The longitudinal parameters as a section in `group` holds them: every
// group field that group, the tick intervals from metres to millimetres
// and the tick lengths from paper millimetres to drawing units.
B_SECTION LongParameters(B_SECTION settings, int group, double scale_x) {
    // The settings come in by value, so the caller's copy stays as read.
    for (SECTION_PEN& pen : settings.pens) pen.group = group;
    settings.tick.style.group = group;
    settings.text.style.group = group;
    settings.scale.style.group = group;
    // A step of 20 metres becomes 20000 millimetres.
    settings.tick.major_step *= 1000;
    settings.tick.minor_step *= 1000;
    // A tick of 2 paper millimetres in a group with scale_x 0.001 becomes 2 / 0.001 = 2000 drawing
    // units. As scale_x is the divisor, the callers test the group's entry with ScalesSound first.
    settings.tick.major_tick /= scale_x;
    settings.tick.minor_tick /= scale_x;
    return settings;
}

// A number of a record as the hand-over file's texts give it.
std::string NumberText(double value) {
    // Six decimals are written, so 12.5 becomes "12.500000".
    char text[64] = {};
    std::snprintf(text, sizeof text, "%f", value);
    return text;
}

// The rows of record `s` with the heights of value column `column` for
// the hand-over file of `command`.
SectionHandOver HandOverOf(const SECTION& s, int command, int column) {
    // The profile name is left empty here; the callers that hand over an existing profile fill it
    // in afterwards.
    SectionHandOver h;
    h.command = command;
    h.type = s.head.section_type;
    h.text_offset = s.head.name_gap;
    h.datum_level = s.head.datum_level;
    for (int i = 0; i < Count(s.head.row_count, s.rows); ++i) {
        const STATION_ROW& row = s.rows[i];
        // The name field has a fixed size, and strnlen bounds the read to it, so a name that fills
        // the field without a terminator is still taken correctly.
        h.rows.push_back({std::string(row.name, strnlen(row.name, sizeof row.name)), NumberText(row.distance),
                          NumberText(row.values[column])});
    }
    return h;
}

// The value column of profile `b` of a longitudinal section: the ground
// heights in column 0, profile k in column k + 1.
int ColumnOf(int b) { return b == 0 ? 0 : b + 1; }

// A display copy of record `record` drawn selected (mode 1) or plain (2).
void SelectedSectionLook(CDraw& draw, int record, int mode) {
    // The feedback runs this later, from a function that holds just the index, so the index is
    // checked again at each drawing.
    if (!ValidRecord(record)) return;
    const SECTION& s = CCrossList::data[record];
    SECTION shown = s;
    std::vector<LINE> lines(static_cast<size_t>(Count(s.line_count, s.lines)));
    std::vector<S_WORD> texts(static_cast<size_t>(Count(s.text_count, s.texts)));
    std::vector<LINE> table_lines(static_cast<size_t>(Count(s.table_line_count, s.table_lines)));
    std::vector<S_WORD> table_texts(static_cast<size_t>(Count(s.table_text_count, s.table_texts)));
    std::vector<LINE> block_lines[kSectionBlocks];
    std::vector<S_WORD> block_texts[kSectionBlocks];
    // The plain copy above still points at the list's figure arrays. Each figure pointer is
    // replaced by an array of the same length here, because the conversion would otherwise write
    // window coordinates into the stored section.
    shown.lines = lines.data();
    shown.texts = texts.data();
    shown.table_lines = table_lines.data();
    shown.table_texts = table_texts.data();
    for (int b = 0; b < kSectionBlocks; ++b) {
        block_lines[b].resize(static_cast<size_t>(Count(s.blocks[b].line_count, s.blocks[b].lines)));
        block_texts[b].resize(static_cast<size_t>(Count(s.blocks[b].text_count, s.blocks[b].texts)));
        shown.blocks[b].lines = block_lines[b].data();
        shown.blocks[b].texts = block_texts[b].data();
    }
    CZemInfo zem;
    if (zem.BasToDspSection(&s, &shown) == 1) draw.SelectedSection(mode, &shown);
}

// A display copy of profile `profile` of record `record` alone (no table
// figures) drawn selected (mode 1) or plain (2).
void SelectedProfileLook(CDraw& draw, int record, int profile, int mode) {
    if (!ValidRecord(record)) return;
    SECTION alone = CCrossList::data[record];
    // Clearing counts and flags touches the copied record alone. Its pointers still lead to the
    // list's arrays, which serve as the source of the conversion and are not written.
    alone.table_line_count = 0;
    alone.table_text_count = 0;
    alone.line_count = 0;
    alone.text_count = 0;
    for (int b = 0; b < kSectionBlocks; ++b) {
        if (b == profile) continue;
        alone.blocks[b].used = 0;
        alone.blocks[b].line_count = 0;
        alone.blocks[b].text_count = 0;
    }
    SECTION shown = alone;
    const PROFILE_BLOCK& block = alone.blocks[profile];
    std::vector<LINE> lines(static_cast<size_t>(Count(block.line_count, block.lines)));
    std::vector<S_WORD> texts(static_cast<size_t>(Count(block.text_count, block.texts)));
    // The other profiles have no figures left in the copy, so they get null. The picked profile
    // gets arrays of its own, so that converted coordinates do not land in the list.
    for (PROFILE_BLOCK& b : shown.blocks) b.lines = nullptr, b.texts = nullptr;
    shown.blocks[profile].lines = lines.data();
    shown.blocks[profile].texts = texts.data();
    CZemInfo zem;
    if (zem.BasToDspSection(&alone, &shown) == 1) draw.SelectedSection(mode, &shown);
}

using civil_group::ScalesSound;

// Picks the guide by command and step; a null result means there is no text for that state, and
// GetGuide then leaves its buffer as it was.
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
// Each call of a hook in this unit tests it first, so a hook that is not set is passed over.
void ResetSectionHooks() { g_hooks = SectionDialogHooks{}; }

int CSectionCommand::Step() { return g.step; }
int CSectionCommand::Record() { return g.rec; }
int CSectionCommand::Profile() { return g.blk; }
// The pointer goes into the working section and is valid until that is placed, cancelled or
// replaced.
const SECTION* CSectionCommand::Built() { return g_working ? &g_working->record : nullptr; }
DPT CSectionCommand::Anchor() { return g_working ? g_working->anchor : DPT{}; }

CFeedback& CSectionCommand::Feedback() {
    // One instance for the program, made at the first use, so marks put up by one command object
    // can be taken off by another.
    static CFeedback feedback;
    return feedback;
}

// An id of another module gives 0 before any shared state is touched.
int CSectionCommand::Start(int id) {
    if (!IsSectionCommand(id)) return 0;
    CZemInfo::ms.state = 0;
    ClearBuffer();
    // The state is replaced before the dialog hooks below run, so a dialog that asks for the step
    // or the record gets the fresh values.
    g = SectionState{};
    g.command = id;
    CWorkList::data.mode = static_cast<int16_t>(id);
    CWorkList::obj = OBJ_LST{};
    CNavigate::buf_navi = MSG_NAVI{};
    CDisplayList::sgn_navi = SGN_NAVI{};
    CZemInfo::f_dsp.repainted = 1;
    // A section built by an earlier run and not yet placed is dropped; it was not in the list, so
    // the drawing does not change.
    g_working.reset();
    if (id == kCrossMake) {
        if (g_hooks.prepare_cross) g_hooks.prepare_cross(id);
        if (g_hooks.show_cross) g_hooks.show_cross(1);
    }
    // The two make commands show their dialog at once, as they start from its values. The change
    // and add commands only have theirs prepared, since there is nothing to load until a section
    // is picked; HandPick loads it then.
    if ((id == kLongMake || id == kLongChange) && g_hooks.prepare_long) g_hooks.prepare_long();
    if (id == kLongMake && g_hooks.show_long) g_hooks.show_long(1);
    if ((id == kCrossChange || id == kLongChange || id == kCrossAdd || id == kLongAdd) && g_hooks.prepare_edit) {
        g_hooks.prepare_edit(id);
    }
    return 1;
}

int CSectionCommand::OnMouse(int message, unsigned, int x, int y) {
    switch (message) {
        case WM_MOUSEMOVE:
            // A nonzero result means the move was used for hovering or dragging, and the guide
            // text is taken away; otherwise the guide is shown at the cursor.
            if (MouseMove(x, y) != 0) {
                CNavigate::UnPrtMessage();
            } else {
                GuideMessageAt(x, y);
            }
            return 1;
        case WM_LBUTTONDOWN:
            // Cancel hides the dialog but keeps the command, so a click brings it back before a
            // table has been sent.
            if (g.command == kCrossMake && g.step == kStepPick && g_hooks.show_cross) g_hooks.show_cross(1);
            // Placing sets the step back to picking while the tests below are still to come. They
            // name other commands, so one click does not also start a second action.
            if (g.command == kCrossMake && g.step == kStepEdit) PlaceCrossSection(x, y);
            if (g.step == kStepPick && (g.command == kLongDelete || g.command == kCrossDelete)) DeleteProfile();
            if (g.step == kStepPick && g.command == kLongAdd) PickLongSection();
            if (g.step == kStepPick && (g.command == kCrossChange || g.command == kCrossAdd)) PickCrossSection();
            if (g.step == kStepPick && g.command == kLongChange) PickLongProfile();
            return 1;
        case WM_RBUTTONDOWN: Cancel(); return 1;
        default: return 0;
    }
}

// Returns 1 when the move was used. In the step after a pick neither hover runs, so g.rec and
// g.blk stay on the picked profile while the cursor travels to the dialog; the table that comes
// back depends on that.
int CSectionCommand::MouseMove(int x, int y) {
    if (g.command == kCrossMake && g.step == kStepEdit && g_working) {
        DragSection(x, y);
        return 1;
    }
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
    // The outer function takes a mode and returns the drawing function for it, so one body serves
    // both looks the feedback needs. Record and profile are captured by value and the record is
    // looked up at each drawing, as these functions are kept after this call returns.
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
    // The search ends at the first section hit, so where two overlap the one with the lower index
    // is taken.
    for (int i = 0; i < CCrossList::No && found < 0; ++i) {
        const SECTION& s = CCrossList::data[i];
        // The long add command looks for longitudinal sections, the cross commands for cross
        // sections; the other kind is passed over even when it lies under the cursor.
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
    // Nothing is redrawn while the cursor stays on the same section. The count is tested too,
    // because after the marks have been taken off the index alone could still match and the
    // section would stay unmarked.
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
        // The delete command for cross sections looks at those alone; the other commands that come
        // here, change and delete of a long profile, look at longitudinal sections.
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
    // Record and profile both have to match, as moving from one profile to another of the same
    // section needs new marks.
    if (found == g.rec && profile == g.blk && Feedback().Count() > 0) return;
    Feedback().TakeFigureOff(kHoverMarks);
    g.rec = found;
    // With nothing under the cursor rec is -1, which makes the next click do nothing.
    g.blk = found >= 0 ? profile : 0;
    if (found >= 0) Mark(found, g.blk);
}

// A profile is not cut out of the stored record. The rest of the section is rebuilt as a new
// record, and the old one is then replaced by it, or just deleted when no profile remains.
int CSectionCommand::DeleteProfile() {
    if (!ValidRecord(g.rec) || g.blk < 0 || g.blk >= kSectionBlocks) return 0;
    const SECTION& old = CCrossList::data[g.rec];
    // The section without the profile, built before the old one goes.
    SECTION scratch{};
    // The whole head is copied, so the rebuilt section keeps the stored pens, scales and datum
    // level and does not depend on the settings files.
    scratch.head = old.head;
    SectionArrays arrays;
    const int32_t rows = old.head.row_count > 0 && old.rows != nullptr ? old.head.row_count : 0;
    // The rows are copied because the old record is deleted before the new one is stored. With 0
    // rows both ends of the range are the same, and the copy is empty.
    arrays.rows.assign(old.rows, old.rows + rows);
    scratch.head.row_count = rows;
    scratch.rows = arrays.rows.data();
    bool left = false;
    for (int b = 0; b < kSectionBlocks; ++b) {
        // Clearing the flag is what removes the profile; its heights stay in the rows, but the
        // build works from the used flags. With profiles 0 and 2 in use and 2 deleted, 0 stays and
        // `left` is true; with 0 alone in use and deleted, `left` is false.
        scratch.blocks[b].used = b == g.blk ? 0 : old.blocks[b].used;
        std::memcpy(scratch.blocks[b].name, old.blocks[b].name, sizeof scratch.blocks[b].name);
        left = left || scratch.blocks[b].used != 0;
    }
    CCrossList list;
    if (left) {
        const SectionRoom room = CCrossList::RoomNeeded(&scratch);
        arrays.Give(&scratch, room);
        // Cross sections are built by Extend_1 and longitudinal ones by Extend_2. A failure here
        // comes before the undo step and the delete, so the stored section is still whole.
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
    // The undo step has to be open before the delete; if it cannot be, the command beeps and the
    // section stays in the list.
    if (!gone.Open()) {
        command_shared::RefuseBeep();
        return 0;
    }
    // `old` refers to the record that goes here, so nothing after this line reads it; the rebuilt
    // section lives in `scratch`.
    list.Delete(g.rec);
    if (left && list.MakeSection(&scratch) == 1) {
        // The new record joins the step opened for the old one, so one undo takes both back
        // together.
        CUndoStep made = CUndoStep::Continuing();
        made.Add(CUndoStep::kMakes, kObjSection, &CCrossList::data[CCrossList::No - 1]);
        made.Commit();
        list.Draw(&CCrossList::data[CCrossList::No - 1]);
    }
    // The list erased the old section in the background colour, over the
    // figures it crossed: one repaint shows them whole again.
    GetDataFromList();
    DspRedraw();
    CZemInfo::f_dsp.repainted = 1;
    g.step = kStepPick;
    // The index belongs to the list before the change, so the pick is cleared and the next move of
    // the mouse finds a section afresh.
    g.rec = -1;
    g.blk = 0;
    CWorkList::obj = OBJ_LST{};
    return 1;
}

// The section follows the cursor: its reference point under it.
void CSectionCommand::DragSection(int x, int y) {
    // The bands of the last position go first, or each move would leave a trail of them.
    Feedback().TakeOff(CFeedback::kBand);
    const DPT at = command_shared::ToBase(x, y, CPenSpec::hfig.group);
    // The offset is measured from the fixed anchor and not from the last position, so rounding
    // does not add up. With the anchor at (1000, 500) and the cursor at (1200, 450) the section is
    // shown moved by (200, -50).
    ShowMoved(Feedback(), g_working->record, at.x - g_working->anchor.x, at.y - g_working->anchor.y);
}

namespace {

// The result is false whatever the text, so a caller can show the message and fail in one return
// statement; in a function that returns int it becomes 0.
bool TellUser(const std::string& text) {
    ::MessageBox(command_shared::DrawingWindow(), text.c_str(), "横断図", MB_OK | MB_ICONEXCLAMATION);
    return false;
}

}  // namespace

bool CSectionCommand::Tell(const std::string& text) { return TellUser(text); }

namespace {

// The longitudinal parameters of the home; a file that cannot be read is
// told.
bool ReadLongSettings(B_SECTION* settings) {
    // The file is read at each call, so the values saved last are the ones used.
    const std::string path = section_settings::LongHomeFile();
    switch (section_settings::ReadLong(path, settings)) {
        case SettingsRead::kRead: return true;
        case SettingsRead::kMissing: return TellUser("縦断図の設定ファイルを読めません。\n" + path);
        case SettingsRead::kDamaged: return TellUser("縦断図の設定ファイルが壊れています。\n" + path);
    }
    return false;
}

}  // namespace

namespace {

// The cross section of the table file at `path` with "DATA\sec1_param.dat"
// in the current pen's group as profile `k`; with `reference`, row 0 takes
// its distance and height in place of the table's reference record. Null,
// told or with a beep, when it cannot be built.
std::unique_ptr<WorkingSection> BuildCrossSection(int k, const DPT* reference, const std::string& path) {
    B_CROSS_SECTION settings{};
    const std::string settings_path = section_settings::CrossHomeFile();
    switch (section_settings::ReadCross(settings_path, &settings)) {
        case SettingsRead::kRead: break;
        case SettingsRead::kMissing: TellUser("横断図の設定ファイルを読めません。\n" + settings_path); return nullptr;
        case SettingsRead::kDamaged: TellUser("横断図の設定ファイルが壊れています。\n" + settings_path); return nullptr;
    }
    SectionTable table;
    if (!section_work::ReadTable(path, &table)) {
        TellUser("断面の作業ファイルを読めません。\n" + path);
        return nullptr;
    }
    // The new section goes into the current pen's group, whatever group the settings were saved
    // with.
    const int group = CPenSpec::hfig.group;
    const GROUP_REC* entry = command_shared::GroupRecord(group);
    if (!ScalesSound(entry) || !std::isfinite(table.datum_level) || !std::isfinite(table.text_offset) || k < 0 ||
        k >= kSectionBlocks) {
        command_shared::RefuseBeep();
        return nullptr;
    }
    auto work = std::make_unique<WorkingSection>();
    SECTION& s = work->record;
    // Pens and text come from the settings file. The rest of the image stays zero apart from the
    // group numbers.
    B_SECTION image{};
    std::memcpy(image.pens, settings.pens, sizeof image.pens);
    image.text = settings.text;
    for (SECTION_PEN& pen : image.pens) pen.group = group;
    image.tick.style.group = group;
    image.text.style.group = group;
    image.scale.style.group = group;
    // The head carries the settings as one block at this offset. Type, datum level and name gap
    // are set after the copy, so the copy cannot overwrite them.
    std::memcpy(reinterpret_cast<char*>(&s.head) + kSectionSettingsOffset, &image, sizeof image);
    // The table's unit flag in the high bits is kept and the low bits are cleared, which is what
    // IsCross tests for.
    s.head.section_type = static_cast<uint8_t>(table.type & 0xF0);
    s.head.datum_level = table.datum_level;
    s.head.name_gap = table.text_offset;
    // The reference record is row 0, the points follow.
    std::vector<const SectionTextRow*> rows{&table.reference};
    // These are pointers into `table`, which lives to the end of the function. A table with 3
    // points gives 4 rows, the reference and the three points.
    for (const SectionTextRow& r : table.rows) rows.push_back(&r);
    work->arrays.rows.assign(rows.size(), STATION_ROW{});
    for (size_t i = 0; i < rows.size(); ++i) {
        STATION_ROW& row = work->arrays.rows[i];
        bool distance_given = false, height_given = false;
        // The row is packed: its doubles are written through aligned copies.
        double distance = 0, height = 0;
        if (!TableNumber(rows[i]->distance, &distance, &distance_given) ||
            !TableNumber(rows[i]->height, &height, &height_given)) {
            // Because row 0 is the reference record, i is already the number of the line in the
            // table: i = 1 is its first point. TableRows has no such row and adds 1.
            TellUser(std::to_string(i) + "行目の追加距離か地盤高が数値ではありません。");
            return nullptr;
        }
        row.distance = distance;
        row.values[k] = height;
        if (!CopyTextField(row.name, sizeof row.name, rows[i]->name.c_str())) {
            TellUser(std::to_string(i) + "行目の点名称が長すぎます。");
            return nullptr;
        }
        // 1 marks a height as present and 2 as absent. The zero a fresh row starts with is
        // neither, so each column is set to absent before column k gets its own mark.
        for (uint8_t& flag : row.has_value) flag = 2;
        row.has_value[k] = height_given ? 1 : 2;
    }
    // The caller's reference takes the place of the table's, and its height counts as present even
    // when the table left that field blank.
    if (reference != nullptr && !work->arrays.rows.empty()) {
        work->arrays.rows[0].distance = reference->x;
        work->arrays.rows[0].values[k] = reference->y;
        work->arrays.rows[0].has_value[k] = 1;
    }
    if (!CopyTextField(s.blocks[k].name, sizeof s.blocks[k].name, table.name.c_str())) {
        TellUser("断面名が長すぎます。");
        return nullptr;
    }
    s.head.row_count = static_cast<int32_t>(rows.size());
    s.rows = work->arrays.rows.data();
    // Rows, row count and this flag have to be in place before RoomNeeded, which measures the
    // section from them.
    s.blocks[k].used = 1;
    CCrossList list;
    const SectionRoom room = CCrossList::RoomNeeded(&s);
    work->arrays.Give(&s, room);
    if (list.Extend_1(&s, room) != 1) {
        command_shared::RefuseBeep();
        return nullptr;
    }
    // With the unit flag clear the rows are multiplied by 1000 to reach drawing units; with it set
    // they are taken as they are. A first row with distance 12.5 and height 3.2 puts the anchor at
    // (12500, 3200), or at (12.5, 3.2) with the flag.
    const double f = (s.head.section_type & 0xF0) != 0 ? 1.0 : 1000.0;
    work->anchor = DPT{s.rows[0].distance * f, s.rows[0].values[k] * f};
    return work;
}

// 1016 and 1046: the section of the table at the picked record's offset,
// its reference row the picked one's; null when it cannot be built.
// Where a built cross section's first used profile lies against its
// stations, as the list measures a stored one: its first line's start less
// the unit factor times the first station with a height.
bool OffsetOf(const SECTION& s, DPT* offset) {
    // The factor must follow the same rule as the anchor in BuildCrossSection, or stations and
    // lines would be compared in different units.
    const double f = (s.head.section_type & 0xF0) != 0 ? 1.0 : 1000.0;
    int b = 0;
    while (b < kSectionBlocks && s.blocks[b].used != 1) ++b;
    // With no used profile the search falls back to profile 0; the line count below then decides
    // whether there is something to measure.
    if (b == kSectionBlocks) b = 0;
    // Row 0 is the reference record and not a drawn station, so the search for the first station
    // with a height starts at row 1.
    int32_t j = 1;
    while (j < s.head.row_count && s.rows[j].has_value[b] != 1) ++j;
    // When no station has a height, row 1 is taken. A section with the reference row alone fails
    // the test below, as there is no station to measure from.
    if (j >= s.head.row_count) j = 1;
    if (Count(s.blocks[b].line_count, s.blocks[b].lines) < 1 || j >= s.head.row_count) return false;
    // With f = 1000, a station at distance 2 and height 5, and a first line starting at (2300,
    // 5100), the offset is (300, 100).
    const LINE& first = s.blocks[b].lines[0];
    *offset = DPT{first.x1 - f * s.rows[j].distance, first.y1 - f * s.rows[j].values[b]};
    return true;
}

// k is the place of the new profile and g.blk the one picked; they can differ, since an added
// profile goes to place 1 while the reference height is read from the picked one. The picked
// record is only read here, and storing or replacing is left to the caller.
std::unique_ptr<WorkingSection> BuildAtPicked(int k, const std::string& path) {
    const SECTION& picked = CCrossList::data[g.rec];
    if (Count(picked.head.row_count, picked.rows) == 0) return nullptr;
    double dx = 0, dy = 0;
    CCrossList list;
    // This is where the picked section lies in the drawing now, including the move made when it
    // was placed.
    if (list.GetOffset(g.rec, &dx, &dy) != 1) {
        command_shared::RefuseBeep();
        return nullptr;
    }
    const DPT reference{picked.rows[0].distance, picked.rows[0].values[g.blk]};
    std::unique_ptr<WorkingSection> work = BuildCrossSection(k, &reference, path);
    if (!work) return nullptr;
    // The new build has an origin of its own (its stations drawn from the
    // reference): it moves by the difference of the two.
    DPT own{};
    if (!OffsetOf(work->record, &own)) {
        command_shared::RefuseBeep();
        return nullptr;
    }
    // With the picked section at offset (5000, 2000) and the new build at (300, 100), the move is
    // (4700, 1900). The new section then has the picked one's offset, and equal stations and
    // heights fall on the same points.
    MoveSection(&work->record, dx - own.x, dy - own.y);
    return work;
}

}  // namespace

// Builds the section but does not store it: it hangs on the cursor until PlaceCrossSection. A
// failed build changes neither the step nor the working section, so the dialog can send another
// table.
int CSectionCommand::MakeCrossSection(const std::string& path) {
    std::unique_ptr<WorkingSection> work = BuildCrossSection(0, nullptr, path);
    if (!work) return 0;
    g_working = std::move(work);
    // From this step on mouse moves drag the section, and OnCommand refuses a further table until
    // it is placed or cancelled.
    g.step = kStepEdit;
    CZemInfo::ms.state = 1;
    CZemInfo::f_dsp.repainted = 1;
    return 1;
}

int CSectionCommand::PickCrossSection() {
    if (!ValidRecord(g.rec)) return 0;
    Feedback().TakeOff();
    const SECTION& s = CCrossList::data[g.rec];
    g.blk = 0;
    for (int b = 0; b < kSectionBlocks; ++b) {
        // The loop does not stop at the first used profile, so the last one wins: with 0 and 1 in
        // use, g.blk becomes 1.
        if (s.blocks[b].used != 0) g.blk = b;
    }
    // A section about to be changed is shown selected while the dialog is open; one that just gets
    // a profile added beside it is not.
    if (g.command == kCrossChange) {
        const int rec = g.rec;
        Feedback().Figure([rec](CDraw& draw) { SelectedSectionLook(draw, rec, 1); },
                          [rec](CDraw& draw) { SelectedSectionLook(draw, rec, 2); }, CFeedback::kKept,
                          kPickedProfile);
    }
    // For a cross section the profile number is also its value column, so g.blk is passed as it
    // is.
    SectionHandOver h = HandOverOf(s, g.command, g.blk);
    h.profile = std::string(s.blocks[g.blk].name, strnlen(s.blocks[g.blk].name, sizeof s.blocks[g.blk].name));
    return HandPick(h);
}

int CSectionCommand::AddCrossSection(const std::string& path) {
    if (!ValidRecord(g.rec)) return 0;
    // An added profile is stored as a record of its own with place 1 in use and place 0 empty.
    // HoverSection relies on this when it passes over added profiles as targets for another add.
    std::unique_ptr<WorkingSection> work = BuildAtPicked(1, path);
    if (!work) return 0;
    // StoreNew has already beeped when it fails, so there is nothing to report here.
    if (!StoreNew(&work->record)) return 0;
    AfterChange(path);
    return 1;
}

int CSectionCommand::ChangeCrossSection(const std::string& path) {
    if (!ValidRecord(g.rec) || g.blk < 0 || g.blk >= kSectionBlocks) return 0;
    // The new section is built while the old one is still in the list, because its reference row
    // and its offset are read from there.
    std::unique_ptr<WorkingSection> work = BuildAtPicked(g.blk, path);
    if (!work) return 0;
    Feedback().TakeOff();
    if (!Replace(g.rec, &work->record)) {
        command_shared::RefuseBeep();
        return 0;
    }
    AfterChange(path);
    return 1;
}

int CSectionCommand::MakeLongSection(const std::string& path) {
    // Everything is read and checked before the drawing changes.
    B_SECTION settings{};
    if (!ReadLongSettings(&settings)) return 0;
    LongTable table;
    if (!section_work::ReadLongTable(path, &table)) return Tell("断面の作業ファイルを読めません。\n" + path);
    const int group = CPenSpec::hfig.group;
    // The entry is taken as a writable pointer, since the group's origin is changed once the
    // section is stored.
    GROUP_REC* entry = civil_group::Entry(group);
    if (!ScalesSound(entry) || !std::isfinite(table.datum_level)) {
        command_shared::RefuseBeep();
        return 0;
    }
    SECTION s{};
    const B_SECTION image = LongParameters(settings, group, entry->scale_x);
    // The copy comes before type, datum level and pen switches are set, so the table's values are
    // not overwritten by the settings.
    std::memcpy(reinterpret_cast<char*>(&s.head) + kSectionSettingsOffset, &image, sizeof image);
    s.head.section_type = static_cast<uint8_t>((table.type & 0xF0) | 1);
    s.head.datum_level = table.datum_level;
    for (int p = 0; p < kSectionPens; ++p) s.head.pens[p].unused = p < 3 ? table.switches[p] : 0;
    SectionArrays arrays;
    arrays.rows.assign(table.rows.size(), STATION_ROW{});
    for (size_t i = 0; i < table.rows.size(); ++i) {
        const LongStationRow& from = table.rows[i];
        STATION_ROW& row = arrays.rows[i];
        const std::string line = std::to_string(i + 1) + "行目";
        if (!CopyTextField(row.name, sizeof row.name, from.name.c_str())) return Tell(line + "の測点名が長すぎます。");
        // The row is packed: its doubles are written through aligned copies.
        double distance = 0, ground = 0, plan = 0;
        bool distance_given = false, ground_given = false, plan_given = false;
        if (!TableNumber(from.distance, &distance, &distance_given) ||
            !TableNumber(from.ground, &ground, &ground_given) || !TableNumber(from.plan, &plan, &plan_given)) {
            return Tell(line + "の追加距離か高さが数値ではありません。");
        }
        row.distance = distance;
        // Ground goes to column 0 and plan to column 2, the columns ColumnOf gives for profiles 0
        // and 1.
        row.values[0] = ground;
        row.values[2] = plan;
        for (uint8_t& flag : row.has_value) flag = 2;
        row.has_value[0] = ground_given ? 1 : 2;
        row.has_value[2] = plan_given ? 1 : 2;
        // Kind 2 is kept, and any other value in the table becomes 1.
        row.row_kind = from.kind == 2 ? 2 : 1;
    }
    s.head.row_count = static_cast<int32_t>(arrays.rows.size());
    s.rows = arrays.rows.data();
    // Switch b puts profile b in use when it is exactly 1.
    for (int b = 0; b < 3; ++b) s.blocks[b].used = table.switches[b] == 1 ? 1 : 0;
    CCrossList list;
    const SectionRoom room = CCrossList::RoomNeeded(&s);
    arrays.Give(&s, room);
    DPT low{}, high{};
    // The rectangle is asked for after the build, as it is taken from the built figures.
    if (list.Extend_2(&s, room) != 1 || list.GetOutsideRect(&s, &low, &high) != 1) {
        command_shared::RefuseBeep();
        return 0;
    }
    // The origin is chosen so that the middle of the section, once scaled, cancels out: from 0 to
    // 40000 with scale_x 0.001 gives -20000 * 0.001 = -20.
    const double origin_x = -(low.x + high.x) / 2 * entry->scale_x;
    const double origin_y = -(low.y + high.y) / 2 * entry->scale_y;
    // The origin is tested before MakeSection in the same condition, so a value that is not finite
    // stops the command with nothing stored.
    if (!std::isfinite(origin_x) || !std::isfinite(origin_y) || list.MakeSection(&s) != 1) {
        command_shared::RefuseBeep();
        return 0;
    }
    // The entry is copied before it is changed: the undo step needs the old origin to put the
    // group back.
    const GROUP_REC before = *entry;
    entry->origin_x = origin_x;
    entry->origin_y = origin_y;
    CUndoStep step;
    step.Add(CUndoStep::kMakes, kObjSection, &CCrossList::data[CCrossList::No - 1]);
    // The group change is added to the step just committed, so one undo removes the section and
    // restores the origin. It is left out when the origin came out the same, or when there is no
    // step to add it to.
    if (step.Commit() && std::memcmp(&before, entry, sizeof before) != 0) AddGroupChangeToLastStep(group, before);
    // The group moved every figure it holds: one rebuild, one repaint.
    GetDataFromList();
    DspRedraw();
    CZemInfo::f_dsp.repainted = 1;
    // The work file is deleted only on this path; after a failure it is still there.
    civil_work::Remove(path);
    g.step = kStepPick;
    g.rec = -1;
    CWorkList::obj = OBJ_LST{};
    return 1;
}

// The hand-over of the pick to dialog 439: step 2 once the file is
// written; a dialog that cannot read it is told.
int CSectionCommand::HandPick(const SectionHandOver& hand_over) {
    const std::string path = section_work::Path();
    if (!section_work::WriteHandOver(path, hand_over)) return Tell("断面の作業ファイルに書き込めません。\n" + path);
    // The step is set before the dialog loads the file, since OnCommand accepts tables of the
    // change and add commands in this step alone. It also stops the hover from moving the pick.
    g.step = kStepEdit;
    if (g_hooks.load_edit && !g_hooks.load_edit(path)) return Tell("断面の作業ファイルを読めません。\n" + path);
    return 1;
}

int CSectionCommand::PickLongSection() {
    if (!ValidRecord(g.rec)) return 0;
    Feedback().TakeOff();
    // The ground heights of column 0 are handed over as the starting values, without a profile
    // name, because the profile to come is a new one.
    return HandPick(HandOverOf(CCrossList::data[g.rec], kLongAdd, 0));
}

int CSectionCommand::PickLongProfile() {
    if (!ValidRecord(g.rec) || g.blk < 0 || g.blk >= kSectionBlocks) return 0;
    Feedback().TakeOff();
    // Plain copies are captured, since the feedback calls these functions long after this one has
    // returned.
    const int rec = g.rec, blk = g.blk;
    Feedback().Figure([rec, blk](CDraw& draw) { SelectedProfileLook(draw, rec, blk, 1); },
                      [rec, blk](CDraw& draw) { SelectedProfileLook(draw, rec, blk, 2); }, CFeedback::kKept,
                      kPickedProfile);
    const SECTION& s = CCrossList::data[rec];
    SectionHandOver h = HandOverOf(s, kLongChange, ColumnOf(blk));
    h.profile = std::string(s.blocks[blk].name, strnlen(s.blocks[blk].name, sizeof s.blocks[blk].name));
    return HandPick(h);
}

// The rows of a table file of dialog 439 into value column `column` of
// *rows (grown to the table's length; a new row has no values): name and
// distance replaced, the height present by `present`. False, told, when a
// name is too long or a number is none.
bool CSectionCommand::TableRows(const SectionTable& table, int column, std::vector<STATION_ROW>* rows,
                                const std::function<bool(bool given, double height)>& present) {
    // The rows grow here but do not shrink: 5 rows and a table of 3 stay 5, and a caller that
    // wants the table's length cuts them itself.
    if (rows->size() < table.rows.size()) {
        const size_t old = rows->size();
        rows->resize(table.rows.size(), STATION_ROW{});
        for (size_t i = old; i < rows->size(); ++i) {
            // A zeroed flag means neither present nor absent, so the flags of new rows are set to
            // 2, absent.
            for (uint8_t& flag : (*rows)[i].has_value) flag = 2;
        }
    }
    for (size_t i = 0; i < table.rows.size(); ++i) {
        const SectionTextRow& from = table.rows[i];
        STATION_ROW& row = (*rows)[i];
        const std::string line = std::to_string(i + 1) + "行目";
        double distance = 0, height = 0;
        bool distance_given = false, height_given = false;
        if (!TableNumber(from.distance, &distance, &distance_given) ||
            !TableNumber(from.height, &height, &height_given)) {
            Tell(line + "の追加距離か高さが数値ではありません。");
            return false;
        }
        // The row may hold a longer name from before; clearing the field first keeps its tail from
        // staying behind the new one.
        std::memset(row.name, 0, sizeof row.name);
        if (!CopyTextField(row.name, sizeof row.name, from.name.c_str())) {
            Tell(line + "の測点名が長すぎます。");
            return false;
        }
        row.distance = distance;
        row.values[column] = height;
        // The caller's rule decides whether the height counts: the add command asks whether one
        // was given, the change command compares it with the datum level. The other columns of the
        // row are not touched. On an error the rows before it are already written, so callers pass
        // scratch rows and not the list's.
        row.has_value[column] = present(height_given, height) ? 1 : 2;
    }
    return true;
}

// The old record replaced by `made` (built, its arrays its own) as one
// undo step; the new one is the list's last.
bool CSectionCommand::Replace(int old, SECTION* made) {
    CCrossList list;
    CUndoStep gone;
    gone.Add(CUndoStep::kReplaces, kObjSection, &CCrossList::data[old]);
    // The old record is registered with the history and the step opened before the delete. If that
    // fails, the list has not been changed.
    if (!gone.Open()) return false;
    list.Delete(old);
    if (list.MakeSection(made) != 1) return false;
    // Continuing the step opened above makes delete and insert one undo. A false result comes
    // without a beep, which the callers sound themselves.
    CUndoStep step = CUndoStep::Continuing();
    step.Add(CUndoStep::kMakes, kObjSection, &CCrossList::data[CCrossList::No - 1]);
    step.Commit();
    list.Draw(&CCrossList::data[CCrossList::No - 1]);
    return true;
}

// `made` (built, its arrays its own) stored as the list's last record and
// drawn, one undo step; false, with a beep, when the list cannot take it.
bool CSectionCommand::StoreNew(SECTION* made) {
    CCrossList list;
    if (list.MakeSection(made) != 1) {
        command_shared::RefuseBeep();
        return false;
    }
    // The undo step takes the record from the list and not `made`, so it is added after the list
    // has stored it. MakeSection puts the new one last, hence No - 1.
    const SECTION& stored = CCrossList::data[CCrossList::No - 1];
    CUndoStep step;
    step.Add(CUndoStep::kMakes, kObjSection, &stored);
    step.Commit();
    list.Draw(&stored);
    return true;
}

void CSectionCommand::AfterChange(const std::string& path) {
    // A replaced section was erased in the background colour over the
    // figures it crossed: one repaint shows them whole again.
    GetDataFromList();
    DspRedraw();
    CZemInfo::f_dsp.repainted = 1;
    // The callers come here after the list has taken the change, so the work file is not deleted
    // while the table is still needed.
    civil_work::Remove(path);
    g.step = kStepPick;
    g.rec = -1;
    g.blk = 0;
    CWorkList::obj = OBJ_LST{};
}

int CSectionCommand::AddLongSection(const std::string& path) {
    if (!ValidRecord(g.rec)) return 0;
    B_SECTION settings{};
    if (!ReadLongSettings(&settings)) return 0;
    SectionTable table;
    if (!section_work::ReadTable(path, &table)) return Tell("断面の作業ファイルを読めません。\n" + path);
    const int group = CPenSpec::hfig.group;
    const GROUP_REC* entry = command_shared::GroupRecord(group);
    if (!ScalesSound(entry) || !std::isfinite(table.datum_level) || !std::isfinite(table.text_offset)) {
        command_shared::RefuseBeep();
        return 0;
    }
    const SECTION& picked = CCrossList::data[g.rec];
    // The new profile takes the first free place from 2 on, else 2.
    int r = 2;
    for (int b = 2; b < kSectionBlocks; ++b) {
        if (picked.blocks[b].used == 0) {
            r = b;
            break;
        }
    }
    SECTION s{};
    // The settings are read and written into a new head even when the profile joins the picked
    // section, which is then redrawn with the current settings and group.
    const B_SECTION image = LongParameters(settings, group, entry->scale_x);
    std::memcpy(reinterpret_cast<char*>(&s.head) + kSectionSettingsOffset, &image, sizeof image);
    s.head.section_type = static_cast<uint8_t>((table.type & 0xF0) | 1);
    s.head.datum_level = table.datum_level;
    s.head.name_gap = table.text_offset;
    if (!CopyTextField(s.blocks[r].name, sizeof s.blocks[r].name, table.name.c_str())) return Tell("断面名が長すぎます。");
    SectionArrays arrays;
    // r + 1 is the column ColumnOf gives for profile r, as r is at least 2. The rows start empty,
    // so each of them is grown from the table with its other heights absent.
    if (!TableRows(table, r + 1, &arrays.rows, [](bool given, double) { return given; })) return 0;
    // Kind 2 holds for a profile that stays on its own; when it joins the picked section, the
    // stations' kinds are copied over this below.
    for (STATION_ROW& row : arrays.rows) row.row_kind = 2;
    const int32_t picked_rows = Count(picked.head.row_count, picked.rows);
    // The profile joins the picked section only when both have the same number of stations and
    // equal distances throughout. The comparison is exact: 20 against 20.001, or one row more,
    // stores it as a separate record.
    bool same = static_cast<size_t>(picked_rows) == arrays.rows.size();
    for (int32_t i = 0; same && i < picked_rows; ++i) {
        const double a = arrays.rows[static_cast<size_t>(i)].distance, b = picked.rows[i].distance;
        same = a == b;
    }
    s.blocks[r].used = 1;
    if (same) {
        // The profile joins the picked section: its other profiles and
        // the stations' kinds and other heights stay.
        for (int b = 0; b < kSectionBlocks; ++b) {
            if (b == r) continue;
            s.blocks[b].used = picked.blocks[b].used;
            std::memcpy(s.blocks[b].name, picked.blocks[b].name, sizeof s.blocks[b].name);
        }
        for (int32_t i = 0; i < picked_rows; ++i) {
            STATION_ROW& row = arrays.rows[static_cast<size_t>(i)];
            const STATION_ROW& from = picked.rows[i];
            row.row_kind = from.row_kind;
            for (int c = 0; c < kStationValues; ++c) {
                // The new profile's column is left out of the copy, or the picked section's
                // heights would overwrite those just read from the table.
                if (c == r + 1) continue;
                row.values[c] = from.values[c];
                row.has_value[c] = from.has_value[c];
            }
        }
    }
    s.head.row_count = static_cast<int32_t>(arrays.rows.size());
    s.rows = arrays.rows.data();
    CCrossList list;
    const SectionRoom room = CCrossList::RoomNeeded(&s);
    arrays.Give(&s, room);
    if (list.Extend_2(&s, room) != 1) {
        command_shared::RefuseBeep();
        return 0;
    }
    // Joining rebuilds the whole section and puts it in the picked one's place; otherwise the
    // picked one stays and a second record is added.
    if (same) {
        if (!Replace(g.rec, &s)) {
            command_shared::RefuseBeep();
            return 0;
        }
    } else {
        // A profile of other stations draws alone, without the table.
        s.table_line_count = 0;
        s.table_text_count = 0;
        // The table counts are cleared after Extend_2, which fills them. The record has place 0
        // empty, so HoverSection does not offer it for a further add.
        if (!StoreNew(&s)) return 0;
    }
    AfterChange(path);
    return 1;
}

int CSectionCommand::ChangeLongSection(const std::string& path) {
    if (!ValidRecord(g.rec) || g.blk < 0 || g.blk >= kSectionBlocks) return 0;
    SectionTable table;
    if (!section_work::ReadTable(path, &table)) return Tell("断面の作業ファイルを読めません。\n" + path);
    const SECTION& old = CCrossList::data[g.rec];
    // With 10 stations in the picked section a table of 20 rows is taken and one of 21 is refused.
    const int32_t old_rows = Count(old.head.row_count, old.rows);
    // The table comes from the stations handed over; more rows than twice
    // those are no change of this profile.
    if (table.rows.size() > 2 * static_cast<size_t>(old_rows)) {
        command_shared::RefuseBeep();
        return 0;
    }
    SECTION s{};
    // The old head is kept, and with it pens, scales and datum level, so unlike the add command
    // this one reads no settings file. The table replaces the unit flag in the type.
    s.head = old.head;
    s.head.section_type = static_cast<uint8_t>((table.type & 0xF0) | 1);
    for (int b = 0; b < kSectionBlocks; ++b) {
        s.blocks[b].used = old.blocks[b].used;
        std::memcpy(s.blocks[b].name, old.blocks[b].name, sizeof s.blocks[b].name);
    }
    PROFILE_BLOCK& changed = s.blocks[g.blk];
    // The name was just copied from the old profile and is cleared so that nothing of it remains
    // behind a shorter new one.
    std::memset(changed.name, 0, sizeof changed.name);
    if (!CopyTextField(changed.name, sizeof changed.name, table.name.c_str())) return Tell("断面名が長すぎます。");
    SectionArrays arrays;
    // Starting from the old rows keeps the heights of the other profiles; TableRows then
    // overwrites names, distances and one column.
    arrays.rows.assign(old.rows, old.rows + old_rows);
    const double datum = old.head.datum_level;
    // A height below the datum level is kept as a value but no height.
    if (!TableRows(table, ColumnOf(g.blk), &arrays.rows, [datum](bool, double h) { return h >= datum; })) return 0;
    // TableRows has already grown the rows if needed, so this cuts the tail when the table is
    // shorter: 10 old rows and a table of 8 leave 8.
    arrays.rows.resize(table.rows.size());
    s.head.row_count = static_cast<int32_t>(arrays.rows.size());
    s.rows = arrays.rows.data();
    CCrossList list;
    const SectionRoom room = CCrossList::RoomNeeded(&s);
    arrays.Give(&s, room);
    if (list.Extend_2(&s, room) != 1) {
        command_shared::RefuseBeep();
        return 0;
    }
    Feedback().TakeOff();
    // The build above is complete before the old record goes. The call passes g.rec, which is
    // still valid because the hover does not run in this step.
    if (!Replace(g.rec, &s)) {
        command_shared::RefuseBeep();
        return 0;
    }
    AfterChange(path);
    return 1;
}

int CSectionCommand::PlaceCrossSection(int x, int y) {
    if (!g_working) return 0;
    Feedback().TakeOff(CFeedback::kBand);
    // The band is gone before the click is resolved, and the point found here, not the last drag
    // position, decides where the section lands.
    const DPT at = command_shared::ClickPoint(*this, x, y);
    SECTION& s = g_working->record;
    // The figures themselves move now, by the offset the drag has been showing. The anchor is not
    // changed, which the way back below depends on.
    MoveSection(&s, at.x - g_working->anchor.x, at.y - g_working->anchor.y);
    CCrossList list;
    if (list.MakeSection(&s) != 1) {
        // Moved back: the next click places it again.
        MoveSection(&s, g_working->anchor.x - at.x, g_working->anchor.y - at.y);
        command_shared::RefuseBeep();
        return 0;
    }
    const SECTION& made = CCrossList::data[CCrossList::No - 1];
    CUndoStep step;
    step.Add(CUndoStep::kMakes, kObjSection, &made);
    step.Commit();
    list.Draw(&made);
    GetDataFromList();
    // `s` refers into the working section, so it must not be used after this; the drawn record is
    // the one in the list.
    g_working.reset();
    // Back in the first step, another left click brings the dialog up for the next section.
    g.step = kStepPick;
    CZemInfo::ms.state = 0;
    CZemInfo::f_dsp.repainted = 1;
    CWorkList::obj = OBJ_LST{};
    return 1;
}

// Takes the table files the dialogs send. Release is handled in any state, and codes that carry no
// table are acknowledged with 1 and ignored.
int CSectionCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 0;
    if (record->code == kRelease) return Release();
    if (record->code != 901 && record->code != 902) return 1;
    // The payload bytes held are the record's length less 16, capped at the size of the array: a
    // length of 40 leaves 24 bytes to search, and one of 16 or less leaves none.
    const int held = std::min(record->length - 16, static_cast<int>(sizeof record->payload));
    const void* end = held > 0 ? std::memchr(record->payload, '\0', static_cast<size_t>(held)) : nullptr;
    // The path must end with a terminator inside the bytes held and must not be empty; otherwise
    // the record is refused before a string is made from it.
    if (end == nullptr || end == record->payload) return 0;
    const std::string path(static_cast<const char*>(record->payload), static_cast<const char*>(end));
    // The make commands take a table in the first step, the others only after a pick. A successful
    // change returns to the first step, so a table sent twice is refused until a section is picked
    // again.
    switch (g.command) {
        case kCrossMake: return g.step == kStepPick ? MakeCrossSection(path) : 0;
        case kLongMake: return g.step == kStepPick ? MakeLongSection(path) : 0;
        case kLongAdd: return g.step == kStepEdit ? AddLongSection(path) : 0;
        case kCrossAdd: return g.step == kStepEdit ? AddCrossSection(path) : 0;
        case kCrossChange: return g.step == kStepEdit ? ChangeCrossSection(path) : 0;
        case kLongChange: return g.step == kStepEdit ? ChangeLongSection(path) : 0;
        default: return 0;
    }
}

int CSectionCommand::Redraw(CDC*) { return 1; }

int CSectionCommand::GetGuide(char* text) {
    if (text == nullptr) return 0;
    // The buffer must have room for 200 bytes, terminator included. With no guide for the state
    // the text stays as it was and the result is still 1.
    if (const char* guide = GuideText(g.command, g.step)) std::snprintf(text, 200, "%s", guide);
    return 1;
}

// Drops the pick, the marks and a section not yet placed, and hides the dialogs; the list is not
// touched. The command number is carried over the reset, so the command stays active and can be
// used again at once.
int CSectionCommand::Cancel() {
    Feedback().TakeOff();
    g_working.reset();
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
    // Cancel runs first, so marks, working section and dialogs are gone before the command itself
    // is ended.
    Cancel();
    command_shared::EndCommand(false);
    return 1;
}

int CSectionCommand::HideDialog() {
    if (g_hooks.hide_all) g_hooks.hide_all();
    if (g_hooks.show_long) g_hooks.show_long(0);
    if (g_hooks.show_edit) g_hooks.show_edit(0);
    return 1;
}

int CSectionCommand::OnPopup(unsigned) { return 1; }
