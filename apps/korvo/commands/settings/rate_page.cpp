/*
 * Edits the drawing's coordinate groups in three parallel vectors, names_, scale_x_ and scale_y_,
 * which share one index with the list's rows; the drawing's table is written only by Apply. The
 * constructor fills the vectors, OnInitDialog shows them, and OnCommand passes typing and clicks
 * to handlers that change the vectors and then the rows. While filling_ is set, text changes made
 * by the page itself are not taken for typing. Apply checks the scales, writes the drawing, then
 * the start values if asked, and last calls SetGrpInfo on work_.
 */
#include "settings/rate_page.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "PeerLink/PeerLink.h"
#include "geomkit/texts.h"
#include "platform/controls.h"
#include "platform/listview.h"
#include "platform/ui.h"
#include "settings/options_apply.h"
#include "settings/page_fields.h"
#include "shared/number_field.h"
#include "zeminfo/zeminfo.h"

namespace {

struct Column {
    const char* heading;
    int width;
};
constexpr Column kColumns[] = {{"番号", 50}, {"名前", 100}, {"Ｘ倍率", 80}, {"Ｙ倍率", 80}};
constexpr int kOldColumns = 6;

// The stored count is clamped to the table's capacity, so loops up to the result stay inside the
// group array; without a table the page simply has no groups.
int LiveGroups() {
    if (CZemInfo::_tbl == nullptr || CZemInfo::_tbl->group == nullptr) return 0;
    return std::clamp<int>(CZemInfo::_tbl->head.groups, 0, CZemInfo::TableCapacity(0));
}

int LiveLayers() {
    if (CZemInfo::_tbl == nullptr || CZemInfo::_tbl->layer == nullptr) return 0;
    return std::clamp<int>(CZemInfo::_tbl->head.layers, 0, CZemInfo::TableCapacity(1));
}

// Record 0 holds the active state and the windows follow from 1, so the highest usable index is
// one less than the number of records.
int WindowCount() { return std::clamp<int32_t>(CZemInfo::b_mdi.count, 0, kWindowRecordCount - 1); }

std::string NewGroupName(int g) { return "ｸﾞﾙｰﾌﾟ_" + std::to_string(g); }

// "1/n" of a row, n with one decimal.
std::string RowScale(double scale) {
    char number[50];
    set_sform(1, number, GroupScaleDenominator(scale));
    return std::string("1/") + number;
}

// NaN fails the comparison and infinity the second test. A typed n that is infinite gives a scale
// of 0 and is caught here as well.
bool Positive(double scale) { return scale > 0 && std::isfinite(scale); }

// A window record's per-group values, kept across a growth of the group
// arrays, which makes them anew without their contents.
struct KeptWindowGroups {
    std::vector<uint8_t> flags;
    std::vector<DPT> origin;
    std::vector<double> angle, x_rate, y_rate, scale_x, scale_y;
};

// A null array leaves the vector empty, which Restore later takes as nothing to write back.
template <typename T>
void Keep(const T* from, int count, std::vector<T>* into) {
    if (from != nullptr) into->assign(from, from + count);
}
template <typename T>
void Restore(const std::vector<T>& from, T* into) {
    if (into != nullptr && !from.empty()) std::copy(from.begin(), from.end(), into);
}

// count must not exceed the length of the arrays in any record, since that many elements are read
// from each without a check.
std::vector<KeptWindowGroups> KeepWindowGroups(int count) {
    std::vector<KeptWindowGroups> kept(kWindowRecordCount);
    for (int i = 0; i < kWindowRecordCount; ++i) {
        const BMDI_WND& w = CZemInfo::b_mdi.wnd[i];
        Keep(w.group_flags, count, &kept[static_cast<size_t>(i)].flags);
        Keep(w.origin, count, &kept[static_cast<size_t>(i)].origin);
        Keep(w.angle, count, &kept[static_cast<size_t>(i)].angle);
        Keep(w.x_rate, count, &kept[static_cast<size_t>(i)].x_rate);
        Keep(w.y_rate, count, &kept[static_cast<size_t>(i)].y_rate);
        Keep(w.scale_x, count, &kept[static_cast<size_t>(i)].scale_x);
        Keep(w.scale_y, count, &kept[static_cast<size_t>(i)].scale_y);
    }
    return kept;
}

// The array pointers are read from b_mdi again here, because those seen by KeepWindowGroups are
// out of date once the arrays have been made anew.
void RestoreWindowGroups(const std::vector<KeptWindowGroups>& kept) {
    for (int i = 0; i < kWindowRecordCount; ++i) {
        BMDI_WND& w = CZemInfo::b_mdi.wnd[i];
        const KeptWindowGroups& k = kept[static_cast<size_t>(i)];
        Restore(k.flags, w.group_flags);
        Restore(k.origin, w.origin);
        Restore(k.angle, w.angle);
        Restore(k.x_rate, w.x_rate);
        Restore(k.y_rate, w.y_rate);
        Restore(k.scale_x, w.scale_x);
        Restore(k.scale_y, w.scale_y);
    }
}

// The active state's view into the active drawing's own record. The
// compact copy and its header belong to the record's window and stay.
void CopyWindowState(const BMDI_WND& from, BMDI_WND* to, int groups) {
    std::memcpy(to->path, from.path, sizeof to->path);
    to->window = from.window;
    to->wnd_rect = from.wnd_rect;
    to->move = from.move;
    to->f_dsp = from.f_dsp;
    to->paper_width = from.paper_width;
    to->paper_height = from.paper_height;
    to->groups = from.groups;
    // The elements are copied, not the pointers: each record keeps its own arrays, and an array
    // missing on either side is passed over.
    for (int g = 0; g < groups; ++g) {
        if (from.group_flags != nullptr && to->group_flags != nullptr) to->group_flags[g] = from.group_flags[g];
        if (from.origin != nullptr && to->origin != nullptr) to->origin[g] = from.origin[g];
        if (from.angle != nullptr && to->angle != nullptr) to->angle[g] = from.angle[g];
        if (from.x_rate != nullptr && to->x_rate != nullptr) to->x_rate[g] = from.x_rate[g];
        if (from.y_rate != nullptr && to->y_rate != nullptr) to->y_rate[g] = from.y_rate[g];
        if (from.scale_x != nullptr && to->scale_x != nullptr) to->scale_x[g] = from.scale_x[g];
        if (from.scale_y != nullptr && to->scale_y != nullptr) to->scale_y[g] = from.scale_y[g];
    }
}

}  // namespace

