/*
 * Runs the controls for paper, background, grid and drawing frame against two private records,
 * header_ and frame_. Opening raises filling_, lets the derived dialog's InitFields load and show
 * the records, then lowers it. After that OnCommand, OnHScroll and OnLButtonDown carry user
 * actions into the records, and an edit unknown here goes to OnOwnEdit. Nothing in the class
 * writes to the live drawing. ShowLiveBackground stands apart: it reads the live table and
 * recolours the open windows, so it gives the new colour only once the table holds it.
 */
#include "settings/paper_frame_dlg.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "PenSpec/PenSpec.h"
#include "geomkit/texts.h"
#include "platform/controls.h"
#include "platform/sjis.h"
#include "platform/ui.h"
#include "platform/wnd.h"
#include "zeminfo/zeminfo.h"

namespace {

constexpr const char* kPapers[] = {"A0", "A1", "A2", "A3", "A4", "A5", "A6", "B3", "B4", "B5", "B6", "FREE"};
constexpr const char* kFreePaper = "FREE";

// A field filled to its last byte has no terminator; strnlen stops at size, so such a text is
// still read whole and never past its end.
std::string FieldText(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

// Null both for an absent control and for one that is no combo box, so callers test the result
// before use.
CComboBox* Combo(const CDialog& dialog, int id) { return dynamic_cast<CComboBox*>(dialog.GetDlgItem(id)); }

// The title-block texts by their edits.
char* TitleText(B_PFRAME* frame, int id) {
    // The null for other ids is how ReadFieldBox tells a title text from a number box.
    switch (id) {
        case CPaperFrameDlg::kWorksName: return frame->works_name;
        case CPaperFrameDlg::kDrawingName: return frame->drawing_name;
        case CPaperFrameDlg::kScaleText: return frame->scale_text;
        case CPaperFrameDlg::kDrawingNumber: return frame->drawing_number;
        case CPaperFrameDlg::kCompany: return frame->company_name;
        case CPaperFrameDlg::kOffice: return frame->office_name;
        default: return nullptr;
    }
}
constexpr int kTitleIds[] = {CPaperFrameDlg::kWorksName,     CPaperFrameDlg::kDrawingName, CPaperFrameDlg::kScaleText,
                             CPaperFrameDlg::kDrawingNumber, CPaperFrameDlg::kCompany,     CPaperFrameDlg::kOffice};
// Left, right, top, bottom: ShowFrame pairs these by position with its margins array, so both
// orders must change together.
constexpr int kMarginIds[] = {CPaperFrameDlg::kMarginLeft, CPaperFrameDlg::kMarginRight, CPaperFrameDlg::kMarginTop,
                              CPaperFrameDlg::kMarginBottom};

int32_t Clamped(long value, long low, long high) { return static_cast<int32_t>(std::clamp(value, low, high)); }

int WidthIndex(const B_PFRAME& frame) {
    // The index may come from a file, so it is brought into range before it reaches the slider or
    // FrameLineWidth: 12 becomes 9 and -1 becomes 0.
    return std::clamp<int>(int{frame.width_index}, 0, frame_settings::kWidthIndices - 1);
}

}  // namespace

// The ids are written out because the tail runs 971, 974, 972, 973; an entry's place cannot be
// worked out from its id.
const PaletteIds CPaperFrameDlg::kPaletteIds = {
    958, {959, 960, 961, 962, 963, 964, 965, 966, 967, 968, 969, 970, 971, 974, 972, 973}};

BEGIN_MESSAGE_MAP(CPaperFrameDlg, CWhiteDialog)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_HSCROLL()
END_MESSAGE_MAP()

bool CPaperFrameDlg::LeadingInteger(const std::string& text, long* value) {
    const char* start = text.c_str();
    char* end = nullptr;
    // strtol skips leading blanks, takes a sign and stops at the first non-digit: "12mm" gives 12
    // and "-5" gives -5. For "abc" or an empty text end stays at start, and *value is left
    // untouched.
    const long read = std::strtol(start, &end, 10);
    if (end == start) return false;
    *value = read;
    return true;
}

BOOL CPaperFrameDlg::OnInitDialog() {
    CWhiteDialog::OnInitDialog();
    // Setting an edit's text sends EN_CHANGE at once. With the flag up OnCommand drops these
    // notices, so half-filled controls are not read back into the records.
    filling_ = true;
    // The title-block edits take no more than their fields hold.
    for (int id : kTitleIds) {
        // One byte of each field is kept for the terminator.
        if (CWnd* box = GetDlgItem(id)) box->SendMessage(EM_LIMITTEXT, kFrameTextBytes - 1, 0);
    }
    InitFields();
    filling_ = false;
    return TRUE;
}

void CPaperFrameDlg::ShowPaper() {
    std::memset(header_.reserved, 0, sizeof header_.reserved);
    const std::string paper = FieldText(header_.paper, sizeof header_.paper);
    // Must be known before ShowPaperSize, which enables the size edits by it.
    free_paper_ = paper == kFreePaper;
    ShowPaperSize();
    // Each value is tested on its own, so a stored background other than 0 or 1 leaves both boxes
    // clear. The grid and orientation pairs behave likewise.
    CheckDlgButton(kWhite, header_.background == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kBlack, header_.background == 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kGridOn, header_.grid_shown == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kGridOff, header_.grid_shown == 0 ? BST_CHECKED : BST_UNCHECKED);
    // The interval is kept in 16 signed bits but means 0 to 65535. Going through uint16_t shows a
    // stored -25536 as 40000, the reverse of the cast in ReadFieldBox.
    SetDlgItemInt(kGridX, static_cast<uint16_t>(header_.grid_x), FALSE);
    SetDlgItemInt(kGridY, static_cast<uint16_t>(header_.grid_y), FALSE);
    if (CComboBox* papers = Combo(*this, kPaper)) {
        papers->ResetContent();
        for (const char* name : kPapers) papers->AddString(name);
        // The choice is found by reading the items back, not by its index in kPapers, so it holds
        // even if the list box sorts its items.
        int chosen = -1;
        for (int i = 0; i < papers->GetCount(); ++i) {
            std::string item;
            papers->GetLBText(i, item);
            if (item == paper) chosen = i;
        }
        // Selecting -1 also clears the combo's edit, so an unlisted name has to be written after
        // this call.
        papers->SetCurSel(chosen);
        // A name the list does not offer still shows as it stands.
        if (chosen < 0) SetDlgItemText(kPaper, paper.c_str());
    }
    CheckDlgButton(kLandscapeBox, header_.orientation == kLandscape ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kPortraitBox, header_.orientation == kPortrait ? BST_CHECKED : BST_UNCHECKED);
}

void CPaperFrameDlg::ShowPaperSize() {
    // The old state is put back, not simply false: ShowPaper calls this in the middle of
    // InitFields, and lowering the flag there would let the remaining fills through as user edits.
    const bool filling = filling_;
    filling_ = true;
    SetDlgItemText(kPaperWidth, std::to_string(header_.paper_width).c_str());
    SetDlgItemText(kPaperHeight, std::to_string(header_.paper_height).c_str());
    // Only a free paper takes a typed size.
    if (CWnd* box = GetDlgItem(kPaperWidth)) box->EnableWindow(free_paper_ ? TRUE : FALSE);
    if (CWnd* box = GetDlgItem(kPaperHeight)) box->EnableWindow(free_paper_ ? TRUE : FALSE);
    filling_ = filling;
}

FrameFileRead CPaperFrameDlg::ReadFrameDefaults() {
    frame_ = B_PFRAME{};
    // Read into a separate record, so that a failed read which has already filled some fields
    // leaves frame_ all zero.
    B_PFRAME read{};
    const FrameFileRead result = frame_settings::ReadDefaults(&read);
    if (result == FrameFileRead::kRead) frame_ = read;
    return result;
}

void CPaperFrameDlg::ShowFrame() {
    const int32_t margins[] = {frame_.margin_left, frame_.margin_right, frame_.margin_top, frame_.margin_bottom};
    for (int i = 0; i < 4; ++i) SetDlgItemText(kMarginIds[i], std::to_string(margins[i]).c_str());
    for (int id : kTitleIds) SetDlgItemText(id, FieldText(TitleText(&frame_, id), kFrameTextBytes).c_str());
    if (auto* slider = dynamic_cast<CSliderCtrl*>(GetDlgItem(kWidth))) {
        // The range goes first because the slider holds its position within the range it has at
        // that moment.
        slider->SetRange(0, frame_settings::kWidthIndices - 1);
        slider->SetPos(WidthIndex(frame_));
    }
    ShowWidth();
    CheckDlgButton(kUpdateFrame, frame_.update_flag == 1 ? BST_CHECKED : BST_UNCHECKED);
    EnableFrameControls();
}

void CPaperFrameDlg::ShowLists(const std::vector<std::string>& layers, const std::vector<std::string>& fonts) {
    // frame_ holds the position in the list itself, and OnCommand stores it back the same way, so
    // the names must come in the order those numbers stand for. A position past the end leaves
    // nothing selected.
    const auto fill = [this](int id, const std::vector<std::string>& names, int chosen) {
        CComboBox* list = Combo(*this, id);
        if (list == nullptr) return;
        list->ResetContent();
        for (const std::string& name : names) list->AddString(name.c_str());
        list->SetCurSel(chosen);
    };
    fill(kLayer, layers, frame_.layer);
    fill(kFont, fonts, frame_.font);
}

void CPaperFrameDlg::ShowWidth() {
    char number[64];
    // Passing the clamped index means the derived FrameLineWidth is asked only for positions its
    // table has to cover.
    set_sform(3, number, FrameLineWidth(WidthIndex(frame_)));
    SetDlgItemText(kWidthText, (std::string(number) + "mm").c_str());
}

void CPaperFrameDlg::EnableFrameControls() {
    const BOOL on = frame_.update_flag == 1 ? TRUE : FALSE;
    // The title-block edits are not in this list, so they stay open to typing when the frame
    // switch is off.
    for (int id : {kMarginLeft, kMarginRight, kMarginTop, kMarginBottom, kLayer, kFont, kWidth}) {
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(on);
    }
}

bool CPaperFrameDlg::MarginsFitPaper() const {
    // Clicking an orientation box changes only header_.orientation, so the stored sides can still
    // lie the old way round. A standard paper's sides are therefore looked up afresh; a free
    // paper's typed sides are taken as they are.
    int width = header_.paper_width, height = header_.paper_height;
    if (!free_paper_) CZemInfo().GetPaperSize(header_.paper, header_.orientation, &width, &height);
    return frame_settings::MarginsFit(frame_, width, height);
}

// ---------------------------------------------------------------------------
// The user's edits: the dialog's copies only.

void CPaperFrameDlg::OnPaperChosen() {
    CComboBox* papers = Combo(*this, kPaper);
    const int item = papers != nullptr ? papers->GetCurSel() : -1;
    if (item < 0) return;
    std::string name;
    papers->GetLBText(item, name);
    CopyTextField(header_.paper, sizeof header_.paper, name.c_str());
    free_paper_ = name == kFreePaper;
    // Free paper keeps the sides of the paper chosen before it, as a starting point for typing.
    if (!free_paper_) {
        // The sides go in holding the present size, so a lookup that leaves them alone changes
        // nothing.
        int width = header_.paper_width, height = header_.paper_height;
        CZemInfo().GetPaperSize(header_.paper, header_.orientation, &width, &height);
        header_.paper_width = width;
        header_.paper_height = height;
    }
    ShowPaperSize();
}

void CPaperFrameDlg::Pair(int checked, int other) {
    CheckDlgButton(checked, BST_CHECKED);
    CheckDlgButton(other, BST_UNCHECKED);
}

void CPaperFrameDlg::OnUpdateFrame() {
    // The record is toggled and the box is then set from it, so the two agree whether or not the
    // button checks itself.
    frame_.update_flag = frame_.update_flag == 0 ? 1 : 0;
    CheckDlgButton(kUpdateFrame, frame_.update_flag == 1 ? BST_CHECKED : BST_UNCHECKED);
    EnableFrameControls();
}

// A number box whose text is no number keeps its field's value.
bool CPaperFrameDlg::ReadFieldBox(int id) {
    std::string typed;
    // Title texts are taken whole, an emptied box included.
    if (char* field = TitleText(&frame_, id)) {
        GetDlgItemText(id, typed);
        CopyTextField(field, kFrameTextBytes, typed.c_str());
        return true;
    }
    // Ids that belong to no number box leave here, before anything is read, so that OnCommand can
    // offer them to OnOwnEdit.
    switch (id) {
        case kMarginLeft: case kMarginRight: case kMarginTop: case kMarginBottom:
        case kPaperWidth: case kPaperHeight: case kGridX: case kGridY: break;
        default: return false;
    }
    GetDlgItemText(id, typed);
    long value = 0;
    // True although nothing was stored: the id is one of these boxes, and false would send it to
    // OnOwnEdit.
    if (!LeadingInteger(typed, &value)) return true;
    switch (id) {
        case kMarginLeft: frame_.margin_left = Clamped(value, INT32_MIN, INT32_MAX); break;
        case kMarginRight: frame_.margin_right = Clamped(value, INT32_MIN, INT32_MAX); break;
        case kMarginTop: frame_.margin_top = Clamped(value, INT32_MIN, INT32_MAX); break;
        case kMarginBottom: frame_.margin_bottom = Clamped(value, INT32_MIN, INT32_MAX); break;
        // A negative side becomes 0, while the margins above may be negative.
        case kPaperWidth: header_.paper_width = Clamped(value, 0, INT32_MAX); break;
        case kPaperHeight: header_.paper_height = Clamped(value, 0, INT32_MAX); break;
        // Limited to 16 bits before the cast: 70000 becomes 65535, and 40000 is stored as -25536,
        // which ShowPaper turns back into 40000.
        case kGridX: header_.grid_x = static_cast<int16_t>(Clamped(value, 0, 65535)); break;
        // Only kGridY arrives here, since the first switch turned every other id away.
        default: header_.grid_y = static_cast<int16_t>(Clamped(value, 0, 65535)); break;
    }
    return true;
}

BOOL CPaperFrameDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    const UINT code = HIWORD(wParam);
    if (code == EN_CHANGE) {
        // Answered as handled, so neither the derived dialog nor the base class sees the dialog's
        // own fills.
        if (filling_) return TRUE;
        if (!ReadFieldBox(id)) OnOwnEdit(id);
        return TRUE;
    }
    if (code == CBN_SELCHANGE) {
        if (filling_) return TRUE;
        if (id == kPaper) OnPaperChosen();
        if (id == kLayer || id == kFont) {
            const CComboBox* list = Combo(*this, id);
            const int item = list != nullptr ? list->GetCurSel() : -1;
            if (item >= 0) (id == kLayer ? frame_.layer : frame_.font) = item;
        }
        return TRUE;
    }
    // BN_CLICKED is 0, the code OK and Cancel carry too; ids not listed fall through to the base
    // class.
    if (code == BN_CLICKED) {
        switch (id) {
            case kLandscapeBox: header_.orientation = kLandscape; Pair(kLandscapeBox, kPortraitBox); return TRUE;
            case kPortraitBox: header_.orientation = kPortrait; Pair(kPortraitBox, kLandscapeBox); return TRUE;
            case kWhite: header_.background = 1; Pair(kWhite, kBlack); return TRUE;
            case kBlack: header_.background = 0; Pair(kBlack, kWhite); return TRUE;
            case kGridOn: header_.grid_shown = 1; Pair(kGridOn, kGridOff); return TRUE;
            case kGridOff: header_.grid_shown = 0; Pair(kGridOff, kGridOn); return TRUE;
            case kUpdateFrame: OnUpdateFrame(); return TRUE;
            default: break;
        }
    }
    return CWhiteDialog::OnCommand(wParam, lParam);
}

