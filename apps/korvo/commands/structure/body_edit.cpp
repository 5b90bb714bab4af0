// 650 and 651: the body under the cursor marked, deleted by a click or by
// a window, or picked and given the dialog's kind and finish width. Every
// change is one undo step; a click or a window that removed nothing
// records none.
#include <algorithm>
#include <cstring>
#include <vector>

#include "BundleObj/BundleObj.h"
#include "bodyset/bodyset.h"
#include "draw/draw.h"
#include "geomkit/recttests.h"
#include "records/drawing_state.h"
#include "shared/command_shared.h"
#include "shared/figure_state.h"
#include "shared/lent_records.h"
#include "shared/work_block.h"
#include "structure/body_command.h"
#include "structure/body_dlg.h"
#include "workset/workset.h"
#include "zeminfo/zeminfo.h"

using namespace command_shared;

namespace body_undo {

int RecordBodies(const KUTAI* records, int n, int mark, bool join) {
    return lent_records::Record(kObjKutai, records, n, mark, join);
}

}  // namespace body_undo

namespace {

int Lines(const KUTAI& b) { return std::clamp<int32_t>(+b.line_count, 0, kElementFigures); }
int Circles(const KUTAI& b) { return std::clamp<int32_t>(+b.circle_count, 0, kElementFigures); }

bool ValidIndex(int i) { return CKutaiList::data != nullptr && i >= 0 && i < CKutaiList::No; }

// The body's own figures as hover marks: 1 drawn, 2 taken off.
void Mark(const KUTAI& b, int mode) {
    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    work_block::DrawMarked(draw, mode, b.lines, Lines(b), b.circles, Circles(b));
}

// The body's own figures shown selected (1) or as before (2).
void Select(const KUTAI& b, int mode) {
    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    work_block::DrawSelected(draw, mode, b.lines, Lines(b), b.circles, Circles(b));
}

bool TouchesWindow(const KUTAI& b, const DPT& c1, const DPT& c2) {
    CZemInfo zem;
    const DPT origin{0, 0};
    for (int k = 0; k < Lines(b); ++k) {
        if (!CBodyCommand::Pickable(b.lines[k].header)) continue;
        LINE l = b.lines[k];
        zem.Rotate(GroupAngle(l.header.group), &origin, &l);
        if (IsRectLine(&c1, &c2, &l) != 0) return true;
    }
    for (int k = 0; k < Circles(b); ++k) {
        if (!CBodyCommand::Pickable(b.circles[k].header)) continue;
        CIRL c = b.circles[k];
        zem.Rotate(GroupAngle(c.header.group), &origin, &c);
        if (IsRectCircle(&c1, &c2, &c) != 0) return true;
    }
    return false;
}

// The same body as `copy`: its head and own figures, ids included.
bool SameBody(const KUTAI& body, const KUTAI& copy) {
    if (body.line_count != copy.line_count || body.circle_count != copy.circle_count) return false;
    if (std::memcmp(&body.head, &copy.head, sizeof body.head) != 0) return false;
    return std::memcmp(body.lines, copy.lines, sizeof(LINE) * static_cast<size_t>(Lines(body))) == 0 &&
           std::memcmp(body.circles, copy.circles, sizeof(CIRL) * static_cast<size_t>(Circles(body))) == 0;
}

}  // namespace

void CBodyCommand::UnselectTaken() { Select(taken.record, 2); }

bool CBodyCommand::Pickable(const H_FIG& header) {
    return figure_state::Editable(header);
}

int CBodyCommand::BodyAt(POINT at) {
    if (CKutaiList::data == nullptr) return -1;
    CZemInfo zem;
    for (int32_t i = 0; i < CKutaiList::No; ++i) {
        const KUTAI& b = CKutaiList::data[i];
        for (int k = 0; k < Lines(b); ++k) {
            if (!Pickable(b.lines[k].header)) continue;
            const LINE shown = ToWindow(b.lines[k]);
            DPT end{};
            if (zem.IsLine(at, &shown, &end) != 0) return i;
        }
        for (int k = 0; k < Circles(b); ++k) {
            if (!Pickable(b.circles[k].header)) continue;
            const CIRL shown = ToWindow(b.circles[k]);
            if (zem.IsCircle(at, &shown) != 0) return i;
        }
    }
    return -1;
}

int CBodyCommand::HighlightUnderCursor() {
    const int before = ValidIndex(picked) ? picked : -1;
    picked = BodyAt(mouse_pt);
    if (picked != before) {
        if (before >= 0) Mark(CKutaiList::data[before], 2);
        if (picked >= 0) Mark(CKutaiList::data[picked], 1);
    }
    return picked >= 0 ? 1 : 0;
}

