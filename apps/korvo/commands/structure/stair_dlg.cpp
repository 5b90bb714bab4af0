/*
 * Runs the dialog that collects a stair's kind, sizes and step counts and shows a picture of the
 * chosen kind. The values live in two places: the number fields write to members of their own,
 * while kind, step counts, flags and base points stay in record_, and Record() joins both whenever
 * a whole record is needed. The module hands its values in through the hooks bound at the end, and
 * the payload carries the joined record back.
 */
#include "structure/stair_dlg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "draw/draw.h"
#include "platform/controls.h"
#include "platform/dc.h"
#include "platform/ui.h"
#include "shared/number_field.h"
#include "shared/part_drawing.h"
#include "structure/stair_geometry.h"

namespace {

constexpr const char* kStraight = "直線";
constexpr const char* kTurnBack = "折り返し";

// The kind field may fill its array without a closing zero, so the copy is one byte longer and
// zeroed.
std::string KindText(const STAIR_HEAD& r) {
    char text[sizeof r.kind + 1] = {};
    std::memcpy(text, r.kind, sizeof r.kind);
    return text;
}

// Clearing 50 bytes and copying 49 at most keeps a closing zero and leaves no tail of a longer
// former kind.
void SetKind(STAIR_HEAD* r, const char* kind) {
    std::memset(r->kind, 0, 50);
    std::strncpy(r->kind, kind, 49);
}

// The box of the points, the line ends and the text corners, as the
// picture lies in the window (y down). Circles do not place the picture.
part_drawing::Box PlacingBox(const part_drawing::Figures& f) {
    // The first point replaces the empty box instead of widening it, or the origin would always
    // count: (100,50) and (120,80) give 100 to 120 by 50 to 80, not a box from 0.
    part_drawing::Box box{0, 0, 0, 0, true};
    auto add = [&box](double x, double y) {
        if (box.empty) {
            box = part_drawing::Box{x, y, x, y, false};
            return;
        }
        box.left = std::min(box.left, x);
        box.right = std::max(box.right, x);
        box.top = std::min(box.top, y);
        box.bottom = std::max(box.bottom, y);
    };
    for (const PTDT& p : f.points) add(p.x, p.y);
    for (const LINE& l : f.lines) {
        add(l.x1, l.y1);
        add(l.x2, l.y2);
    }
    for (const S_WORD& w : f.texts) {
        const DPT corners[4] = {w.c1, w.c2, w.c3, w.c4};
        for (const DPT& c : corners) add(c.x, c.y);
    }
    return box;
}

}  // namespace

const library_preview::Caller CStairDlg::kPreview{150, CStairDlg::kCell, RGB(255, 255, 255), RGB(0, 0, 0), 0.95};

BEGIN_MESSAGE_MAP(CStairDlg, CModuleDialog)
ON_WM_PAINT()
ON_WM_CLOSE()
END_MESSAGE_MAP()

CStairDlg::CStairDlg() : CModuleDialogOf(kTemplate) {
    NumberField(kWidth, &width_);
    NumberField(kTread, &tread_);
    NumberField(kLanding, &landing_);
    NumberField(kDistance1, &distance1_);
    NumberField(kDistance2, &distance2_);
    SetFocusField(kWidth);
    // This kind outlives the first SetParameters, which keeps the dialog's kind over the module's.
    SetKind(&record_, kTurnBack);
    record_.area = 1;
    record_.arrow = 1;
}

CStairDlg& CStairDlg::Instance() {
    static CStairDlg dialog;
    return dialog;
}

BOOL CStairDlg::OnInitDialog() {
    CModuleDialogOf::OnInitDialog();
    if (auto* list = dynamic_cast<CComboBox*>(GetDlgItem(kKindList))) {
        // The order matters: RefreshControls selects by index, 0 for straight and 1 for turn-back.
        list->ResetContent();
        list->AddString(kStraight);
        list->AddString(kTurnBack);
    }
    EnableByKind();
    return TRUE;
}

