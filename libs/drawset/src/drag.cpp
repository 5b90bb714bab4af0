// The XOR drag of the work buffer and the rubber-band rectangle.
//
// Each step takes the previous image away with the inverting raster
// operation, rebuilds block 2 for the cursor and paints the new image. The
// flag byte of CZemInfo::f_dsp tells whether an image is on the window (0)
// or not (1: repainted or erased since).
//
// A step keeps the primitives its image handed the window's surface and
// the next step takes the image away by handing them on again, instead of
// painting block 2 once more; a large image is painted in pieces on the
// pool's threads, each into primitives of its own, while the last one is
// taken away. Any other paint of the buffer's image (a command's own erase,
// a redraw after a repaint) makes the kept primitives stale, and the next
// step then paints from block 2 as before.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "buffer_walk.h"
#include "composite_paint.h"
#include "drawset/drawdata.h"
#include "platform/thread_pool.h"

using namespace drawset_internal;

namespace {

bool ImageOnWindow() { return CZemInfo::f_dsp.repainted != 1; }

// Everything of a drawing state that can change what a primitive does to
// the pixels.
bool SameState(const GdiState& a, const GdiState& b) {
    return a.pen.IsCreated() == b.pen.IsCreated() && a.pen.style == b.pen.style && a.pen.width == b.pen.width &&
           a.pen.colour == b.pen.colour && a.pen.dashes == b.pen.dashes &&
           a.brush.IsCreated() == b.brush.IsCreated() && a.brush.style == b.brush.style &&
           a.brush.colour == b.brush.colour && a.font.IsCreated() == b.font.IsCreated() &&
           std::memcmp(&a.font.lf, &b.font.lf, sizeof a.font.lf) == 0 && a.rop2 == b.rop2 &&
           a.bkMode == b.bkMode && a.bkColour == b.bkColour && a.textColour == b.textColour &&
           a.clipped == b.clipped && a.clip.left == b.clip.left && a.clip.top == b.clip.top &&
           a.clip.right == b.clip.right && a.clip.bottom == b.clip.bottom;
}

// The drag image a step drew, as the primitives its painters handed the
// window's surface. Under the inverting raster operation the same
// primitives again give every pixel back, whatever else was inverted over
// them meanwhile, so the next step takes the image away by handing them
// on once more: without converting, walking the pages or stroking the
// figures again, which is most of what painting the image costs.
class DragImage {
public:
    void Begin(CSurface* surface) {
        surface_ = surface;
        primitives_.clear();
        points_.clear();
        states_.clear();
        whole_ = true;
    }
    // Whether every primitive could be kept and taken away again: a text, a
    // picture or a primitive not inverted cannot.
    bool Whole() const { return whole_; }

    void Polyline(const POINT* pts, int n, const GdiState& s) { Keep(Primitive::kPolyline, pts, n, s); }
    void Polygon(const POINT* pts, int n, const GdiState& s) { Keep(Primitive::kPolygon, pts, n, s); }
    void Ellipse(const RECT& box, const GdiState& s) { Keep(Primitive::kEllipse, nullptr, 0, s).box = box; }
    void Arc(const RECT& box, POINT start, POINT end, const GdiState& s) {
        const POINT rays[2] = {start, end};
        Keep(Primitive::kArc, rays, 2, s).box = box;
    }
    void FillRect(const RECT& r, COLORREF colour, const GdiState& s) {
        Primitive& p = Keep(Primitive::kFillRect, nullptr, 0, s);
        p.box = r;
        p.colour = colour;
    }
    void SetPixel(int x, int y, COLORREF colour, const GdiState& s) {
        const POINT at{x, y};
        Keep(Primitive::kPixel, &at, 1, s).colour = colour;
    }
    void Lost() const { whole_ = false; }

