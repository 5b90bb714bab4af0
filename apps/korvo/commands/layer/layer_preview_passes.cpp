// The preview's eight passes: every source of the pass's kind, figure by
// figure, converted into the panel and drawn at once.
//
// A source either offers a figure to be tested by its own header (Own) or,
// once the element it belongs to has passed the filter, hands it over
// whole (Take). Each figure is converted with its own group's rates.
#include <algorithm>
#include <cstring>
#include <type_traits>
#include <vector>

#include "draw/draw.h"
#include "geomkit/geometry.h"
#include "layer/layer_preview.h"
#include "singleset/singleset.h"
#include "zeminfo/zeminfo.h"

namespace {

// Calls f on each of the first `count` records of an array with `capacity`
// slots (-1: none fixed); negative counts and missing arrays give nothing.
template <typename T, typename F>
void EachOf(const T* records, long count, long capacity, F&& f) {
    if (records == nullptr || count <= 0) return;
    if (capacity >= 0) count = std::min(count, capacity);
    for (long i = 0; i < count; ++i) f(records[i]);
}

// Elements that keep their group and layer as 32-bit ints use the low 16
// bits, as the figure headers do.
int Low16(int32_t value) { return static_cast<int16_t>(value); }

// A segment carrying the element's header; its other fields 0.
LINE Segment(const H_FIG& header, const DPT& a, const DPT& b) {
    LINE line;
    std::memset(&line, 0, sizeof line);
    line.header = header;
    line.x1 = a.x;
    line.y1 = a.y;
    line.x2 = b.x;
    line.y2 = b.y;
    return line;
}

// A figure colour equal to the background is shown in the accent colour.
template <typename Header>
void ShowColour(Header& header) {
    if (static_cast<COLORREF>(header.colour) == CDraw::BkColor) {
        header.colour = static_cast<int32_t>(CDraw::AgColor);
    }
}

// The single-figure store's page walk, for a reader outside the data
// classes.
class StoreWalk : public CSingleList {
public:
    using CSingleList::NextCircle;
    using CSingleList::NextEllipse;
    using CSingleList::NextLine;
    using CSingleList::NextPoint;
    using CSingleList::NextWord;
    using CSingleList::TopSingleList;
};

// One pass over the sources of kind R.
template <typename R>
class Pass {
public:
    Pass(CLayerPreview& preview, CDC* dc, const PreviewFilter& filter)
        : preview_(preview), draw_(dc), filter_(filter) {}

    const PreviewFilter& filter() const { return filter_; }
    bool Takes(const H_FIG& h) const { return filter_.Takes(h.group, h.layer); }
    bool Takes(const H_WRD& h) const { return filter_.Takes(h.group, h.layer); }
    bool Takes(int32_t group, int32_t layer) const {
        return filter_.Takes(Low16(group), Low16(layer));
    }

    // A figure tested by its own header; figures of other kinds are passed
    // over, so that a source can offer all it has.
    template <typename F>
    void Own(const F& figure) {
        if constexpr (std::is_same_v<F, R>) {
            if (Takes(figure.header)) Draw(figure);
        } else if constexpr (std::is_same_v<F, TEXT> && std::is_same_v<R, S_WORD>) {
            if (Takes(figure.header)) DrawItem(figure);
        }
    }
    // A figure whose element already passed.
    template <typename F>
    void Take(const F& figure) {
        if constexpr (std::is_same_v<F, R>) {
            Draw(figure);
        } else if constexpr (std::is_same_v<F, TEXT> && std::is_same_v<R, S_WORD>) {
            DrawItem(figure);
        }
    }

private:
    void Draw(const R& figure) {
        R out;
        if (Convert(&figure, &out) == 0) return;
        ShowColour(out.header);
        if constexpr (std::is_same_v<R, PTDT>) draw_.Point(&out);
        if constexpr (std::is_same_v<R, LINE>) draw_.Line(&out);
        if constexpr (std::is_same_v<R, CIRL>) draw_.Circle(&out);
        if constexpr (std::is_same_v<R, DAEN>) draw_.Ellipse(&out);
        if constexpr (std::is_same_v<R, S_WORD>) draw_.Word(&out);
    }
    void DrawItem(const TEXT& item) {
        S_WORD out;
        if (preview_.BasToPrvWord(&item, &out) == 0) return;
        ShowColour(out.header);
        draw_.Word(&out);
    }
    int Convert(const PTDT* f, PTDT* out) { return preview_.BasToPrvPoint(f, out); }
    int Convert(const LINE* f, LINE* out) { return preview_.BasToPrvLine(f, out); }
    int Convert(const CIRL* f, CIRL* out) { return preview_.BasToPrvCircle(f, out); }
    int Convert(const DAEN* f, DAEN* out) { return preview_.BasToPrvEllipse(f, out); }
    int Convert(const S_WORD* f, S_WORD* out) { return preview_.BasToPrvWord(f, out); }

