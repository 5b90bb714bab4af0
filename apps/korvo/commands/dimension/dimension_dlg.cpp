#include "dimension/dimension_dlg.h"

#include <cstring>
#include <string>

#include "dimension/arrow_preview.h"
#include "dimension/drawing_fonts.h"
#include "dimension/edge_frame_file.h"
#include "draw/draw.h"
#include "platform/home.h"
#include "zoom/zoom.h"
#include "mode_dispatcher.h"
#include "platform/controls.h"
#include "platform/ui.h"
#include "shared/number_field.h"
#include "zeminfo/zeminfo.h"

namespace {

constexpr const char* kOutward = "外向き";
constexpr const char* kInward = "内向き";

}  // namespace

BEGIN_MESSAGE_MAP(CDimensionDlg, CModuleDialog)
ON_WM_PAINT()
END_MESSAGE_MAP()

CDimensionDlg::CDimensionDlg() : CModuleDialog(kDimensionTemplate) {
    NumberField(kDist1, &dist1_);
    NumberField(kDist2, &dist2_);
    NumberField(kArrowSize, &arrow_size_);
    NumberField(kExtLen1, &ext_len1_);
    NumberField(kExtLen2, &ext_len2_);
    NumberField(kTextHeight, &text_height_);
    NumberField(kTextWidth, &text_width_);
    SetFocusField(kDist1);
}

const dimension_params::Params& CDimensionDlg::Values() {
    StoreLengths();
    return params_;
}

void CDimensionDlg::LoadLengths() {
    const B_MEASURE& b = params_.block;
    dist1_ = b.dist1;
    dist2_ = b.dist2;
    arrow_size_ = b.arrow_size;
    ext_len1_ = b.ext_len1;
    ext_len2_ = b.ext_len2;
    text_height_ = b.text_height;
    text_width_ = b.text_width;
}

void CDimensionDlg::StoreLengths() {
    B_MEASURE& b = params_.block;
    b.dist1 = dist1_;
    b.dist2 = dist2_;
    b.arrow_size = arrow_size_;
    b.ext_len1 = ext_len1_;
    b.ext_len2 = ext_len2_;
    b.text_height = text_height_;
    b.text_width = text_width_;
}

BOOL CDimensionDlg::OnInitDialog() {
    const std::string first_font = drawing_fonts::Count() > 0 ? drawing_fonts::Name(0) : std::string();
    const dimension_params::Params given = params_;
    dimension_params::InitDefaults(&CZemInfo::b_mode, first_font.c_str(), edge_frame::HomeFile(), &params_);
    if (keep_given_) params_ = given;
    LoadLengths();
    if (keep_given_) arrow_size_ = dimension_params::ArrowSizeOf(params_.block.arrow1, CZemInfo::b_mode);
    if (auto* kinds = dynamic_cast<CComboBox*>(GetDlgItem(kArrowKind))) {
        kinds->ResetContent();
        for (const char* name : dimension_params::kArrowNames) kinds->AddString(name);
    }
    if (auto* dirs = dynamic_cast<CComboBox*>(GetDlgItem(kArrowDir))) {
        dirs->ResetContent();
        dirs->AddString(kOutward);
        dirs->AddString(kInward);
    }
    for (int id : {kUpper, kLower}) {
        if (CWnd* edit = GetDlgItem(id)) edit->SendMessage(EM_LIMITTEXT, dimension_params::kToleranceChars, 0);
    }
    return CModuleDialog::OnInitDialog();
}

int CDimensionDlg::ShowForMode(int id) {
    // The fields keep what was typed, decided or not; only the size follows
    // the kind's size in the settings, which another dimension module's
    // dialog may have changed.
    arrow_size_ = dimension_params::ArrowSizeOf(params_.block.arrow1, CZemInfo::b_mode);
    ShowFor(id);
    return 1;
}

int CDimensionDlg::ShowForChange(const B_MEASURE& block, const char* font) {
    params_.block = block;
    params_.block.ext_len_on = 0;
    if (font != nullptr) {
        std::memset(params_.font, 0, sizeof params_.font);
        std::memcpy(params_.font, font, strnlen(font, sizeof params_.font - 1));
    }
    LoadLengths();
    arrow_size_ = dimension_params::ArrowSizeOf(params_.block.arrow1, CZemInfo::b_mode);
    keep_given_ = true;
    const int shown = ShowFor(kChangeMode);
    keep_given_ = false;
    return shown;
}