    // The image handed to its surface once more.
    void Replay() const {
        for (const Primitive& p : primitives_) {
            const POINT* pts = points_.data() + p.first;
            const GdiState& s = states_[p.state];
            switch (p.kind) {
                case Primitive::kPolyline: surface_->Polyline(pts, p.count, s); break;
                case Primitive::kPolygon: surface_->Polygon(pts, p.count, s); break;
                case Primitive::kEllipse: surface_->Ellipse(p.box, s); break;
                case Primitive::kArc: surface_->Arc(p.box, pts[0], pts[1], s); break;
                case Primitive::kFillRect: surface_->FillRect(p.box, p.colour, s); break;
                case Primitive::kPixel: surface_->SetPixel(pts[0].x, pts[0].y, p.colour, s); break;
            }
        }
    }

private:
    struct Primitive {
        enum Kind : uint8_t { kPolyline, kPolygon, kEllipse, kArc, kFillRect, kPixel };
        Kind kind;
        int count;
        size_t first;
        size_t state;
        RECT box;
        COLORREF colour;
    };

    Primitive& Keep(Primitive::Kind kind, const POINT* pts, int n, const GdiState& s) {
        // Painters change their pen seldom: a state is kept once for the
        // run of primitives that share it.
        // Only an inverted primitive is taken away by handing it on again.
        if (s.rop2 != R2_NOT) whole_ = false;
        if (states_.empty() || !SameState(states_.back(), s)) states_.push_back(s);
        Primitive p{kind, n, points_.size(), states_.size() - 1, RECT{0, 0, 0, 0}, 0};
        if (n > 0) points_.insert(points_.end(), pts, pts + n);
        primitives_.push_back(p);
        return primitives_.back();
    }

    CSurface* surface_ = nullptr;
    std::vector<Primitive> primitives_;
    std::vector<POINT> points_;
    std::vector<GdiState> states_;
    mutable bool whole_ = true;
};

// The image of the last step, in the pieces it was painted in.
class KeptImage {
public:
    bool Shows(const CSurface* surface) const { return kept_ && surface_ == surface; }
    void Forget() { kept_ = false; }
    void Keep(CSurface* surface, size_t pieces) {
        surface_ = surface;
        used_ = pieces;
        kept_ = true;
    }
    void Replay() const {
        for (size_t k = 0; k < used_; ++k) pieces_[k]->Replay();
    }
    // The recorders of `n` pieces, kept between steps so that their
    // vectors keep their room.
    DragImage& Piece(size_t k) {
        while (pieces_.size() <= k) pieces_.push_back(std::make_unique<DragImage>());
        return *pieces_[k];
    }

private:
    std::vector<std::unique_ptr<DragImage>> pieces_;
    size_t used_ = 0;
    CSurface* surface_ = nullptr;
    bool kept_ = false;
};

// The image on the window and the one a step paints next, which takes its
// place once it is handed on: the painting of the new one may go on while
// the old one is taken away.
class DragImages {
public:
    KeptImage& Shown() { return images_[shown_]; }
    KeptImage& Next() { return images_[1 - shown_]; }
    // The next image is on the window now, the other one is not.
    void NextShown(CSurface* surface, size_t pieces) {
        images_[shown_].Forget();
        shown_ = 1 - shown_;
        images_[shown_].Keep(surface, pieces);
    }
    void Forget() {
        images_[0].Forget();
        images_[1].Forget();
    }

private:
    KeptImage images_[2];
    int shown_ = 0;
};

DragImages g_image;
// True while a step paints: the buffer's image painted at any other time
// makes the kept primitives stale.
bool g_stepPaints = false;

// A surface that keeps every primitive in a piece of the drag image and,
// with a target, hands it on there at once. Without one it may be painted
// on from a pool thread: it then reads nothing of the window but the size
// and the text measure taken when it was made.
class KeepingSurface : public CSurface {
public:
    KeepingSurface(CSurface* target, CSurface* window, DragImage* image)
        : target_(target),
          measure_(window->TextMeasure()),
          width_(window->Width()),
          height_(window->Height()),
          image_(image) {
        image_->Begin(window);
    }

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void Polyline(const POINT* pts, int n, const GdiState& s) override {
        image_->Polyline(pts, n, s);
        if (target_ != nullptr) target_->Polyline(pts, n, s);
    }
    void Polygon(const POINT* pts, int n, const GdiState& s) override {
        image_->Polygon(pts, n, s);
        if (target_ != nullptr) target_->Polygon(pts, n, s);
    }
    void Ellipse(const RECT& box, const GdiState& s) override {
        image_->Ellipse(box, s);
        if (target_ != nullptr) target_->Ellipse(box, s);
    }
    void Arc(const RECT& box, POINT start, POINT end, const GdiState& s) override {
        image_->Arc(box, start, end, s);
        if (target_ != nullptr) target_->Arc(box, start, end, s);
    }
    void FillRect(const RECT& r, COLORREF colour, const GdiState& s) override {
        image_->FillRect(r, colour, s);
        if (target_ != nullptr) target_->FillRect(r, colour, s);
    }
    void SetPixel(int x, int y, COLORREF colour, const GdiState& s) override {
        image_->SetPixel(x, y, colour, s);
        if (target_ != nullptr) target_->SetPixel(x, y, colour, s);
    }
    COLORREF GetPixel(int x, int y) const override {
        if (target_ != nullptr) return target_->GetPixel(x, y);
        image_->Lost();
        return 0;
    }
    void TextOut(int x, int y, const std::string& cp932, const GdiState& s) override {
        image_->Lost();
        if (target_ != nullptr) target_->TextOut(x, y, cp932, s);
    }
    SIZE GetTextExtent(const std::string& cp932, const GdiState& s) const override {
        if (target_ != nullptr) return target_->GetTextExtent(cp932, s);
        if (measure_ != nullptr) return measure_->GetTextExtent(cp932, s);
        image_->Lost();
        return SIZE{0, 0};
    }
    const CSurface* TextMeasure() const override { return measure_; }
    void StretchDIBits(const RECT& dest, const BITMAPINFOHEADER& header, const RGBQUAD* palette, int paletteCount,
                       const BYTE* bits, const GdiState& s) override {
        image_->Lost();
        if (target_ != nullptr) target_->StretchDIBits(dest, header, palette, paletteCount, bits, s);
    }

private:
    CSurface* target_;
    const CSurface* measure_;
    int width_;
    int height_;
    DragImage* image_;
};

}  // namespace

