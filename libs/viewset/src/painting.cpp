// Painting the display list on the view window, and the grid and the paper
// border of the drawing.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "viewset/viewset.h"

#include "draw/draw.h"
#include "draw/plain_lines.h"
#include "kept_pieces.h"
#include "paint_stream.h"
#include "paint_support.h"
#include "store_internal.h"
#include "platform/dc.h"
#include "platform/thread_pool.h"
#include "platform/tile_paint.h"
#include "zeminfo/zeminfo.h"
#include "zoom/zoom.h"

using viewset_internal::KeptPiece;
using viewset_internal::KeptPieces;
using viewset_internal::PaintStream;
using viewset_internal::Show;
using viewset_internal::ShowOf;
using viewset_internal::ShownColour;

namespace {

// One figure in the form its group and layer give it: the normal form with
// the accent colour in place of the background colour (on a copy, only when
// it is the background colour), the off form as it stands. Most figures are
// painted where they lie: a copy of each, read back at once by the painter,
// cost more than the rest of a line's way into the tiles.
template <typename Record, typename Normal, typename Off>
void PaintFigure(const Record& record, Show show, Normal normal, Off off) {
    if (show == Show::kNormal) {
        const int32_t own = record.header.colour;
        const int32_t shown = ShownColour(own);
        if (shown == own) {
            normal(&record);
            return;
        }
        Record copy = record;
        copy.header.colour = shown;
        normal(&copy);
    } else if (show == Show::kOff) {
        off(&record);
    }
}

// More palette entries than any image the context draws can use.
constexpr DWORD kMaxPaletteEntries = 1 << 16;

template <typename Record>
bool InList(long index, const Record* data, long count) {
    return data != nullptr && index >= 0 && index < count;
}

// The hatching an entry of kind 4 or 52 names; null when the indices do not.
const HATCH* EntryHatching(const _POLY& entry) {
    const long index = entry.index;
    if (entry.kind == kEntrySolidHatch) {
        return InList(index, CHatchingList::data, CHatchingList::No) ? &CHatchingList::data[index]
                                                                     : nullptr;
    }
    if (entry.kind != kEntryBlockSolidHatch ||
        !InList(index, CObjectList::data, CObjectList::No)) {
        return nullptr;
    }
    const OBJECT& o = CObjectList::data[index];
    const long sub = entry.sub;
    return InList(sub, o.hatchings, o.counts.hatch_count) ? &o.hatchings[sub] : nullptr;
}

const SPLN* EntrySpline(const _SPLN& entry) {
    const long index = entry.index;
    if (entry.kind == kEntrySpline) {
        return InList(index, CSplineList::data, CSplineList::No) ? &CSplineList::data[index]
                                                                 : nullptr;
    }
    if (entry.kind != kEntryBlockSpline || !InList(index, CObjectList::data, CObjectList::No)) {
        return nullptr;
    }
    const OBJECT& o = CObjectList::data[index];
    const long sub = entry.sub;
    return InList(sub, o.splines, o.counts.spline_count) ? &o.splines[sub] : nullptr;
}

// A placed object's element named by an entry's index and sub-index.
template <typename Record>
const Record* BlockElement(const _POLY& entry, Record* OBJECT::*array, int32_t OBJ_COUNT::*count) {
    const long index = entry.index;
    if (!InList(index, CObjectList::data, CObjectList::No)) return nullptr;
    const OBJECT& o = CObjectList::data[index];
    const long sub = entry.sub;
    // OBJECT is packed: a member reached through a member pointer may lie
    // off its alignment, so its value is copied out byte-wise.
    Record* records = nullptr;
    int32_t n = 0;
    std::memcpy(&records, &(o.*array), sizeof records);
    std::memcpy(&n, &(o.counts.*count), sizeof n);
    return InList(sub, records, n) ? &records[sub] : nullptr;
}

// The filled arrowheads of one polygon entry, painted by the element's list
// (inside placed blocks, labels' and balloons' by the block store).
// Arrowheads have no off form: any shown layer paints them.
void PaintArrowheads(const _POLY& entry) {
    const long i = entry.index;
    switch (entry.kind) {
        case kEntryBlockLabelArrow:
            if (const LABEL* l = BlockElement(entry, &OBJECT::labels, &OBJ_COUNT::label_count)) {
                if (ShowOf(l->header.group, l->header.layer) != Show::kHidden) {
                    CObjectList().PrtFilledArrow(&l->arrow);
                }
            }
            break;
        case kEntryBlockBalloonArrow:
            if (const BALLOON* b =
                    BlockElement(entry, &OBJECT::balloons, &OBJ_COUNT::balloon_count)) {
                if (ShowOf(b->header.group, b->header.layer) != Show::kHidden) {
                    CObjectList().PrtFilledArrow(&b->arrow);
                }
            }
            break;
        case kEntryBlockMeasureArrows:
            if (const MEASURE* m =
                    BlockElement(entry, &OBJECT::measures, &OBJ_COUNT::measure_count)) {
                if (ShowOf(m->texts[0].header.group, m->texts[0].header.layer) != Show::kHidden) {
                    CMeasureList().PrtFilledArrow(m);
                }
            }
            break;
        case kEntryLabelArrow:
            if (InList(i, CLabelList::data, CLabelList::No)) {
                const LABEL& l = CLabelList::data[i];
                if (ShowOf(l.header.group, l.header.layer) != Show::kHidden) {
                    CLabelList().PrtFilledArrow(static_cast<int>(i));
                }
            }
            break;
        case kEntryBalloonArrow:
            if (InList(i, CBalloonList::data, CBalloonList::No)) {
                const BALLOON& b = CBalloonList::data[i];
                if (ShowOf(b.header.group, b.header.layer) != Show::kHidden) {
                    CBalloonList().PrtFilledArrow(static_cast<int>(i));
                }
            }
            break;
        case kEntryMeasureArrows:
            if (InList(i, CMeasureList::data, CMeasureList::No)) {
                const H_WRD& h = CMeasureList::data[i].texts[0].header;
                if (ShowOf(h.group, h.layer) != Show::kHidden) {
                    CMeasureList().PrtFilledArrow(static_cast<int>(i));
                }
            }
            break;
        case kEntryBarDimArrows:
            if (InList(i, CRebarDimList::data, CRebarDimList::No)) {
                const H_WRD& h = CRebarDimList::data[i].texts[0].header;
                if (ShowOf(h.group, h.layer) != Show::kHidden) {
                    CRebarDimList().PrtFilledArrow(static_cast<int>(i));
                }
            }
            break;
        default:
            break;
    }
}

// The lines that leave no pixel, told apart before the painter's own work
// on them (its pen choice, the stroke), which in a fitted view of a long
// drawing is most of the paint: a line whose pen is one pixel wide, on a
// context that maps without scaling, steps from pixel to pixel and leaves
// out the last, so ends that round to the same pixel draw nothing. The
// rounding is CDraw's: clamped to its far coordinate, then to the nearest
// pixel. Skipping such a line leaves only the pen it would have selected
// unselected, and every figure selects its own pen before it draws. The
// widths are looked up as the codes come: a share is made for every few
// thousand figures, and most use one or two codes.
class Specks {
public:
    explicit Specks(CDC* on) : mapped_(on == nullptr || on->GetMapMode() != MM_TEXT) {
        std::memset(thin_, kUnknown, sizeof thin_);
    }
    bool DrawsNothing(const LINE& line) {
        if (mapped_ || !Thin(line.header.line_width)) return false;
        if (!std::isfinite(line.x1) || !std::isfinite(line.y1) || !std::isfinite(line.x2) ||
            !std::isfinite(line.y2)) {
            return false;
        }
        return Pixel(line.x1) == Pixel(line.x2) && Pixel(line.y1) == Pixel(line.y2);
    }
    template <typename R>
    bool DrawsNothing(const R&) const {
        return false;
    }

private:
    static constexpr int8_t kUnknown = -1;
    bool Thin(uint8_t code) {
        if (thin_[code] == kUnknown) thin_[code] = CDraw::style.PenWidth(code) <= 1 ? 1 : 0;
        return thin_[code] == 1;
    }
    // std::lround of the clamped coordinate, without the call: within the
    // far coordinate the whole part and the fraction are exact.
    static long Pixel(double v) {
        constexpr double kFar = 16777216.0;
        if (!(v > -kFar)) v = -kFar;
        if (v > kFar) v = kFar;
        const long whole = static_cast<long>(v);
        const double fraction = v - static_cast<double>(whole);
        return whole + (fraction >= 0.5 ? 1 : 0) - (fraction <= -0.5 ? 1 : 0);
    }
    bool mapped_;
    int8_t thin_[256];
};

// What paints one share of a pass: the figure painter, and for the lines
// the plain way into the tiles (CPlainLines), which takes nearly every line
// of a plan, specks included, before the painter's pen choice; where it is
// not active, the specks are still told apart before the painter.
struct SharePainter {
    explicit SharePainter(CDC* on) : draw(on), plain(on), specks(on) {}
    template <typename R, typename Figure>
    void Paint(const R& record, Figure& paint) {
        if constexpr (std::is_same_v<R, LINE>) {
            if (!plain.Active() && specks.DrawsNothing(record)) return;
        }
        paint(*this, record);
    }
    CDraw draw;
    CPlainLines plain;
    Specks specks;
};

// A stream's chunk as spans of records with where each starts in the
// chunk, so that a share of items [first, end) finds its spans.
template <typename R>
class ChunkSpans {
public:
    explicit ChunkSpans(const std::vector<PaintStream::Span>& spans) : spans_(spans), starts_(spans.size() + 1, 0) {
        for (size_t k = 0; k < spans.size(); ++k) starts_[k + 1] = starts_[k] + spans[k].count;
    }
    // each(records, n) for the runs of the items [first, end), in order.
    template <typename F>
    void Each(size_t first, size_t end, F each) const {
        size_t k = static_cast<size_t>(std::upper_bound(starts_.begin(), starts_.end(), first) - starts_.begin()) - 1;
        for (size_t at = first; at < end && k < spans_.size(); ++k) {
            const size_t stop = std::min(end, starts_[k + 1]);
            if (stop > at) each(reinterpret_cast<const R*>(spans_[k].records) + (at - starts_[k]), stop - at);
            at = stop;
        }
    }

private:
    std::vector<PaintStream::Span> spans_;
    std::vector<size_t> starts_;
};

// Paints the kept pieces of a kind in shares (a few a thread), each share
// the records [first, end) of the pieces taken in order, by a painter of its
// own: as the pass over the display list paints them, without the copy.
template <typename R, typename Paint>
void PaintKept(CTiledPaint& tiles, const std::vector<KeptPiece>& pieces, Paint paint) {
    std::vector<size_t> starts(pieces.size() + 1, 0);
    for (size_t k = 0; k < pieces.size(); ++k) starts[k + 1] = starts[k] + pieces[k].count;
    tiles.ShareItems(starts.back(), [&](size_t first, size_t end, CDC* on) {
        SharePainter painter(on);
        size_t k = static_cast<size_t>(std::upper_bound(starts.begin(), starts.end(), first) - starts.begin()) - 1;
        for (size_t at = first; at < end; ++k) {
            const auto* records = reinterpret_cast<const R*>(pieces[k].records);
            const size_t stop = std::min(end, starts[k + 1]);
            for (size_t i = at - starts[k]; i < stop - starts[k]; ++i) painter.Paint(records[i], paint);
            at = stop;
        }
    });
}

// For each kept text in order, whether painting it may leave a mark: as
// the conversion noted it, else found on the pool.
std::vector<uint8_t> TextsThatMayMark(const std::vector<KeptPiece>& pieces) {
    std::vector<size_t> starts(pieces.size() + 1, 0);
    for (size_t k = 0; k < pieces.size(); ++k) starts[k + 1] = starts[k] + pieces[k].count;
    std::vector<uint8_t> marks(starts.back(), 0);
    const bool noted = std::all_of(pieces.begin(), pieces.end(), [](const KeptPiece& p) { return p.marks != nullptr; });
    if (noted) {
        for (size_t k = 0; k < pieces.size(); ++k) std::memcpy(marks.data() + starts[k], pieces[k].marks, pieces[k].count);
        return marks;
    }
    korvo_threads::ParallelFor(pieces.size(), [&](size_t k) {
        const auto* words = reinterpret_cast<const S_WORD*>(pieces[k].records);
        uint8_t* out = marks.data() + starts[k];
        for (size_t i = 0; i < pieces[k].count; ++i) out[i] = CDraw::WordLeavesNoMark(words[i]) ? 0 : 1;
    });
    return marks;
}

}  // namespace