void CPaperFrameDlg::OnHScroll(UINT /*code*/, UINT /*pos*/, CScrollBar* /*bar*/) {
    auto* slider = dynamic_cast<CSliderCtrl*>(GetDlgItem(kWidth));
    if (slider == nullptr) return;
    // The position is asked of the slider because the message's own position is only meaningful
    // while the thumb is dragged.
    frame_.width_index = std::clamp(slider->GetPos(), 0, frame_settings::kWidthIndices - 1);
    ShowWidth();
}

void CPaperFrameDlg::OnPaint() {
    // Needed although the palette is not drawn through it: it validates the window, and without it
    // WM_PAINT would be sent again and again.
    CPaintDC dc(GetSafeHwnd());
    PaintPalette(*this, kPaletteIds, static_cast<COLORREF>(frame_.colour));
}

void CPaperFrameDlg::OnLButtonDown(UINT /*flags*/, CPoint point) {
    // Starts as the present colour, so a click that picks nothing keeps it.
    int32_t colour = frame_.colour;
    PickPaletteColour(*this, kPaletteIds, POINT{point.x, point.y}, &colour);
    frame_.colour = colour;
}

// ---------------------------------------------------------------------------
// OK

void ShowLiveBackground() {
    const _TABLE* table = CZemInfo::_tbl;
    const BMDI& mdi = CZemInfo::b_mdi;
    // Drawing windows are numbered from 1, so the highest usable number is one below the array's
    // length, whatever count says.
    const int windows = std::clamp<int32_t>(int32_t{mdi.count}, 0, kWindowRecordCount - 1);
    if (table == nullptr || windows == 0) return;
    // Comes before the windows are invalidated, so that their repaint finds the adjusted colours.
    CPenSpec().SetVariableColor();
    const COLORREF brush = table->head.drawing.background == 1 ? RGB(255, 255, 255) : RGB(0, 0, 0);
    for (int i = 1; i <= windows; ++i) {
        const HWND open = mdi.wnd[i].window;
        if (open == 0 || !SetWindowBackground(open, brush)) continue;
        // TRUE asks for an erase, without which the old background would remain under the new
        // drawing.
        if (CWnd* shown = CWnd::FromHandle(open)) shown->InvalidateRect(nullptr, TRUE);
    }
}