BEGIN_MESSAGE_MAP(CRate, COptionsPage)
ON_NOTIFY(NM_CLICK, CRate::kList, OnListClick)
END_MESSAGE_MAP()

CRate::CRate() : COptionsPage(kRatePageTemplate) {
    const int groups = LiveGroups();
    const BMDI_WND& active = CZemInfo::b_mdi.wnd[0];
    // The rates are loaded only when all groups fit GroupCapacity, since g indexes xRate and yRate
    // directly; names and scales are taken in either case.
    const bool rates = groups <= CZemInfo::GroupCapacity();
    for (int g = 0; g < groups; ++g) {
        const GROUP_REC& group = CZemInfo::_tbl->group[g];
        // The length is bounded by the field, so a name that fills it without a terminator does
        // not run on into the next member.
        names_.emplace_back(group.name, strnlen(group.name, sizeof group.name - 1));
        // Packed fields: copied before they are handed on.
        const double sx = group.scale_x;
        const double sy = group.scale_y;
        scale_x_.push_back(sx);
        scale_y_.push_back(sy);
        if (!rates) continue;
        // ApplyToDrawing later writes xRate and yRate back into this same record, so they have to
        // match it from the start.
        if (active.x_rate != nullptr) CZemInfo::xRate[g] = active.x_rate[g];
        if (active.y_rate != nullptr) CZemInfo::yRate[g] = active.y_rate[g];
    }
}

CListCtrl* CRate::List() const { return dynamic_cast<CListCtrl*>(GetDlgItem(kList)); }