    CLayerPreview& preview_;
    CDraw draw_;
    PreviewFilter filter_;
};

// ---- The sources, in the order of the passes.

// The store's records of kind R through its pages of 100.
template <typename R>
void SingleFigures(Pass<R>& pass) {
    StoreWalk store;
    store.TopSingleList();
    SNG_LST& d = CSingleList::data;
    auto walk = [&](int kind, const R* page, int (StoreWalk::*next)()) {
        const int32_t n = d.pos.count[kind];
        int b = 0;
        for (int32_t j = 0; j < n; ++j, ++b) {
            if (b == kPageRecords) b = (store.*next)();
            pass.Own(page[b]);
        }
    };
    if constexpr (std::is_same_v<R, PTDT>) walk(kSinglePoints, d.points, &StoreWalk::NextPoint);
    if constexpr (std::is_same_v<R, LINE>) walk(kSingleLines, d.lines, &StoreWalk::NextLine);
    if constexpr (std::is_same_v<R, CIRL>) walk(kSingleCircles, d.circles, &StoreWalk::NextCircle);
    if constexpr (std::is_same_v<R, DAEN>) walk(kSingleEllipses, d.ellipses, &StoreWalk::NextEllipse);
    if constexpr (std::is_same_v<R, S_WORD>) walk(kSingleTexts, d.words, &StoreWalk::NextWord);
}

template <typename R>
void Grids(Pass<R>& pass) {
    auto own = [&](auto& f) { pass.Own(f); };
    const long n = std::min<long>(CStreetList::No, kStreetCapacity);
    for (long i = 0; i < n; ++i) {
        const STREET& s = CStreetList::data[i];
        EachOf(s.points, s.point_count, kStreetFigures, own);
        EachOf(s.lines, s.line_count, kStreetFigures, own);
        EachOf(s.circles, s.circle_count, kStreetFigures, own);
        EachOf(s.texts, s.text_count, kStreetFigures, own);
    }
}

// Lines and circles in the fixed slots of an element, each by its own header.
template <typename R, typename E>
void FixedFigures(Pass<R>& pass, const E& e, int32_t lines, int32_t circles) {
    auto own = [&](auto& f) { pass.Own(f); };
    EachOf(e.lines, lines, kElementFigures, own);
    EachOf(e.circles, circles, kElementFigures, own);
}

// The point figure of each pillar that has one.
void PillarPoints(Pass<PTDT>& pass) {
    EachOf(CPillarList::data, CPillarList::No, -1, [&](const PILLAR& p) {
        if (p.point_flag > 0) pass.Own(p.point);
    });
}

template <typename R>
void StructuralLists(Pass<R>& pass) {
    auto own = [&](auto& f) { pass.Own(f); };
    EachOf(CPillarList::data, CPillarList::No, -1,
           [&](const PILLAR& p) { FixedFigures(pass, p, p.line_count, p.circle_count); });
    EachOf(CWallList::data, CWallList::No, -1,
           [&](const WALL& w) { FixedFigures(pass, w, w.line_count, w.circle_count); });
    // An opening shows its circles only while its sill flag says so, as the
    // drawing window does.
    EachOf(COpenwallList::data, COpenwallList::No, -1, [&](const OPEN& o) {
        FixedFigures(pass, o, o.line_count, o.param.sill != 0 ? o.circle_count : 0);
    });
    EachOf(CSteelList::data, CSteelList::No, -1, [&](const STEEL& s) {
        FixedFigures(pass, s, s.counts.line_count, s.counts.circle_count);
    });
    EachOf(CArcObjList::data, CArcObjList::No, -1, [&](const ARCOBJ& a) {
        FixedFigures(pass, a, a.counts.line_count, a.counts.circle_count);
    });
    EachOf(CSignList::data, CSignList::No, -1, [&](const SIGN& s) {
        EachOf(s.lines, s.counts.line_count, kSignLines, own);
        EachOf(s.circles, s.counts.circle_count, kSignCircles, own);
        EachOf(s.texts, s.counts.text_count, kSignTexts, own);
    });
}

// A hatching's pattern, and its frame lines while its frame flag is set.
// The group preview leaves out the points of a solid fill; the layer
// preview draws them, and the fill covers them in the last pass.
template <typename R>
void Hatching(Pass<R>& pass, const HATCH& h) {
    auto own = [&](auto& f) { pass.Own(f); };
    if constexpr (std::is_same_v<R, PTDT>) {
        if (pass.filter().IsLayer() || h.head.pattern != kHatchSolidFill) {
            EachOf(h.points, h.point_count, -1, own);
        }
    }
    if constexpr (std::is_same_v<R, LINE>) {
        if (h.head.option != 0) EachOf(h.boundary_lines, h.boundary_line_count, -1, own);
        EachOf(h.lines, h.line_count, -1, own);
    }
    if constexpr (std::is_same_v<R, CIRL>) EachOf(h.circles, h.circle_count, -1, own);
    if constexpr (std::is_same_v<R, DAEN>) EachOf(h.ellipses, h.ellipse_count, -1, own);
}

template <typename R>
void Hatchings(Pass<R>& pass) {
    EachOf(CHatchingList::data, CHatchingList::No, -1, [&](const HATCH& h) { Hatching(pass, h); });
}

// Whether line k of a dimension is drawn: kinds 500 to 502 leave out
// lines 1 and 2, kind 505 lines 0 and 1, when their line flags are 0.
bool MeasureLineShown(const MEASURE& m, int k) {
    if (m.kind == 505) {
        if (k == 0) return m.show_ext1 != 0;
        if (k == 1) return m.show_ext2 != 0;
    } else if (m.kind >= 500 && m.kind <= 502) {
        if (k == 1) return m.show_ext1 != 0;
        if (k == 2) return m.show_ext2 != 0;
    }
    return true;
}

template <typename R>
void Measure(Pass<R>& pass, const MEASURE& m) {
    auto own = [&](auto& f) { pass.Own(f); };
    EachOf(m.points, m.point_count, kMeasurePoints, own);
    if constexpr (std::is_same_v<R, LINE>) {
        const int n = std::min<int>(m.line_count, kMeasureLines);
        for (int k = 0; k < n; ++k) {
            if (MeasureLineShown(m, k)) pass.Own(m.lines[k]);
        }
    }
    EachOf(m.circles, m.circle_count, kMeasureCircles, own);
    EachOf(m.texts, m.text_count, kMeasureTexts, own);
}

template <typename R>
void Segments(Pass<R>& pass, const H_FIG& header, const DPT* points, long n) {
    if constexpr (std::is_same_v<R, LINE>) {
        if (points == nullptr) return;
        for (long i = 0; i + 1 < n; ++i) pass.Take(Segment(header, points[i], points[i + 1]));
    }
}

// A label or a balloon. The header decides for the arrowhead's points and
// lines and the leader; the text goes by its own header. In a block the
// arrowhead's circles go by their own headers, and a balloon's by its
// circle, which goes by its own; at the top level the header decides for
// all of them.
template <typename R, typename E>
void Leader(Pass<R>& pass, const E& e, bool in_block) {
    const bool taken = pass.Takes(e.header);
    const ARROW& a = e.arrow;
    auto take = [&](auto& f) { pass.Take(f); };
    auto own = [&](auto& f) { pass.Own(f); };
    if (taken) {
        EachOf(a.points, a.point_count, kArrowFigures, take);
        Segments(pass, e.header, e.leader_points, e.leader_count);
        EachOf(a.lines, a.line_count, kArrowFigures, take);
    }
    if constexpr (std::is_same_v<R, CIRL>) {
        if (!in_block) {
            if (taken) {
                if constexpr (std::is_same_v<E, BALLOON>) pass.Take(e.circle);
                EachOf(a.circles, a.circle_count, kArrowFigures, take);
            }
        } else if constexpr (std::is_same_v<E, BALLOON>) {
            if (pass.Takes(e.circle.header)) {
                pass.Take(e.circle);
                EachOf(a.circles, a.circle_count, kArrowFigures, own);
            }
        } else {
            EachOf(a.circles, a.circle_count, kArrowFigures, own);
        }
    }
    pass.Own(e.text);
}

template <typename R>
void Blocks(Pass<R>& pass) {
    auto own = [&](auto& f) { pass.Own(f); };
    EachOf(CObjectList::data, CObjectList::No, -1, [&](const OBJECT& o) {
        const OBJ_COUNT& n = o.counts;
        EachOf(o.points, n.point_count, -1, own);
        EachOf(o.lines, n.line_count, -1, own);
        EachOf(o.circles, n.circle_count, -1, own);
        EachOf(o.ellipses, n.ellipse_count, -1, own);
        EachOf(o.texts, n.text_count, -1, own);
        EachOf(o.polylines, n.polyline_count, -1, [&](const POLY& p) {
            if (pass.Takes(p.header)) Segments(pass, p.header, p.points, p.count);
        });
        EachOf(o.labels, n.label_count, -1, [&](const LABEL& l) { Leader(pass, l, true); });
        EachOf(o.balloons, n.balloon_count, -1, [&](const BALLOON& b) { Leader(pass, b, true); });
        EachOf(o.measures, n.measure_count, -1, [&](const MEASURE& m) { Measure(pass, m); });
        EachOf(o.hatchings, n.hatch_count, -1, [&](const HATCH& h) { Hatching(pass, h); });
    });
}

template <typename R>
void Measures(Pass<R>& pass) {
    EachOf(CMeasureList::data, CMeasureList::No, -1, [&](const MEASURE& m) { Measure(pass, m); });
}

template <typename R>
void Stairs(Pass<R>& pass) {
    auto own = [&](auto& f) { pass.Own(f); };
    EachOf(CStairList::data, CStairList::No, -1, [&](const STAIR& s) {
        EachOf(s.lines, s.line_count, -1, own);
        EachOf(s.circles, s.circle_count, -1, own);
    });
    EachOf(CKutaiList::data, CKutaiList::No, -1,
           [&](const KUTAI& k) { FixedFigures(pass, k, k.line_count, k.circle_count); });
}

void MultiLineTexts(Pass<S_WORD>& pass) {
    CMtextList texts;
    EachOf(CMtextList::data, CMtextList::No, -1, [&](const MTEXT& m) {
        if (!pass.Takes(m.head.header)) return;
        const int lines = texts.GetLineno(&m);
        for (int line = 0; line < lines; ++line) {
            S_WORD word;
            std::memset(&word, 0, sizeof word);
            texts.GetStext(&m, line, &word);
            pass.Take(word);
        }
    });
}

void Polylines(Pass<LINE>& pass) {
    EachOf(CPolyList::data, CPolyList::No, -1, [&](const POLY& p) {
        if (pass.Takes(p.header)) Segments(pass, p.header, p.points, p.count);
    });
}

template <typename R>
void TopLeaders(Pass<R>& pass) {
    EachOf(CLabelList::data, CLabelList::No, -1, [&](const LABEL& l) { Leader(pass, l, false); });
    EachOf(CBalloonList::data, CBalloonList::No, -1,
           [&](const BALLOON& b) { Leader(pass, b, false); });
}

// Contour lines: a vertex whose flag is not 0 is the middle of an arc; the
// two segments around it are left out, and a flag of exactly 1 gives the
// arc through it and its neighbours.
template <typename R>
void Contours(Pass<R>& pass) {
    EachOf(CIsoLineList::data, CIsoLineList::No, -1, [&](const CONTOUR& k) {
        const H_FIG& h = k.head.header;
        const CONTOUR_VERTEX* v = k.vertices;
        const long n = k.head.vertex_count;
        if (v == nullptr || !pass.Takes(h)) return;
        for (long t = 0; t + 1 < n;) {
            const uint8_t middle = v[t + 1].kind;
            if (middle == kContourStraight) {
                if constexpr (std::is_same_v<R, LINE>) pass.Take(Segment(h, v[t].point, v[t + 1].point));
                ++t;
                continue;
            }
            if constexpr (std::is_same_v<R, CIRL>) {
                if (middle == kContourArcMiddle && t + 2 < n) {
                    const DPT through[3] = {v[t].point, v[t + 1].point, v[t + 2].point};
                    CIRL arc;
                    std::memset(&arc, 0, sizeof arc);
                    if (MakeCircle(through, &arc) == 1) {
                        arc.header = h;
                        pass.Take(arc);
                    }
                }
            }
            t += 2;
        }
    });
}

template <typename R>
void Surveys(Pass<R>& pass) {
    auto take = [&](auto& f) { pass.Take(f); };
    EachOf(CSurveyPtList::data, CSurveyPtList::No, -1, [&](const SURVEY& s) {
        if (!pass.Takes(s.head.text_group, s.head.text_layer)) return;
        EachOf(s.figures, s.head.point_count, -1, [&](const SRV_FIG& item) {
            EachOf(item.points, item.point_count, kSurveyPoints, take);
            EachOf(item.lines, item.line_count, kSurveyLines, take);
            EachOf(item.circles, item.circle_count, kSurveyCircles, take);
            EachOf(item.texts, item.text_count, kSurveyTexts, take);
        });
    });
}

template <typename R>
void Sections(Pass<R>& pass) {
    auto take = [&](auto& f) { pass.Take(f); };
    EachOf(CCrossList::data, CCrossList::No, -1, [&](const SECTION& s) {
        if (!pass.Takes(s.head.pens[0].group, s.head.pens[0].layer)) return;
        EachOf(s.lines, s.line_count, -1, take);
        EachOf(s.table_lines, s.table_line_count, -1, take);
        EachOf(s.texts, s.text_count, -1, take);
        EachOf(s.table_texts, s.table_text_count, -1, take);
        for (const PROFILE_BLOCK& b : s.blocks) {
            if (b.used == 0) continue;
            EachOf(b.lines, b.line_count, -1, take);
            EachOf(b.texts, b.text_count, -1, take);
        }
    });
}

template <typename R>
void PaperFrames(Pass<R>& pass) {
    auto take = [&](auto& f) { pass.Take(f); };
    EachOf(CSheetFrameList::data, CSheetFrameList::No, -1, [&](const PAPER_FRAME& p) {
        if (!pass.Takes(p.group, p.layer)) return;
        EachOf(p.lines, p.line_count, kFrameLines, take);
        EachOf(p.texts, p.text_count, kFrameTexts, take);
    });
}

template <typename R>
void Rebars(Pass<R>& pass) {
    auto take = [&](auto& f) { pass.Take(f); };
    EachOf(CRebarList::data, CRebarList::No, -1, [&](const RCBONE& r) {
        if (!pass.Takes(r.head.group, r.head.layer)) return;
        // The bar's own lines and circles only while the drawing window
        // shows them.
        if ((r.head.show >> 4) == 1) {
            EachOf(r.lines, r.line_count, -1, take);
            EachOf(r.circles, r.circle_count, -1, take);
        }
        EachOf(r.items, r.item_count, -1, [&](const RCB_ITEM& item) {
            EachOf(item.points, item.point_count, kBarItemFigures, take);
            EachOf(item.lines, item.line_count, kBarItemFigures, take);
            EachOf(item.circles, item.circle_count, kBarItemFigures, take);
        });
    });
}

template <typename R>
void BarLists(Pass<R>& pass) {
    auto take = [&](auto& f) { pass.Take(f); };
    EachOf(CRebarDimList::data, CRebarDimList::No, -1, [&](const RCBMSR& m) {
        if (!pass.Takes(m.group, m.layer)) return;
        EachOf(m.points, m.point_count, kBarDimPoints, take);
        EachOf(m.lines, m.line_count, kBarDimLines, take);
        EachOf(m.circles, m.circle_count, kBarDimCircles, take);
        EachOf(m.texts, m.text_count, kBarDimTexts, take);
    });
    EachOf(CRebarMarkList::data, CRebarMarkList::No, -1, [&](const RCBSIGN& s) {
        if (!pass.Takes(s.group, s.layer)) return;
        EachOf(s.lines, s.line_count, kBarMarkLines, take);
        EachOf(s.circles, s.circle_count, kBarMarkCircles, take);
        EachOf(s.texts, s.text_count, kBarMarkTexts, take);
    });
}

void Clothoids(Pass<LINE>& pass) {
    EachOf(CClosoidList::data, CClosoidList::No, -1, [&](const CLOSOID& k) {
        const H_FIG& h = k.head.header;
        if (pass.Takes(h)) Segments(pass, h, k.points, k.head.point_count);
    });
}

// A road's station ticks; their texts in the layer preview only.
template <typename R>
void Roads(Pass<R>& pass) {
    EachOf(CRouteList::data, CRouteList::No, -1, [&](const ROAD& r) {
        const H_FIG& h = r.head.header;
        if (!pass.Takes(h)) return;
        EachOf(r.stations, r.head.station_count, -1, [&](const ROAD_STATION& s) {
            if constexpr (std::is_same_v<R, LINE>) pass.Take(Segment(h, s.tick_start, s.tick_end));
            if constexpr (std::is_same_v<R, S_WORD>) {
                if (pass.filter().IsLayer()) pass.Take(s.label);
            }
        });
    });
}

// Every source of kind R in the order of the pass; the point pass takes
// the pillars' points after the blocks.
template <typename R>
void DrawSources(CLayerPreview& preview, CDC* dc, const PreviewFilter& filter) {
    Pass<R> pass(preview, dc, filter);
    SingleFigures(pass);
    if constexpr (!std::is_same_v<R, DAEN>) Grids(pass);
    if constexpr (!std::is_same_v<R, DAEN> && !std::is_same_v<R, S_WORD>) StructuralLists(pass);
    if constexpr (std::is_same_v<R, S_WORD>) {
        EachOf(CSignList::data, CSignList::No, -1, [&](const SIGN& s) {
            EachOf(s.texts, s.counts.text_count, kSignTexts, [&](auto& f) { pass.Own(f); });
        });
    }
    if constexpr (!std::is_same_v<R, S_WORD>) Hatchings(pass);
    Blocks(pass);
    if constexpr (std::is_same_v<R, PTDT>) PillarPoints(pass);
    if constexpr (!std::is_same_v<R, DAEN>) Measures(pass);
    if constexpr (std::is_same_v<R, LINE> || std::is_same_v<R, CIRL>) Stairs(pass);
    if constexpr (std::is_same_v<R, S_WORD>) MultiLineTexts(pass);
    if constexpr (std::is_same_v<R, LINE>) Polylines(pass);
    if constexpr (!std::is_same_v<R, DAEN>) TopLeaders(pass);
    if constexpr (std::is_same_v<R, LINE> || std::is_same_v<R, CIRL>) Contours(pass);
    if constexpr (!std::is_same_v<R, DAEN>) Surveys(pass);
    if constexpr (std::is_same_v<R, LINE> || std::is_same_v<R, S_WORD>) {
        Sections(pass);
        PaperFrames(pass);
    }
    if constexpr (!std::is_same_v<R, DAEN> && !std::is_same_v<R, S_WORD>) Rebars(pass);
    if constexpr (!std::is_same_v<R, DAEN>) BarLists(pass);
    if constexpr (std::is_same_v<R, LINE>) Clothoids(pass);
    if constexpr (std::is_same_v<R, LINE> || std::is_same_v<R, S_WORD>) Roads(pass);
}

}  // namespace