// ---------------------------------------------------------------- drag image

namespace {

// A point shows as its circle when it is drawn as a dot, else as itself.
void DragShape(CZemInfo& zem, CDraw& draw, const PTDT& r) {
    PTDT d;
    if (!ToDisplay(zem, r, &d)) return;
    if (d.header.line_kind == kPointDot) {
        const CIRL circle = CircleOfPoint(d);
        draw.Circle(&circle);
    } else {
        draw.Point(&d);
    }
}

// A text shows as its frame only. The corners do not depend on the
// characters, so the text is converted without them: what the conversion
// spends on counting them for the width is not needed here.
void DragShape(CZemInfo& zem, CDraw& draw, const S_WORD& r) {
    S_WORD corners;
    std::memcpy(&corners, &r, offsetof(S_WORD, text));
    corners.text[0] = '\0';
    S_WORD d;
    if (zem.BasToDspWord(&corners, &d) != 1) return;
    LINE frame[4];
    FrameOfText(d, 0, frame);
    for (const LINE& side : frame) draw.Line(&side);
}

}  // namespace

int CDrawData::DragPoint(CDC* dc, long, int blockStart) {
    CZemInfo zem;
    CDraw draw(dc);
    WalkBlock<PTDT>(this, {&CDrawData::TopPoint, &CDrawData::NextPoint}, blockStart,
                    [&](const PTDT& r) { DragShape(zem, draw, r); });
    return 1;
}

int CDrawData::DragWord(CDC* dc, long, int blockStart) {
    CZemInfo zem;
    CDraw draw(dc);
    WalkBlock<S_WORD>(this, {&CDrawData::TopWord, &CDrawData::NextWord}, blockStart,
                      [&](const S_WORD& r) { DragShape(zem, draw, r); });
    return 1;
}

int CDrawData::DragLine(CDC* dc, long colour, int blockStart) {
    PaintBlockKind<LINE>(this, {&CDrawData::TopLine, &CDrawData::NextLine}, dc, colour, blockStart, &CDraw::Line);
    return 1;
}

int CDrawData::DragCircle(CDC* dc, long colour, int blockStart) {
    PaintBlockKind<CIRL>(this, {&CDrawData::TopCircle, &CDrawData::NextCircle}, dc, colour, blockStart,
                         &CDraw::Circle);
    return 1;
}

