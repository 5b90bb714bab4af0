// The text change (522): the picks, the dialog's decide and its commit.
#include "text/text_change_command.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "draw/draw.h"
#include "geomkit/geometry.h"
#include "mtextset/mtextset.h"
#include "navigate/navigate.h"
#include "platform/wnd.h"
#include "shared/command_shared.h"
#include "shared/window_band.h"
#include "shared/guide_message.h"
#include "text/mtext_handover.h"
#include "text/text_pick.h"
#include "zeminfo/zeminfo.h"
#include "math/pi.h"
#include "shared/undo_step.h"

using namespace command_shared;

namespace text_change_command {

namespace {

using korvo_math::kPi;
constexpr int kTexts = 4;  // the work buffer's kind of texts

// The pick has to outlast the mouse event that made it, so the step, the records and the copies
// live here and in CWorkList; the command object itself keeps just the last event's flags and
// cursor.
int g_step = kStepPick;
// The values last given to the single-text dialog or last sent by it. After a refused decide it
// holds the user's own entries, so the dialog can open again with them.
B_WORD g_word{};
B_MTEXT g_mtext{};
// The picked multi-line text: a copy of its head and of its text, held in
// the work buffer's block-1 slot of multi-line texts while it is picked;
// the slot of the changed text.
MTEXT g_picked{};
// g_picked.text points into this vector, so it must not be resized or cleared while the work
// buffer's slot still refers to g_picked.
std::vector<char> g_picked_text;
MTEXT g_changed{};
std::vector<char> g_changed_text;
// The rectangle's first corner, base coordinates of the pen's group with
// the group's turn left out.
DPT g_first{};
Hooks g_hooks;

}  // namespace

Hooks& DialogHooks() { return g_hooks; }
void ResetHooks() { g_hooks = Hooks{}; }
int Step() { return g_step; }
const MTEXT* PickedMtext() {
    // The address is compared as well as the count, so a multi-line text that some other code
    // placed in the slot is not taken for this command's pick.
    return CWorkList::obj.num[kObjMtext] == 1 && CWorkList::obj.blk1[kObjMtext] == &g_picked ? &g_picked : nullptr;
}

}  // namespace text_change_command

using namespace text_change_command;

