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
#include "homefiles/init_param_file.h"
#include "shared/frame_settings_file.h"
#include "shared/install_pens.h"
#include "shared/pen_group_file.h"
#include "shared/sxf_pen_tables.h"
#include "zeminfo/zeminfo.h"

namespace {

constexpr int kFolderImage = 0;
constexpr int kPenImage = 2;
constexpr size_t kPathBytes = sizeof(BMDI_WND::path);
constexpr const char* kDamagedGroups =
    "ペングループのファイル（DATA\\reg_pen.dat）が壊れているため、ユーザー定義のグループは表示されません。";
constexpr const char* kDamagedFrame =
    "図枠の設定ファイル（DATA\\fig_frame.dat）が壊れているため、図枠の設定は初期値から始めます。";

std::string FieldText(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

CComboBox* Combo(const CDialog& dialog, int id) { return dynamic_cast<CComboBox*>(dialog.GetDlgItem(id)); }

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

BEGIN_MESSAGE_MAP(CNewDrawingDlg, CPaperFrameDlg)
ON_NOTIFY(TVN_SELCHANGED, CNewDrawingDlg::kTree, OnSelchangedPenGroupTree)
END_MESSAGE_MAP()

CNewDrawingDlg::CNewDrawingDlg(CWnd* parent)
    : CPaperFrameDlg(kNewDrawingTemplate), pens_(std::make_unique<PEN_TABLE>()) {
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

void CNewDrawingDlg::InitFields() {
    // The layer list needs the pen table the tree's step leaves.
    InitPenGroupTree();
    InitFileName();
    InitPaper();
    InitFrame();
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
    ShowPaper();
}

void CNewDrawingDlg::InitFrame() {
    // A damaged file is said.
    if (ReadFrameDefaults() == FrameFileRead::kDamaged) {
        MessageBox(GetSafeHwnd(), kDamagedFrame, kCaution, MB_OK | MB_ICONEXCLAMATION);
    }
    SetDlgItemText(kYear, std::to_string(frame_.year).c_str());
    SetDlgItemText(kMonth, std::to_string(frame_.month).c_str());
    SetDlgItemText(kDay, std::to_string(frame_.day).c_str());
    // The widths shown are those the new drawing gets; the live drawing's
    // table is not touched, so a cancelled dialog leaves it as it was.
    ShowFrame();
    std::vector<std::string> layers;
    const int32_t held = pens_->count;  // packed: by value
    const int count = std::clamp<int32_t>(held, 0, kPenTableCapacity);
    for (int p = 0; p < count; ++p) {
        layers.push_back(FieldText(pens_->pen[p].layer_name, sizeof pens_->pen[p].layer_name));
    }
    ShowLists(layers, fonts_);
}

double CNewDrawingDlg::FrameLineWidth(int index) const { return widths_[index + 1]; }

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

// A date box whose text is no number gives 0, as the date boxes are read.
void CNewDrawingDlg::ReadDate(int id) {
    std::string typed;
    GetDlgItemText(id, typed);
    long value = 0;
    const int32_t number = LeadingInteger(typed, &value) ? Clamped(value, INT32_MIN, INT32_MAX) : 0;
    if (id == kYear) frame_.year = number;
    if (id == kMonth) frame_.month = number;
    if (id == kDay) frame_.day = number;
}

void CNewDrawingDlg::OnOwnEdit(int id) {
    if (id == kFileName) {
        std::string typed;
        GetDlgItemText(kFileName, typed);
        path_ = UserFolder() + typed;
    } else if (id == kYear || id == kMonth || id == kDay) {
        ReadDate(id);
    }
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
        // The layer list showed the pens in use; an index past the new pens
        // would name no layer of the new drawing. Layer 0, where figures go
        // without one, always stands.
        const int32_t pens = pens_->count;  // packed: by value
        const int32_t layer = frame_.layer;
        if (!MarginsFitPaper() || layer < 0 || (layer > 0 && layer >= pens)) {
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
    ShowLiveBackground();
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
