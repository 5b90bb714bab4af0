/*
 * Edits a private copy of the drawing header and, on Apply, makes it the live one. The constructor
 * takes the copy, OnInitDialog shows it, and OnCommand writes each choice or typed number back
 * into it, with filling_ keeping the page's own fills out. Apply then works in a fixed order:
 * header into the table, work extent, window records, start values if asked for, and last the
 * colours and repaint, which depend on the table being up to date.
 */
#include "settings/paper_page.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/controls.h"
#include "platform/wnd.h"
#include "settings/options_apply.h"
#include "settings/page_fields.h"
#include "zeminfo/zeminfo.h"

namespace {

// In this order; the list is sorted, which keeps it.
const char* const kPapers[] = {"A0", "A1", "A2", "A3", "A4", "A5", "A6", "B3", "B4", "B5", "B6", "FREE"};

// The terminator is compared as well, so a name that merely begins with FREE does not count.
bool IsFree(const DRAW_HEADER& header) { return std::strncmp(header.paper, "FREE", sizeof header.paper) == 0; }

// Record 0 is the active window's and the open windows start at 1, so the count stops one short of
// the array's length; a negative count becomes 0.
int WindowCount() { return std::max<int32_t>(0, std::min<int32_t>(CZemInfo::b_mdi.count, kWindowRecordCount - 1)); }

}  // namespace

CPaper::CPaper() : COptionsPage(kPaperPageTemplate) {
    // Without a table the copy stays all zero, and Apply then does nothing unless a table has
    // appeared.
    if (CZemInfo::_tbl != nullptr) header_ = CZemInfo::_tbl->head.drawing;
    // A paper name from a damaged file ends inside its field here.
    header_.paper[sizeof header_.paper - 1] = '\0';
}

BOOL CPaper::OnInitDialog() {
    // Holds until the function returns. ShowSize sets a guard of its own, which on leaving
    // restores true, not false, so the later fills stay covered.
    CFillingGuard filling(&filling_);
    free_ = IsFree(header_);
    ShowSize();
    // Any value but 1 shows as the second button, the same reading Apply gives to background and
    // scroll_bars.
    CheckRadioButton(kWhite, kBlack, header_.background == 1 ? kWhite : kBlack);
    CheckRadioButton(kScrollShown, kScrollHidden, header_.scroll_bars == 1 ? kScrollShown : kScrollHidden);
    CheckRadioButton(kGridOn, kGridOff, header_.grid_shown == 1 ? kGridOn : kGridOff);
    CheckRadioButton(kMaximised, kNotMaximised, header_.maximised == 1 ? kMaximised : kNotMaximised);
    ShowWholeField(*this, kGridX, header_.grid_x);
    ShowWholeField(*this, kGridY, header_.grid_y);
    if (auto* papers = dynamic_cast<CComboBox*>(GetDlgItem(kPaper))) {
        papers->ResetContent();
        for (const char* name : kPapers) {
            // The position stays right while the rest are added because each later name sorts
            // after this one. A name not in the list leaves nothing selected.
            const int item = papers->AddString(name);
            if (std::strncmp(name, header_.paper, sizeof header_.paper) == 0) papers->SetCurSel(item);
        }
    }
    CheckRadioButton(kLandscape, kPortrait, header_.orientation == kPortrait ? kPortrait : kLandscape);
    return TRUE;
}

void CPaper::ShowSize() {
    CFillingGuard filling(&filling_);
    ShowWholeField(*this, kWidth, header_.paper_width);
    ShowWholeField(*this, kHeight, header_.paper_height);
    for (int id : {kWidth, kHeight}) {
        if (CWnd* edit = GetDlgItem(id)) edit->EnableWindow(free_ ? TRUE : FALSE);
    }
}

void CPaper::OnPaperChosen() {
    auto* papers = dynamic_cast<CComboBox*>(GetDlgItem(kPaper));
    if (papers == nullptr) return;
    const int item = papers->GetCurSel();
    if (item < 0) return;
    std::string name;
    papers->GetLBText(item, name);
    // A name of the field's full length would leave no room for its terminator; it is refused and
    // the copy stays as it was.
    if (name.size() >= sizeof header_.paper) return;
    // Cleared first so that nothing of a longer name survives: "A4" copied over "FREE" would
    // otherwise read "A4EE".
    std::memset(header_.paper, 0, sizeof header_.paper);
    std::memcpy(header_.paper, name.data(), name.size());
    // Preset to the present size, which therefore stands if the lookup sets nothing.
    int width = header_.paper_width;
    int height = header_.paper_height;
    CZemInfo().GetPaperSize(header_.paper, header_.orientation, &width, &height);
    header_.paper_width = width;
    header_.paper_height = height;
    free_ = IsFree(header_);
    ShowSize();
}

// Points into header_, so OnPair writes the copy directly. Null marks an id outside the pairs,
// which OnCommand uses as its test.
uint8_t* CPaper::PairField(int id) {
    switch (id) {
        case kWhite:
        case kBlack: return &header_.background;
        case kScrollShown:
        case kScrollHidden: return &header_.scroll_bars;
        case kGridOn:
        case kGridOff: return &header_.grid_shown;
        case kMaximised:
        case kNotMaximised: return &header_.maximised;
        default: return nullptr;
    }
}

