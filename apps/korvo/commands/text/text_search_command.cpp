/*
 * Runs the text search and its replacing variant as one command, whose state is held in file-level
 * variables: the search record with strings, cursor and hit, the running command and its phase. A
 * decide event from the dialog brings the strings and leads to a search or a replacement. A search
 * lets the loaded library advance the cursor, moves the view to the hit and frames it. A
 * replacement first compares the hit with the live lists, then writes the new text between the two
 * halves of an undo step. Cancelling takes the frame off before the record that describes it is
 * cleared.
 */
#include "text/text_search_command.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>

#include "SheetFrameList/SheetFrameList.h"
#include "RebarDimList/RebarDimList.h"
#include "RebarMarkList/RebarMarkList.h"
#include "RouteList/RouteList.h"
#include "SurveyPtList/SurveyPtList.h"
#include "balloonset/balloonset.h"
#include "draw/draw.h"
#include "geomkit/geometry.h"
#include "geomkit/texts.h"
#include "gridset/gridset.h"
#include "loaded/text_search.h"
#include "labelset/labelset.h"
#include "measureset/measureset.h"
#include "mtextset/mtextset.h"
#include "navigate/navigate.h"
#include "objset/objset.h"
#include "platform/wnd.h"
#include "shared/command_shared.h"
#include "signset/signset.h"
#include "zeminfo/zeminfo.h"
#include "shared/undo_step.h"

using namespace command_shared;

