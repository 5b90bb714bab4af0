// The command line's drawing read on a thread beside the start (early_open.h).
#include "early_open.h"

#include <strings.h>

#include <QApplication>
#include <QStyle>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "main_frame.h"
#include "platform/file.h"
#include "platform/frame.h"
#include "platform/home.h"
#include "platform/wnd.h"
#include "viewset/fitted_view.h"
#include "viewset/viewset.h"
#include "zeminfo/native_header.h"
#include "zeminfo/zeminfo.h"

namespace early_open {
namespace {

// The view's globals a collection reads and writes, group by group as far
// as the per-group arrays reach.
struct View {
    RECT window{};
    MV_DSP move{};
    F_DSP f_dsp{};
    std::vector<double> x_rate, y_rate;
    std::vector<DPT> ext1, ext2;
};

int ViewGroups() {
    const _TABLE* table = CZemInfo::_tbl;
    return table != nullptr ? std::clamp<int>(table->head.groups, 0, CZemInfo::GroupCapacity()) : 0;
}

View CurrentView() {
    View v;
    v.window = CZemInfo::WndRect;
    v.move = CZemInfo::Move;
    v.f_dsp = CZemInfo::f_dsp;
    const int groups = ViewGroups();
    v.x_rate.assign(CZemInfo::xRate, CZemInfo::xRate + groups);
    v.y_rate.assign(CZemInfo::yRate, CZemInfo::yRate + groups);
    v.ext1.assign(CZemInfo::ext1, CZemInfo::ext1 + groups);
    v.ext2.assign(CZemInfo::ext2, CZemInfo::ext2 + groups);
    return v;
}

void PutBack(const View& v) {
    CZemInfo::WndRect = v.window;
    CZemInfo::Move = v.move;
    CZemInfo::f_dsp = v.f_dsp;
    std::copy(v.x_rate.begin(), v.x_rate.end(), CZemInfo::xRate);
    std::copy(v.y_rate.begin(), v.y_rate.end(), CZemInfo::yRate);
    std::copy(v.ext1.begin(), v.ext1.end(), CZemInfo::ext1);
    std::copy(v.ext2.begin(), v.ext2.end(), CZemInfo::ext2);
}

// Whether a collection made for view `a` is the one view `b` makes: the
// window, the offset, the centring and every group's rates (by value).
bool SameView(const View& a, const View& b) {
    const RECT& p = a.window;
    const RECT& q = b.window;
    return p.left == q.left && p.top == q.top && p.right == q.right && p.bottom == q.bottom &&
           a.move.x == b.move.x && a.move.y == b.move.y && a.f_dsp.x == b.f_dsp.x && a.f_dsp.y == b.f_dsp.y &&
           a.x_rate == b.x_rate && a.y_rate == b.y_rate;
}

// One read a run, planned on the main thread, begun there, ended on the
// reader's; what the reader writes is handed over by the join. The frame's
// drawing area reaches the reader under the lock.
struct State {
    std::string planned;
    std::string file;  // the file being read, or read
    std::thread reader;
    bool pending = false;  // a read whose result no open has taken
    bool read = false;     // the version was known and the reader ran
    int result = 0;
    CZemFile::FileError error = CZemFile::kFileOk;
    DRAW_HEADER header{};  // the drawing table's header before the read

    std::mutex lock;
    std::condition_variable sized;
    bool area_known = false;
    bool stop_waiting = false;
    RECT area{};

    // The collection beside the read: made, then offered to the open that
    // takes the read while its Taken lives.
    bool collected = false;
    bool offered = false;
    View collected_for;  // the view, with the extent the collection set
    Collection last = Collection::kNone;
    int offset_x = 0, offset_y = 0;

