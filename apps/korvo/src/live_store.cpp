/*
 * Lends the process's one drawing store to another drawing and brings the live one back. The order
 * is Keep, Borrow, Restore, then End or Discard: figures travel through the TEMP copy, while the
 * table, view and window record are held in the keeper's members. kept_ says that the copy is
 * valid, borrowed_ that the store holds something else, and borrow_count sums the latter over
 * keepers for LiveStoreBorrowed.
 */
#include "live_store.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <ctime>

#include "ZemFile/ZemFile.h"
#include "platform/file.h"
#include "platform/home.h"
#include "platform/ui.h"
#include "platform/wnd.h"
#include "viewset/viewset.h"
#include "zeminfo/zeminfo.h"

namespace {

int borrow_count = 0;  // keepers whose store is lent out right now

template <class T>
void CopyOut(const T* from, int count, std::vector<T>* to) {
    if (from == nullptr) {
        to->clear();
        return;
    }
    to->assign(from, from + std::max(count, 0));
}

// Writes as many items as were kept and checks no size, so the target must already be allocated
// for the kept counts.
template <class T>
void CopyBack(const std::vector<T>& from, T* to) {
    if (to != nullptr) std::copy(from.begin(), from.end(), to);
}

std::string HomeFile(const std::string& relative) {
    std::string path;
    HomePath(relative.c_str(), &path);
    return path;
}

}  // namespace

const char* const CLiveStoreKeeper::kReadBackFailedMessage =
    "編集中の図面を読み戻せませんでした。図面の控えをBACKUPフォルダに移しました。";

bool LiveStoreBorrowed() { return borrow_count > 0; }

CLiveStoreKeeper::CLiveStoreKeeper()
    : copy_path_(HomeFile("TEMP\\swapped." + std::to_string(getpid()) + ".dat")) {}

CLiveStoreKeeper::~CLiveStoreKeeper() { End(); }

void CLiveStoreKeeper::SetBorrowed(bool on) {
    // Each keeper counts once at most, so repeated Borrow or Restore calls leave borrow_count
    // balanced.
    if (on == borrowed_) return;
    borrowed_ = on;
    borrow_count += on ? 1 : -1;
}

void CLiveStoreKeeper::CopyState() {
    CZemInfo zem;
    const _TABLE* t = CZemInfo::_tbl;
    head_ = t->head;
    CopyOut(t->group, t->head.groups, &groups_);
    CopyOut(t->layer, t->head.layers, &layers_);
    CopyOut(t->font, t->head.fonts, &fonts_);
    CopyOut(t->pen, t->head.pens, &pens_);
    lkinds_.assign(t->lkind, t->lkind + kLineKindCount);
    line_widths_.assign(t->line_width, t->line_width + kLineWidthCount);
    CopyOut(CZemInfo::xRate, t->head.groups, &x_rates_);
    CopyOut(CZemInfo::yRate, t->head.groups, &y_rates_);
    f_dsp_ = CZemInfo::f_dsp;
    move_ = CZemInfo::Move;
    wnd_rect_ = CZemInfo::WndRect;
    const BMDI_WND& a = CZemInfo::b_mdi.wnd[0];
    // This copies only the record's pointers; the arrays behind them are copied one by one below.
    active_.record = a;
    const int n = a.groups;
    CopyOut(a.group_flags, n, &active_.group_flags);
    CopyOut(a.origin, n, &active_.origin);
    CopyOut(a.angle, n, &active_.angle);
    CopyOut(a.x_rate, n, &active_.x_rate);
    CopyOut(a.y_rate, n, &active_.y_rate);
    CopyOut(a.scale_x, n, &active_.scale_x);
    CopyOut(a.scale_y, n, &active_.scale_y);
}

int CLiveStoreKeeper::Keep() {
    if (kept_) return 1;
    CopyState();
    CZemFile file;
    if (file.WriteFile(copy_path_.c_str()) != 1) {
        // A partly written copy is removed, and with kept_ still false Borrow refuses to touch the
        // store.
        DeleteFile(copy_path_.c_str());
        return 0;
    }
    kept_ = true;
    return 1;
}

int CLiveStoreKeeper::Borrow(const char* path) {
    if (!kept_ || path == nullptr) return 0;
    // Set before the read, because even a failed read can leave the store changed; Restore then
    // knows to read the live drawing back.
    SetBorrowed(true);
    CZemFile file;
    return file.ReadFile(path, CZemInfo::_tbl) == 1 ? 1 : 0;
}