int CDrawData::DragEllipse(CDC* dc, long colour, int blockStart) {
    PaintBlockKind<DAEN>(this, {&CDrawData::TopEllipse, &CDrawData::NextEllipse}, dc, colour, blockStart,
                         &CDraw::Ellipse);
    return 1;
}

int CDrawData::DragWrkList(CDC* dc) {
    if (!g_stepPaints) g_image.Forget();
    DragPoint(dc, -1, kBlockTwo);
    DragWord(dc, -1, kBlockTwo);
    DragLine(dc, -1, kBlockTwo);
    DragCircle(dc, -1, kBlockTwo);
    DragEllipse(dc, -1, kBlockTwo);
    DragObjList(dc);
    return 1;
}

// ---------------------------------------------------------------- drag steps

namespace {

// The cursor in base coordinates of the buffer's group; false when the
// group cannot convert it.
bool CursorInBase(const DPT& cursor, int group, DPT* out) {
    PTDT shown{};
    shown.header.group = static_cast<int16_t>(group);
    shown.x = cursor.x;
    shown.y = cursor.y;
    PTDT base = shown;
    if (CZemInfo().DspToBasPoint(&shown, &base) != 1) return false;
    *out = DPT{base.x, base.y};
    return true;
}

// One step: the previous image taken away, block 2 rebuilt from block 1 by
// rebuild(q, dx, dy) so that the reference point of CZemInfo::ms lands
// under the cursor q (base coordinates), the new image painted. A cursor
// that the buffer's group cannot convert leaves block 2 as it was and its
// image on the window.
// The paging of block 2's kinds, named through a class of the buffer since
// it is not public.
struct Pages : CDrawData {
    static KindPaging Points() { return {&Pages::TopPoint, &Pages::NextPoint}; }
    static KindPaging Words() { return {&Pages::TopWord, &Pages::NextWord}; }
    static KindPaging Lines() { return {&Pages::TopLine, &Pages::NextLine}; }
    static KindPaging Circles() { return {&Pages::TopCircle, &Pages::NextCircle}; }
    static KindPaging Ellipses() { return {&Pages::TopEllipse, &Pages::NextEllipse}; }
};

// The composite kinds whose drag image is their figures converted one by
// one, which a pool thread may paint; the others are painted on the
// calling thread.
constexpr int kPoolKinds[] = {kObjStreet, kObjWall,  kObjPillar, kObjArcObj, kObjOpen,   kObjSteel,
                              kObjSign,   kObjHatch, kObjStair,  kObjKutai,  kObjMeasure};
bool PoolKind(int kind) {
    for (int k : kPoolKinds) {
        if (k == kind) return true;
    }
    return false;
}

constexpr size_t kFiguresAPiece = 512;
constexpr int32_t kObjectsAPiece = 48;

// Block 2's single figures as its pages hold them, gathered for the pieces.
struct Gathered {
    std::vector<PTDT> points;
    std::vector<S_WORD> words;
    std::vector<LINE> lines;
    std::vector<CIRL> circles;
    std::vector<DAEN> ellipses;
};

// One piece of the image: a run of one kind of single figure (0 points,
// 1 texts, 2 lines, 3 circles, 4 ellipses) or of one composite kind
// (kComposite + the kind), or every composite kind no pool thread paints
// (kRest). Its context, converter and painter are made on the calling
// thread: making a CZemInfo sets statics.
constexpr int kComposite = 100;
constexpr int kRest = -1;
struct Piece {
    Piece(int kind_, size_t first_, size_t end_, CSurface* window, DragImage* image, const CDC& like)
        : kind(kind_), first(first_), end(end_), surface(nullptr, window, image), dc(&surface) {
        dc.CopyDrawingState(like);
        if (kind >= kComposite || kind == kRest) painter = std::make_unique<CompositeDragPainter>(&dc);
    }
    int kind;
    size_t first;
    size_t end;
    KeepingSurface surface;
    CDC dc;
    CZemInfo zem;
    std::unique_ptr<CompositeDragPainter> painter;
};

template <typename R>
void PaintRun(Piece& p, const std::vector<R>& figures, void (CDraw::*paint)(const R*)) {
    CDraw draw(&p.dc);
    const ColourRule rule(-1);
    for (size_t i = p.first; i < p.end; ++i) PaintOne(p.zem, draw, rule, figures[i], paint);
}

template <typename R>
void ShapeRun(Piece& p, const std::vector<R>& figures) {
    CDraw draw(&p.dc);
    for (size_t i = p.first; i < p.end; ++i) DragShape(p.zem, draw, figures[i]);
}

void PaintPiece(Piece& p, const Gathered& g) {
    void* const* blocks = CWorkList::obj.blk2;
    switch (p.kind) {
        case 0: return ShapeRun(p, g.points);
        case 1: return ShapeRun(p, g.words);
        case 2: return PaintRun(p, g.lines, &CDraw::Line);
        case 3: return PaintRun(p, g.circles, &CDraw::Circle);
        case 4: return PaintRun(p, g.ellipses, &CDraw::Ellipse);
        case kRest:
            for (int kind : kCompositeOrder) {
                const int32_t n = CWorkList::obj.num[kind];
                if (!PoolKind(kind) && n > 0 && blocks[kind] != nullptr) p.painter->PaintRange(kind, blocks[kind], n, 0, n);
            }
            return;
        default: {
            const int kind = p.kind - kComposite;
            p.painter->PaintRange(kind, blocks[kind], CWorkList::obj.num[kind], static_cast<int32_t>(p.first),
                                  static_cast<int32_t>(p.end));
        }
    }
}

// The image of block 2 painted in pieces on the pool's threads, each into
// a recorder of its own, then handed to the window's surface. Under the
// inverting raster operation the order of the primitives does not change
// a pixel, so the pieces may be painted and handed on in any order. False,
// with nothing painted, when a piece drew what cannot be handed on later
// (a text, a picture) or a page could not be read: the caller paints as
// ever then.
bool PaintInPieces(CDrawData* self, const CDC& dc, CSurface* window, bool* erased) {
    KeptImage& next = g_image.Next();
    // Made for each step, not kept: a drag of a large selection would
    // otherwise hold a copy of it for as long as the program runs.
    Gathered g;
    const auto gather = [self](KindPaging paging, auto& into) {
        using R = typename std::decay_t<decltype(into)>::value_type;
        into.reserve(static_cast<size_t>(std::max<int64_t>(CWorkList::data.pos.count[KindOf<R>::kind], 0)));
        WalkBlock<R>(self, paging, kBlockTwo, [&](const R& r) { into.push_back(r); });
        return static_cast<int64_t>(into.size()) == CWorkList::data.pos.count[KindOf<R>::kind] ||
               CWorkList::data.pos.count[KindOf<R>::kind] <= 0;
    };
    if (!gather(Pages::Points(), g.points) || !gather(Pages::Words(), g.words) || !gather(Pages::Lines(), g.lines) ||
        !gather(Pages::Circles(), g.circles) || !gather(Pages::Ellipses(), g.ellipses)) {
        return false;
    }
    std::vector<std::unique_ptr<Piece>> pieces;
    const auto cut = [&](int kind, size_t count, size_t size) {
        for (size_t first = 0; first < count; first += size) {
            const size_t k = pieces.size();
            pieces.push_back(std::make_unique<Piece>(kind, first, std::min(count, first + size), window,
                                                     &next.Piece(k), dc));
        }
    };
    cut(0, g.points.size(), kFiguresAPiece);
    cut(1, g.words.size(), kFiguresAPiece);
    cut(2, g.lines.size(), kFiguresAPiece);
    cut(3, g.circles.size(), kFiguresAPiece);
    cut(4, g.ellipses.size(), kFiguresAPiece);
    for (int kind : kPoolKinds) {
        if (CWorkList::obj.blk2[kind] != nullptr && CWorkList::obj.num[kind] > 0) {
            cut(kComposite + kind, static_cast<size_t>(CWorkList::obj.num[kind]), kObjectsAPiece);
        }
    }
    const size_t pooled = pieces.size();
    cut(kRest, 1, 1);
    {
        korvo_threads::Job job;
        job.Start(pooled, [&](size_t k) { PaintPiece(*pieces[k], g); });
        // The last image goes meanwhile: its primitives once more.
        if (!*erased && g_image.Shown().Shows(window)) {
            g_image.Shown().Replay();
            *erased = true;
        }
        PaintPiece(*pieces[pooled], g);
        job.Finish();
    }
    for (size_t k = 0; k < pieces.size(); ++k) {
        if (!next.Piece(k).Whole()) return false;
    }
    for (size_t k = 0; k < pieces.size(); ++k) next.Piece(k).Replay();
    g_image.NextShown(window, pieces.size());
    return true;
}

// Whether the image is worth cutting into pieces: more than one thread and
// figures enough for a few pieces.
bool WorthPieces() {
    if (korvo_threads::ThreadCount() < 2) return false;
    int64_t figures = 0;
    for (int k = 0; k < kWorkKinds; ++k) figures += CWorkList::data.pos.count[k];
    for (int kind : kPoolKinds) figures += CWorkList::obj.num[kind];
    return figures >= static_cast<int64_t>(2 * kFiguresAPiece);
}

template <typename Rebuild>
int DragStep(CDrawData* self, HWND window, const DPT* cursor, Rebuild rebuild) {
    if (cursor == nullptr) return 1;
    CClientDC dc(window);
    dc.SetROP2(R2_NOT);
    CSurface* const surface = dc.GetSurface();
    struct StepPaints {
        StepPaints() { g_stepPaints = true; }
        ~StepPaints() { g_stepPaints = false; }
    } paints;
    // The image on the window is taken away: by its kept primitives, which
    // need nothing of block 2 and so may go once the new image is being
    // painted, else painted from block 2 again before it changes.
    const bool shown = ImageOnWindow();
    bool erased = !shown;
    if (shown && (surface == nullptr || !g_image.Shown().Shows(surface))) {
        self->DragWrkList(&dc);
        erased = true;
    }
    CZemInfo::f_dsp.repainted = 0;
    DPT q;
    if (CursorInBase(*cursor, self->GetSelectedGroup(), &q)) {
        const DPT reference = CZemInfo::ms.pt[0];
        rebuild(&q, q.x - reference.x, q.y - reference.y);
    }
    if (surface == nullptr) {
        self->DragWrkList(&dc);
        return 1;
    }
    if (WorthPieces() && PaintInPieces(self, dc, surface, &erased)) return 1;
    if (!erased) g_image.Shown().Replay();
    g_image.Forget();
    KeptImage& next = g_image.Next();
    DragImage& image = next.Piece(0);
    {
        KeepingSurface keeping(surface, surface, &image);
        dc.Attach(&keeping);
        self->DragWrkList(&dc);
        dc.Attach(surface);
    }
    if (image.Whole()) g_image.NextShown(surface, 1);
    return 1;
}

}  // namespace