int CLayerPreview::DrawPrvPoint(CDC* dc, const PreviewFilter& filter) {
    DrawSources<PTDT>(*this, dc, filter);
    return 1;
}

int CLayerPreview::DrawPrvLine(CDC* dc, const PreviewFilter& filter) {
    DrawSources<LINE>(*this, dc, filter);
    return 1;
}

int CLayerPreview::DrawPrvCircle(CDC* dc, const PreviewFilter& filter) {
    DrawSources<CIRL>(*this, dc, filter);
    return 1;
}

int CLayerPreview::DrawPrvEllipse(CDC* dc, const PreviewFilter& filter) {
    DrawSources<DAEN>(*this, dc, filter);
    return 1;
}

int CLayerPreview::DrawPrvWord(CDC* dc, const PreviewFilter& filter) {
    DrawSources<S_WORD>(*this, dc, filter);
    return 1;
}

// Splines at the top level, then those of every block, each by its own
// header; a spline with a control point outside the panel is left out.
int CLayerPreview::DrawPrvSpline(CDC* dc, const PreviewFilter& filter) {
    CDraw draw(dc);
    std::vector<DPT> points;
    auto spline = [&](const SPLN& s) {
        if (!filter.Takes(s.header.group, s.header.layer) || s.count < 0) return;
        points.resize(std::max<size_t>(points.size(), static_cast<size_t>(s.count)));
        SPLN out;
        out.points = points.data();
        if (BasToPrvSpline(&s, &out) == 0) return;
        ShowColour(out.header);
        draw.Spline(&out);
    };
    EachOf(CSplineList::data, CSplineList::No, -1, spline);
    EachOf(CObjectList::data, CObjectList::No, -1,
           [&](const OBJECT& o) { EachOf(o.splines, o.counts.spline_count, -1, spline); });
    return 1;
}

