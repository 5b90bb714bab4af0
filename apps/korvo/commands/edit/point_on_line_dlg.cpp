/*
 * Ties three number fields to the dialog's values, tracks which end of the segment the distance
 * counts from, and packs these with the segment into one record.
 */
#include "edit/point_on_line_dlg.h"

#include "platform/controls.h"

CPointOnLineDlg::CPointOnLineDlg() : CSegmentDialog(kPointOnLineTemplate) {
    NumberField(kDistance, &distance);
    NumberField(kLength, &length);
    NumberField(kSlope, &slope);
}

CPointOnLineDlg& CPointOnLineDlg::Instance() {
    static CPointOnLineDlg dialog;
    return dialog;
}

// A newly taken segment puts the base back on its start, so a switch made for the previous one
// does not carry over.
void CPointOnLineDlg::SegmentTaken() { base = DPT{segment_.x1, segment_.y1}; }

BOOL CPointOnLineDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (static_cast<int>(LOWORD(wParam)) == kToggleBase && HIWORD(wParam) == BN_CLICKED) {
        // The current end is told by exact comparison, which works because `base` is copied
        // unrounded from the segment: for (0,0)-(10,0), one press gives (10,0), the next (0,0).
        const bool at_start = base.x == segment_.x1 && base.y == segment_.y1;
        base = at_start ? DPT{segment_.x2, segment_.y2} : DPT{segment_.x1, segment_.y1};
        SendParameters(CLineDivideCommand::kToggleBase);
        Show(1);
        return TRUE;
    }
    return CSegmentDialog::OnCommand(wParam, lParam);
}

// The base point's switch needs no values.
bool CPointOnLineDlg::ValuesPass(int code) const { return code == CLineDivideCommand::kToggleBase || length != 0; }

std::vector<uint8_t> CPointOnLineDlg::Payload(int) const { return PayloadOf(Record()); }

POINT_ON_LINE_REC CPointOnLineDlg::Record() const {
    POINT_ON_LINE_REC r{};
    r.base_x = base.x;
    r.base_y = base.y;
    r.distance = distance;
    r.length = length;
    r.slope = slope;
    r.segment = segment_;
    return r;
}