namespace {

// The first text of the page now in memory. For a click it is the whole pick; for a rectangle it
// supplies the values that the dialog shows for all of them.
S_WORD& Slot0() { return CWorkList::data.word[0]; }
int32_t TextCount() { return CWorkList::data.pos.count[kTexts]; }
void SetTextCount(int32_t n) { CWorkList::data.pos.count[kTexts] = n; }

// The index of the drawing's first font of that name; -1 when none.
int FontIndexOf(const char* name) {
    const _TABLE* t = CZemInfo::_tbl;
    if (t == nullptr || t->font == nullptr) return -1;
    for (int i = 0; i < t->head.fonts; ++i) {
        // The comparison stops at the size of the name field, so a stored name that fills the
        // field without a terminator can still be matched.
        if (std::strncmp(t->font[i].name, name, sizeof t->font[i].name) == 0) return i;
    }
    return -1;
}

void FontNameOf(int index, char* out, size_t room) {
    // Zeroing first keeps the result terminated in every case: an index outside the table leaves
    // an empty name, and a name as long as `room` or longer is cut to room - 1 bytes.
    std::memset(out, 0, room);
    const _TABLE* t = CZemInfo::_tbl;
    if (t == nullptr || t->font == nullptr || index < 0 || index >= t->head.fonts) return;
    const size_t n = strnlen(t->font[index].name, sizeof t->font[index].name);
    std::memcpy(out, t->font[index].name, n < room ? n : room - 1);
}

// A dialog's record (B_WORD, B_MTEXT) given the group, sizes, angle and
// colour of a picked text (S_WORD, MTEXT_HEAD) in base coordinates: the
// sizes in the group's paper millimetres, the angle in degrees. A group
// without a usable scale shows the sizes as stored.
template <class Picked, class Record>
void ShowSizes(const Picked& t, Record* record) {
    record->group = t.header.group;
    double scale = 1;
    // TakeRecord divides by the same factor on the way back. With a scale of 0.01 a stored height
    // of 300 is shown as 3, and a decided 3 becomes 300 again.
    if (!text_pick::GroupScale(t.header.group, &scale)) scale = 1;
    record->height = t.height * scale;
    record->width = t.width * scale;
    record->spacing = t.spacing * scale;
    record->angle = t.angle * 180 / kPi;
    record->colour = t.header.colour;
}

// The word record filled from a picked text (base coordinates).
void FillRecord(const S_WORD& t, bool with_font) {
    g_word.flag = t.header.flags;
    ShowSizes(t, &g_word);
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
    // `length` counts 16 bytes ahead of the payload as well as the record. A short record is
    // refused before *sent is written, so the caller's earlier values stay as they were.
    if (record.length < 16 + static_cast<int>(sizeof(B_WORD))) {
        RefuseBeep();
        return false;
    }
    B_WORD w;
    std::memcpy(&w, record.payload, sizeof w);
    w.font[sizeof w.font - 1] = '\0';
    w.text[sizeof w.text - 1] = '\0';
    // A lone text takes every item of the dialog. With several texts just the items marked 1 are
    // written, so the others keep their differing values.
    if (all_items) std::memset(w.items, 1, sizeof w.items);
    *sent = w;
    double scale = 0;
    const double numbers[4] = {w.height, w.width, w.spacing, w.angle};
    // *sent is already filled at this point, so a record refused below can still be shown to the
    // user. The division waits until the scale has proved usable.
    bool sound = text_pick::GroupScale(w.group, &scale);
    for (double v : numbers) sound = sound && std::isfinite(v);
    // The length matters only when the text itself is to be written; changing the colour of
    // several texts is not refused because of what stands in the text field.
    if (sound && w.items[3] == 1) sound = static_cast<int>(std::strlen(w.text)) <= room;
    if (sound) {
        w.height /= scale;
        w.width /= scale;
        w.spacing /= scale;
        // Checked again after the division, because a finite size over a very small scale can
        // overflow to infinity.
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
    // Degrees become radians here, the reverse of ShowSizes: 90 is stored as pi / 2.
    if (w.items[0] == 1) t->angle = w.angle * kPi / 180;
    if (w.items[1] == 1) {
        t->height = w.height;
        t->width = w.width;
        t->spacing = w.spacing;
    }
    if (w.items[2] == 1) t->header.flags = w.flag;
    if (w.items[3] == 1) {
        // The whole field is cleared first, so a shorter new text leaves no tail of the old one
        // behind its end.
        std::memset(t->text, 0, sizeof t->text);
        std::memcpy(t->text, w.text, strnlen(w.text, sizeof t->text - 1));
    }
    if (w.items[4] == 1) t->header.colour = w.colour;
    if (w.items[5] == 1) {
        const int font = FontIndexOf(w.font);
        // A name that the drawing's font table does not have leaves the text's present font in
        // place.
        if (font >= 0) t->header.font = static_cast<int16_t>(font);
    }
    // Comes after all the items, so that the box is made from the new angle, sizes, text and font
    // together.
    text_pick::RebuildBox(t);
}

void Wipe(CDraw& draw, const S_WORD& shown) {
    // Only a copy gets the background's colour; the caller's text keeps its own for the drawing
    // that follows.
    S_WORD gone = shown;
    gone.header.colour = static_cast<int32_t>(CDraw::BkColor);
    draw.Word(&gone);
}

bool MtextPicked() { return PickedMtext() != nullptr; }

// Every line of a multi-line text (base coordinates) drawn: in the
// background's colour, or as committed.
void MtextLines(CDraw& draw, const MTEXT& text, bool erase) {
    CMtextList list;
    const int lines = list.GetLineno(&text);
    for (int k = 0; k < lines; ++k) {
        S_WORD line{};
        if (list.GetStext(&text, k, &line) != 1) continue;
        const S_WORD shown = text_pick::ShownText(line);
        if (erase) {
            Wipe(draw, shown);
        } else {
            const S_WORD visible = text_pick::Visible(shown);
            draw.Word(&visible);
        }
    }
}

// The selection mark of the picked multi-line text: 1 shows, 2 takes off.
void MtextMark(CDC* dc, int mode) {
    const MTEXT* picked = PickedMtext();
    if (picked == nullptr) return;
    // The conversion writes into a copy, so the picked text keeps its base coordinates for the
    // undo step and for wiping its lines.
    MTEXT shown = *picked;
    CZemInfo().BasToDspMtext(picked, &shown);
    CDraw(dc).SelectedMtext(mode, &shown);
}

// The slots of the multi-line texts let go: the work buffer's slots point
// at this unit's copies, never at the buffer's own memory.
void DropMtext() {
    // The slots are emptied before the vectors they lead to are cleared; in the other order the
    // work buffer would hold pointers to freed text. Slots that hold someone else's data are left
    // as they are.
    if (CWorkList::obj.blk1[kObjMtext] == &g_picked || CWorkList::obj.blk2[kObjMtext] == &g_changed) {
        CWorkList::obj.num[kObjMtext] = 0;
        CWorkList::obj.blk1[kObjMtext] = nullptr;
        CWorkList::obj.blk2[kObjMtext] = nullptr;
    }
    g_picked = MTEXT{};
    g_changed = MTEXT{};
    g_picked_text.clear();
    g_changed_text.clear();
}

}  // namespace

int CTextChangeCommand::Start(int id) {
    // Another id is turned down before anything is touched, so a pick in progress survives the
    // call.
    if (id != kChange) return 0;
    ClearBuffer();
    CZemInfo::ms.state = 0;
    g_step = kStepPick;
    CWorkList::data.mode = static_cast<int16_t>(kChange);
    CZemInfo::f_dsp.repainted = 1;
    DropMtext();
    g_word = B_WORD{};
    g_mtext = B_MTEXT{};
    g_first = DPT{};
    CNavigate::buf_navi = MSG_NAVI{};
    CDisplayList::sgn_navi = SGN_NAVI{};
    if (g_hooks.prepare) g_hooks.prepare();
    return 1;
}

int CTextChangeCommand::OnMouse(int message, unsigned flags, int x, int y) {
    if (message != static_cast<int>(WM_MOUSEMOVE) && message != static_cast<int>(WM_LBUTTONDOWN) &&
        message != static_cast<int>(WM_RBUTTONDOWN)) return 0;
    flags_ = flags;
    cursor_x_ = x;
    cursor_y_ = y;
    // State 1 means that the first corner of a rectangle is set. It decides the meaning of every
    // button: the left one closes the rectangle or picks, the right one drops the rectangle or the
    // pick.
    const bool open = CZemInfo::ms.state == 1;
    switch (message) {
        case WM_MOUSEMOVE:
            if (!open) {
                GuideMessageAt(x, y);
                // With a text picked the hover rests, so that its mark does not mix with the
                // selection mark.
                if (TextCount() == 0 && !MtextPicked()) Hover();
            } else {
                // The first corner is worked out again from base coordinates at each move, so the
                // band stays on the same spot of the drawing even if the view was shifted or
                // zoomed since the click.
                const DPT corner = ToWindow(g_first, CPenSpec::hfig.group, true);
                CZemInfo::ms.pt[0] = corner;
                window_band::Follow(POINT{x, y});
            }
            return 1;
        case WM_LBUTTONDOWN:
            if (open) {
                RectanglePick();
            } else {
                ClickPick();
            }
            return 1;
        default:
            if (open) {
                CZemInfo::ms.state = 0;
                window_band::TakeOff();
            } else {
                Cancel();
            }
            return 1;
    }
}

void CTextChangeCommand::Hover() {
    // The list is rewound before each search, since NextWord goes on from wherever the previous
    // walk stopped.
    TopDisplayList();
    text_pick::Hover(POINT{cursor_x_, cursor_y_}, [this] { return CDisplayList::NextWord(); });
}

void CTextChangeCommand::ClickPick() {
    // A new click replaces the earlier pick. Cancel has to run before the search, because it takes
    // off the old marks with the help of data that the new pick overwrites.
    if (TextCount() > 0 || MtextPicked()) Cancel();
    // The hover's mark leaves with the pick, whatever it becomes.
    text_pick::TakeHoverMarkOff();
    TopDisplayList();
    S_WORD hit;
    if (text_pick::FirstTextAt(POINT{cursor_x_, cursor_y_}, true, [this] { return CDisplayList::NextWord(); },
                               &hit)) {
        TakeOne(hit);
        return;
    }
    // Multi-line texts are tried after the single ones, so a single text wins where both lie under
    // the cursor. When neither is hit, the click becomes the first corner of a rectangle.
    if (ClickMtext()) return;
    text_pick::ZeroWork(true);
    CZemInfo::ms.state = 1;
    g_first = ToBase(cursor_x_, cursor_y_, CPenSpec::hfig.group, true);
    // Both ends start at the click, which gives an empty rectangle until the mouse moves.
    CZemInfo::ms.pt[0] = CZemInfo::ms.pt[1] = DPT{static_cast<double>(cursor_x_), static_cast<double>(cursor_y_)};
}

void CTextChangeCommand::TakeOne(const S_WORD& shown) {
    g_step = kStepParameters;
    text_pick::ZeroWork(true);
    // The hit is in display coordinates while the work buffer holds base ones. The header's kind
    // and id in this slot later tell Apply whether an element owns the text, and which one.
    CZemInfo().DspToBasWord(&shown, &Slot0());
    SetTextCount(1);
    SaveWord();
    g_word.several = 0;
    FillRecord(Slot0(), true);
    CClientDC dc(DrawingWindow());
    CDraw(&dc).SelectedWord(1, &shown);
    if (g_hooks.open) g_hooks.open(g_word);
}

bool CTextChangeCommand::ClickMtext() {
    if (CMtextList::data == nullptr) return false;
    const POINT at{cursor_x_, cursor_y_};
    CZemInfo zem;
    CMtextList list;
    for (long i = 0; i < CMtextList::No; ++i) {
        const MTEXT& text = CMtextList::data[i];
        // Texts on a group or layer whose state is 0 cannot be picked.
        if (text_pick::GroupState(text.head.header.group) == 0 || text_pick::LayerState(text.head.header.layer) == 0) {
            continue;
        }
        const int lines = list.GetLineno(&text);
        for (int k = 0; k < lines; ++k) {
            S_WORD line{};
            if (list.GetStext(&text, k, &line) != 1) continue;
            const S_WORD shown = text_pick::ShownText(line);
            // A multi-line text is hit through its lines, each tested like a single text; a click
            // in the empty part of its box, beside a short line, does not pick it. The first text
            // with a hit line wins.
            if (zem.IsWord(at, &shown) != 0) {
                TakeMtext(text);
                return true;
            }
        }
    }
    return false;
}

void CTextChangeCommand::TakeMtext(const MTEXT& text) {
    g_step = kStepParameters;
    text_pick::ZeroWork(true);
    // DropMtext empties g_picked before the copy is made, so `text` must be a record of the list
    // and not g_picked itself.
    DropMtext();
    text_pick::DropOwnerSlots();
    const int32_t bytes = text.head.text_bytes;
    // A count of zero or less, or a null pointer, is treated as an empty text.
    const size_t n = bytes > 0 && text.text != nullptr ? static_cast<size_t>(bytes) : 0;
    g_picked.head = text.head;
    // One byte more than the text keeps it terminated: a count of 5 gives six bytes, the last one
    // zero. The pointer is taken afterwards, as assign may move the memory.
    g_picked_text.assign(n + 1, '\0');
    if (n > 0) std::memcpy(g_picked_text.data(), text.text, n);
    g_picked.text = g_picked_text.data();
    CWorkList::obj.num[kObjMtext] = 1;
    CWorkList::obj.blk1[kObjMtext] = &g_picked;

    const MTEXT_HEAD& h = g_picked.head;
    ShowSizes(h, &g_mtext);
    FontNameOf(h.header.font, g_mtext.font, sizeof g_mtext.font);

    // The dialog takes the text from the hand-over file; without the file
    // the text stays picked and no dialog opens.
    std::string message;
    if (!mtext_handover::Write(std::string(g_picked_text.data(), n), &message)) return;
    CClientDC dc(DrawingWindow());
    MtextMark(&dc, 1);
    if (g_hooks.open_mtext) g_hooks.open_mtext(g_mtext);
}

void CTextChangeCommand::ChangeMtext(const DDE_BUF& record) {
    if (record.length < 16 + static_cast<int>(sizeof(B_MTEXT))) {
        RefuseBeep();
        return;
    }
    B_MTEXT sent;
    std::memcpy(&sent, record.payload, sizeof sent);
    sent.font[sizeof sent.font - 1] = '\0';
    double scale = 0;
    bool sound = text_pick::GroupScale(sent.group, &scale);
    // An unusable scale is replaced by 1 merely to keep the division defined; `sound` is false by
    // then, so the record is refused all the same.
    const double numbers[4] = {sent.height / (sound ? scale : 1), sent.width / (sound ? scale : 1),
                               sent.spacing / (sound ? scale : 1), sent.angle};
    for (double v : numbers) sound = sound && std::isfinite(v);
    g_mtext = sent;
    if (!sound) {
        RefuseBeep();
        mtext_handover::Remove();
        if (g_hooks.open_mtext) g_hooks.open_mtext(g_mtext);
        return;
    }
    std::string text;
    // Without the dialog's text nothing is changed; the text stays picked.
    if (!mtext_handover::Read(&text)) return;

    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    // The mark is drawn from g_picked, so it must go before Clear lets the pick go.
    MtextMark(&dc, 2);
    // The step opens with the picked text and takes the changed one when
    // it is stored.
    CUndoStep removal;
    removal.AddBlock(CUndoStep::kReplaces, 1);
    removal.Open();
    RemoveDataFromList();
    // The old lines are wiped from this unit's own copy, which stays valid after the text has left
    // the list.
    MtextLines(draw, g_picked, true);

    const MTEXT_HEAD& was = g_picked.head;
    // Only the group, the layer and the first corner come over from the old text; other header
    // fields start at zero.
    g_changed = MTEXT{};
    g_changed_text.assign(text.begin(), text.end());
    g_changed_text.push_back('\0');
    MTEXT_HEAD& h = g_changed.head;
    h.header.group = was.header.group;
    h.header.layer = was.header.layer;
    h.header.colour = sent.colour;
    const int font = FontIndexOf(sent.font);
    // Unlike WriteItems, an unknown font name gives font 0 here, because the new head has no
    // earlier font to keep.
    h.header.font = static_cast<int16_t>(font < 0 ? 0 : font);
    h.height = numbers[0];
    h.width = numbers[1];
    h.spacing = numbers[2];
    h.angle = sent.angle * kPi / 180;
    // The count leaves out the terminator that was added to the vector.
    h.text_bytes = static_cast<int32_t>(text.size());
    g_changed.text = g_changed_text.data();
    CMtextList list;
    const DPT p1 = was.c1;
    // The box is laid out unturned from the first corner, right by the width and down by the
    // height, then turned about that corner. From (10, 50) with width 20 and height 8 the others
    // are (30, 50), (30, 42) and (10, 42) before the turn. GetWide and GetHeight read the new
    // head, so its sizes, font and text must be set first.
    const DPT p2{p1.x + list.GetWide(&g_changed), p1.y};
    const DPT p3{p2.x, p2.y - list.GetHeight(&g_changed)};
    const DPT p4{p1.x, p3.y};
    const double angle = h.angle;
    h.c1 = p1;
    h.c2 = PtRotate(angle, &p1, &p2);
    h.c3 = PtRotate(angle, &p1, &p3);
    h.c4 = PtRotate(angle, &p1, &p4);
    MtextLines(draw, g_changed, false);
    CWorkList::obj.blk2[kObjMtext] = &g_changed;
    SaveDataToList();
    // Takes up the step opened above, so that one undo brings the old text back and removes the
    // new one together.
    CUndoStep made = CUndoStep::Continuing();
    made.AddBlock(CUndoStep::kMakes, 2);
    made.Commit();
    CZemInfo::ms.state = 0;
    Clear();
}

void CTextChangeCommand::RectanglePick() {
    // Closed before the search, so the rectangle is gone whatever the search finds.
    CZemInfo::ms.state = 0;
    window_band::TakeOff();
    DPT second = ToBase(cursor_x_, cursor_y_, CPenSpec::hfig.group, true);
    DPT first = g_first;
    if (GetSngWord(CPenSpec::hfig.group, &first, &second) != 1 || TextCount() <= 0) {
        text_pick::ZeroWork(true);
        return;
    }
    PrtSelectedData1(1);
    // The step stays kStepPick after a rectangle; Apply goes by the number of texts held, not by
    // the step.
    g_word.several = TextCount() > 1 ? 1 : 0;
    FillRecord(Slot0(), false);
    if (g_hooks.open) g_hooks.open(g_word);
}

int CTextChangeCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 0;
    const DDE_BUF event = *record;
    switch (event.code) {
        case kEnd: Release(); return 1;
        // Accepted without effect: the pick and the dialog stay as they are.
        case kReset:
        case kExclusion: return 1;
        case kApply:
        case kDecide: Apply(event); return 1;
        default: return 0;
    }
}