    // A reader still waiting for the frame's size (a start that ends
    // before its frame is destroyed) is let go, not waited for forever.
    ~State() {
        {
            std::lock_guard<std::mutex> hold(lock);
            stop_waiting = true;
        }
        sized.notify_all();
        if (reader.joinable()) reader.join();
    }
};

State& Early() {
    static State state;
    return state;
}

bool IsNativeDrawing(const std::string& path) {
    return path.size() > 4 && strcasecmp(path.c_str() + path.size() - 4, ".zem") == 0;
}

// The store and the pens as a refused read leaves them: no drawing, no pen
// file the next open could take for its own.
void GiveUp() {
    CZemFile().EmptyDrawing();
    std::string pens;
    if (HomePath(kPenFile, &pens)) DeleteFile(pens.c_str());
    if (CZemInfo::_tbl != nullptr) CZemInfo::_tbl->head.drawing.maximised = Early().header.maximised;
}

// The title bar and borders around the client of a child frame that is
// not maximised, as the window layer's style draws them: the new window's
// client as it is made lies inside them, even when it is made maximised.
RECT ChildFrameMargins() {
    const QStyle* style = QApplication::style();
    if (style == nullptr) return RECT{0, 0, 0, 0};
    const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    const int title = style->pixelMetric(QStyle::PM_TitleBarHeight);
    return RECT{border, title, border, border};
}

// The client of the open's new drawing window in the drawing area, as it is
// made (`made`, where the paper is fitted) and once laid out: the area's
// first child, maximised when the settings said so before the read, or at
// the cascade's first place, three quarters of the area, less the scroll
// bars the window is made with (those of the settings, as the window is
// made before the read). False when nothing would be left.
bool PredictWindow(const State& s, const RECT& margins, RECT* made, RECT* laid_out) {
    const LONG bars = s.header.scroll_bars == 1 ? kScrollBarSize : 0;
    const LONG width = s.area.right - s.area.left;
    const LONG height = s.area.bottom - s.area.top;
    const LONG frameWidth = s.header.maximised == 1 ? width : width * 3 / 4;
    const LONG frameHeight = s.header.maximised == 1 ? height : height * 3 / 4;
    *made = RECT{0, 0, frameWidth - margins.left - margins.right - bars + s.offset_x,
                 frameHeight - margins.top - margins.bottom - bars + s.offset_y};
    *laid_out = s.header.maximised == 1 ? RECT{0, 0, width - bars + s.offset_x, height - bars + s.offset_y} : *made;
    return made->right > 0 && made->bottom > 0 && laid_out->right > 0 && laid_out->bottom > 0;
}

// On the reader's thread, once the drawing is read: waits for the frame's
// drawing area (or for the open, or anything else, to stop the wait), then,
// when the area is known, collects the display list for the predicted
// view. The view's globals are put back as they were, the display list
// keeps the collection and the tally does not count it until an open
// takes it.
void CollectBesideTheRead(State& s, const RECT& margins) {
    {
        std::unique_lock<std::mutex> hold(s.lock);
        s.sized.wait(hold, [&s] { return s.area_known || s.stop_waiting; });
        // An open that comes before the read has ended waits for the
        // collection too, which it would otherwise make itself.
        if (!s.area_known) return;
    }
    RECT made{}, laidOut{};
    if (!PredictWindow(s, margins, &made, &laidOut)) return;
    const View before = CurrentView();
    const long builds = CDisplayList::tally.builds;
    SGN_NAVI navi = CDisplayList::sgn_navi;
    viewset::CollectFittedView(made, laidOut);
    s.collected_for = CurrentView();
    s.collected = true;
    PutBack(before);
    CDisplayList::tally.builds = builds;
    CDisplayList::sgn_navi = navi;
}

// Ends the wait for the frame's size and joins the reader.
void StopAndJoin(State& s) {
    {
        std::lock_guard<std::mutex> hold(s.lock);
        s.stop_waiting = true;
    }
    s.sized.notify_all();
    if (s.reader.joinable()) s.reader.join();
}

}  // namespace

void Plan(const std::string& path) { Early().planned = IsNativeDrawing(path) ? path : std::string(); }

void Begin() {
    State& s = Early();
    if (s.planned.empty() || s.pending || s.reader.joinable() || CZemInfo::_tbl == nullptr) return;
    // The open refuses these before it reads: they are left to it.
    const std::string path = s.planned.substr(0, s.planned.size() - 4);
    if (path.size() >= sizeof(CZemInfo::b_mdi.wnd[0].path) || CZemInfo::b_mdi.count != 0) return;
    // The navigation dialog comes before the open and may open another
    // drawing or none: the store stays as the start left it meanwhile.
    if (CZemInfo::b_mode.navigation_at_start == 1) return;
    s.file = s.planned;
    s.planned.clear();
    s.header = CZemInfo::_tbl->head.drawing;
    s.collected = s.offered = false;
    {
        std::lock_guard<std::mutex> hold(s.lock);
        s.area_known = s.stop_waiting = false;
    }
    // The window layer's style is asked here, on its own thread.
    const RECT margins = ChildFrameMargins();
    try {
        s.reader = std::thread([&s, margins] {
            CZemFile reader;
            // A version the reader does not know is refused by the open before
            // anything is read, as ever.
            s.read = reader.KnowsVersion(s.file.c_str()) == 1;
            if (s.read) {
                s.result = reader.ReadFile(s.file.c_str(), CZemInfo::_tbl);
                s.error = CZemFile::LastFileError();
            }
            if (s.read && s.result == 1) CollectBesideTheRead(s, margins);
        });
    } catch (const std::system_error&) {
        // Without a thread the open reads the file itself.
        return;
    }
    s.pending = true;
}

void FrameSized(CMDIFrameWnd* frame) {
    State& s = Early();
    // Only a frame on the screen has the size the open's window will share:
    // the one it is made with is the window layer's default.
    if (!s.reader.joinable() || frame == nullptr || !frame->IsWindowVisible()) return;
    RECT area{};
    frame->GetMDIClient()->GetClientRect(&area);
    {
        std::lock_guard<std::mutex> hold(s.lock);
        if (s.area_known || s.stop_waiting) return;
        s.area = area;
        s.area_known = true;
    }
    s.sized.notify_all();
}

void Settle() {
    State& s = Early();
    if (!s.reader.joinable()) return;
    StopAndJoin(s);
    s.collected = false;
}

void End() {
    Settle();
    Early().pending = false;
    Early().planned.clear();
    Early().collected = Early().offered = false;
}

Taken::Taken(Taken&& other) noexcept
    : read_(other.read_), used_(other.used_), result_(other.result_), error_(other.error_), header_(other.header_) {
    other.read_ = false;
}

Taken::~Taken() {
    if (read_) Early().offered = false;
    if (read_ && !used_) GiveUp();
}

Taken Take(const std::string& file) {
    State& s = Early();
    StopAndJoin(s);
    Taken taken;
    const bool collected = s.collected;
    s.collected = false;
    if (!s.pending) return taken;
    s.pending = false;
    s.last = Collection::kNone;
    if (!s.read) return taken;  // nothing was read: the store is as it was
    if (s.file != file) {
        GiveUp();
        return taken;
    }
    taken.read_ = true;
    taken.result_ = s.result;
    taken.error_ = s.error;
    taken.header_ = s.header;
    s.offered = collected;
    return taken;
}

bool TakeCollection() {
    State& s = Early();
    if (!s.offered) return false;
    s.offered = false;
    const View now = CurrentView();
    if (!SameView(s.collected_for, now)) {
        s.last = Collection::kRedone;
        return false;
    }
    // What the collection set beside the view: the window's extent per
    // group, the marks it clears, and its count.
    std::copy(s.collected_for.ext1.begin(), s.collected_for.ext1.end(), CZemInfo::ext1);
    std::copy(s.collected_for.ext2.begin(), s.collected_for.ext2.end(), CZemInfo::ext2);
    std::memset(&CDisplayList::sgn_navi, 0, sizeof CDisplayList::sgn_navi);
    ++CDisplayList::tally.builds;
    s.last = Collection::kUsed;
    return true;
}

Collection LastCollection() { return Early().last; }

void SetPredictionOffsetForTesting(int dx, int dy) {
    Early().offset_x = dx;
    Early().offset_y = dy;
}

}  // namespace early_open