// The first call takes everything but the kind; later ones take only base points and width, so
// entries carry over from stair to stair. With 250 in the tread field, a second call bringing 300
// leaves 250.
int CStairDlg::SetParameters(const STAIR_HEAD& param) {
    // Typed sizes must reach record_ first, since the members are reloaded from it below and would
    // otherwise fall back to older values.
    record_ = Record();
    if (taken_once_ == 1) {
        // Only the base points and the width follow the module.
        std::memcpy(record_.corners, param.corners, sizeof record_.corners);
        record_.width = param.width;
    } else {
        STAIR_HEAD taken = param;
        std::memcpy(taken.kind, record_.kind, sizeof taken.kind);
        record_ = taken;
    }
    taken_once_ = 1;
    width_ = record_.width;
    tread_ = record_.tread;
    landing_ = record_.landing;
    distance1_ = record_.distance1;
    distance2_ = record_.distance2;
    RefreshControls();
    return 1;
}

STAIR_HEAD CStairDlg::Record() const {
    STAIR_HEAD r = record_;
    r.width = width_;
    r.tread = tread_;
    r.landing = landing_;
    r.distance1 = distance1_;
    r.distance2 = distance2_;
    return r;
}

// A kind with no picture gives an empty path, for which PaintPreview draws nothing.
std::string CStairDlg::PreviewPath(const char* kind) {
    if (kind == nullptr) return std::string();
    if (std::strcmp(kind, kStraight) == 0) return library_preview::PartDrawingPath("stair1.zem");
    if (std::strcmp(kind, kTurnBack) == 0) return library_preview::PartDrawingPath("stair2.zem");
    return std::string();
}

int CStairDlg::PaintPreview(CDC* dc, const std::string& path, const RECT& cell) {
    if (path.empty()) return 0;
    part_drawing::Figures figures;
    // Ellipses are not drawn in this picture.
    const unsigned kinds = part_drawing::kPoints | part_drawing::kLines | part_drawing::kCircles | part_drawing::kTexts;
    if (!part_drawing::Read(path, kinds, &figures)) return 0;
    // Mirroring comes before the box is measured, because PlacingBox expects y to run down as in
    // the window.
    part_drawing::MirrorY(&figures);
    const part_drawing::Box box = PlacingBox(figures);
    if (box.empty) return 0;
    const double scale =
        library_preview::Scale(cell.right - cell.left, cell.bottom - cell.top, box, kPreview.reduction);
    CDraw draw(dc);
    // BkColor is static and so shared by every CDraw; it is put back after the picture.
    const COLORREF kept = CDraw::BkColor;
    CDraw::BkColor = kPreview.background;
    library_preview::DrawCentred(&draw, cell, box, scale, kPreview.background, kPreview.substitute, &figures);
    CDraw::BkColor = kept;
    return 1;
}

void CStairDlg::RefreshControls() {
    // Before the window is made the values just wait in record_ and the members.
    if (!Made()) return;
    // While this is set OnCommand ignores a selection change, so that setting the list cannot
    // re-enter OnKindChange, which itself calls this method. It is cleared before the edits are
    // written, as their handlers have to run.
    refreshing_ = true;
    const std::string kind = KindText(record_);
    if (auto* list = dynamic_cast<CComboBox*>(GetDlgItem(kKindList))) {
        if (kind == kStraight) list->SetCurSel(0);
        if (kind == kTurnBack) list->SetCurSel(1);
    }
    refreshing_ = false;
    // Each text written is read back by its update handler, so the record
    // holds the numbers as the edits show them.
    ShowNumberField(*this, kWidth, width_);
    ShowNumberField(*this, kTread, tread_);
    ShowNumberField(*this, kLanding, landing_);
    ShowNumberField(*this, kDistance1, distance1_);
    ShowNumberField(*this, kDistance2, distance2_);
    char text[32];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(record_.steps1));
    SetDlgItemText(kSteps1, text);
    std::snprintf(text, sizeof text, "%d", static_cast<int>(record_.steps2));
    SetDlgItemText(kSteps2, text);
    if (record_.area == 1) CheckDlgButton(kArea, BST_CHECKED);
    if (record_.arrow == 1) CheckDlgButton(kArrow, BST_CHECKED);
}

void CStairDlg::ShowValues() {
    RefreshControls();
    EnableByKind();
}

// Tread, first step count and first distance stay open for both kinds; an unknown kind leaves the
// fields as they were.
void CStairDlg::EnableByKind() {
    const std::string kind = KindText(record_);
    if (kind != kStraight && kind != kTurnBack) return;
    // A straight stair takes its width from its base points.
    const BOOL on = kind == kTurnBack ? TRUE : FALSE;
    for (int id : {kLanding, kSteps2, kWidth, kDistance2}) {
        if (CWnd* field = GetDlgItem(id)) field->EnableWindow(on);
    }
}

