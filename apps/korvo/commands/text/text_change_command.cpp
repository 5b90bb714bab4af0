// The text change (522): the picks, the dialog's decide and its commit.
#include "text/text_change_command.h"

#include <cmath>
#include <cstring>

#include "draw/draw.h"
#include "navigate/navigate.h"
#include "shared/command_shared.h"
#include "shared/guide_message.h"
#include "text/text_pick.h"
#include "UndoStack/UndoStack.h"
#include "zeminfo/zeminfo.h"

using namespace command_shared;

namespace text_change_command {

namespace {

constexpr double kPi = 3.1415926535898;
constexpr int kTexts = 4;  // the work buffer's kind of texts

int g_step = 1;
B_WORD g_word{};
// The rectangle's first corner, base coordinates of the pen's group with
// the group's turn left out.
DPT g_first{};
Hooks g_hooks;

}  // namespace

Hooks& DialogHooks() { return g_hooks; }
void ResetHooks() { g_hooks = Hooks{}; }
int Step() { return g_step; }
const B_WORD& WordRecord() { return g_word; }

}  // namespace text_change_command

using namespace text_change_command;

namespace {

S_WORD& Slot0() { return CWorkList::data.word[0]; }
int32_t TextCount() { return CWorkList::data.pos.count[kTexts]; }
void SetTextCount(int32_t n) { CWorkList::data.pos.count[kTexts] = n; }

// The work buffer's counts and page cursors zeroed, and with `pages` its
// page buffers too.
void ZeroBuffer(bool pages) {
    WRK_LST& d = CWorkList::data;
    std::memset(&d.pos, 0, sizeof d.pos);
    if (!pages) return;
    std::memset(d.ptdt, 0, sizeof d.ptdt);
    std::memset(d.line, 0, sizeof d.line);
    std::memset(d.cirl, 0, sizeof d.cirl);
    std::memset(d.daen, 0, sizeof d.daen);
    std::memset(d.word, 0, sizeof d.word);
}

S_WORD Shown(const S_WORD& base) {
    S_WORD shown = base;
    CZemInfo().BasToDspWord(&base, &shown);
    return shown;
}

// The index of the drawing's first font of that name; -1 when none.
int FontIndexOf(const char* name) {
    const _TABLE* t = CZemInfo::_tbl;
    if (t == nullptr || t->font == nullptr) return -1;
    for (int i = 0; i < t->head.fonts; ++i) {
        if (std::strncmp(t->font[i].name, name, sizeof t->font[i].name) == 0) return i;
    }
    return -1;
}

void FontNameOf(int index, char* out, size_t room) {
    std::memset(out, 0, room);
    const _TABLE* t = CZemInfo::_tbl;
    if (t == nullptr || t->font == nullptr || index < 0 || index >= t->head.fonts) return;
    const size_t n = strnlen(t->font[index].name, sizeof t->font[index].name);
    std::memcpy(out, t->font[index].name, n < room ? n : room - 1);
}

// The word record filled from a picked text (base coordinates); a group
// without a usable scale shows the sizes as stored.
void FillRecord(const S_WORD& t, bool with_font) {
    g_word.flag = t.header.flags;
    g_word.group = t.header.group;
    double scale = 1;
    if (!text_pick::GroupScale(t.header.group, &scale)) scale = 1;
    g_word.height = t.height * scale;
    g_word.width = t.width * scale;
    g_word.spacing = t.spacing * scale;
    g_word.angle = t.angle * 180 / kPi;
    g_word.colour = t.header.colour;
    if (with_font) {
        FontNameOf(t.header.font, g_word.font, sizeof g_word.font);
    } else {
        std::memset(g_word.font, 0, sizeof g_word.font);
    }
    std::memcpy(g_word.text, t.text, sizeof g_word.text);
    g_word.text[sizeof g_word.text - 1] = '\0';
}

// The decide's record as sent (paper millimetres) into *sent, and with its
// sizes in base millimetres of its group into *base: false, with a beep,
// when the record is short, a number is not finite, the group's x scale is
// 0 or no number, or the text is longer than `room` bytes.
bool TakeRecord(const DDE_BUF& record, bool all_items, int room, B_WORD* sent, B_WORD* base) {
    if (record.length < 16 + static_cast<int>(sizeof(B_WORD))) {
        RefuseBeep();
        return false;
    }
    B_WORD w;
    std::memcpy(&w, record.payload, sizeof w);
    w.font[sizeof w.font - 1] = '\0';
    w.text[sizeof w.text - 1] = '\0';
    if (all_items) std::memset(w.items, 1, sizeof w.items);
    *sent = w;
    double scale = 0;
    const double numbers[4] = {w.height, w.width, w.spacing, w.angle};
    bool sound = text_pick::GroupScale(w.group, &scale);
    for (double v : numbers) sound = sound && std::isfinite(v);
    if (sound && w.items[3] == 1) sound = static_cast<int>(std::strlen(w.text)) <= room;
    if (sound) {
        w.height /= scale;
        w.width /= scale;
        w.spacing /= scale;
        sound = std::isfinite(w.height) && std::isfinite(w.width) && std::isfinite(w.spacing);
    }
    if (!sound) {
        RefuseBeep();
        return false;
    }
    *base = w;
    return true;
}

// The items of `w` that are asked for written into text `t`.
void WriteItems(const B_WORD& w, S_WORD* t) {
    if (w.items[0] == 1) t->angle = w.angle * kPi / 180;
    if (w.items[1] == 1) {
        t->height = w.height;
        t->width = w.width;
        t->spacing = w.spacing;
    }
    if (w.items[2] == 1) t->header.flags = w.flag;
    if (w.items[3] == 1) {
        std::memset(t->text, 0, sizeof t->text);
        std::memcpy(t->text, w.text, strnlen(w.text, sizeof t->text - 1));
    }
    if (w.items[4] == 1) t->header.colour = w.colour;
    if (w.items[5] == 1) {
        const int font = FontIndexOf(w.font);
        if (font >= 0) t->header.font = static_cast<int16_t>(font);
    }
    text_pick::RebuildBox(t);
}

void Wipe(CDraw& draw, const S_WORD& shown) {
    S_WORD gone = shown;
    gone.header.colour = static_cast<int32_t>(CDraw::BkColor);
    draw.Word(&gone);
}

}  // namespace

