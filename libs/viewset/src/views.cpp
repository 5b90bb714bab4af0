// Pan, zoom, saved views, centring of the paper and previews.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <limits>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "viewset/viewset.h"

#include "draw/draw.h"
#include "kept_pieces.h"
#include "paint_stream.h"
#include "platform/thread_pool.h"
#include "store_internal.h"
#include "platform/dc.h"
#include "platform/file.h"
#include "platform/home.h"
#include "platform/window.h"
#include "zeminfo/zeminfo.h"

DPT CDisplayList::last_ms = {0.0, 0.0};

namespace {

constexpr int kZoomFit = 328;
constexpr int kZoomIn = 329;
constexpr int kZoomOut = 330;
constexpr int kZoomInTwice = 331;
constexpr int kZoomOutTwice = 332;
constexpr int kZoomToRect = 333;
constexpr int kZoomFromRect = 334;
constexpr int kZoomBack = 342;

// A fit divides its factor until the paper fits; a factor that starts huge
// reaches a fit (or 0) well within this many steps.
constexpr int kMaxFitSteps = 4096;

int Groups() { return CZemInfo::_tbl->head.groups; }
double ScaleX(int g) { return CZemInfo::_tbl->group[g].scale_x; }
double ScaleY(int g) { return CZemInfo::_tbl->group[g].scale_y; }

// The magnification of a group: its display rate over its scale.
double Magnification(int g) { return CZemInfo::xRate[g] / ScaleX(g); }

// The magnification of group 0, 1 when there is no usable one.
double BaseMagnification() {
    if (Groups() <= 0) return 1.0;
    const double z = Magnification(0);
    return std::isfinite(z) && z > 0.0 ? z : 1.0;
}

// Divides k by `step` until w x h at k fits strictly inside right x bottom.
// An empty window fits nothing: k is then left as it is.
double FitFactor(double k, double w, double h, double right, double bottom, double step) {
    if (!(right > 0.0) || !(bottom > 0.0)) return k;
    for (int n = 0; n < kMaxFitSteps && !(k * w < right && k * h < bottom); ++n) k /= step;
    return k;
}

// The factor that fits a w x h paper into right x bottom before the fit
// loop: 1 when a side does not fit as it is, else the larger quotient of the
// sides that are positive; `otherwise` when neither is.
double StartFactor(double w, double h, double right, double bottom, double otherwise) {
    if (w >= right || h >= bottom) return 1.0;
    if (w > 0 && h > 0) return std::max(right / w, bottom / h);
    if (w > 0) return right / w;
    if (h > 0) return bottom / h;
    return otherwise;
}

// Both display rates of every group from one factor times its scales; the
// active window's own rate tables follow when `toWindow`.
void SetRate(int g, double rx, double ry, bool toWindow) {
    CZemInfo::xRate[g] = rx;
    CZemInfo::yRate[g] = ry;
    BMDI_WND& active = CZemInfo::b_mdi.wnd[0];
    if (toWindow && g < CZemInfo::GroupCapacity() && active.x_rate != nullptr &&
        active.y_rate != nullptr) {
        active.x_rate[g] = rx;
        active.y_rate[g] = ry;
    }
}

// The first window entry after the active one that shows the same window;
// null when none does.
BMDI_WND* SameWindowEntry() {
    BMDI& mdi = CZemInfo::b_mdi;
    const int last = std::min<int>(mdi.count, kWindowRecordCount - 1);
    for (int i = 1; i <= last; ++i) {
        if (mdi.wnd[i].window == mdi.wnd[0].window) return &mdi.wnd[i];
    }
    return nullptr;
}

void CopyRates(BMDI_WND* entry) {
    if (entry == nullptr || entry->x_rate == nullptr || entry->y_rate == nullptr) return;
    const int n = std::min(Groups(), CZemInfo::GroupCapacity());
    for (int g = 0; g < n; ++g) {
        entry->x_rate[g] = CZemInfo::xRate[g];
        entry->y_rate[g] = CZemInfo::yRate[g];
    }
}

// Clears the view window with the background's stock brush; a background
// other than white or black has none and the window keeps what it shows.
void ClearWindow(CDC* dc) {
    RECT r = CZemInfo::WndRect;
    if (CDraw::BkColor == 0) {
        dc->FillRect(&r, &CDraw::brush1[CDraw::kBlackStock]);
    } else if (CDraw::BkColor == 0xFFFFFF) {
        dc->FillRect(&r, &CDraw::brush1[CDraw::kWhiteStock]);
    }
}

int RoundHalfAway(double v) {
    const double r = std::round(v);
    if (!(r > std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (!(r < std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(r);
}

int Truncated(double v) {
    if (!(v > std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (!(v < std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(v);
}

// The scroll bars of the view window, when the drawing has them: ranges of
// the paper at factor e either side of 0, positions at the view offset.
void SetScrollBars(double e) {
    const _TABLE* table = CZemInfo::_tbl;
    if (table->head.drawing.scroll_bars != 1) return;
    const HWND window = table->head.drawing.window;
    const int gx = RoundHalfAway(table->head.drawing.paper_width * e);
    const int gy = RoundHalfAway(table->head.drawing.paper_height * e);
    SetScrollRange(window, SB_HORZ, -gx, gx, TRUE);
    SetScrollRange(window, SB_VERT, -gy, gy, TRUE);
    SetScrollPos(window, SB_HORZ, Truncated(CZemInfo::Move.x), TRUE);
    SetScrollPos(window, SB_VERT, Truncated(CZemInfo::Move.y), TRUE);
}

// The view offset at magnification 1 of group 0, and back.
void NormaliseMove(double z0) {
    MV_DSP& m = CZemInfo::Move;
    m.x = (m.x + CZemInfo::f_dsp.x) / z0 - CZemInfo::f_dsp.x;
    m.y = (m.y + CZemInfo::f_dsp.y) / z0 - CZemInfo::f_dsp.y;
}

void RenormaliseMove(double zx, double zy) {
    MV_DSP& m = CZemInfo::Move;
    m.x = (m.x + CZemInfo::f_dsp.x) * zx - CZemInfo::f_dsp.x;
    m.y = (m.y + CZemInfo::f_dsp.y) * zy - CZemInfo::f_dsp.y;
}

// ------------------------------------------------------------ saved views

// Views kept per drawing; pushing more drops the oldest.
constexpr int32_t kMaxSavedViews = 100;
// The most a views file is read: the views of a drawing with the most groups
// a table holds.
constexpr size_t kMaxViewsBytes = 4 + kMaxSavedViews * (18 + 16 * size_t{32767});

struct SavedView {
    MV_DSP move;
    std::vector<double> xRates;
    std::vector<double> yRates;
};

size_t ViewBytes(int n) { return 18 + 16 * static_cast<size_t>(n); }

// FNV-1a of the full path: drawings of the same name in different folders
// keep their views apart.
uint64_t PathKey(const char* path) {
    uint64_t h = 1469598103934665603ull;
    for (const char* c = path; *c != '\0'; ++c) {
        h ^= static_cast<unsigned char>(*c);
        h *= 1099511628211ull;
    }
    return h;
}

// "TEMP\reg_dsp_" + the file name of the active drawing + "_" + the key of
// its full path + ".dat" under the home folder.
bool ViewsFile(std::string* path) {
    const BMDI_WND& active = CZemInfo::b_mdi.wnd[0];
    const size_t length = strnlen(active.path, sizeof active.path);
    const std::string full(active.path, length);
    const size_t cut = full.find_last_of("\\/");
    const std::string name = cut == std::string::npos ? full : full.substr(cut + 1);
    char key[17];
    std::snprintf(key, sizeof key, "%016llx", static_cast<unsigned long long>(PathKey(full.c_str())));
    return HomePath(("TEMP\\reg_dsp_" + name + "_" + key + ".dat").c_str(), path) != FALSE;
}

template <typename T>
T ReadAt(const std::vector<uint8_t>& bytes, size_t at) {
    T value;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}

// The sound records of a views file, most recent first: at most its count
// and at most `limit`; a record that runs past the end or has a negative
// group count ends the list.
std::vector<std::pair<size_t, size_t>> ViewRecords(const std::vector<uint8_t>& bytes,
                                                   int32_t limit) {
    std::vector<std::pair<size_t, size_t>> records;
    if (bytes.size() < 4) return records;
    const int32_t count = std::min(ReadAt<int32_t>(bytes, 0), limit);
    size_t at = 4;
    for (int32_t i = 0; i < count; ++i) {
        if (bytes.size() - at < 18) break;
        const int16_t n = ReadAt<int16_t>(bytes, at + 16);
        if (n < 0 || bytes.size() - at < ViewBytes(n)) break;
        records.emplace_back(at, ViewBytes(n));
        at += ViewBytes(n);
    }
    return records;
}

SavedView ParseView(const std::vector<uint8_t>& bytes, size_t at) {
    SavedView view;
    view.move = ReadAt<MV_DSP>(bytes, at);
    const int n = ReadAt<int16_t>(bytes, at + 16);
    view.xRates.resize(static_cast<size_t>(n));
    view.yRates.resize(static_cast<size_t>(n));
    for (int g = 0; g < n; ++g) {
        view.xRates[g] = ReadAt<double>(bytes, at + 18 + 8 * static_cast<size_t>(g));
        view.yRates[g] = ReadAt<double>(bytes, at + 18 + 8 * static_cast<size_t>(n + g));
    }
    return view;
}

void Append(std::vector<uint8_t>* bytes, const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    bytes->insert(bytes->end(), p, p + size);
}

// The file's views with `first` in front (when given) and the record at
// index `drop` left out (when not negative), written over the file.
void RewriteViews(CFile* file, const std::vector<uint8_t>& bytes,
                  const std::vector<std::pair<size_t, size_t>>& records,
                  const std::vector<uint8_t>& first, size_t drop) {
    std::vector<uint8_t> out(4);
    int32_t count = 0;
    if (!first.empty()) {
        Append(&out, first.data(), first.size());
        ++count;
    }
    for (size_t i = 0; i < records.size(); ++i) {
        if (i == drop) continue;
        Append(&out, bytes.data() + records[i].first, records[i].second);
        ++count;
    }
    std::memcpy(out.data(), &count, sizeof count);
    file->SeekToBegin();
    file->Write(out.data(), static_cast<UINT>(out.size()));
    file->SetLength(out.size());
}

bool ReadWhole(CFile* file, std::vector<uint8_t>* bytes) {
    const ULONGLONG length = file->GetLength();
    if (length > kMaxViewsBytes) return false;
    bytes->resize(static_cast<size_t>(length));
    file->SeekToBegin();
    return bytes->empty() || file->Read(bytes->data(), static_cast<UINT>(bytes->size())) == bytes->size();
}

}  // namespace

// ------------------------------------------------------------------ pan

namespace {

// The protected painting steps of the list: the window painted for the
// view moved by (dx, dy), from a list collected now.
class PaintedView : public CDisplayList {
public:
    int Paint(double dx, double dy);

private:
    bool PaintBesideRenewal(bool view_change);
};

// The first paint of a drawing collects on a thread of its own while this
// one paints what it has collected so far (paint_stream.h): the collection
// and the paint share the pool's threads instead of following each other.
// On two threads the paint draws on the calling thread alone, and the
// collection takes the other. A view change renews beside its paint the
// same way, its texts first (they claim the kept room before the lines, as
// RenewList has them), while the caller's keeping scope lives. False, with
// nothing painted, in the serial form (one thread) and when no thread can be
// had: the caller collects and paints in turn.
bool PaintedView::PaintBesideRenewal(bool view_change) {
    if (korvo_threads::ThreadCount() < 2) return false;
    DisplayStoreAccess::PrepareCollection();
    viewset_internal::PaintStream stream;
    std::exception_ptr failed;
    viewset_internal::SetActivePaintStream(&stream);
    std::thread renewal;
    try {
        renewal = std::thread([&stream, &failed, view_change] {
            try {
                DisplayStoreAccess::RenewInPaintOrder(view_change);
            } catch (...) {
                failed = std::current_exception();
            }
            stream.End();
        });
    } catch (const std::system_error&) {
        viewset_internal::SetActivePaintStream(nullptr);
        return false;
    }
    const auto join = [&] {
        if (renewal.joinable()) renewal.join();
        viewset_internal::SetActivePaintStream(nullptr);
    };
    try {
        DisplayStoreAccess::PaintList(&stream, join);
    } catch (...) {
        stream.Abandon();
        join();
        throw;
    }
    join();
    if (failed) std::rethrow_exception(failed);
    return true;
}

int PaintedView::Paint(double dx, double dy) {
    // A move by nothing still adds: it makes a -0 offset +0.
    CZemInfo::Move.x = CZemInfo::Move.x + dx;
    CZemInfo::Move.y = CZemInfo::Move.y + dy;
    BMDI_WND& active = CZemInfo::b_mdi.wnd[0];
    active.move = CZemInfo::Move;
    active.f_dsp = CZemInfo::f_dsp;
    if (BMDI_WND* same = SameWindowEntry()) {
        same->move = CZemInfo::Move;
        same->f_dsp = CZemInfo::f_dsp;
    }

    CClientDC dc(CZemInfo::_tbl->head.drawing.window);
    CDraw draw(&dc);
    ClearWindow(&dc);
    // The grid and the border need only the view, not the collected list.
    DrawGrid(&dc);
    DrawBorder(&dc);
    // What the renewal converts is painted from memory, not read back, when
    // the view of a drawing already shown changes; the first paint of a
    // drawing (its display list empty) keeps nothing, so that an open never
    // makes the room.
    std::unique_ptr<viewset_internal::KeepScope> keep;
    bool shown = false;
    for (int kind = 0; kind < kDspKinds; ++kind) shown = shown || data.count[kind] > 0;
    // A view change renews beside its paint when the last one could not keep
    // every kind: the paint then takes the records the renewal appends as
    // they come instead of reading them back from the spill files. When all
    // fit, the paint takes them from the room as they lie, and paints faster
    // after its renewal than beside it.
    const bool beside = !shown || viewset_internal::KeptPieces::LastGaveUp();
    if (shown) keep = std::make_unique<viewset_internal::KeepScope>();
    if (!beside || !PaintBesideRenewal(shown)) {
        RenewList();
        PrtNewData();
    }
    keep.reset();
    ++tally.paints;

    CZemInfo zem;
    const int marks = std::clamp<int>(virfig.count, 0, kVirtualMarks);
    for (int k = 0; k < marks; ++k) {
        PTDT mark{};
        mark.header.group = virfig.group[k];
        mark.x = virfig.pt[k].x;
        mark.y = virfig.pt[k].y;
        PTDT shown = mark;
        if (zem.BasToDspPoint(&mark, &shown) != 1) continue;
        const DPT at{shown.x, shown.y};
        draw.Mark(1, &at);
    }

    CZemInfo::f_dsp.repainted = 1;
    CZemInfo::ms.pt[2] = DPT{-1.0, -1.0};
    return 1;
}

}  // namespace

int CDisplayList::RenewList(double dx, double dy) { return PaintedView().Paint(dx, dy); }

// ------------------------------------------------------------------ zoom

int CDisplayList::ReMagnification(int code) { return ReMagnification(code, true); }

int CDisplayList::ReMagnification(int code, bool repaint) {
    if (code == kZoomBack) {
        RestoreDisplay();
        return 1;
    }
    if (code < kZoomFit || code > kZoomOutTwice) return 0;
    AddDisplay();

    const RECT& w = CZemInfo::WndRect;
    const DPT p = CZemInfo::ms.pt[2];
    MV_DSP& m = CZemInfo::Move;
    if (code != kZoomFit && std::memcmp(&p, &last_ms, sizeof p) != 0) {
        m.x = m.x + p.x - w.right / 2;
        m.y = m.y + p.y - w.bottom / 2;
    }
    const double z0 = BaseMagnification();
    NormaliseMove(z0);

    const double N = N_zoom;
    const double paperW = CZemInfo::_tbl->head.drawing.paper_width;
    const double paperH = CZemInfo::_tbl->head.drawing.paper_height;
    double e = z0;
    for (int i = 0; i < Groups(); ++i) {
        const double z = Magnification(i);
        const bool magnified = CZemInfo::xRate[i] >= ScaleX(i);
        double h = magnified ? z / N : (1.0 / z) / N;
        if (h > 1.0 && h < 2.0) h = 1.5;
        switch (code) {
            case kZoomIn:
            case kZoomInTwice:
                e = (magnified || h <= 1.0) ? (h + 1.0) * N : 1.0 / ((h - 1.0) * N);
                break;
            case kZoomOut:
            case kZoomOutTwice:
                e = (magnified && h > 1.0) ? (h - 1.0) * N : 1.0 / ((h + 1.0) * N);
                break;
            default:  // kZoomFit
                e = StartFactor(paperW, paperH, w.right, w.bottom, e);
                e = FitFactor(e, paperW, paperH, w.right, w.bottom, 1.222);
                set_bmv();
                m.x = -CZemInfo::f_dsp.x;
                m.y = -CZemInfo::f_dsp.y;
                break;
        }
        // A step without a usable factor (a zoom step of 0 among others)
        // takes a fixed one.
        if (!(e > 0.0) || !std::isfinite(e)) {
            if (code == kZoomIn || code == kZoomInTwice) e = 1.333;
            if (code == kZoomOut || code == kZoomOutTwice) e = 0.955;
        }
        if (code == kZoomInTwice) e *= 2.0;
        if (code == kZoomOutTwice) e /= 2.0;
        SetRate(i, e * ScaleX(i), e * ScaleY(i), true);
    }
    if (Groups() > 0) {
        RenormaliseMove(CZemInfo::xRate[0] / ScaleX(0), CZemInfo::yRate[0] / ScaleY(0));
    }
    SetScrollBars(e);

    ext_zoom = 0;
    CZemInfo::f_dsp.repainted = 1;
    CZemInfo::ms.pt[2] = DPT{-1.0, -1.0};
    last_ms = CZemInfo::ms.pt[2];
    if (repaint) RenewList(0.0, 0.0);
    CZemInfo::ms.pt[2] = last_ms;
    return 1;
}

int CDisplayList::ReMagnification(int code, DPT* p1, DPT* p2) {
    if ((code != kZoomToRect && code != kZoomFromRect) || p1 == nullptr || p2 == nullptr) return 0;
    AddDisplay();
    const RECT& w = CZemInfo::WndRect;
    MV_DSP& m = CZemInfo::Move;
    m.x = m.x + (p1->x + p2->x) / 2.0 - w.right / 2;
    m.y = m.y + (p1->y + p2->y) / 2.0 - w.bottom / 2;
    NormaliseMove(BaseMagnification());

    const double dy = std::fabs(p2->y - p1->y);
    const double dx = std::fabs(p2->x - p1->x);
    const double height = std::fabs(static_cast<double>(w.bottom - w.top));
    const double width = std::fabs(static_cast<double>(w.right - w.left));
    const double ky = code == kZoomToRect ? height / dy : dy / height;
    const double kx = code == kZoomToRect ? width / dx : dx / width;
    const double k = kx < ky ? kx : ky;
    // A rectangle or window without extent gives no usable factor: the view
    // keeps its magnification.
    if (std::isfinite(k) && k > 0.0) {
        for (int i = 0; i < Groups(); ++i) {
            SetRate(i, CZemInfo::xRate[i] * k, CZemInfo::yRate[i] * k, true);
        }
    }
    const double z0 = BaseMagnification();
    RenormaliseMove(z0, z0);
    SetScrollBars(z0);

    ext_zoom = 0;
    CZemInfo::f_dsp.repainted = 1;
    RenewList(0.0, 0.0);
    return 1;
}

// ------------------------------------------------------------ paper centring

int CDisplayList::set_bmv(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    const _TABLE* table = CZemInfo::_tbl;
    CZemInfo::f_dsp.x = (client.right - table->head.drawing.paper_width) / 2.0;
    CZemInfo::f_dsp.y = (client.bottom - table->head.drawing.paper_height) / 2.0;
    return 1;
}

int CDisplayList::set_bmv() { return set_bmv(CZemInfo::_tbl->head.drawing.window); }

// ------------------------------------------------------------------ preview

int CDisplayList::Preview(RECT* rect, double w, double h) {
    if (rect == nullptr) return 1;
    const double right = rect->right;
    const double bottom = rect->bottom;
    double k = StartFactor(w, h, right, bottom, 1.0);
    k = FitFactor(k, w, h, right, bottom, 1.111);
    for (int i = 0; i < Groups(); ++i) SetRate(i, k * ScaleX(i), k * ScaleY(i), false);
    set_bmv();
    CZemInfo::Move.x = -CZemInfo::f_dsp.x;
    CZemInfo::Move.y = -CZemInfo::f_dsp.y;

    CClientDC dc(CZemInfo::_tbl->head.drawing.window);
    CDraw draw(&dc);
    ClearWindow(&dc);
    PrepareCollection();
    DrawBorder(&dc);
    DPT* ext1 = CZemInfo::ext1;
    DPT* ext2 = CZemInfo::ext2;
    RenewWordList2(ext1, ext2);
    RenewPointList2(ext1, ext2);
    RenewLineList2(ext1, ext2);
    RenewCircleList2(ext1, ext2);
    RenewEllipseList2(ext1, ext2);
    RenewPolygonList2(ext1, ext2);
    RenewBitmapList2(ext1, ext2);
    RenewSplineList2(ext1, ext2);
    PrtNewData();
    return 1;
}

// ------------------------------------------------------------ saved views

int CDisplayList::AddDisplay() {
    std::string path;
    if (!ViewsFile(&path)) return 0;
    try {
        CFile file;
        if (!file.Open(path.c_str(), CFile::modeCreate | CFile::modeNoTruncate |
                                         CFile::modeReadWrite | CFile::shareDenyWrite)) {
            return 0;
        }
        std::vector<uint8_t> bytes;
        if (!ReadWhole(&file, &bytes)) return 0;
        const auto records = ViewRecords(bytes, kMaxSavedViews - 1);

        std::vector<uint8_t> view;
        const int16_t n = static_cast<int16_t>(std::max(0, std::min(Groups(), CZemInfo::GroupCapacity())));
        Append(&view, &CZemInfo::Move, sizeof CZemInfo::Move);
        Append(&view, &n, sizeof n);
        Append(&view, CZemInfo::xRate, sizeof(double) * n);
        Append(&view, CZemInfo::yRate, sizeof(double) * n);
        RewriteViews(&file, bytes, records, view, records.size());
        file.Close();
    } catch (const CFileException&) {
        return 0;
    }
    return 1;
}

int CDisplayList::RestoreDisplay() {
    std::string path;
    if (!ViewsFile(&path)) return 0;
    SavedView view;
    try {
        CFile file;
        if (!file.Open(path.c_str(), CFile::modeReadWrite | CFile::shareExclusive)) return 0;
        std::vector<uint8_t> bytes;
        if (!ReadWhole(&file, &bytes)) return 0;
        const auto records = ViewRecords(bytes, kMaxSavedViews);
        if (records.empty()) return 0;
        view = ParseView(bytes, records[0].first);
        RewriteViews(&file, bytes, records, {}, 0);
        file.Close();
    } catch (const CFileException&) {
        return 0;
    }

    // Groups added since the view was saved keep their rates; rates of
    // groups deleted since are not taken.
    CZemInfo::Move = view.move;
    const int n = std::min<int>(Groups(), static_cast<int>(view.xRates.size()));
    for (int g = 0; g < n; ++g) SetRate(g, view.xRates[g], view.yRates[g], false);
    BMDI_WND& active = CZemInfo::b_mdi.wnd[0];
    active.move = CZemInfo::Move;
    active.groups = Groups();
    CopyRates(&active);
    if (BMDI_WND* same = SameWindowEntry()) {
        same->move = CZemInfo::Move;
        CopyRates(same);
    }
    RenewList(0.0, 0.0);
    return 1;
}