void CStairDlg::OnKindChange() {
    auto* list = dynamic_cast<CComboBox*>(GetDlgItem(kKindList));
    const int chosen = list != nullptr ? list->GetCurSel() : -1;
    if (chosen < 0) return;
    std::string text;
    list->GetLBText(chosen, text);
    SetKind(&record_, text.c_str());
    EnableByKind();
    // The picture depends on the kind, so its cell has to be painted again.
    library_preview::InvalidateCell(this, kCell);
    RefreshControls();
}

void CStairDlg::ReadSteps(int id) {
    char text[101] = {};
    GetDlgItemText(id, text, 100);
    float& parsed = steps_parsed_[id == kSteps1 ? 0 : 1];
    // The range test comes before the conversion because a float outside int's range has no
    // defined int value; written negated, it also turns away NaN. A fraction is cut towards zero:
    // 12.7 stores 12.
    float v = 0;
    // A text that gives no whole number in range keeps the count.
    if (!ParseNumberText(text, &v) || !(std::fabs(v) < 2147483648.0f)) return;
    parsed = v;
    const int16_t steps = StairStepsAsStored(static_cast<int>(std::trunc(v)));
    if (id == kSteps1) {
        record_.steps1 = steps;
    } else {
        record_.steps2 = steps;
    }
}

// The second count matters only for a turn-back stair, as its field is disabled for a straight
// one. Counts 12 and 0 pass as straight and fail as turn-back.
bool CStairDlg::ValuesPass(int) const {
    // Every flight needs one tread at least; the other values are drawn as
    // they are.
    if (record_.steps1 < 1) return false;
    if (KindText(record_) == kTurnBack && record_.steps2 < 1) return false;
    return true;
}

// Record() is sent rather than record_, which may lag behind the number fields.
std::vector<uint8_t> CStairDlg::Payload(int) const { return PayloadOf(Record()); }

BOOL CStairDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    const UINT code = HIWORD(wParam);
    if (code == CBN_SELCHANGE && id == kKindList) {
        if (!refreshing_) OnKindChange();
        return TRUE;
    }
    if (code == BN_CLICKED && (id == kArea || id == kArrow)) {
        uint8_t flag = id == kArea ? record_.area : record_.arrow;
        // The flag is flipped, with anything but 1 counting as off: 1 becomes 0, 0 becomes 1.
        flag = flag == 1 ? 0 : 1;
        if (id == kArea) {
            record_.area = flag;
        } else {
            record_.arrow = flag;
        }
        return TRUE;
    }
    if ((code == EN_UPDATE || code == EN_CHANGE) && (id == kSteps1 || id == kSteps2)) {
        ReadSteps(id);
        return TRUE;
    }
    return CModuleDialogOf::OnCommand(wParam, lParam);
}

void CStairDlg::OnPaint() {
    // Made before the early return, since its constructor and destructor validate the window;
    // without them Windows would keep sending WM_PAINT.
    CPaintDC paint(GetSafeHwnd());
    RECT cell{};
    if (!library_preview::CellRect(*this, kCell, &cell)) return;
    CBrush fill(kPreview.background);
    // The fill wipes the former kind's picture and leaves a plain cell when the new one cannot be
    // read.
    paint.FillRect(&cell, &fill);
    PaintPreview(&paint, PreviewPath(KindText(record_).c_str()), cell);
}

// The default handling is not called, so the close button only sends a cancel.
void CStairDlg::OnClose() { SendCancel(); }

// Each hook asks for Instance() when it runs, so installing creates no dialog.
void InstallStairDialog() {
    StairCommandHooks& hooks = StairHooks();
    hooks.open_dialog = [] { CStairDlg::Instance().Open(); };
    hooks.show_dialog = [](int mode) {
        if (mode == 1) {
            // The create command is named whichever command runs; ApplyParameters goes by st_cmd
            // instead.
            CStairDlg::Instance().ShowFor(CStairCommand::kCreate);
        } else {
            CStairDlg::Instance().Show(0);
        }
    };
    hooks.set_parameters = [](const STAIR_HEAD& param) { CStairDlg::Instance().SetParameters(param); };
}