int CTextChangeCommand::Start(int id) {
    if (id != kChange) return 0;
    ClearBuffer();
    CZemInfo::ms.state = 0;
    g_step = 1;
    CWorkList::data.mode = static_cast<int16_t>(kChange);
    CZemInfo::f_dsp.repainted = 1;
    g_word = B_WORD{};
    g_first = DPT{};
    CNavigate::buf_navi = MSG_NAVI{};
    CDisplayList::sgn_navi = SGN_NAVI{};
    if (g_hooks.prepare) g_hooks.prepare();
    return 1;
}

int CTextChangeCommand::OnMouse(int message, unsigned flags, int x, int y) {
    if (message != 512 && message != 513 && message != 516) return 0;
    flags_ = flags;
    cursor_x_ = x;
    cursor_y_ = y;
    const bool open = CZemInfo::ms.state == 1;
    switch (message) {
        case 512:
            if (!open) {
                GuideMessageAt(x, y);
                if (TextCount() == 0) Hover();
            } else {
                const DPT corner = ToWindow(g_first, CPenSpec::hfig.group, true);
                CZemInfo::ms.pt[0] = corner;
                DragRectangle(POINT{x, y});
            }
            return 1;
        case 513:
            if (open) {
                RectanglePick();
            } else {
                ClickPick();
            }
            return 1;
        default:
            if (open) {
                CZemInfo::ms.state = 0;
                CClientDC dc(DrawingWindow());
                CDraw(&dc).RectFig(static_cast<LONG>(CDraw::BkColor), &CZemInfo::ms.pt[0], &CZemInfo::ms.pt[1]);
            } else {
                Cancel();
            }
            return 1;
    }
}