int CDisplayList::PrtNewData() { return DisplayStoreAccess::PaintList(nullptr, {}); }

int DisplayStoreAccess::PaintList(PaintStream* stream, const std::function<void()>& settle) {
    CDisplayList list;
    DSP_LST& data = CDisplayList::data;
    CClientDC dc(CZemInfo::_tbl->head.drawing.window);
    CDraw draw(&dc);
    CZemInfo zem;
    // The kinds the renewal just held back are painted from its pieces and
    // stay unwritten. With a renewal beside the paint, the list is left to
    // it until it has ended: the kinds come from the stream.
    if (stream == nullptr) viewset_internal::Rewind(KeptPieces::Active());
    // The passes up to the ellipses are drawn on the pool's threads; the
    // lists paint the arrowheads on a context of their own, so those come
    // after what came before them, and the texts after those.
    auto tiles = std::make_unique<CTiledPaint>(&dc);

    // Walks one kind from the window TopDisplayList (or the caller) loaded,
    // or, beside a renewal, as the stream hands its records on.
    std::vector<char> chunk;
    auto walk = [&](int kind, auto* buffer, auto next, auto&& each) {
        using R = std::remove_pointer_t<decltype(buffer)>;
        if (stream != nullptr && PaintStream::Streams(kind)) {
            size_t n = 0;
            while (stream->Next(kind, &chunk, &n)) {
                const auto* records = reinterpret_cast<const R*>(chunk.data());
                for (size_t i = 0; i < n; ++i) each(records[i]);
                stream->Recycle(std::move(chunk));
            }
            return;
        }
        int j = 0;
        for (long i = 0; i < data.count[kind]; ++i) {
            if (j == kDspWindow) j = next();
            each(buffer[j]);
            ++j;
        }
    };
    // The same walk of the display list's windows, handing each window's
    // records on as one run: a pass copies them into its batch in bulk,
    // where a copy record by record was much of the calling thread's time
    // in a fitted view of millions of lines.
    auto walkRuns = [&](int kind, auto* buffer, auto next, auto&& run) {
        long left = data.count[kind];
        int j = 0;
        while (left > 0) {
            if (j == kDspWindow) j = next();
            const long n = std::min<long>(left, kDspWindow - j);
            run(buffer + j, static_cast<size_t>(n));
            j += static_cast<int>(n);
            left -= n;
        }
    };

    // Filled hatchings: the polygon through the pattern points, with the
    // header of the first, which also decides whether it shows.
    std::vector<DPT> vertices;
    walk(kDspPolygons, data.poly, [&list] { return list.NextPolygon(); }, [&](const _POLY& entry) {
        const HATCH* h = EntryHatching(entry);
        if (h == nullptr || h->points == nullptr || h->point_count <= 0) return;
        const Show show = ShowOf(h->points[0].header.group, h->points[0].header.layer);
        if (show == Show::kHidden) return;
        vertices.resize(static_cast<size_t>(h->point_count));
        for (long k = 0; k < h->point_count; ++k) {
            PTDT shown = h->points[k];
            zem.BasToDspPoint(&h->points[k], &shown);
            vertices[static_cast<size_t>(k)] = DPT{shown.x, shown.y};
        }
        POLYGON polygon{};
        polygon.header = h->points[0].header;
        polygon.count = h->point_count;
        polygon.points = vertices.data();
        PaintFigure(polygon, show, [&](const POLYGON* p) { draw.Polygon(p); },
                    [&](const POLYGON* p) { draw.OffPolygon(p); });
    });

    walk(kDspBitmaps, data.bmp, [&list] { return list.NextBitmap(); }, [&](const _BMP& entry) {
        const long i = entry.index;
        if (entry.kind != kEntryBitmap || !InList(i, CBitmapList::data, CBitmapList::No)) return;
        const BMPDATA& src = CBitmapList::data[i];
        const Show show = ShowOf(src.header.group, src.header.layer);
        // Only the images the device context can draw are converted.
        CDibLayout layout;
        if (show == Show::kHidden || !layout.Read(src.info_header) ||
            src.info_header.biClrUsed > kMaxPaletteEntries) {
            return;
        }
        std::vector<RGBQUAD> palette(src.info_header.biClrUsed);
        std::vector<uint8_t> pixels(layout.imageSize);
        BMPDATA shown{};
        shown.palette = palette.empty() ? nullptr : palette.data();
        shown.pixels = pixels.empty() ? nullptr : pixels.data();
        if (zem.BasToDspBitmap(&src, &shown) != 1) return;
        // Bitmaps keep their colours: no accent colour here.
        if (show == Show::kNormal) {
            draw.Bitmap(&shown);
        } else {
            draw.OffBitmap(&shown);
        }
    });

    walk(kDspSplines, data.spln, [&list] { return list.NextSpline(); }, [&](const _SPLN& entry) {
        const SPLN* s = EntrySpline(entry);
        if (s == nullptr) return;
        const Show show = ShowOf(s->header.group, s->header.layer);
        const int32_t count = s->count;
        if (show == Show::kHidden || (count > 0 && s->points == nullptr)) return;
        vertices.resize(static_cast<size_t>(std::max(count, 0)));
        SPLN shown = *s;
        shown.points = vertices.data();
        if (zem.BasToDspSpline(s, &shown) != 1) return;
        PaintFigure(shown, show, [&](const SPLN* p) { draw.Spline(p); },
                    [&](const SPLN* p) { draw.OffSpline(p); });
    });

    // The records of a kind are copied out of the display list's windows on
    // this thread, a batch at a time, and painted in shares, each by a
    // painter of its own. Those the renewal just converted and kept are
    // painted in shares from where they lie.
    auto shared = [&](int kind, auto* buffer, auto next, auto paint) {
        using R = std::remove_pointer_t<decltype(buffer)>;
        const auto share = [&](const R* first, const R* end, CDC* on) {
            SharePainter painter(on);
            for (const R* r = first; r != end; ++r) painter.Paint(*r, paint);
        };
        if (stream != nullptr) {
            // One pass over the kind's chunks: a chunk's shares paint while
            // the chunk before is drawn by tiles. A chunk is read by its
            // shares until the next one has been handed on, and only then
            // handed back.
            PaintStream::Taken taken;
            PaintStream::Taken painting;
            tiles->BeginRuns();
            while (stream->Next(kind, &taken)) {
                tiles->Run(taken.count(), [spans = ChunkSpans<R>(taken.spans()), &paint](size_t first, size_t end, CDC* on) {
                    SharePainter painter(on);
                    spans.Each(first, end, [&](const R* from, size_t n) {
                        for (size_t i = 0; i < n; ++i) painter.Paint(from[i], paint);
                    });
                });
                stream->Recycle(std::move(painting));
                painting = std::move(taken);
            }
            tiles->EndRuns();
            stream->Recycle(std::move(painting));
            return;
        }
        if (const std::vector<KeptPiece>* kept = KeptPieces::Of(kind, data.count[kind])) {
            PaintKept<R>(*tiles, *kept, paint);
            return;
        }
        tiles->SharePass<R>([&](auto&& take) { walkRuns(kind, buffer, next, take); }, share);
    };
    shared(kDspPoints, data.ptdt, [&list] { return list.NextPoint(); }, [](SharePainter& s, const PTDT& p) {
        CDraw& d = s.draw;
        PaintFigure(p, ShowOf(p.header.group, p.header.layer), [&](const PTDT* r) { d.Point(r); },
                    [&](const PTDT* r) { d.OffPoint(r); });
    });
    shared(kDspLines, data.line, [&list] { return list.NextLine(); }, [](SharePainter& s, const LINE& l) {
        PaintFigure(
            l, ShowOf(l.header.group, l.header.layer),
            [&](const LINE* r) {
                if (!s.plain.Line(*r)) s.draw.Line(r);
            },
            [&](const LINE* r) {
                if (!s.plain.OffLine(*r)) s.draw.OffLine(r);
            });
    });
    // Circles and ellipses too small to be worth painting are left out as
    // the window's repaint leaves them out (CDrawData's passes): a view
    // painted after a pan or a zoom must show what a repaint of the same
    // view shows, or a fitted view of a large drawing would change at the
    // next repaint wherever a door swing or a bubble is a pixel across.
    shared(kDspCircles, data.cirl, [&list] { return list.NextCircle(); }, [](SharePainter& s, const CIRL& c) {
        if (!(c.radius > 1.0)) return;
        CDraw& d = s.draw;
        PaintFigure(c, ShowOf(c.header.group, c.header.layer), [&](const CIRL* r) { d.Circle(r); },
                    [&](const CIRL* r) { d.OffCircle(r); });
    });
    shared(kDspEllipses, data.daen, [&list] { return list.NextEllipse(); }, [](SharePainter& s, const DAEN& e) {
        if (!(e.axis_x >= 1.0 && e.axis_y >= 1.0)) return;
        CDraw& d = s.draw;
        PaintFigure(e, ShowOf(e.header.group, e.header.layer), [&](const DAEN* r) { d.Ellipse(r); },
                    [&](const DAEN* r) { d.OffEllipse(r); });
    });

    tiles->Finish();
    // The rest reads the display list: once the renewal beside the paint
    // has ended, it is walked from its start as the plain paint walks it.
    if (stream != nullptr) {
        settle();
        stream = nullptr;
        // A view change's kinds held back stay unwritten, as in its paint
        // without the stream.
        viewset_internal::Rewind(KeptPieces::Active());
    }
    // The filled arrowheads: the polygon entries once more, from the start.
    if (data.count[kDspPolygons] > 0) {
        data.window[kDspPolygons] = 0;
        data.page[kDspPolygons] = 0;
        list.NextPolygon();
        walk(kDspPolygons, data.poly, [&list] { return list.NextPolygon(); }, PaintArrowheads);
    }

    // Texts last, over everything else. Those the renewal kept (a view
    // change) are laid out in shares on the pool where the surface can
    // measure them there, each share by a painter of its own, and drawn in
    // the tiles. Any other paint (the first of a drawing) draws them in
    // order on this context: each of the pool's threads would set the fonts
    // up for itself, megabytes of font data a thread at the open's peak.
    const auto word = [](CDraw& d, const S_WORD& w) {
        PaintFigure(w, ShowOf(w.header.group, w.header.layer), [&](const S_WORD* r) { d.Word(r); },
                    [&](const S_WORD* r) { d.OffWord(r); });
    };
    if (const std::vector<KeptPiece>* kept = KeptPieces::Of(kDspTexts, data.count[kDspTexts])) {
        tiles = std::make_unique<CTiledPaint>(&dc);
        // Which of them can leave a mark at all (in a fitted view of a large
        // drawing few are big enough to read) is found on the pool first.
        const std::vector<uint8_t> marks = TextsThatMayMark(*kept);
        std::vector<const S_WORD*> marking;
        size_t at = 0;
        for (const KeptPiece& piece : *kept) {
            const auto* words = reinterpret_cast<const S_WORD*>(piece.records);
            for (size_t i = 0; i < piece.count; ++i) {
                if (marks[at++] != 0) marking.push_back(words + i);
            }
        }
        if (tiles->SharesDrawTexts()) {
            tiles->ShareItems(marking.size(), [&](size_t first, size_t end, CDC* on) {
                CDraw painter(on);
                for (size_t i = first; i < end; ++i) word(painter, *marking[i]);
            });
        } else {
            for (const S_WORD* w : marking) word(draw, *w);
        }
    } else {
        tiles.reset();
        walk(kDspTexts, data.word, [&list] { return list.NextWord(); }, [&](const S_WORD& w) { word(draw, w); });
    }
    return 1;
}