namespace {

constexpr const char* kSearchNotLoaded = "文字列を検索するプログラムを読み込めません。";

// The text search, its library loaded at the first search; null when it
// cannot be, the user told why.
const TextSearchEntries* TextSearch() {
    std::string why;
    const TextSearchEntries* search = korvo_loaded::Entries<TextSearchEntries>(kTextSearchLibrary, &why);
    // The user has been told once this returns null, so callers have no more to do than treat it
    // as a failed search.
    if (search == nullptr)
        ::MessageBox(DrawingWindow(), (std::string(kSearchNotLoaded) + "\n" + why).c_str(), "検索",
                     MB_OK | MB_ICONEXCLAMATION);
    return search;
}

// MatchText of the text search; no match when it cannot be loaded.
int FindIn(const char* text, size_t length, const char* find, size_t from = 0) {
    const TextSearchEntries* search = TextSearch();
    return search != nullptr ? search->match_text(text, length, find, from) : -1;
}

constexpr int kFrameLineWidth = 5;
constexpr size_t kWordTextMax = sizeof(S_WORD::text) - 1;  // 400
constexpr size_t kItemTextMax = sizeof(TEXT::text) - 1;    // 19

constexpr const char* kSearchGuide = "検索する文字列を入力し「ＯＫ」ボタンを押してください。";
constexpr const char* kReplaceGuide = "変換対象文字列、変換後の文字列を入力し該当するボタンを押してください。";

// A frame is on the screen when state is kHitFramed and found is 1; the code that draws it again
// or takes it off tests both.
TXT_SRCH g_search{};
int g_command = CTextSearchCommand::kSearch;
int g_phase = 1;  // 1: a left click shows the dialog again; 2: a search was asked for
// Any hook may be empty, so each is tested before it is called.
TextSearchHooks g_hooks;

// Where the text of the current hit lives now: the element record (null for
// the single-figure store), its undo kind, and the text itself, an S_WORD or
// a TEXT item; null pointers when the cursor names no text any more.
struct Place {
    int kind = -1;
    void* element = nullptr;
    S_WORD* word = nullptr;
    TEXT* item = nullptr;
    MTEXT* mtext = nullptr;
};

// Text `t` of element `e` of a list whose elements hold `count(e)` texts.
template <class Element, class Count, class At>
bool ElementText(Element* data, int32_t no, int32_t e, int32_t t, Count count, At at, int kind, Place* p) {
    // The order matters: `e` is checked before count(data[e]) reads the element.
    if (data == nullptr || e < 0 || e >= no || t < 0 || t >= count(data[e])) return false;
    p->kind = kind;
    p->element = &data[e];
    at(data[e], t, p);
    return true;
}

// Keeps a stored count within the fixed array it describes: with a capacity of 8, a count of 12
// gives 8 and -3 gives 0.
int32_t Held(int32_t count, int capacity) { return std::clamp<int32_t>(count, 0, capacity); }

// The live place of the text the record's cursor names (text item - 1 of
// element elem; point `point` of a survey element), checked against the
// lists' counts. Labels and balloons are element item - 1.
bool PlaceOf(const TXT_SRCH& s, Place* p) {
    const int32_t e = s.elem;
    // Items count from 1, so item 1 is index 0 and an item of 0 fails the checks on `t`.
    const int32_t t = s.item - 1;
    switch (s.list) {
    case kTextInSingles:
        p->kind = -1;
        // Just the sign is checked here; whether the store has such a text shows when
        // CSingleList::GetWord is asked for it.
        return t >= 0;
    case kTextInGrids:
        return ElementText(
            CStreetList::data, std::min<int32_t>(CStreetList::No, kStreetCapacity), e, t,
            [](const STREET& g) { return Held(g.text_count, kStreetFigures); },
            [](STREET& g, int32_t i, Place* q) { q->item = &g.texts[i]; }, kObjStreet, p);
    case kTextInSigns:
        return ElementText(
            CSignList::data, CSignList::No, e, t,
            [](const SIGN& g) { return Held(g.counts.text_count, kSignTexts); },
            [](SIGN& g, int32_t i, Place* q) { q->item = &g.texts[i]; }, kObjSign, p);
    case kTextInObjects:
        return ElementText(
            CObjectList::data, CObjectList::No, e, t,
            [](const OBJECT& o) { return o.texts == nullptr ? 0 : o.counts.text_count; },
            [](OBJECT& o, int32_t i, Place* q) { q->word = &o.texts[i]; }, kObjObject, p);
    case kTextInMtexts: {
        MTEXT* data = CMtextList::data;
        if (data == nullptr || e < 0 || e >= CMtextList::No || data[e].text == nullptr) return false;
        const int32_t bytes = data[e].head.text_bytes;
        // Here item is not a text number but the byte position of the match, counted from 1, so it
        // may be as large as the text's byte count.
        if (s.item < 1 || s.item > bytes) return false;
        p->kind = kObjMtext;
        p->element = &data[e];
        p->mtext = &data[e];
        return true;
    }
    case kTextInMeasures:
        return ElementText(
            CMeasureList::data, CMeasureList::No, e, t,
            [](const MEASURE& m) { return Held(m.text_count, kMeasureTexts); },
            [](MEASURE& m, int32_t i, Place* q) { q->item = &m.texts[i]; }, kObjMeasure, p);
    case kTextInLabels:
        // A label has one text, so both cursor fields name the same label: element 3 goes with
        // item 4, and any other pair is refused. Balloons follow the same rule.
        if (CLabelList::data == nullptr || t < 0 || t >= CLabelList::No || t != e) return false;
        p->kind = kObjLabel;
        p->element = &CLabelList::data[t];
        p->word = &CLabelList::data[t].text;
        return true;
    case kTextInBalloons:
        if (CBalloonList::data == nullptr || t < 0 || t >= CBalloonList::No || t != e) return false;
        p->kind = kObjBalloon;
        p->element = &CBalloonList::data[t];
        p->word = &CBalloonList::data[t].text;
        return true;
    case kTextInSurveys: {
        SURVEY* data = CSurveyPtList::data;
        if (data == nullptr || e < 0 || e >= CSurveyPtList::No || data[e].figures == nullptr) return false;
        // Surveys need a third index: the element, the point in it, then the text of that point.
        // The point is checked before its figure is read.
        if (s.point < 0 || s.point >= data[e].head.point_count) return false;
        SRV_FIG& fig = data[e].figures[s.point];
        if (t < 0 || t >= Held(fig.text_count, kSurveyTexts)) return false;
        p->kind = kObjSurvey;
        p->element = &data[e];
        p->word = &fig.texts[t];
        return true;
    }
    case kTextInSheetFrame:
        return ElementText(
            CSheetFrameList::data, CSheetFrameList::No, e, t,
            [](const PAPER_FRAME& f) { return Held(f.text_count, kFrameTexts); },
            [](PAPER_FRAME& f, int32_t i, Place* q) { q->word = &f.texts[i]; }, kObjFrame, p);
    case kTextInRebarDims:
        return ElementText(
            CRebarDimList::data, CRebarDimList::No, e, t,
            [](const RCBMSR& m) { return Held(m.text_count, kBarDimTexts); },
            [](RCBMSR& m, int32_t i, Place* q) { q->item = &m.texts[i]; }, kObjRebarDim, p);
    case kTextInRebarMarks:
        return ElementText(
            CRebarMarkList::data, CRebarMarkList::No, e, t,
            [](const RCBSIGN& m) { return Held(m.text_count, kBarMarkTexts); },
            [](RCBSIGN& m, int32_t i, Place* q) { q->item = &m.texts[i]; }, kObjRebarMark, p);
    case kTextInRoads:
        return ElementText(
            CRouteList::data, CRouteList::No, e, t,
            [](const ROAD& r) { return r.stations == nullptr ? 0 : r.head.station_count; },
            [](ROAD& r, int32_t i, Place* q) { q->item = &r.stations[i].label; }, kObjRoad, p);
    default:
        return false;
    }
}

// A text field as a zero-ended string of at most `width` - 1 bytes.
void FieldText(const char* field, size_t width, char* out /* kSearchTextBytes */) {
    // The whole buffer is zeroed because its full size is later given to the match as the text's
    // length. The field's last byte is left out, so a field without a zero still ends: a 20-byte
    // field gives at most 19 bytes.
    std::memset(out, 0, kSearchTextBytes);
    std::memcpy(out, field, std::min(width, static_cast<size_t>(kSearchTextBytes)) - 1);
}

enum class Rewrite { kDone, kNoMatch, kTooLong };

// The first match of `find` in `text` replaced by `repl` into `out`, which
// holds at most `max` bytes of text and its zero.
Rewrite RewriteText(const char* text, const char* find, const char* repl, size_t max, char* out) {
    const int at = FindIn(text, kSearchTextBytes, find);
    if (at < 0) return Rewrite::kNoMatch;
    const size_t length = std::strlen(text);
    const size_t find_bytes = std::strlen(find);
    const size_t repl_bytes = std::strlen(repl);
    const size_t tail = length - static_cast<size_t>(at) - find_bytes;
    // Tested before the first copy, so `out` is untouched unless the result is kDone.
    if (static_cast<size_t>(at) + repl_bytes + tail > max) return Rewrite::kTooLong;
    std::memcpy(out, text, static_cast<size_t>(at));
    std::memcpy(out + at, repl, repl_bytes);
    std::memcpy(out + at + repl_bytes, text + at + find_bytes, tail);
    out[static_cast<size_t>(at) + repl_bytes + tail] = '\0';
    return Rewrite::kDone;
}

DPT Turned(double angle, const DPT& centre, const DPT& point) {
    const DPT p = point;
    const DPT c = centre;
    return PtRotate(angle, &c, &p);
}

// The box of a text from its corner 1, sizes, spacing, angle and writing
// direction; corner 1 stays.
void Rebox(S_WORD* w) {
    const auto* text = reinterpret_cast<const unsigned char*>(w->text);
    const int32_t n = str_length(text);
    const double cells = str_blkno(text);
    // A text of one character or none has no gaps. Four characters in four cells of width 3 with
    // spacing 0.5 are 4 × 3 + 3 × 0.5 = 13.5 long.
    const double gaps = n > 1 ? n - 1 : 0;
    const DPT c1 = w->c1;
    const double height = w->height;
    const double width = w->width;
    const double spacing = w->spacing;
    const double angle = w->angle;
    DPT c2, c3, c4;
    if ((w->header.flags & kTextVertical) != 0) {
        const double length = cells * height + gaps * spacing;
        // Corner 1 is the top right of a vertical text and the top left of a horizontal one. The
        // corners are laid out unturned, each from the one before, and turned about corner 1
        // afterwards.
        c2 = DPT{c1.x, c1.y - length};
        c3 = DPT{c2.x - width, c2.y};
        c4 = DPT{c3.x, c1.y};
    } else {
        const double length = cells * width + gaps * spacing;
        c2 = DPT{c1.x + length, c1.y};
        c3 = DPT{c2.x, c2.y - height};
        c4 = DPT{c1.x, c3.y};
    }
    w->c2 = Turned(angle, c1, c2);
    w->c3 = Turned(angle, c1, c3);
    w->c4 = Turned(angle, c1, c4);
}

// Asked before a figure is converted to pixels, since the group number comes from the figure
// itself; with an unknown group the callers draw nothing.
bool GroupKnown(int group) {
    const _TABLE* t = CZemInfo::_tbl;
    return t != nullptr && CZemInfo::xRate != nullptr && group >= 0 && group < t->head.groups;
}

COLORREF SelectionColour() {
    const auto colour = static_cast<COLORREF>(CZemInfo::b_mode.selection_colour);
    // A frame in the background's colour could not be seen.
    return colour == CDraw::BkColor ? CDraw::AgColor : colour;
}

// A text drawn in its own colour, or in the background's to take it off.
void DrawWord(CDC* dc, const S_WORD& word, bool erase) {
    if (!GroupKnown(word.header.group)) return;
    S_WORD shown{};
    CZemInfo().BasToDspWord(&word, &shown);
    // Erasing comes first and excludes the colour swap: otherwise the background colour set here
    // would be changed to the contrast colour and the text drawn instead of removed.
    if (erase) {
        shown.header.colour = static_cast<int32_t>(CDraw::BkColor);
    } else if (static_cast<COLORREF>(shown.header.colour) == CDraw::BkColor) {
        shown.header.colour = static_cast<int32_t>(CDraw::AgColor);
    }
    CDraw(dc).Word(&shown);
}

// The lines are worked out from the text as it is now, so erasing must happen before the text
// changes and drawing after.
void DrawMtextLines(CDC* dc, const MTEXT& m, bool erase) {
    CMtextList list;
    const int lines = list.GetLineno(&m);
    for (int i = 0; i < lines; ++i) {
        S_WORD line{};
        if (list.GetStext(&m, i, &line) == 1) DrawWord(dc, line, erase);
    }
}

// The work buffer's object slots pointed at one live element for an undo
// step: as it is now in block 1, as it will be in block 2.
class ElementStep {
public:
    // Both blocks point at the same element, so what a block records depends on when it is read:
    // Before must run ahead of the change and After behind it. All other slots are emptied, so the
    // step holds this element alone.
    ElementStep(int kind, void* element) {
        CWorkList::obj = OBJ_LST{};
        std::memset(&CWorkList::data.pos, 0, sizeof CWorkList::data.pos);
        CWorkList::obj.num[kind] = 1;
        CWorkList::obj.blk1[kind] = element;
        CWorkList::obj.blk2[kind] = element;
    }
    // Leaves no slot pointing into a list, on the early returns too.
    ~ElementStep() { CWorkList::obj = OBJ_LST{}; }
    ElementStep(const ElementStep&) = delete;
    ElementStep& operator=(const ElementStep&) = delete;