void CTextChangeCommand::Apply(const DDE_BUF& record) {
    const int32_t n = TextCount();
    if (n <= 0) {
        if (MtextPicked()) ChangeMtext(record);
        return;
    }
    // Kind 0 marks a single text of the store; any other kind names the sort of element that owns
    // the text.
    const int owner = Slot0().header.kind;
    const bool element = n == 1 && owner != 0;
    B_WORD base;
    // An element's text is limited by what its owner can keep, a single text by its field less the
    // terminator.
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
    CUndoStep removal;
    removal.AddBlock(CUndoStep::kReplaces, 1);
    removal.Open();
    RemoveDataFromList();
    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    CZemInfo zem;
    const int32_t n = TextCount();
    // Read from the first page, each page written back as the walk leaves it.
    int j = TopWord() == 1 ? 0 : -1;
    RewindCursors();
    for (int32_t i = 0; i < n && j >= 0; ++i, ++j) {
        // j counts within the page and i over all texts. When j reaches kWorkHalfPage, the changed
        // page is written, the next one read, and j starts again at 0; any other result ends the
        // walk.
        if (j == kWorkHalfPage) {
            j = ReadWriteWord();
            if (j != 0) break;
        }
        S_WORD& t = CWorkList::data.word[j];
        const S_WORD before = text_pick::ShownText(t);
        // The mark and the old text are taken off the screen before WriteItems, as their old place
        // and shape are lost once the record changes.
        draw.SelectedWord(2, &before);
        Wipe(draw, before);
        WriteItems(w, &t);
        const S_WORD after = text_pick::Visible(text_pick::ShownText(t));
        draw.Word(&after);
    }
    // The walk writes a page only on leaving it, so the last one has to be saved here.
    SaveWord();
    EofWord();
    Copy1blkTo2blk();
    SaveDataToList();
    CUndoStep made = CUndoStep::Continuing();
    made.AddBlock(CUndoStep::kMakes, 2);
    made.Commit();
}