namespace {

// Window coordinate of grid line k of one direction: the lattice line of
// base coordinate k * pitch along `alongX` (base x, else base y) in group g,
// read off the window along `screenY` (its ordinate, else its abscissa).
double GridLineAt(CZemInfo& zem, int group, bool alongX, double pitch, long long k,
                  bool screenY) {
    PTDT p{};
    p.header.group = static_cast<int16_t>(group);
    (alongX ? p.x : p.y) = static_cast<double>(k) * pitch;
    PTDT shown = p;
    zem.BasToDspPoint(0.0, &p, &shown);
    return screenY ? shown.y : shown.x;
}

// One direction of the grid: from the line through or just before the
// window's near edge, away from it, until the first line on or past the far
// edge is drawn. Which base axis drives the lines comes from the group: in a
// group whose axes are swapped, base x runs down the window.
struct GridDirection {
    bool alongX;     // base axis of the lattice lines
    double pitch;    // drawing units
    double nearBase; // the driving base coordinate at window point (0, 0)
    bool screenY;    // horizontal lines (window ordinates)
    long long first;
    int step;
    double spacing;  // pixels between neighbouring lines
};

GridDirection PlanGrid(CZemInfo& zem, int group, bool alongX, double pitch, double nearBase,
                       bool screenY) {
    GridDirection d{alongX, pitch, nearBase, screenY, 0, 1, 0.0};
    d.first = static_cast<long long>(std::ceil(nearBase / pitch));
    const double a = GridLineAt(zem, group, alongX, pitch, d.first, screenY);
    const double b = GridLineAt(zem, group, alongX, pitch, d.first + 1, screenY);
    d.step = b >= a ? 1 : -1;
    d.spacing = std::fabs(b - a);
    return d;
}

}  // namespace