    // The element as it was opens the step, as it is now ends it.
    bool Before() {
        CUndoStep before;
        before.AddBlock(CUndoStep::kReplaces, 1);
        return before.Open();
    }
    void After() {
        CUndoStep now = CUndoStep::Continuing();
        now.AddBlock(CUndoStep::kMakes, 2);
        now.Commit();
    }
};

}  // namespace

TextSearchHooks& TextSearchDialogHooks() { return g_hooks; }
void ResetTextSearchHooks() { g_hooks = TextSearchHooks{}; }

const TXT_SRCH& CTextSearchCommand::Search() { return g_search; }
int CTextSearchCommand::RunningCommand() { return g_command; }
int CTextSearchCommand::Phase() { return g_phase; }

// ---- The contract ----

int CTextSearchCommand::Start(int id) {
    if (id != kSearch && id != kReplace) return 0;
    ClearBuffer();
    g_phase = 1;
    g_command = id;
    CWorkList::data.mode = static_cast<int16_t>(id);
    g_search = TXT_SRCH{};
    CNavigate::buf_navi = MSG_NAVI{};
    CZemInfo::f_dsp.repainted = 1;
    if (g_hooks.create) g_hooks.create(id);
    if (g_hooks.show) g_hooks.show(id);
    return 1;
}