// Placed bitmaps by their own headers, each with copies of its palette and
// pixels sized by its headers; depths without a known row layout are
// skipped.
int CLayerPreview::DrawPrvBitmap(CDC* dc, const PreviewFilter& filter) {
    CDraw draw(dc);
    EachOf(CBitmapList::data, CBitmapList::No, -1, [&](const BMPDATA& b) {
        if (!filter.Takes(b.header.group, b.header.layer)) return;
        const long palette_bytes = PaletteBytes(b);
        const long pixel_bytes = PixelBytes(b);
        if (palette_bytes < 0 || pixel_bytes < 0) return;
        std::vector<RGBQUAD> palette(static_cast<size_t>(palette_bytes) / sizeof(RGBQUAD));
        std::vector<uint8_t> pixels(static_cast<size_t>(pixel_bytes));
        BMPDATA out;
        out.palette = palette.empty() ? nullptr : palette.data();
        out.pixels = pixels.data();
        if (BasToPrvBitmap(&b, &out) == 1) draw.Bitmap(&out);
    });
    return 1;
}

// Solid fills as filled polygons, top level first, then those of every
// block: each kept when its first pattern point passes the filter, and
// dropped when one of its vertices falls outside the panel.
int CLayerPreview::DrawPrvPolygon(CDC* dc, const PreviewFilter& filter) {
    CDraw draw(dc);
    std::vector<DPT> vertices(kFirstVertexCapacity);
    auto fill = [&](const HATCH& h) {
        if (h.head.pattern != kHatchSolidFill || h.points == nullptr || h.point_count <= 0) return;
        const PTDT& first = h.points[0];
        if (!filter.Takes(first.header.group, first.header.layer)) return;
        const size_t n = static_cast<size_t>(h.point_count);
        if (n > vertices.size()) vertices.assign(n, DPT{0.0, 0.0});
        for (size_t i = 0; i < n; ++i) {
            PTDT vertex;
            if (BasToPrvPoint(&h.points[i], &vertex) == 0) return;
            vertices[i] = DPT{vertex.x, vertex.y};
        }
        POLYGON polygon;
        polygon.header = first.header;
        polygon.count = h.point_count;
        polygon.points = vertices.data();
        ShowColour(polygon.header);
        draw.Polygon(&polygon);
    };
    EachOf(CHatchingList::data, CHatchingList::No, -1, fill);
    EachOf(CObjectList::data, CObjectList::No, -1,
           [&](const OBJECT& o) { EachOf(o.hatchings, o.counts.hatch_count, -1, fill); });
    return 1;
}

int CLayerPreview::DrawPasses(CDC* dc, const PreviewFilter& filter) {
    DrawPrvPoint(dc, filter);
    DrawPrvLine(dc, filter);
    DrawPrvCircle(dc, filter);
    DrawPrvEllipse(dc, filter);
    DrawPrvSpline(dc, filter);
    DrawPrvWord(dc, filter);
    DrawPrvBitmap(dc, filter);
    DrawPrvPolygon(dc, filter);
    return 1;
}