BOOL CRate::OnInitDialog() {
    CFillingGuard filling(&filling_);
    if (CWnd* name = GetDlgItem(kName)) name->SendMessage(EM_LIMITTEXT, kNameBytes, 0);
    CListCtrl* list = List();
    if (list != nullptr) {
        list->SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
        // Column 0 is deleted each time because the others move down; the loop ends early when no
        // column is left.
        for (int c = 0; c < kOldColumns && list->GetColumnCount() > 0; ++c) list->DeleteColumn(0);
        list->DeleteAllItems();
        int c = 0;
        for (const Column& column : kColumns) list->InsertColumn(c++, column.heading, LVCFMT_LEFT, column.width);
    }
    current_ = 0;
    for (int g = 0; g < Count(); ++g) FillRow(g, true);
    ShowGroup(0);
    return TRUE;
}

void CRate::FillRow(int g, bool insert) {
    CListCtrl* list = List();
    if (list == nullptr || g < 0 || g >= Count()) return;
    const std::string number = std::to_string(g);
    if (insert) {
        // Row and group share one index, so callers insert in ascending order, each new row
        // directly after the one before.
        list->InsertItem(g, number.c_str());
    } else {
        list->SetItemText(g, 0, number.c_str());
    }
    list->SetItemText(g, 1, Name(g).c_str());
    list->SetItemText(g, 2, RowScale(ScaleX(g)).c_str());
    list->SetItemText(g, 3, RowScale(ScaleY(g)).c_str());
}

// Does not set current_; callers do that first. The texts shown also become kept_x_ and kept_y_,
// the ones a negative entry falls back to.
void CRate::ShowGroup(int g) {
    if (g < 0 || g >= Count()) return;
    CFillingGuard filling(&filling_);
    ShowWholeField(*this, kNumber, g);
    SetDlgItemText(kName, Name(g).c_str());
    char number[50];
    // The text may be rounded to prt_pos decimals, but the exact scale survives in the vector,
    // because the guard keeps this text from coming back through OnScale.
    set_sform(CPeerLink::prt_pos, number, GroupScaleDenominator(ScaleX(g)));
    SetDlgItemText(kScaleX, number);
    kept_x_ = number;
    set_sform(CPeerLink::prt_pos, number, GroupScaleDenominator(ScaleY(g)));
    SetDlgItemText(kScaleY, number);
    kept_y_ = number;
}

void CRate::OnNumber() {
    uint32_t n = 0;
    // The widest limit is passed so that a number past the last group reaches the test below: with
    // 3 groups, typing 7 selects group 0.
    if (!ReadWholeField(*this, kNumber, std::numeric_limits<uint32_t>::max(), &n)) return;
    if (Count() == 0) return;
    if (n >= static_cast<uint32_t>(Count())) {
        // A number beyond the last group stands for group 0.
        {
            // Setting the text raises EN_CHANGE while this handler still runs; the guard stops the
            // nested call.
            CFillingGuard filling(&filling_);
            SetDlgItemText(kNumber, "0");
        }
        n = 0;
    }
    if (static_cast<int>(n) == current_) return;
    current_ = static_cast<int>(n);
    if (CListCtrl* list = List()) list->SetItemState(current_, LVIS_SELECTED, LVIS_SELECTED);
    ShowGroup(current_);
}

void CRate::OnName() {
    if (current_ < 0 || current_ >= Count()) return;
    std::string text;
    GetDlgItemText(kName, text);
    // The refused text stays in the edit, while names_ and the row keep the last name that fitted.
    if (text.size() > static_cast<size_t>(kNameBytes)) {
        MessageBeep(0xFFFFFFFF);
        return;
    }
    names_[static_cast<size_t>(current_)] = text;
    FillRow(current_, false);
}