int CTextSearchCommand::OnMouse(int message, unsigned, int x, int y) {
    switch (message) {
    case WM_MOUSEMOVE: {
        MSG_NAVI& navi = CNavigate::buf_navi;
        navi.x = x;
        navi.y = y;
        if (CNavigate::Seek(&navi) == 1) {
            CNavigate::PrtMessage();
        } else {
            CNavigate::UnPrtMessage();
        }
        return 1;
    }
    case WM_LBUTTONDOWN:
        // After a search was asked for, a left click is not taken; Cancel sets the phase back to
        // 1, and the next click shows the dialog again.
        if (g_phase != 1) return 0;
        if (g_hooks.show) g_hooks.show(g_command);
        return 1;
    case WM_RBUTTONDOWN:
        return Cancel();
    default:
        return 0;
    }
}

int CTextSearchCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 0;
    if (record->code == kRelease) return Release();
    if (record->code != kGo) return 0;
    // The payload is the search string, for 540 followed by the replacement;
    // each is cut at its own last byte, whatever the sender put there.
    const int32_t bytes = std::clamp<int32_t>(record->length - kDdeHeadSize, 0, 2 * kSearchTextBytes);
    char strings[2 * kSearchTextBytes] = {};
    std::memcpy(strings, record->payload, static_cast<size_t>(bytes));
    std::memcpy(g_search.find_str, strings, kSearchTextBytes);
    std::memcpy(g_search.repl_str, strings + kSearchTextBytes, kSearchTextBytes);
    g_search.find_str[kSearchTextBytes - 1] = '\0';
    g_search.repl_str[kSearchTextBytes - 1] = '\0';
    // A plain search has no replacement, so whatever came behind the search string is dropped.
    if (g_command == kSearch) std::memset(g_search.repl_str, 0, sizeof g_search.repl_str);
    // An empty string would match every text; the dialogs never send one.
    if (g_search.find_str[0] == '\0') return 0;
    // The replacing command also searches without replacing when the event is of another kind. An
    // empty replacement is refused, so this command cannot delete the match.
    if (g_command == kReplace && record->kind == kKindReplace) {
        if (g_search.repl_str[0] == '\0') return 0;
        ReplaceText();
    } else {
        SearchNext();
    }
    g_phase = 2;
    return 1;
}