void CLiveStoreKeeper::PutStateBack() {
    CZemInfo zem;
    _TABLE* t = CZemInfo::_tbl;
    // The counts go in first so that the tables are allocated for the kept drawing; only then is
    // there room for the records copied back below.
    t->head.groups = head_.groups;
    t->head.layers = head_.layers;
    t->head.fonts = head_.fonts;
    t->head.pens = head_.pens;
    zem.AllocLocalMemory1();
    zem.AllocLocalMemory2();
    zem.AllocLocalMemory3();
    zem.AllocLocalMemory4();
    t->head = head_;
    CopyBack(groups_, t->group);
    CopyBack(layers_, t->layer);
    CopyBack(fonts_, t->font);
    CopyBack(pens_, t->pen);
    std::copy(lkinds_.begin(), lkinds_.end(), t->lkind);
    std::copy(line_widths_.begin(), line_widths_.end(), t->line_width);
    CZemInfo::WndRect = wnd_rect_;
}

int CLiveStoreKeeper::Restore() {
    if (!kept_) return 1;
    PutStateBack();
    // Nothing was read over the figures, so putting the table back is enough.
    if (!borrowed_) return 1;
    CZemFile file;
    if (file.ReadFile(copy_path_.c_str(), CZemInfo::_tbl) != 1) {
        // The copy is the only whole form of the user's drawing now: keep
        // it where the TEMP clean-up does not reach.
        std::string folder = HomeFile("BACKUP");
        CreateDirectory(folder.c_str());
        rescued_ = HomeFile("BACKUP\\swapped." + std::to_string(getpid()) + "." +
                            std::to_string(static_cast<long long>(std::time(nullptr))) + ".zem");
        // If the move fails, the copy stays in TEMP and rescued_ names it there.
        if (MoveFile(copy_path_.c_str(), rescued_.c_str()) != TRUE) rescued_ = copy_path_;
        // No other drawing's lists stay under the live drawing's path.
        file.EmptyDrawing();
        // With kept_ cleared, a following Discard, also the one in End or the destructor, does not
        // delete the rescued copy.
        kept_ = false;
        SetBorrowed(false);
        AfxMessageBox((std::string(kReadBackFailedMessage) + "\n" + rescued_).c_str(),
                      MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    PutStateBack();  // the reader gave the table the file's header and defaults
    CZemInfo zem;
    CZemInfo::_tbl->head.drawing.scroll_bars = 0;
    zem.SetWrkExtent(head_.drawing.paper, head_.drawing.orientation);
    CZemInfo::_tbl->head.drawing.scroll_bars = head_.drawing.scroll_bars;
    CopyBack(x_rates_, CZemInfo::xRate);
    CopyBack(y_rates_, CZemInfo::yRate);
    CZemInfo::f_dsp = f_dsp_;
    CZemInfo::Move = move_;
    BMDI_WND& a = CZemInfo::b_mdi.wnd[0];
    // Pointers stay the live record's; their contents come back.
    uint8_t* flags = a.group_flags;
    DPT* origin = a.origin;
    double *angle = a.angle, *xr = a.x_rate, *yr = a.y_rate, *sx = a.scale_x, *sy = a.scale_y;
    a = active_.record;
    a.group_flags = flags;
    a.origin = origin;
    a.angle = angle;
    a.x_rate = xr;
    a.y_rate = yr;
    a.scale_x = sx;
    a.scale_y = sy;
    CopyBack(active_.group_flags, flags);
    CopyBack(active_.origin, origin);
    CopyBack(active_.angle, angle);
    CopyBack(active_.x_rate, xr);
    CopyBack(active_.y_rate, yr);
    CopyBack(active_.scale_x, sx);
    CopyBack(active_.scale_y, sy);
    CDisplayList display;
    display.GetDataFromList();
    SetBorrowed(false);
    return 1;
}

int CLiveStoreKeeper::End() {
    // The result is taken before Discard, which answers 1 once nothing is lent out and would hide
    // a failed read.
    const int back = Restore();
    Discard();
    return back;
}

int CLiveStoreKeeper::Discard() {
    const int back = borrowed_ ? Restore() : 1;
    if (kept_) DeleteFile(copy_path_.c_str());
    kept_ = false;
    SetBorrowed(false);
    return back;
}

int PaintPreview(CWnd* frame, CDisplayList* display) {
    if (frame == nullptr || CZemInfo::_tbl == nullptr) return 0;
    _TABLE* t = CZemInfo::_tbl;
    // The window and WndRect stay changed on return; a keeper's Restore puts both back with the
    // kept table.
    t->head.drawing.window = frame->GetSafeHwnd();
    RECT rect{};
    frame->GetClientRect(&rect);
    CZemInfo::WndRect = rect;
    CZemInfo zem;
    const uint8_t bars = t->head.drawing.scroll_bars;
    // The extent is set with scroll bars off, and the drawing's own setting returns before the
    // figures are drawn.
    t->head.drawing.scroll_bars = 0;
    zem.SetWrkExtent(t->head.drawing.paper, t->head.drawing.orientation);
    t->head.drawing.scroll_bars = bars;
    return display->Preview(&rect, t->head.drawing.paper_width, t->head.drawing.paper_height);
}