void CRate::OnScale(int id) {
    if (current_ < 0 || current_ >= Count()) return;
    std::string& kept = id == kScaleX ? kept_x_ : kept_y_;
    std::string text;
    GetDlgItemText(id, text);
    float typed = 0;
    if (!ParseNumberText(text.c_str(), &typed)) {
        // Not a number (yet): the scale stays.
        kept = text;
        return;
    }
    if (typed < 0) {
        // A negative n is taken back in the edit.
        CFillingGuard filling(&filling_);
        SetDlgItemText(id, kept.c_str());
        return;
    }
    kept = text;
    // Zero has no reciprocal, and it also occurs on the way to an entry such as 0.5, so the text
    // is kept and the stored scale stays.
    if (typed == 0) return;
    // The edit holds the n of 1/n: typing 50 stores 0.02.
    const double scale = 1.0 / static_cast<double>(typed);
    std::vector<double>& scales = id == kScaleX ? scale_x_ : scale_y_;
    if (scale == scales[static_cast<size_t>(current_)]) return;
    scales[static_cast<size_t>(current_)] = scale;
    FillRow(current_, false);
}

void CRate::OnListClick(NMHDR* /*header*/, LRESULT* result) {
    *result = 0;
    CListCtrl* list = List();
    if (list == nullptr) return;
    // Several rows can be selected at once; the lowest one in the list is the one shown. With none
    // selected last stays -1 and the edits are left alone.
    int last = -1;
    for (int row = list->GetNextItem(-1, LVNI_SELECTED); row >= 0; row = list->GetNextItem(row, LVNI_SELECTED)) {
        last = row;
    }
    if (last < 0 || last >= Count()) return;
    current_ = last;
    ShowGroup(current_);
}

void CRate::OnAdd() {
    if (Count() >= kMaxGroups) {
        MessageBeep(0xFFFFFFFF);
        return;
    }
    // The count before the push is the new group's index: with groups 0 to 2 present, the new one
    // is 3 and carries that number in its name. All three vectors must grow together.
    const int g = Count();
    names_.push_back(NewGroupName(g));
    scale_x_.push_back(1.0);
    scale_y_.push_back(1.0);
    FillRow(g, true);
}

void CRate::OnDelete() {
    // At least one group has to remain.
    if (Count() <= 1) {
        MessageBeep(0xFFFFFFFF);
        return;
    }
    CListCtrl* list = List();
    if (list == nullptr) return;
    // Only the first selected row is removed, even when more are selected.
    const int row = list->GetNextItem(-1, LVNI_SELECTED);
    if (row < 0 || row >= Count()) return;
    names_.erase(names_.begin() + row);
    scale_x_.erase(scale_x_.begin() + row);
    scale_y_.erase(scale_y_.begin() + row);
    while (list->GetItemCount() > row) list->DeleteItem(row);
    // Every row shows its own index, so those from the deleted one on are dropped and built again:
    // deleting row 1 of 4 removes rows 1 to 3 and inserts 1 and 2.
    for (int g = row; g < Count(); ++g) FillRow(g, true);
}

BOOL CRate::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    const UINT code = HIWORD(wParam);
    if (code == EN_CHANGE) {
        if (filling_) return TRUE;
        switch (id) {
            case kNumber: OnNumber(); return TRUE;
            case kName: OnName(); return TRUE;
            case kScaleX:
            case kScaleY: OnScale(id); return TRUE;
            default: break;
        }
    } else if (code == BN_CLICKED) {
        switch (id) {
            case kAdd: OnAdd(); return TRUE;
            case kDelete: OnDelete(); return TRUE;
            default: break;
        }
    }
    return COptionsPage::OnCommand(wParam, lParam);
}