int CTextSearchCommand::OnPopup(unsigned) { return 1; }

int CTextSearchCommand::Redraw(CDC* dc) {
    // After a replacement the state is kHitReplaced, so a repaint does not bring the frame back.
    if (dc != nullptr && g_search.state == kHitFramed && g_search.found == 1) DrawFrame(dc, true);
    return 1;
}

int CTextSearchCommand::GetGuide(char* text) {
    // The caller's buffer must hold the longer of the two guides and its zero.
    if (text == nullptr) return 0;
    std::strcpy(text, g_command == kReplace ? kReplaceGuide : kSearchGuide);
    return 1;
}

int CTextSearchCommand::Cancel() {
    // Comes first because the frame's place is read from the hit, which is cleared below.
    if (g_search.state == kHitFramed && g_search.found == 1) DrawFrame(false);
    g_phase = 1;
    g_search = TXT_SRCH{};
    std::memset(&CWorkList::data.pos, 0, sizeof CWorkList::data.pos);
    std::memset(CWorkList::obj.num, 0, sizeof CWorkList::obj.num);
    if (g_hooks.hide) {
        g_hooks.hide(kSearch);
        g_hooks.hide(kReplace);
    }
    return 1;
}

int CTextSearchCommand::Release() {
    Cancel();
    EndCommand(false);
    return 1;
}

// ---- Search ----

void CTextSearchCommand::DrawFrame(CDC* dc, bool show) {
    const S_WORD& hit = g_search.hit;
    if (!GroupKnown(hit.header.group)) return;
    S_WORD shown{};
    CZemInfo().BasToDspWord(&hit, &shown);
    LINE side{};
    side.header.line_width = kFrameLineWidth;
    side.header.colour = static_cast<int32_t>(show ? SelectionColour() : CDraw::BkColor);
    const DPT corners[4] = {shown.c1, shown.c2, shown.c3, shown.c4};
    CDraw draw(dc);
    for (int i = 0; i < 4; ++i) {
        const DPT a = corners[i];
        // The remainder closes the frame: after corner 3 comes corner 0.
        const DPT b = corners[(i + 1) % 4];
        SetStart(&side, a);
        SetEnd(&side, b);
        draw.Line(&side);
    }
    if (!show) RepaintUnderFrame(corners);
}