int CBodyCommand::DeleteAtPoint() {
    const int i = BodyAt(mouse_pt);
    if (i < 0) return 0;
    const BodyCopy removed(CKutaiList::data[i]);
    CKutaiList().Delete(i);
    body_undo::RecordBodies(&removed.record, 1, 2, false);
    GetDataFromList();
    // The marked body went with its figures; the indices behind it moved.
    picked = -1;
    return 1;
}

int CBodyCommand::DeleteWindowClick() {
    const int group = pen.attributes.group;
    if (body_step == kWindowFirst) {
        structure_frame::BeginWindow(window, mouse_pt, group);
        body_step = kWindowSecond;
        return 1;
    }
    if (body_step != kWindowSecond) return 0;
    structure_frame::EndWindow(window);
    body_step = kWindowFirst;
    DPT a = window.first;
    DPT b = structure_frame::WindowCorner(mouse_pt, group);
    structure_frame::OrderCorners(&a, &b);
    return DeleteInWindow(a, b);
}

int CBodyCommand::DeleteInWindow(const DPT& a, const DPT& b) {
    std::vector<BodyCopy> removed;
    for (int32_t i = 0; CKutaiList::data != nullptr && i < CKutaiList::No;) {
        if (!TouchesWindow(CKutaiList::data[i], a, b)) {
            ++i;
            continue;
        }
        removed.emplace_back(CKutaiList::data[i]);
        // The last body moves into slot i, which is tested again.
        CKutaiList().Delete(i);
    }
    if (removed.empty()) return 0;
    std::vector<KUTAI> records;
    records.reserve(removed.size());
    for (const BodyCopy& c : removed) records.push_back(c.record);
    body_undo::RecordBodies(records.data(), static_cast<int>(records.size()), 2, false);
    GetDataFromList();
    picked = -1;
    return 1;
}

int CBodyCommand::PickBody() {
    const int i = BodyAt(mouse_pt);
    if (i < 0) return 0;
    // A second pick replaces the first: its selection goes.
    if (body_taken == 1) Select(taken.record, 2);
    taken = BodyCopy(CKutaiList::data[i]);
    body_taken = 1;
    picked = i;
    Select(taken.record, 1);
    body_step = kChangeParameters;
    BodyDialog().ShowFor(kChange);
    param = taken.record.head;
    return 1;
}

int CBodyCommand::ApplyParameters() {
    KUTAI_HEAD head{};
    const int32_t length = event.length;
    if (length - kDdeHeadSize < static_cast<int>(sizeof head)) return 1;
    std::memcpy(&head, event.payload, sizeof head);
    const double finish = head.finish;
    if (!std::isfinite(finish)) {
        RefuseBeep();
        return 1;
    }
    param = head;
    if (body_cmd == kCreate && body_step == kCreateParameters) body_step = kVertex;
    if (body_cmd == kChange) ApplyChange();
    return 1;
}

int CBodyCommand::ApplyChange() {
    if (body_taken != 1) return 0;
    // The list may have changed since the pick (an undo): the body is
    // found again by its contents.
    int i = ValidIndex(picked) && SameBody(CKutaiList::data[picked], taken.record) ? picked : -1;
    for (int32_t k = 0; i < 0 && CKutaiList::data != nullptr && k < CKutaiList::No; ++k) {
        if (SameBody(CKutaiList::data[k], taken.record)) i = k;
    }
    if (i < 0) {
        RefuseBeep();
        return 0;
    }
    Select(taken.record, 2);
    BodyCopy changed(taken);
    const int16_t group = taken.record.head.group, layer = taken.record.head.layer;
    changed.record.head = param;
    // The body keeps its own group and layer.
    changed.record.head.group = group;
    changed.record.head.layer = layer;
    CKutaiList list;
    list.Delete(i);
    if (list.MakeKutai(&changed.record) != 1) {
        // Nothing changes: the body goes back as it was.
        BodyCopy back(taken);
        list.MakeKutai(&back.record);
        CBundleObject().RenewKutai(CKutaiList::No - 1);
        GetDataFromList();
        RefuseBeep();
        return 0;
    }
    CBundleObject().RenewKutai(CKutaiList::No - 1);
    GetDataFromList();
    // One step: the body as it was out, the body as it is in.
    body_undo::RecordBodies(&taken.record, 1, 2, false);
    body_undo::RecordBodies(&changed.record, 1, 1, true);
    body_taken = 0;
    picked = -1;
    body_step = kPickBody;
    CZemInfo::ms.state = 0;
    work_block::ClearPages();
    return 1;
}