void CPaper::OnPair(int id) {
    uint8_t* field = PairField(id);
    if (field == nullptr) return;
    // Each pair's second button follows its first.
    const bool first = id == kWhite || id == kScrollShown || id == kGridOn || id == kMaximised;
    *field = first ? 1 : 0;
    // Relies on each pair's ids being neighbours, the first the lower: kGridOff, 242, stores 0 and
    // checks 242 within 241 to 242.
    CheckRadioButton(first ? id : id - 1, first ? id + 1 : id, id);
}

BOOL CPaper::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    const UINT code = HIWORD(wParam);
    // No filling_ test is needed, since selecting an item from code sends no CBN_SELCHANGE.
    if (id == kPaper && code == CBN_SELCHANGE) {
        OnPaperChosen();
        return TRUE;
    }
    if (code == EN_CHANGE) {
        if (filling_) return TRUE;
        uint32_t value = 0;
        switch (id) {
            case kWidth:
                // The limit is the field's own largest value, so the cast cannot turn negative; a
                // refused text leaves the last accepted size.
                if (ReadWholeField(*this, id, std::numeric_limits<int32_t>::max(), &value)) {
                    header_.paper_width = static_cast<int32_t>(value);
                }
                return TRUE;
            case kHeight:
                if (ReadWholeField(*this, id, std::numeric_limits<int32_t>::max(), &value)) {
                    header_.paper_height = static_cast<int32_t>(value);
                }
                return TRUE;
            case kGridX:
                // The grid fields have 16 signed bits: 32767 is taken, 32768 is refused and the
                // copy keeps what it had.
                if (ReadWholeField(*this, id, std::numeric_limits<int16_t>::max(), &value)) {
                    header_.grid_x = static_cast<int16_t>(value);
                }
                return TRUE;
            case kGridY:
                if (ReadWholeField(*this, id, std::numeric_limits<int16_t>::max(), &value)) {
                    header_.grid_y = static_cast<int16_t>(value);
                }
                return TRUE;
            default: break;
        }
    }
    if (code == BN_CLICKED) {
        // Inside the class the plain names are button ids, 220 and 221; the record's own
        // orientation values need the :: in front.
        if (id == kLandscape || id == kPortrait) {
            // The size shown stays; the table takes the turned size at apply.
            header_.orientation = id == kLandscape ? ::kLandscape : ::kPortrait;
            CheckRadioButton(kLandscape, kPortrait, id);
            return TRUE;
        }
        if (PairField(id) != nullptr) {
            OnPair(id);
            return TRUE;
        }
    }
    return COptionsPage::OnCommand(wParam, lParam);
}

int CPaper::Apply(int answer) {
    _TABLE* table = CZemInfo::_tbl;
    if (table == nullptr) return 1;
    // The drawing window is the live one, whatever the copy was taken with.
    const HWND window = table->head.drawing.window;
    table->head.drawing = header_;
    table->head.drawing.window = window;
    // A reference, not a copy: the sizes handed out below are the table's as they stand after
    // SetWrkExtent.
    DRAW_HEADER& live = table->head.drawing;
    CZemInfo().SetWrkExtent(live.paper, live.orientation);

    BMDI_WND& active = CZemInfo::b_mdi.wnd[0];
    active.paper_width = live.paper_width;
    active.paper_height = live.paper_height;
    const int windows = WindowCount();
    for (int i = 1; i <= windows; ++i) {
        BMDI_WND& record = CZemInfo::b_mdi.wnd[i];
        // The active record repeats one of the numbered ones, found by its path. Only the first
        // match takes the new size; other drawings keep theirs.
        if (std::strncmp(record.path, active.path, sizeof record.path) != 0) continue;
        record.paper_width = live.paper_width;
        record.paper_height = live.paper_height;
        break;
    }

    // Only the image in memory changes here, and with no apply under way or no image the step is
    // passed over.
    if (answer == 1) {
        if (COptionsApply* apply = COptionsApply::Current()) {
            if (init_param::Image* image = apply->InitParam()) {
                image->head.drawing = live;
                // A window id means nothing in the file.
                image->head.drawing.window = 0;
            }
        }
    }

    // Has to follow the header's assignment and precede the repaint, so that the pens suit the new
    // background when the windows draw.
    if (windows > 0) work_.SetVariableColor();
    const COLORREF background = live.background == 1 ? RGB(255, 255, 255) : RGB(0, 0, 0);
    for (int i = 1; i <= windows; ++i) {
        const HWND shown = CZemInfo::b_mdi.wnd[i].window;
        if (shown == 0) continue;
        SetWindowBackground(shown, background);
        ::ShowScrollBar(shown, SB_BOTH, live.scroll_bars == 1 ? TRUE : FALSE);
        // The erase flag makes the new background brush cover the whole window, not just what is
        // drawn over.
        if (CWnd* view = CWnd::FromHandle(shown)) view->InvalidateRect(nullptr, TRUE);
    }
    return 1;
}