// The frame went off in the background colour, over the grid and the
// figures it crossed: the window paints that band again.
void CTextSearchCommand::RepaintUnderFrame(const DPT (&corners)[4]) {
    const HWND window = DrawingWindow();
    if (window == 0) return;
    // The band is upright while the text may be turned, so it spans the extremes of all four
    // corners.
    double left = corners[0].x, right = left, top = corners[0].y, bottom = top;
    for (const DPT& c : corners) {
        left = std::min(left, c.x), right = std::max(right, c.x);
        top = std::min(top, c.y), bottom = std::max(bottom, c.y);
    }
    // Clamping would let a NaN through, and converting it to LONG has no defined result.
    if (!std::isfinite(left) || !std::isfinite(right) || !std::isfinite(top) || !std::isfinite(bottom)) return;
    constexpr double kLimit = 1e6;  // pixels; a frame far off the window repaints what is shown
    const int margin = kFrameLineWidth + 2;
    // Clamped before the conversion, as a value beyond LONG's range could not be converted. The
    // margin is 5 + 2 = 7, so corners from 100 to 180 give a band from 93 to 187.
    RECT band{static_cast<LONG>(std::clamp(left, -kLimit, kLimit)) - margin,
              static_cast<LONG>(std::clamp(top, -kLimit, kLimit)) - margin,
              static_cast<LONG>(std::clamp(right, -kLimit, kLimit)) + margin,
              static_cast<LONG>(std::clamp(bottom, -kLimit, kLimit)) + margin};
    InvalidateRect(window, &band, TRUE);
}

void CTextSearchCommand::DrawFrame(bool show) {
    CClientDC dc(DrawingWindow());
    DrawFrame(&dc, show);
}

int CTextSearchCommand::SearchNext() {
    // The last hit's frame leaves the screen first: a search that finds
    // nothing repaints nothing, and FindText forgets the hit.
    if (g_search.state == kHitFramed && g_search.found == 1) DrawFrame(false);
    g_search.state = kHitFramed;
    const TextSearchEntries* search = TextSearch();
    // The record is both input and output: its strings and cursor go in, and the new cursor and
    // hit come back.
    if (search == nullptr || search->find_text(&g_search) != 1) {
        RefuseBeep();
        return 0;
    }
    const S_WORD& hit = g_search.hit;
    const int group = hit.header.group;
    if (GroupKnown(group)) {
        PTDT middle{};
        middle.header.group = static_cast<int16_t>(group);
        // Halfway between corners 1 and 3 is the centre of the box at any angle.
        middle.x = (hit.c1.x + hit.c3.x) / 2;
        middle.y = (hit.c1.y + hit.c3.y) / 2;
        PTDT shown{};
        CZemInfo().BasToDspPoint(&middle, &shown);
        const RECT r = CZemInfo::WndRect;
        const double w = r.right - r.left;
        const double h = r.bottom - r.top;
        // The arguments are the hit's distance from the window's centre: in a window 800 wide a
        // hit at x 900 gives 900 - 400 = 500, and one already in the centre gives 0.
        RenewList(shown.x - w / 2, shown.y - h / 2);
    }
    // Drawn after the view has moved, because the frame's pixels are worked out from the current
    // view.
    DrawFrame(true);
    return 1;
}

// ---- Replacement ----