int CDisplayList::DrawGrid(CDC* dc) {
    const _TABLE* table = CZemInfo::_tbl;
    if (dc == nullptr || table == nullptr || table->head.drawing.grid_shown == 0) return 0;
    const int g = hfig.group;
    if (g < 0 || g >= table->head.groups) return 0;
    const double px = table->head.drawing.grid_x;
    const double py = table->head.drawing.grid_y;
    if (px * CZemInfo::xRate[g] < 5.0 || py * CZemInfo::yRate[g] < 5.0) return 0;

    CZemInfo zem;
    PTDT corner{};
    corner.header.group = static_cast<int16_t>(g);
    PTDT base = corner;
    zem.DspToBasPoint(0.0, &corner, &base);
    const bool swapped = (table->group[g].flags & kGroupAxesSwapped) != 0;
    // Horizontal lines come from base y, vertical ones from base x; in a
    // swapped group the other way round, so that both always advance.
    const GridDirection rows =
        swapped ? PlanGrid(zem, g, true, px, base.x, true) : PlanGrid(zem, g, false, py, base.y, true);
    const GridDirection columns =
        swapped ? PlanGrid(zem, g, false, py, base.y, false) : PlanGrid(zem, g, true, px, base.x, false);
    // Lines closer than 5 pixels on the window (or not advancing at all) are
    // not drawn, whatever the rates said.
    if (!(rows.spacing >= 5.0) || !(columns.spacing >= 5.0)) return 0;

    CDraw draw(dc);
    dc->SetBkMode(TRANSPARENT);
    dc->SelectObject(&CDraw::grd_pen);
    const RECT& w = CZemInfo::WndRect;
    auto lines = [&](const GridDirection& d, long far, auto drawAt) {
        // Spacing of at least 5 pixels: the far edge is passed within this many lines.
        const long long limit = static_cast<long long>(std::fabs(far) / 5.0) + 3;
        double previous = 0.0;
        for (long long n = 0; n < limit && far > previous; ++n) {
            previous = GridLineAt(zem, g, d.alongX, d.pitch, d.first + n * d.step, d.screenY);
            drawAt(static_cast<int>(previous));
        }
    };
    lines(rows, w.bottom, [&](int y) {
        dc->MoveTo(w.left, y);
        dc->LineTo(w.right, y);
    });
    lines(columns, w.right, [&](int x) {
        dc->MoveTo(x, w.top);
        dc->LineTo(x, w.bottom);
    });
    return 1;
}