int CDrawData::DragWrkList(DPT* cursor) {
    return DragStep(this, OwnWindow(wnd), cursor, [this](DPT*, double dx, double dy) {
        RenewWrkList(dx, dy);
        RenewObjList(dx, dy);
    });
}

// The same with a new group and layer, and a scaling and a rotation about
// the cursor.
int CDrawData::DragWrkList(DPT* cursor, int group, int layer, double xscale, double yscale, double angle) {
    return DragStep(this, OwnWindow(wnd), cursor, [&](DPT* q, double dx, double dy) {
        RenewWrkList(q, group, layer, xscale, yscale, angle, dx, dy);
        RenewObjList(q, group, layer, xscale, yscale, angle, dx, dy);
    });
}

// One step of the rubber band from the first point of CZemInfo::ms (window
// pixels) to the cursor, which becomes its second point.
int CDrawData::DragRectangle(POINT cursor) {
    CClientDC dc(OwnWindow(wnd));
    CDraw draw(&dc);
    dc.SetROP2(R2_NOT);
    const DPT corner = CZemInfo::ms.pt[0];
    if (ImageOnWindow()) {
        const DPT previous = CZemInfo::ms.pt[1];
        draw.RectFig(static_cast<LONG>(CDraw::AgColor), &corner, &previous);
    }
    CZemInfo::f_dsp.repainted = 0;
    const DPT now{static_cast<double>(cursor.x), static_cast<double>(cursor.y)};
    CZemInfo::ms.pt[1] = now;
    draw.RectFig(static_cast<LONG>(CDraw::AgColor), &corner, &now);
    return 1;
}