// The hit is where the search left it: the cursor still names a text of
// its list, with the hit's id and text, holding the search string there.
bool CTextSearchCommand::HitStillThere() {
    if (g_search.found != 1) return false;
    Place place;
    if (!PlaceOf(g_search, &place)) return false;
    const S_WORD& hit = g_search.hit;
    const int32_t id = hit.header.id;
    char hit_text[kSearchTextBytes];
    FieldText(hit.text, sizeof hit.text, hit_text);
    char live[kSearchTextBytes];
    if (place.mtext != nullptr) {
        const MTEXT& m = *place.mtext;
        const size_t at = static_cast<size_t>(g_search.item - 1);
        // The match must begin exactly at the cursor: item 8 means offset 7, and a result of 9
        // shows that the string no longer stands there.
        return m.head.header.id == id &&
               FindIn(m.text, static_cast<size_t>(m.head.text_bytes), g_search.find_str, at) ==
                   static_cast<int>(at);
    }
    if (place.kind < 0) {
        // A single text is fetched as a copy by its number; a number the store does not have ends
        // the check.
        S_WORD stored{};
        if (CSingleList::GetWord(g_search.item - 1, &stored) != 1) return false;
        if (stored.header.id != id) return false;
        FieldText(stored.text, sizeof stored.text, live);
    } else if (place.word != nullptr) {
        if (place.word->header.id != id) return false;
        FieldText(place.word->text, sizeof place.word->text, live);
    } else {
        if (place.item->header.id != id) return false;
        FieldText(place.item->text, sizeof place.item->text, live);
    }
    // The second test is needed although the text is unchanged, as the dialog may have sent
    // another search string since the hit.
    return std::strcmp(live, hit_text) == 0 && FindIn(live, sizeof live, g_search.find_str) >= 0;
}

int CTextSearchCommand::ReplaceText() {
    // A hit that still stands is replaced at once. Otherwise one search is made and its hit
    // replaced in the same call, so a replacement needs no search before it.
    if (!HitStillThere()) {
        g_search.found = 0;
        if (SearchNext() != 1) {
            RefuseBeep();
            return 0;
        }
        // Checked again because both replacing methods use the place without testing whether it
        // was found.
        if (!HitStillThere()) {
            RefuseBeep();
            return 0;
        }
    }
    return g_search.list == kTextInMtexts ? ReplaceMtext() : ReplaceInWord();
}

int CTextSearchCommand::ReplaceInWord() {
    Place place;
    PlaceOf(g_search, &place);
    // The text as it is stored, rewritten in a copy first: nothing changes
    // unless the new text fits its field and the step is recorded.
    S_WORD old{};
    if (place.kind < 0) {
        CSingleList::GetWord(g_search.item - 1, &old);
    } else if (place.word != nullptr) {
        old = *place.word;
    } else {
        // A TEXT fills just the front of the S_WORD; the rest stays zero, so both sorts can be
        // handled as one from here on.
        std::memcpy(&old, place.item, sizeof(TEXT));
    }
    const size_t max = place.item != nullptr ? kItemTextMax : kWordTextMax;
    char text[kSearchTextBytes];
    FieldText(old.text, place.item != nullptr ? sizeof(TEXT::text) : sizeof old.text, text);
    char rewritten[kSearchTextBytes] = {};
    // No match and too long are refused alike. In an item of 19 bytes, an 18-byte text whose
    // 2-byte match becomes 4 bytes would need 20 and is left as it was.
    if (RewriteText(text, g_search.find_str, g_search.repl_str, max, rewritten) != Rewrite::kDone) {
        RefuseBeep();
        return 0;
    }
    S_WORD renewed = old;
    // Cleared first, so that no end of a longer old text stays behind the new one.
    std::memset(renewed.text, 0, sizeof renewed.text);
    std::memcpy(renewed.text, rewritten, std::strlen(rewritten));
    Rebox(&renewed);

    CClientDC dc(DrawingWindow());
    if (place.kind < 0) {
        CUndoStep before;
        before.Add(CUndoStep::kReplaces, CUndoStep::kWordFigure, &old);
        // The old text is recorded before the store is changed; if the step cannot be opened,
        // nothing is.
        if (!before.Open()) {
            RefuseBeep();
            return 0;
        }
        if (CSingleList::RenewWord(&renewed) != 1) {
            // The store refused the text, so the opened step is taken back and no undo remains for
            // a change that did not happen.
            CUndoStep::Withdraw();
            RefuseBeep();
            return 0;
        }
        CUndoStep now = CUndoStep::Continuing();
        now.Add(CUndoStep::kMakes, CUndoStep::kWordFigure, &renewed);
        now.Commit();
    } else {
        ElementStep step(place.kind, place.element);
        if (!step.Before()) {
            RefuseBeep();
            return 0;
        }
        if (place.word != nullptr) {
            *place.word = renewed;
        } else {
            // Copies no more than a TEXT: a whole S_WORD would run over what follows the item in
            // its element.
            std::memcpy(place.item, &renewed, sizeof(TEXT));
        }
        step.After();
    }
    // Marks the hit as used up, so the next replacement searches on instead of testing this text
    // again.
    g_search.state = kHitReplaced;
    g_search.found = 0;
    // The old text and the frame go off before the new text is drawn, as their background-coloured
    // strokes would otherwise cut into it. The frame still uses the hit's old box.
    DrawWord(&dc, old, true);
    DrawFrame(&dc, false);
    DrawWord(&dc, renewed, false);
    GetDataFromList();
    return 1;
}

