#include "settings/new_drawing_dlg.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "PeerLink/PeerLink.h"
#include "geomkit/texts.h"
#include "main_frame.h"
#include "platform/controls.h"
#include "platform/file.h"
#include "platform/home.h"
#include "platform/sjis.h"
#include "platform/ui.h"
#include "platform/wnd.h"
#include "settings/init_param_file.h"
#include "shared/frame_settings_file.h"
#include "shared/install_pens.h"
#include "shared/pen_group_file.h"
#include "shared/sxf_pen_tables.h"
#include "zeminfo/zeminfo.h"

namespace {

constexpr const char* kPapers[] = {"A0", "A1", "A2", "A3", "A4", "A5", "A6", "B3", "B4", "B5", "B6", "FREE"};
constexpr const char* kFreePaper = "FREE";
constexpr int kFolderImage = 0;
constexpr int kPenImage = 2;
constexpr size_t kPathBytes = sizeof(BMDI_WND::path);
constexpr const char* kDamagedGroups =
    "ペングループのファイル（DATA\\reg_pen.dat）が壊れているため、ユーザー定義のグループは表示されません。";
constexpr const char* kDamagedFrame =
    "図枠の設定ファイル（DATA\\fig_frame.dat）が壊れているため、図枠の設定は初期値から始めます。";

std::string FieldText(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

CComboBox* Combo(const CDialog& dialog, int id) { return dynamic_cast<CComboBox*>(dialog.GetDlgItem(id)); }

char* TitleText(B_PFRAME* frame, int id) {
    switch (id) {
        case CNewDrawingDlg::kWorksName: return frame->works_name;
        case CNewDrawingDlg::kDrawingName: return frame->drawing_name;
        case CNewDrawingDlg::kScaleText: return frame->scale_text;
        case CNewDrawingDlg::kDrawingNumber: return frame->drawing_number;
        case CNewDrawingDlg::kCompany: return frame->company_name;
        case CNewDrawingDlg::kOffice: return frame->office_name;
        default: return nullptr;
    }
}
constexpr int kTitleIds[] = {CNewDrawingDlg::kWorksName,     CNewDrawingDlg::kDrawingName, CNewDrawingDlg::kScaleText,
                             CNewDrawingDlg::kDrawingNumber, CNewDrawingDlg::kCompany,     CNewDrawingDlg::kOffice};
constexpr int kMarginIds[] = {CNewDrawingDlg::kMarginLeft, CNewDrawingDlg::kMarginRight, CNewDrawingDlg::kMarginTop,
                              CNewDrawingDlg::kMarginBottom};

// The leading whole number of a box's text; false when there is none.
bool LeadingInteger(const std::string& text, long* value) {
    const char* start = text.c_str();
    char* end = nullptr;
    const long read = std::strtol(start, &end, 10);
    if (end == start) return false;
    *value = read;
    return true;
}

int32_t Clamped(long value, long low, long high) { return static_cast<int32_t>(std::clamp(value, low, high)); }

void Beep() { MessageBeep(static_cast<UINT>(-1)); }

bool PathOfOpenWindow(const std::string& path) {
    const BMDI& mdi = CZemInfo::b_mdi;
    for (int r = 1; r <= mdi.count && r < kWindowRecordCount; ++r) {
        if (strcasecmp(mdi.wnd[r].path, path.c_str()) == 0) return true;
    }
    return false;
}

bool DrawingFileThere(const std::string& path) { return FileExists((path + ".zem").c_str()) != FALSE; }

}  // namespace

const PaletteIds CNewDrawingDlg::kPaletteIds = {
    958, {959, 960, 961, 962, 963, 964, 965, 966, 967, 968, 969, 970, 971, 974, 972, 973}};

BEGIN_MESSAGE_MAP(CNewDrawingDlg, CWhiteDialog)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_HSCROLL()
ON_NOTIFY(TVN_SELCHANGED, CNewDrawingDlg::kTree, OnSelchangedPenGroupTree)
END_MESSAGE_MAP()

CNewDrawingDlg::CNewDrawingDlg(CWnd* parent)
    : CWhiteDialog(kNewDrawingTemplate), pens_(std::make_unique<PEN_TABLE>()) {
    m_pParentWnd = parent;
    std::memset(static_cast<void*>(pens_.get()), 0, sizeof *pens_);
}

CNewDrawingDlg::~CNewDrawingDlg() = default;

std::string CNewDrawingDlg::UserFolder() { return HomeDir() + "user/"; }

std::string CNewDrawingDlg::ProposedName() {
    const std::string folder = UserFolder();
    for (int n = 1;; ++n) {
        const std::string name = kUnnamed + std::to_string(n);
        if (!PathOfOpenWindow(folder + name) && !DrawingFileThere(folder + name)) return name;
    }
}

bool CNewDrawingDlg::PlainName(const std::string& name) {
    if (name.empty() || name.find("..") != std::string::npos) return false;
    for (size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (IsSjisLeadByte(c) && i + 1 < name.size()) {
            ++i;  // a trail byte may be "\": it is part of the character
            continue;
        }
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\') return false;
    }
    return true;
}

CTreeCtrl* CNewDrawingDlg::Tree() const { return dynamic_cast<CTreeCtrl*>(GetDlgItem(kTree)); }

BOOL CNewDrawingDlg::OnInitDialog() {
    CWhiteDialog::OnInitDialog();
    filling_ = true;
    for (int id : kTitleIds) {
        if (CWnd* box = GetDlgItem(id)) box->SendMessage(EM_LIMITTEXT, kFrameTextBytes - 1, 0);
    }
    // The layer list needs the pen table the tree's step leaves.
    InitPenGroupTree();
    InitFileName();
    InitPaper();
    InitFrame();
    filling_ = false;
    return TRUE;
}

void CNewDrawingDlg::InitPenGroupTree() {
    if (CComboBox* combo = Combo(*this, kResponsibility)) {
        if (combo->GetCount() == 0) {
            for (const char* item : sxf::kResponsibilities) combo->AddString(item);
        }
        combo->SetCurSel(sxf::kDefaultResponsibility);
    }
    CTreeCtrl* tree = Tree();
    if (tree != nullptr) {
        if (images_.GetImageCount() == 0) {
            images_.Create(sxf::kTreeBitmap, sxf::kTreeImageWidth, 0, RGB(255, 255, 255));
            images_.SetBkColor(GetSysColor(COLOR_WINDOW));
        }
        tree->SetImageList(&images_, TVSIL_NORMAL);
        HTREEITEM user = tree->InsertItem(kUserRoot, kFolderImage, kFolderImage);
        CPenGroupFile groups;
        const PenFileResult read = groups.Read(CPenGroupFile::HomeFile());
        if (read == PenFileResult::kDone) {
            for (const PenGroup& group : groups.Groups()) {
                tree->InsertItem(group.name.c_str(), kPenImage, kPenImage, user);
            }
        } else if (read == PenFileResult::kDamaged) {
            MessageBox(GetSafeHwnd(), kDamagedGroups, kCaution, MB_OK | MB_ICONEXCLAMATION);
        }
        tree->Expand(user, TVE_EXPAND);
        // The standard's pens need no file: offered with or without the
        // user's groups.
        HTREEITEM standard = tree->InsertItem(kStandardRoot, kFolderImage, kFolderImage, TVI_ROOT, user);
        sxf::FillCategoryTree(standard, tree);
        tree->Expand(standard, TVE_COLLAPSE);
        if (HTREEITEM first = tree->GetChildItem(user)) tree->SelectItem(first);
    }
    // Until the user chooses, the dialog's pens are the pens in use.
    std::memcpy(static_cast<void*>(pens_.get()), &CPenSpec::_pen, sizeof *pens_);
}

void CNewDrawingDlg::InitFileName() {
    SetDlgItemText(kFolder, (HomeDir() + "user").c_str());
    const std::string name = ProposedName();
    SetDlgItemText(kFileName, name.c_str());
    path_ = UserFolder() + name;
}

void CNewDrawingDlg::InitPaper() {
    init_param::Image image;
    const bool read = init_param::Read(init_param::HomePath(), &image) == init_param::ReadResult::kRead;
    // Without the start settings the new drawing starts from the current
    // drawing's header, widths and fonts.
    const _TABLE* table = CZemInfo::_tbl;
    fonts_.clear();
    if (read) {
        header_ = image.head.drawing;
        std::memcpy(widths_, image.line_width, sizeof widths_);
        for (const FONT_REC& font : image.fonts) fonts_.push_back(FieldText(font.name, sizeof font.name));
    } else if (table != nullptr) {
        header_ = table->head.drawing;
        std::memcpy(widths_, table->line_width, sizeof widths_);
        for (int i = 0; table->font != nullptr && i < table->head.fonts; ++i) {
            fonts_.push_back(FieldText(table->font[i].name, sizeof table->font[i].name));
        }
    }
    header_.window = table != nullptr ? table->head.drawing.window : 0;
    std::memset(header_.reserved, 0, sizeof header_.reserved);
    free_paper_ = FieldText(header_.paper, sizeof header_.paper) == kFreePaper;
    ShowPaperSize();
    CheckDlgButton(kWhite, header_.background == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kBlack, header_.background == 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kGridOn, header_.grid_shown == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kGridOff, header_.grid_shown == 0 ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemInt(kGridX, static_cast<uint16_t>(header_.grid_x), FALSE);
    SetDlgItemInt(kGridY, static_cast<uint16_t>(header_.grid_y), FALSE);
    if (CComboBox* papers = Combo(*this, kPaper)) {
        papers->ResetContent();
        for (const char* name : kPapers) papers->AddString(name);
        const std::string paper = FieldText(header_.paper, sizeof header_.paper);
        int chosen = -1;
        for (int i = 0; i < papers->GetCount(); ++i) {
            std::string item;
            papers->GetLBText(i, item);
            if (item == paper) chosen = i;
        }
        papers->SetCurSel(chosen);
        if (chosen < 0) SetDlgItemText(kPaper, paper.c_str());
    }
    CheckDlgButton(kLandscapeBox, header_.orientation == kLandscape ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kPortraitBox, header_.orientation == kPortrait ? BST_CHECKED : BST_UNCHECKED);
}

void CNewDrawingDlg::ShowPaperSize() {
    const bool filling = filling_;
    filling_ = true;
    SetDlgItemText(kPaperWidth, std::to_string(header_.paper_width).c_str());
    SetDlgItemText(kPaperHeight, std::to_string(header_.paper_height).c_str());
    if (CWnd* box = GetDlgItem(kPaperWidth)) box->EnableWindow(free_paper_ ? TRUE : FALSE);
    if (CWnd* box = GetDlgItem(kPaperHeight)) box->EnableWindow(free_paper_ ? TRUE : FALSE);
    filling_ = filling;
}

void CNewDrawingDlg::InitFrame() {
    // A missing file starts from the zero record; a damaged one too, said.
    frame_ = B_PFRAME{};
    B_PFRAME read{};
    const FrameFileRead result = frame_settings::ReadDefaults(&read);
    if (result == FrameFileRead::kRead) {
        frame_ = read;
    } else if (result == FrameFileRead::kDamaged) {
        MessageBox(GetSafeHwnd(), kDamagedFrame, kCaution, MB_OK | MB_ICONEXCLAMATION);
    }
    const int32_t margins[] = {frame_.margin_left, frame_.margin_right, frame_.margin_top, frame_.margin_bottom};
    for (int i = 0; i < 4; ++i) SetDlgItemText(kMarginIds[i], std::to_string(margins[i]).c_str());
    SetDlgItemText(kYear, std::to_string(frame_.year).c_str());
    SetDlgItemText(kMonth, std::to_string(frame_.month).c_str());
    SetDlgItemText(kDay, std::to_string(frame_.day).c_str());
    for (int id : kTitleIds) SetDlgItemText(id, FieldText(TitleText(&frame_, id), kFrameTextBytes).c_str());
    // The widths shown are those the new drawing gets; the live drawing's
    // table is not touched, so a cancelled dialog leaves it as it was.
    const int index = std::clamp<int>(int{frame_.width_index}, 0, frame_settings::kWidthIndices - 1);
    if (auto* slider = dynamic_cast<CSliderCtrl*>(GetDlgItem(kWidth))) {
        slider->SetRange(0, frame_settings::kWidthIndices - 1);
        slider->SetPos(index);
    }
    ShowWidth();
    CheckDlgButton(kUpdateFrame, frame_.update_flag == 1 ? BST_CHECKED : BST_UNCHECKED);
    if (CComboBox* layers = Combo(*this, kLayer)) {
        layers->ResetContent();
        const int32_t held = pens_->count;  // packed: by value
        const int count = std::clamp<int32_t>(held, 0, kPenTableCapacity);
        for (int p = 0; p < count; ++p) {
            layers->AddString(FieldText(pens_->pen[p].layer_name, sizeof pens_->pen[p].layer_name).c_str());
        }
        layers->SetCurSel(frame_.layer);
    }
    if (CComboBox* fonts = Combo(*this, kFont)) {
        fonts->ResetContent();
        for (const std::string& name : fonts_) fonts->AddString(name.c_str());
        fonts->SetCurSel(frame_.font);
    }
    EnableFrameControls();
}

void CNewDrawingDlg::ShowWidth() {
    const int index = std::clamp<int>(int{frame_.width_index}, 0, frame_settings::kWidthIndices - 1);
    char number[64];
    set_sform(3, number, widths_[index + 1]);
    SetDlgItemText(kWidthText, (std::string(number) + "mm").c_str());
}

void CNewDrawingDlg::EnableFrameControls() {
    const BOOL on = frame_.update_flag == 1 ? TRUE : FALSE;
    for (int id : {kMarginLeft, kMarginRight, kMarginTop, kMarginBottom, kLayer, kFont, kWidth}) {
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(on);
    }
}

// ---------------------------------------------------------------------------
// The pens

void CNewDrawingDlg::OnSelchangedPenGroupTree(NMHDR* /*header*/, LRESULT* result) {
    if (result != nullptr) *result = 0;
    LoadSelected();
}

void CNewDrawingDlg::LoadSelected() {
    CTreeCtrl* tree = Tree();
    if (tree == nullptr) return;
    LoadPenGroup(sxf::SelectionOf(*tree, tree->GetSelectedItem()));
}

int CNewDrawingDlg::LoadPenGroup(const SXF_SELECT& chosen) {
    std::memset(static_cast<void*>(pens_.get()), 0, sizeof *pens_);
    SXF_SELECT selection = chosen;
    const int depth = selection.depth;
    // Only a drawing or a group chooses pens; a folder chooses none.
    if (depth < 1 || depth > 5) return 1;
    const std::string root = FieldText(selection.name[depth - 1], sizeof selection.name[0]);
    if (root == kUserRoot) {
        const std::string name = FieldText(selection.name[0], sizeof selection.name[0]);
        const GroupPens loaded = CPenGroupFile::LoadGroup(CPenGroupFile::HomeFile(), name, pens_.get());
        return loaded.result == PenFileResult::kMissing ? 0 : 1;
    }
    if (root != kStandardRoot) return 1;
    const CComboBox* combo = Combo(*this, kResponsibility);
    const int responsibility = combo != nullptr ? combo->GetCurSel() : -1;
    const char* prefix = sxf::kPrefixes[responsibility >= 0 && responsibility < sxf::kResponsibilityCount
                                            ? responsibility
                                            : sxf::kDefaultResponsibility];
    sxf::DropRoot(&selection);
    auto scratch = std::make_unique<PEN_TABLE>();
    std::memset(static_cast<void*>(scratch.get()), 0, sizeof *scratch);
    sxf::RebuildPenTable(prefix, selection, scratch.get());
    const int32_t held = scratch->count;  // packed: by value
    const int count = std::clamp<int32_t>(held, 0, kPenTableCapacity - 1);
    if (count == 0) return 1;
    pens_->count = count + 1;
    SXFPEN_REC& first = pens_->pen[0];
    CopyTextField(first.name, sizeof first.name, "デフォルト");
    CopyTextField(first.layer_name, sizeof first.layer_name, "default");
    std::copy(scratch->pen, scratch->pen + count, pens_->pen + 1);
    return 1;
}

// ---------------------------------------------------------------------------
// The user's edits: the dialog's copies only.

void CNewDrawingDlg::OnPaperChosen() {
    CComboBox* papers = Combo(*this, kPaper);
    const int item = papers != nullptr ? papers->GetCurSel() : -1;
    if (item < 0) return;
    std::string name;
    papers->GetLBText(item, name);
    CopyTextField(header_.paper, sizeof header_.paper, name.c_str());
    free_paper_ = name == kFreePaper;
    if (!free_paper_) {
        int width = header_.paper_width, height = header_.paper_height;
        CZemInfo().GetPaperSize(header_.paper, header_.orientation, &width, &height);
        header_.paper_width = width;
        header_.paper_height = height;
    }
    ShowPaperSize();
}

void CNewDrawingDlg::Pair(int checked, int other) {
    CheckDlgButton(checked, BST_CHECKED);
    CheckDlgButton(other, BST_UNCHECKED);
}

void CNewDrawingDlg::OnUpdateFrame() {
    frame_.update_flag = frame_.update_flag == 0 ? 1 : 0;
    CheckDlgButton(kUpdateFrame, frame_.update_flag == 1 ? BST_CHECKED : BST_UNCHECKED);
    EnableFrameControls();
}

void CNewDrawingDlg::ReadTextField(int id) {
    char* field = TitleText(&frame_, id);
    if (field == nullptr) return;
    std::string typed;
    GetDlgItemText(id, typed);
    CopyTextField(field, kFrameTextBytes, typed.c_str());
}

// A number box whose text is not a number keeps its field's value; the
// date numbers become 0, as their boxes are read.
void CNewDrawingDlg::ReadNumberBox(int id) {
    std::string typed;
    GetDlgItemText(id, typed);
    long value = 0;
    const bool number = LeadingInteger(typed, &value);
    switch (id) {
        case kYear: frame_.year = number ? Clamped(value, INT32_MIN, INT32_MAX) : 0; return;
        case kMonth: frame_.month = number ? Clamped(value, INT32_MIN, INT32_MAX) : 0; return;
        case kDay: frame_.day = number ? Clamped(value, INT32_MIN, INT32_MAX) : 0; return;
        default: break;
    }
    if (!number) return;
    switch (id) {
        case kMarginLeft: frame_.margin_left = Clamped(value, INT32_MIN, INT32_MAX); break;
        case kMarginRight: frame_.margin_right = Clamped(value, INT32_MIN, INT32_MAX); break;
        case kMarginTop: frame_.margin_top = Clamped(value, INT32_MIN, INT32_MAX); break;
        case kMarginBottom: frame_.margin_bottom = Clamped(value, INT32_MIN, INT32_MAX); break;
        case kPaperWidth: header_.paper_width = Clamped(value, 0, INT32_MAX); break;
        case kPaperHeight: header_.paper_height = Clamped(value, 0, INT32_MAX); break;
        case kGridX: header_.grid_x = static_cast<int16_t>(Clamped(value, 0, 65535)); break;
        case kGridY: header_.grid_y = static_cast<int16_t>(Clamped(value, 0, 65535)); break;
        default: break;
    }
}

BOOL CNewDrawingDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    const UINT code = HIWORD(wParam);
    if (code == EN_CHANGE) {
        if (filling_) return TRUE;
        if (id == kFileName) {
            std::string typed;
            GetDlgItemText(kFileName, typed);
            path_ = UserFolder() + typed;
        } else if (TitleText(&frame_, id) != nullptr) {
            ReadTextField(id);
        } else {
            ReadNumberBox(id);
        }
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

void CNewDrawingDlg::OnHScroll(UINT /*code*/, UINT /*pos*/, CScrollBar* /*bar*/) {
    auto* slider = dynamic_cast<CSliderCtrl*>(GetDlgItem(kWidth));
    if (slider == nullptr) return;
    frame_.width_index = std::clamp(slider->GetPos(), 0, frame_settings::kWidthIndices - 1);
    ShowWidth();
}

void CNewDrawingDlg::OnPaint() {
    CPaintDC dc(GetSafeHwnd());
    PaintPalette(*this, kPaletteIds, static_cast<COLORREF>(frame_.colour));
}

void CNewDrawingDlg::OnLButtonDown(UINT /*flags*/, CPoint point) {
    int32_t colour = frame_.colour;
    PickPaletteColour(*this, kPaletteIds, POINT{point.x, point.y}, &colour);
    frame_.colour = colour;
}

// ---------------------------------------------------------------------------
// OK

bool CNewDrawingDlg::ChoicesFit() {
    std::string name;
    GetDlgItemText(kFileName, name);
    // A name with a folder in it would put the drawing outside the user
    // folder; a path the window record cannot hold whole would be another
    // file. Neither is cut or taken.
    if (!PlainName(name) || path_.size() + 1 > kPathBytes) {
        MessageBox(GetSafeHwnd(), kBadPath, kCaution, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // Its first save would write over that file unasked; an open window's
    // path would give two windows one file.
    if (DrawingFileThere(path_) || PathOfOpenWindow(path_)) {
        Beep();
        return false;
    }
    if (frame_.update_flag == 1) {
        int width = header_.paper_width, height = header_.paper_height;
        if (!free_paper_) CZemInfo().GetPaperSize(header_.paper, header_.orientation, &width, &height);
        // The layer list showed the pens in use; an index past the new pens
        // would name no layer of the new drawing. Layer 0, where figures go
        // without one, always stands.
        const int32_t pens = pens_->count;  // packed: by value
        const int32_t layer = frame_.layer;
        if (!frame_settings::MarginsFit(frame_, width, height) || layer < 0 || (layer > 0 && layer >= pens)) {
            Beep();
            return false;
        }
    }
    return true;
}

void CNewDrawingDlg::OnOK() {
    // The pens of what is chosen now: a change of the responsibility alone
    // reloads nothing until here. With nothing chosen (a home without pen
    // groups) the new drawing keeps the pens in use, as many as they are;
    // a choice that gives no pens is asked again.
    CTreeCtrl* tree = Tree();
    const bool chosen = tree != nullptr && tree->GetSelectedItem() != nullptr;
    if (chosen) LoadSelected();
    const int32_t count = pens_->count;  // packed: by value
    if (chosen && count <= 0) {
        MessageBox(GetSafeHwnd(), kNoPens, kCaution, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (!ChoicesFit()) return;
    EndDialog(IDOK);
}

NewDrawingSettings CNewDrawingDlg::Settings() const {
    NewDrawingSettings settings;
    settings.path = path_;
    settings.header = header_;
    settings.frame = frame_;
    settings.pens = std::make_shared<PEN_TABLE>();
    std::memcpy(static_cast<void*>(settings.pens.get()), pens_.get(), sizeof *pens_);
    return settings;
}

int ApplyNewDrawing(const NewDrawingSettings& settings) {
    _TABLE* table = CZemInfo::_tbl;
    if (table == nullptr) return 0;
    const HWND window = table->head.drawing.window;
    table->head.drawing = settings.header;
    // The view window is the new live one, never the dialog's copy.
    table->head.drawing.window = window;
    CZemInfo().SetWrkExtent(table->head.drawing.paper, table->head.drawing.orientation);
    BMDI& mdi = CZemInfo::b_mdi;
    mdi.wnd[0].paper_width = table->head.drawing.paper_width;
    mdi.wnd[0].paper_height = table->head.drawing.paper_height;
    const int windows = std::clamp<int32_t>(int32_t{mdi.count}, 0, kWindowRecordCount - 1);
    if (windows > 0) {
        CPenSpec().SetVariableColor();
        const COLORREF brush = table->head.drawing.background == 1 ? RGB(255, 255, 255) : RGB(0, 0, 0);
        for (int i = 1; i <= windows; ++i) {
            const HWND open = mdi.wnd[i].window;
            if (open == 0 || !SetWindowBackground(open, brush)) continue;
            if (CWnd* shown = CWnd::FromHandle(open)) shown->InvalidateRect(nullptr, TRUE);
        }
    }
    // The layers stay those of the start table: a figure shows only on a
    // layer the table holds, so a drawing without layers would show nothing
    // drawn in it.
    if (settings.pens) InstallPenTable(*settings.pens);
    B_PFRAME frame = settings.frame;
    frame_settings::FillConfirmed(&frame, table->head.drawing.paper_width, table->head.drawing.paper_height);
    std::string unwritten;
    // The drawing's first save writes into the user folder: a new home has
    // none until then.
    const std::string folder = CNewDrawingDlg::UserFolder();
    if (!CreateDirectories(folder.c_str())) unwritten += "\n" + folder;
    if (!frame_settings::WriteHandOver(frame)) unwritten += std::string("\n") + frame_settings::kHandOverFile;
    if (!frame_settings::WriteDefaults(frame)) unwritten += std::string("\n") + frame_settings::kDefaultsFile;
    if (unwritten.empty()) return 1;
    CWnd* main = CPeerLink::Pwnd;
    MessageBox(main != nullptr ? main->m_hWnd : kNoWindow,
               ("次の設定ファイルに書き込めませんでした。" + unwritten).c_str(), CNewDrawingDlg::kCaution,
               MB_OK | MB_ICONEXCLAMATION);
    return 0;
}

void InstallNewDrawingDialog() {
    CMainFrame::ToolDialogs().new_drawing = [](CMainFrame::ToolDialogHooks::NewDrawingChoice* choice) {
        auto dialog = std::make_unique<CNewDrawingDlg>(nullptr);
        const int answer = dialog->DoModal();
        if (answer != IDOK || choice == nullptr) return answer;
        auto settings = std::make_shared<NewDrawingSettings>(dialog->Settings());
        choice->path = settings->path;
        choice->apply = [settings] { ApplyNewDrawing(*settings); };
        return answer;
    };
}