void CDimensionDlg::FillFonts() {
    auto* fonts = dynamic_cast<CComboBox*>(GetDlgItem(kFont));
    if (fonts == nullptr) return;
    fonts->ResetContent();
    const int count = drawing_fonts::Count();
    for (int i = 0; i < count; ++i) fonts->AddString(drawing_fonts::Name(i).c_str());
    const std::string wanted(params_.font, strnlen(params_.font, sizeof params_.font));
    for (int i = 0; i < fonts->GetCount(); ++i) {
        std::string item;
        fonts->GetLBText(i, item);
        if (item == wanted) {
            fonts->SetCurSel(i);
            break;
        }
    }
}

void CDimensionDlg::ShowValues() {
    filling_ = true;
    const B_MEASURE& b = params_.block;
    const int kind = b.arrow1, dir = b.dir1;
    if (auto* dirs = dynamic_cast<CComboBox*>(GetDlgItem(kArrowDir))) dirs->SetCurSel(dir == 1 ? 1 : 0);
    if (auto* kinds = dynamic_cast<CComboBox*>(GetDlgItem(kArrowKind))) kinds->SetCurSel(kind - 1);
    CheckDlgButton(kFixedLengths, b.ext_len_on ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kComma, b.comma ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kExt1, b.ext1_on ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kExt2, b.ext2_on ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kToleranceOn, params_.tolerance.flag ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(kUpper, params_.tolerance.upper);
    SetDlgItemText(kLower, params_.tolerance.lower);
    FillFonts();
    EnableFields();
    filling_ = false;
}

void CDimensionDlg::EnableFields() {
    const bool tolerance = params_.tolerance.flag != 0, fixed = params_.block.ext_len_on != 0;
    const bool direction = dimension_params::HasDirection(params_.block.arrow1);
    if (CWnd* item = GetDlgItem(kArrowDir)) item->EnableWindow(direction);
    for (int id : {kUpper, kLower}) {
        if (CWnd* item = GetDlgItem(id)) item->EnableWindow(tolerance);
    }
    for (int id : {kExtLen1, kExtLen2}) {
        if (CWnd* item = GetDlgItem(id)) item->EnableWindow(fixed);
    }
}

void CDimensionDlg::OnArrowKind() {
    auto* kinds = dynamic_cast<CComboBox*>(GetDlgItem(kArrowKind));
    if (kinds == nullptr) return;
    std::string name;
    const int index = kinds->GetCurSel();
    if (index >= 0) kinds->GetLBText(index, name);
    params_.block.arrow1 = static_cast<uint8_t>(dimension_params::ArrowKindOfName(name.c_str()));
    arrow_size_ = dimension_params::ArrowSizeOf(params_.block.arrow1, CZemInfo::b_mode);
    filling_ = true;
    ShowNumberField(*this, kArrowSize, arrow_size_);
    filling_ = false;
    EnableFields();
    if (CWnd* preview = GetDlgItem(kPreview)) preview->Invalidate();
}

void CDimensionDlg::OnPaint() {
    CPaintDC dc(this);
    DrawArrowPreview(&dc);
}

// The kind's drawing, centred in the preview frame and shrunk to fit it.
void CDimensionDlg::DrawArrowPreview(CDC* dc) {
    CWnd* frame = GetDlgItem(kPreview);
    if (frame == nullptr) return;
    RECT rect{};
    frame->GetWindowRect(&rect);
    ScreenToClient(&rect);
    dc->FillSolidRect(&rect, RGB(255, 255, 255));
    const char* name = dimension_params::PreviewFile(params_.block.arrow1);
    if (name == nullptr) return;
    std::string path;
    if (!HomePath((std::string("DATA\\") + name).c_str(), &path)) return;
    arrow_preview::Figures figures;
    if (!arrow_preview::Read(path, &figures)) return;
    const arrow_preview::Box box = arrow_preview::ScreenBox(figures);
    if (box.empty) return;
    arrow_preview::NegateY(&figures);
    const double scale = arrow_preview::FitScale(rect.right - rect.left, rect.bottom - rect.top, box);
    const DPT centre{(rect.left + rect.right) / 2.0, (rect.top + rect.bottom) / 2.0};
    const double dx = centre.x - (box.left + box.right) / 2, dy = centre.y - (box.top + box.bottom) / 2;
    const CZoom zoom(scale, scale);
    CDraw draw(dc);
    for (PTDT& p : figures.points) {
        p.x += dx;
        p.y += dy;
        zoom._zmptdt(&centre, &p);
        draw.Point(&p);
    }
    for (LINE& l : figures.lines) {
        l.x1 += dx;
        l.y1 += dy;
        l.x2 += dx;
        l.y2 += dy;
        zoom._zmline(&centre, &l);
        draw.Line(&l);
    }
    for (CIRL& c : figures.circles) {
        c.x += dx;
        c.y += dy;
        zoom._zmcirl(&centre, &c);
        draw.Circle(&c);
    }
}

void CDimensionDlg::OnArrowDir() {
    auto* dirs = dynamic_cast<CComboBox*>(GetDlgItem(kArrowDir));
    if (dirs == nullptr) return;
    std::string text;
    const int index = dirs->GetCurSel();
    if (index >= 0) dirs->GetLBText(index, text);
    if (text == kOutward) params_.block.dir1 = 2;
    if (text == kInward) params_.block.dir1 = 1;
    dimension_params::StoreArrowSize(params_.block.arrow1, arrow_size_, &CZemInfo::b_mode);
}

void CDimensionDlg::OnFontChosen() {
    std::string name;
    if (!drawing_fonts::Chosen(*this, kFont, sizeof params_.font, &name)) return;
    std::memset(params_.font, 0, sizeof params_.font);
    std::memcpy(params_.font, name.data(), name.size());
}

void CDimensionDlg::Toggle(int id) {
    B_MEASURE& b = params_.block;
    uint8_t* flag = nullptr;
    uint8_t value = 0;
    switch (id) {
        case kComma: value = b.comma; break;
        case kExt1: value = b.ext1_on; break;
        case kExt2: value = b.ext2_on; break;
        case kFixedLengths: value = b.ext_len_on; break;
        case kToleranceOn: flag = &params_.tolerance.flag; break;
        default: return;
    }
    if (flag != nullptr) {
        *flag = *flag ? 0 : 1;
        value = *flag;
    } else {
        value = value ? 0 : 1;
        if (id == kComma) b.comma = value;
        if (id == kExt1) b.ext1_on = value;
        if (id == kExt2) b.ext2_on = value;
        if (id == kFixedLengths) b.ext_len_on = value;
    }
    CheckDlgButton(id, value ? BST_CHECKED : BST_UNCHECKED);
    EnableFields();
}

void CDimensionDlg::OnDecide() {
    StoreLengths();
    DDE_BUF event{};
    if (!dimension_params::Decide(&params_, &CZemInfo::b_mode, edge_frame::HomeFile(), Command(), &event)) {
        MessageBeep(static_cast<UINT>(-1));
        return;
    }
    if (Made()) ShowWindow(SW_HIDE);
    Deliver(&event);
}

void CDimensionDlg::OnOK() { OnDecide(); }

int CDimensionDlg::Deliver(DDE_BUF* record) {
    last_sent_ = *record;
    CModeDispatcher dispatcher;
    return dispatcher.DispatchEvent(Command(), record);
}

BOOL CDimensionDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    const UINT code = HIWORD(wParam);
    if (code == BN_CLICKED && id == kDecide) {
        OnDecide();
        return TRUE;
    }
    const BOOL handled = CModuleDialog::OnCommand(wParam, lParam);
    if (filling_) return handled;
    if (code == EN_CHANGE && id == kArrowSize) {
        dimension_params::StoreArrowSize(params_.block.arrow1, arrow_size_, &CZemInfo::b_mode);
    } else if (code == EN_CHANGE && (id == kUpper || id == kLower)) {
        std::string text;
        GetDlgItemText(id, text);
        dimension_params::SetToleranceText(text.c_str(), id == kUpper ? params_.tolerance.upper
                                                                      : params_.tolerance.lower);
    } else if (code == CBN_SELCHANGE && id == kArrowKind) {
        OnArrowKind();
    } else if (code == CBN_SELCHANGE && id == kArrowDir) {
        OnArrowDir();
    } else if (code == CBN_SELCHANGE && id == kFont) {
        OnFontChosen();
    } else if (code == BN_CLICKED) {
        Toggle(id);
    }
    return handled;
}