void CTextChangeCommand::ChangeElementText(const B_WORD& w) {
    // Copied out first, since ZeroWork clears the buffer that the slot belongs to.
    S_WORD t = Slot0();
    const int owner = t.header.kind;
    text_pick::ZeroWork(false);
    text_pick::DropOwnerSlots();
    const bool held = text_pick::HoldOwner(owner, t.header.id);
    // The same flag guards the opening and the commit, so a step that was opened is also closed.
    if (held) {
        CUndoStep before;
        before.AddBlock(CUndoStep::kReplaces, 1);
        before.Open();
    }
    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    const S_WORD before = text_pick::ShownText(t);
    draw.SelectedWord(2, &before);
    Wipe(draw, before);
    WriteItems(w, &t);
    text_pick::ModifyOwnerText(owner, t);
    const S_WORD after = text_pick::Visible(text_pick::ShownText(t));
    draw.Word(&after);
    if (held) {
        CUndoStep now = CUndoStep::Continuing();
        // The element is changed in place, so its new state is taken from block 1, where the
        // single texts use block 2.
        now.AddBlock(CUndoStep::kMakes, 1);
        now.Commit();
    }
    text_pick::DropOwnerSlots();
    GetDataFromList();
}

int CTextChangeCommand::OnPopup(unsigned id) {
    if (id == 560) {
        Cancel();
        return 1;
    }
    // Taken as handled without doing anything; the remaining ids go to the menu handling shared by
    // the commands.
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
    // Neither the dialog nor the marks on the screen are touched here; Cancel removes those first,
    // while the pick is still held.
    g_step = kStepPick;
    text_pick::ZeroWork(true);
    DropMtext();
    text_pick::DropOwnerSlots();
}