// False means only that the storage could not grow; a page with fewer groups than the drawing is
// passed over and still counts as success.
bool CRate::ApplyToDrawing() {
    _TABLE* table = CZemInfo::_tbl;
    const int live = LiveGroups();
    const int count = Count();
    // Groups removed on the page leave the drawing's groups as they are.
    if (count < live) return true;
    if (count > live || count > CZemInfo::GroupCapacity()) {
        // The table's storage grows first; the window records' per-group
        // arrays are made anew by the growth and get their values back.
        const int16_t old = table->head.groups;
        // The smaller of the two counts keeps the reads inside the old arrays, which are bounded
        // by GroupCapacity, and leaves out entries no group uses.
        const std::vector<KeptWindowGroups> kept = KeepWindowGroups(std::min(live, CZemInfo::GroupCapacity()));
        // The new count has to stand in the header before the allocation runs, and is taken back
        // if that fails. kMaxGroups keeps additions within int16_t.
        table->head.groups = static_cast<int16_t>(count);
        CZemInfo grow;
        if (grow.AllocLocalMemory1() == 0) {
            table->head.groups = old;
            RestoreWindowGroups(kept);
            return false;
        }
        RestoreWindowGroups(kept);
        // Added groups start zeroed with just the editable flag; the loop below gives them their
        // names and scales.
        for (int g = live; g < count; ++g) {
            GROUP_REC& added = table->group[g];
            std::memset(&added, 0, sizeof added);
            added.flags = kStateEditable;
        }
    }
    for (int g = 0; g < count; ++g) {
        GROUP_REC& group = table->group[g];
        // Clearing the field and copying at most one byte less than its size leaves the name
        // terminated; a longer one is cut.
        std::memset(group.name, 0, sizeof group.name);
        std::memcpy(group.name, Name(g).data(), std::min(Name(g).size(), sizeof group.name - 1));
        group.scale_x = ScaleX(g);
        group.scale_y = ScaleY(g);
    }
    BMDI_WND& active = CZemInfo::b_mdi.wnd[0];
    active.groups = count;
    for (int g = 0; g < count; ++g) {
        if (active.scale_x != nullptr) active.scale_x[g] = ScaleX(g);
        if (active.scale_y != nullptr) active.scale_y[g] = ScaleY(g);
        if (active.x_rate != nullptr) active.x_rate[g] = CZemInfo::xRate[g];
        if (active.y_rate != nullptr) active.y_rate[g] = CZemInfo::yRate[g];
    }
    for (int i = 1; i <= WindowCount(); ++i) {
        BMDI_WND& record = CZemInfo::b_mdi.wnd[i];
        // The active drawing's own record is recognised by its path, and the first match ends the
        // search. Without it, the record would still hold the old scales.
        if (std::strncmp(record.path, active.path, sizeof record.path) != 0) continue;
        CopyWindowState(active, &record, count);
        break;
    }
    return true;
}

void CRate::ApplyToFile() {
    COptionsApply* apply = COptionsApply::Current();
    init_param::Image* image = apply != nullptr ? apply->InitParam() : nullptr;
    if (image == nullptr) return;
    const _TABLE* table = CZemInfo::_tbl;
    const int live = LiveGroups();
    // Unlike the drawing, the start values may shrink: they get exactly the page's groups.
    image->groups.resize(static_cast<size_t>(Count()));
    for (int g = 0; g < Count(); ++g) {
        GROUP_REC record{};
        // Starting from the drawing's record carries over the members this page does not edit; a
        // group the drawing lacks starts from zeros.
        if (g < live) record = table->group[g];
        std::memset(record.name, 0, sizeof record.name);
        std::memcpy(record.name, Name(g).data(), std::min(Name(g).size(), sizeof record.name - 1));
        record.scale_x = ScaleX(g);
        record.scale_y = ScaleY(g);
        image->groups[static_cast<size_t>(g)] = record;
    }
    // As many layers as the file has; where the drawing has fewer, the
    // file's own records stay.
    const size_t layers = std::min(image->layers.size(), static_cast<size_t>(LiveLayers()));
    for (size_t l = 0; l < layers; ++l) image->layers[l] = table->layer[l];
}

int CRate::Apply(int answer) {
    if (CZemInfo::_tbl == nullptr) return 0;
    // All scales are tested before the first write, so one bad value cannot leave the drawing half
    // changed.
    for (int g = 0; g < Count(); ++g) {
        if (!Positive(ScaleX(g)) || !Positive(ScaleY(g))) return 0;
    }
    // The drawing goes first because ApplyToFile copies its group records out of the table, and a
    // failed growth must not reach the start values.
    if (!ApplyToDrawing()) return 0;
    if (answer == 1) ApplyToFile();
    work_.SetGrpInfo();
    return 1;
}