int CTextSearchCommand::ReplaceMtext() {
    Place place;
    PlaceOf(g_search, &place);
    MTEXT& m = *place.mtext;
    const size_t length = static_cast<size_t>(m.head.text_bytes);
    const size_t at = static_cast<size_t>(g_search.item - 1);
    const size_t find_bytes = std::strlen(g_search.find_str);
    const size_t repl_bytes = std::strlen(g_search.repl_str);
    // The lengths are unsigned, so without this test the subtraction below would wrap to a huge
    // tail.
    if (at + find_bytes > length) {
        RefuseBeep();
        return 0;
    }
    const size_t tail = length - at - find_bytes;
    // With 20 bytes, a match of 3 at offset 7 and a replacement of 5, tail is 10 and grown is 7 +
    // 5 + 10 = 22.
    const size_t grown = at + repl_bytes + tail;
    // The byte count is stored as an int32_t; the limit also leaves room for the zero.
    if (grown > static_cast<size_t>(INT32_MAX - 1)) {
        RefuseBeep();
        return 0;
    }
    // The list gives every text a buffer of its length and a zero (new[]);
    // a longer text gets a new one before anything changes.
    char* buffer = m.text;
    if (grown > length) {
        buffer = new (std::nothrow) char[grown + 1];
        if (buffer == nullptr) {
            RefuseBeep();
            return 0;
        }
        // Just the part before the match is copied now; replacement and tail follow once the undo
        // step is open. A text that does not grow is rewritten in its own buffer.
        std::memcpy(buffer, m.text, at);
    }

    CClientDC dc(DrawingWindow());
    ElementStep step(kObjMtext, &m);
    if (!step.Before()) {
        // The element still owns its old text here, so a new buffer is freed and the element stays
        // whole.
        if (buffer != m.text) delete[] buffer;
        RefuseBeep();
        return 0;
    }
    g_search.state = kHitReplaced;
    g_search.found = 0;
    DrawMtextLines(&dc, m, true);
    DrawFrame(&dc, false);

    // When the buffer is reused, source and target can overlap: a match of 3 replaced by 1 byte
    // moves the tail 2 bytes forward. memmove allows for that.
    std::memmove(buffer + at + repl_bytes, m.text + at + find_bytes, tail);
    std::memcpy(buffer + at, g_search.repl_str, repl_bytes);
    buffer[grown] = '\0';
    if (buffer != m.text) {
        // The old buffer is freed only now, since the tail was read from it above; the element
        // owns the new one from here.
        delete[] m.text;
        m.text = buffer;
    }
    m.head.text_bytes = static_cast<int32_t>(grown);

    CMtextList list;
    const DPT c1 = m.head.c1;
    const double angle = m.head.angle;
    // Width and height are measured after the new text and its byte count are in place. The box is
    // laid out unturned from corner 1, which stays, and then turned.
    const DPT c2{c1.x + list.GetWide(&m), c1.y};
    const DPT c3{c2.x, c2.y - list.GetHeight(&m)};
    const DPT c4{c1.x, c3.y};
    m.head.c2 = Turned(angle, c1, c2);
    m.head.c3 = Turned(angle, c1, c3);
    m.head.c4 = Turned(angle, c1, c4);
    DrawMtextLines(&dc, m, false);
    // Comes after the corners are set, so that the step's second half records the finished
    // element.
    step.After();
    GetDataFromList();
    return 1;
}