int CDisplayList::DrawBorder(CDC* dc) {
    const _TABLE* table = CZemInfo::_tbl;
    if (dc == nullptr || table == nullptr || table->head.drawing.paper[0] == '\0') return 0;
    CDraw draw(dc);
    if (CDraw::AgColor == 0) {
        dc->SelectObject(&CDraw::pen2[CDraw::kBlackStock]);
    } else if (CDraw::AgColor == 0xFFFFFF) {
        dc->SelectObject(&CDraw::pen2[CDraw::kWhiteStock]);
    }
    const double W = table->head.drawing.paper_width;
    const double H = table->head.drawing.paper_height;
    const double sides[4][4] = {{W, 0, W, H}, {0, 0, 0, H}, {0, 0, W, 0}, {0, H, W, H}};
    for (const auto& s : sides) {
        LINE side{};
        side.x1 = s[0];
        side.y1 = s[1];
        side.x2 = s[2];
        side.y2 = s[3];
        LINE shown = side;
        SetPrtBorder(&side, &shown);
        dc->MoveTo(static_cast<int>(shown.x1), static_cast<int>(shown.y1));
        dc->LineTo(static_cast<int>(shown.x2), static_cast<int>(shown.y2));
    }
    return 1;
}

int CDisplayList::SetPrtBorder(LINE* in, LINE* out) {
    const _TABLE* table = CZemInfo::_tbl;
    int widest = 0;
    for (int g = 1; g < table->head.groups; ++g) {
        if (CZemInfo::xRate[g] > CZemInfo::xRate[widest]) widest = g;
    }
    const DPT centre{CZemInfo::WndRect.right / 2.0, CZemInfo::WndRect.bottom / 2.0};
    const double W = table->head.drawing.paper_width;
    const double H = table->head.drawing.paper_height;
    *out = *in;
    out->x1 = in->x1 + centre.x - W / 2.0;
    out->y1 = in->y1 + centre.y - H / 2.0;
    out->x2 = in->x2 + centre.x - W / 2.0;
    out->y2 = in->y2 + centre.y - H / 2.0;
    const double scale = table->head.groups > 0 ? table->group[widest].scale_x : 1.0;
    const double rate = table->head.groups > 0 ? CZemInfo::xRate[widest] : 1.0;
    const double r = rate / scale;
    CZoom(r, r)._zmline(&centre, out);
    const double shiftX = CZemInfo::f_dsp.x + CZemInfo::Move.x;
    const double shiftY = CZemInfo::f_dsp.y + CZemInfo::Move.y;
    out->x1 = out->x1 - shiftX;
    out->y1 = out->y1 - shiftY;
    out->x2 = out->x2 - shiftX;
    out->y2 = out->y2 - shiftY;
    return 1;
}