void CTextChangeCommand::Hover() {
    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    const S_WORD was = Shown(Slot0());
    draw.MarkWord(2, &was);
    ZeroBuffer(true);
    TopDisplayList();
    const POINT at{cursor_x_, cursor_y_};
    S_WORD hit;
    if (!text_pick::FirstShownText(
            CDisplayList::data.count[kTexts], CDisplayList::data.word, [this] { return CDisplayList::NextWord(); },
            [&](const S_WORD& r) { return text_pick::PickableAt(at, r, false); }, &hit)) {
        return;
    }
    CZemInfo().DspToBasWord(&hit, &Slot0());
    draw.MarkWord(1, &hit);
}

void CTextChangeCommand::ClickPick() {
    if (TextCount() > 0) Cancel();
    {
        // The hover's mark leaves with the pick, whatever it becomes.
        CClientDC dc(DrawingWindow());
        const S_WORD was = Shown(Slot0());
        CDraw(&dc).MarkWord(2, &was);
    }
    TopDisplayList();
    const POINT at{cursor_x_, cursor_y_};
    S_WORD hit;
    if (text_pick::FirstShownText(
            CDisplayList::data.count[kTexts], CDisplayList::data.word, [this] { return CDisplayList::NextWord(); },
            [&](const S_WORD& r) { return text_pick::PickableAt(at, r, true); }, &hit)) {
        TakeOne(hit);
        return;
    }
    ZeroBuffer(true);
    CZemInfo::ms.state = 1;
    g_first = ToBase(cursor_x_, cursor_y_, CPenSpec::hfig.group, true);
    CZemInfo::ms.pt[0] = CZemInfo::ms.pt[1] = DPT{static_cast<double>(cursor_x_), static_cast<double>(cursor_y_)};
}

void CTextChangeCommand::TakeOne(const S_WORD& shown) {
    g_step = 2;
    ZeroBuffer(true);
    CZemInfo().DspToBasWord(&shown, &Slot0());
    SetTextCount(1);
    SaveWord();
    g_word.several = 0;
    FillRecord(Slot0(), true);
    CClientDC dc(DrawingWindow());
    CDraw(&dc).SelectedWord(1, &shown);
    if (g_hooks.open) g_hooks.open(g_word);
}

void CTextChangeCommand::RectanglePick() {
    CZemInfo::ms.state = 0;
    {
        CClientDC dc(DrawingWindow());
        CDraw(&dc).RectFig(static_cast<LONG>(CDraw::BkColor), &CZemInfo::ms.pt[0], &CZemInfo::ms.pt[1]);
    }
    DPT second = ToBase(cursor_x_, cursor_y_, CPenSpec::hfig.group, true);
    DPT first = g_first;
    if (GetSngWord(CPenSpec::hfig.group, &first, &second) != 1 || TextCount() <= 0) {
        ZeroBuffer(true);
        return;
    }
    PrtSelectedData1(1);
    g_word.several = TextCount() > 1 ? 1 : 0;
    FillRecord(Slot0(), false);
    if (g_hooks.open) g_hooks.open(g_word);
}

int CTextChangeCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 0;
    const DDE_BUF event = *record;
    switch (event.code) {
        case kEnd: Release(); return 1;
        case kReset:
        case kExclusion: return 1;
        case kApply:
        case kDecide: Apply(event); return 1;
        default: return 0;
    }
}