CFeedback& CTextChangeCommand::Feedback() { return window_band::Shown(); }

int CTextChangeCommand::Cancel() {
    if (g_hooks.hide) g_hooks.hide();
    Marks(nullptr, 2);
    mtext_handover::Remove();
    {
        CClientDC dc(DrawingWindow());
        const S_WORD was = text_pick::ShownText(Slot0());
        CDraw(&dc).MarkWord(2, &was);
        MtextMark(&dc, 2);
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
    // Both kinds of pick are marked again after a repaint; the one that is not in use returns
    // without drawing.
    Marks(dc, 1);
    if (dc != nullptr) MtextMark(dc, 1);
    return 1;
}

int CTextChangeCommand::GetGuide(char* text) {
    if (text == nullptr) return 1;
    std::strncpy(text, g_step == kStepParameters ? "パラメータを入力し「決定」を押してください。" : "文字を指定してください。", 199);
    // The caller's buffer must have room for 200 bytes: strncpy fills the first 199, with zeros
    // after a short message, and this sets the last.
    text[199] = '\0';
    return 1;
}

int CTextChangeCommand::HideDialog() {
    // Hides the windows only; the pick, its marks and the hand-over file stay, unlike with Cancel.
    if (g_hooks.hide) g_hooks.hide();
    return 1;
}