void CTextChangeCommand::Apply(const DDE_BUF& record) {
    const int32_t n = TextCount();
    if (n <= 0) return;
    const int owner = Slot0().header.kind;
    const bool element = n == 1 && owner != 0;
    B_WORD base;
    if (!TakeRecord(record, n == 1, element ? text_pick::TextRoomOf(owner) : kTextBytes - 1, &g_word, &base)) {
        // Refused: the pick stays and the dialog shows what the user sent,
        // to be put right.
        if (g_hooks.open) g_hooks.open(g_word);
        return;
    }
    if (element) {
        ChangeElementText(base);
    } else {
        ChangeSingleTexts(base);
    }
    CZemInfo::ms.state = 0;
    Clear();
}

void CTextChangeCommand::ChangeSingleTexts(const B_WORD& w) {
    CUndoStack undo;
    undo.RecordData1(2);
    RemoveDataFromList();
    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    CZemInfo zem;
    const int32_t n = TextCount();
    // Read from the first page, each page written back as the walk leaves it.
    int j = TopWord() == 1 ? 0 : -1;
    RewindCursors();
    for (int32_t i = 0; i < n && j >= 0; ++i, ++j) {
        if (j == kWorkHalfPage) {
            j = ReadWriteWord();
            if (j != 0) break;
        }
        S_WORD& t = CWorkList::data.word[j];
        const S_WORD before = Shown(t);
        draw.SelectedWord(2, &before);
        Wipe(draw, before);
        WriteItems(w, &t);
        const S_WORD after = text_pick::Visible(Shown(t));
        draw.Word(&after);
    }
    SaveWord();
    EofWord();
    Copy1blkTo2blk();
    SaveDataToList();
    undo.AddData2(1);
}

void CTextChangeCommand::ChangeElementText(const B_WORD& w) {
    S_WORD t = Slot0();
    const int owner = t.header.kind;
    ZeroBuffer(false);
    text_pick::DropOwnerSlots();
    const bool held = text_pick::HoldOwner(owner, t.header.id);
    CUndoStack undo;
    if (held) undo.RecordData1(2);
    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    const S_WORD before = Shown(t);
    draw.SelectedWord(2, &before);
    Wipe(draw, before);
    WriteItems(w, &t);
    text_pick::ModifyOwnerText(owner, t);
    const S_WORD after = text_pick::Visible(Shown(t));
    draw.Word(&after);
    if (held) undo.AddData1(1);
    text_pick::DropOwnerSlots();
    GetDataFromList();
}

int CTextChangeCommand::OnPopup(unsigned id) {
    if (id == 560) {
        Cancel();
        return 1;
    }
    if (id == 565) return 1;
    return CommonPopupItem(id, 561, false, g_hooks.start_command);
}

void CTextChangeCommand::Marks(CDC* dc, int mode) {
    if (TextCount() <= 0) return;
    if (dc != nullptr) {
        PrtSelectedData1(dc, mode);
    } else {
        PrtSelectedData1(mode);
    }
}

void CTextChangeCommand::Clear() {
    g_step = 1;
    ZeroBuffer(true);
    text_pick::DropOwnerSlots();
}

int CTextChangeCommand::Cancel() {
    if (g_hooks.hide) g_hooks.hide();
    Marks(nullptr, 2);
    {
        CClientDC dc(DrawingWindow());
        const S_WORD was = Shown(Slot0());
        CDraw(&dc).MarkWord(2, &was);
    }
    Clear();
    return 1;
}

int CTextChangeCommand::Release() {
    Cancel();
    EndCommand(false);
    return 1;
}

int CTextChangeCommand::Redraw(CDC* dc) {
    Marks(dc, 1);
    return 1;
}

int CTextChangeCommand::GetGuide(char* text) {
    if (text == nullptr) return 1;
    std::strncpy(text, g_step == 2 ? "パラメータを入力し「決定」を押してください。" : "文字を指定してください。", 199);
    text[199] = '\0';
    return 1;
}

int CTextChangeCommand::HideDialog() {
    if (g_hooks.hide) g_hooks.hide();
    return 1;
}
