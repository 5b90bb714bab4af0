// The rebuild of the display list: the window's extent per coordinate group,
// then every displayed figure of the drawing's stores that lies in the
// window, converted to window coordinates. The three collector families
// (rebuild, renewal, preview) share the sources below and differ only where
// the family is tested.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>

#include "collect.h"
#include "single_copy.h"
#include "geomkit/geometry.h"

namespace viewset_internal {

// Besides the display test this is the range check for group and layer: Editable indexes the
// tables directly once it has said yes. Nonzero states count as displayed, so a layer state of 2
// passes here, while Editable, which wants exactly 1, refuses it.
bool Displayed(int group, int layer) {
    const _TABLE* table = CZemInfo::_tbl;
    if (table == nullptr || table->group == nullptr || table->layer == nullptr) return false;
    if (group < 0 || group >= table->head.groups || layer < 0 || layer >= table->head.layers) {
        return false;
    }
    return (table->group[group].flags & kGroupStateMask) != 0 && table->layer[layer].state != 0;
}

// Tells whether the group may index both the group table and the extent arrays. The two have
// separate sizes: with 40 groups in the table and a capacity of 32, group 35 exists but is not
// usable. The display state plays no part.
bool GroupUsable(int group) {
    const _TABLE* table = CZemInfo::_tbl;
    return table != nullptr && table->group != nullptr && CZemInfo::ext1 != nullptr &&
           CZemInfo::ext2 != nullptr && group >= 0 && group < table->head.groups &&
           group < CZemInfo::GroupCapacity();
}

// Reads the table unchecked, so GroupUsable has to have passed for this group first.
double GroupAngle(int group) { return CZemInfo::_tbl->group[group].angle; }

bool ExtentTest::Passes(const SPLN& spline, int group) {
    if (!GroupUsable(group) || spline.count < 0 || (spline.count > 0 && spline.points == nullptr)) {
        return false;
    }
    // The copied record still shares the stored points, so these are copied to a private array
    // before the turn, which would otherwise work on the drawing's own spline.
    SPLN turned = spline;
    std::unique_ptr<DPT[]> points(new DPT[spline.count > 0 ? spline.count : 1]);
    if (spline.count > 0) std::memcpy(points.get(), spline.points, sizeof(DPT) * spline.count);
    turned.points = points.get();
    const DPT origin{0.0, 0.0};
    zem_.Rotate(GroupAngle(group), &origin, &turned);
    return Test(group, &turned);
}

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

namespace {

// The group that owns an element's lines: in the rebuild the element's own
// group, in the other families the line's.
int OwnedLineGroup(Family family, int element_group, const LINE& line) {
    return family == Family::kRebuild ? element_group : line.header.group;
}

// Elements that keep their group and layer as 32-bit ints use the low 16
// bits, as the figure headers do.
int Low16(int32_t value) { return static_cast<int16_t>(value); }

// ---- Sources, one per element list; each gives what it has of kind R.

// The segments of an n-vertex figure, each carrying the figure's header.
void Segments(FigureCollector<LINE>& c, const H_FIG& header, const DPT* points, long n) {
    // n points give n - 1 segments, so 4 points give 3, and an n of 0 or 1 gives none; the last
    // point is not joined to the first. Whether the figure is displayed is not asked here: the
    // callers test that beforehand.
    if (points == nullptr) return;
    for (long i = 0; i + 1 < n; ++i)
        c.Take(Segment(header, points[i], points[i + 1]), header.group);
}

// The first `count` records of an element's array with `capacity` slots (a
// capacity of -1: no fixed slots), each displayed by its own group and
// layer, handed over as one run: whether each is displayed is decided on
// the pool, before its extent test, as Own decides it here, so that the
// walk of the elements neither tests nor copies them one by one. They are
// named where they lie, not copied (the elements stay as they are while
// the collector lives): the pool's threads read them, and a piece takes
// the runs of as many elements as it reaches. Records of another kind than
// the collector's are passed over.
template <typename R, typename T>
void OwnEach(FigureCollector<R>& c, const T* records, long count, long capacity) {
    if constexpr (std::is_same_v<R, T>) {
        if (records == nullptr || count <= 0) return;
        // A stored count larger than the element's slots is cut down to them; with a capacity of
        // -1 the count is taken as it stands.
        if (capacity >= 0) count = std::min(count, capacity);
        c.OwnRun(records, static_cast<size_t>(count), true);
    }
}

template <typename R>
void Grids(FigureCollector<R>& c) {
    const long n = std::min<long>(CStreetList::No, kStreetCapacity);
    for (long i = 0; i < n; ++i) {
        const STREET& s = CStreetList::data[i];
        OwnEach(c, s.points, s.point_count, kStreetFigures);
        OwnEach(c, s.lines, s.line_count, kStreetFigures);
        OwnEach(c, s.circles, s.circle_count, kStreetFigures);
        // These texts have to be converted by WordOfItem first. The result is a temporary, so it
        // cannot be named in place like the runs above and is given one at a time.
        if constexpr (std::is_same_v<R, S_WORD>)
            EachOf(s.texts, s.text_count, kStreetFigures, [&](auto& t) { c.Own(WordOfItem(t)); });
    }
}

// Lines and circles held in fixed slots, each by its own group and layer.
template <typename R, typename E>
void FixedFigures(FigureCollector<R>& c, const E& e, int32_t lines, int32_t circles) {
    if constexpr (std::is_same_v<R, LINE>) OwnEach(c, e.lines, lines, kElementFigures);
    if constexpr (std::is_same_v<R, CIRL>) OwnEach(c, e.circles, circles, kElementFigures);
}

// Elements of many kilobytes each, walked in order: the counts of the
// elements a few ahead, and then the figures the nearer ones hold
// (`figures(e)`: where they start and how many bytes), are asked for before
// they are reached, as the processor's own prefetch does not reach across
// records so far apart.
template <typename E, typename Figures, typename F>
void EachElement(const E* records, long count, size_t counts, Figures figures, F&& f) {
    if (records == nullptr || count <= 0) return;
    // Followed through for element 4: its counts are requested at i = 0, read at i = 2 to work out
    // which bytes its figures cover, and the element itself is visited at i = 4. This distance has
    // to stay the larger of the two, or the counts would be read before they were asked for.
    constexpr long kCountsAhead = 4;
    constexpr long kFiguresAhead = 2;
    for (long i = 0; i < count; ++i) {
        if (i + kCountsAhead < count) {
            __builtin_prefetch(reinterpret_cast<const char*>(&records[i + kCountsAhead]) + counts);
        }
        if (i + kFiguresAhead < count) {
            const std::pair<const char*, size_t> span = figures(records[i + kFiguresAhead]);
            // One request per 64 bytes, the usual cache line: a span of 200 bytes gives requests
            // at 0, 64, 128 and 192. The builtin is only a hint, so it changes speed and no
            // result.
            for (size_t at = 0; at < span.second; at += 64) __builtin_prefetch(span.first + at);
        }
        f(records[i]);
    }
}

template <typename R>
void Pillars(FigureCollector<R>& c) {
    EachOf(CPillarList::data, CPillarList::No, -1, [&](const PILLAR& p) {
        if constexpr (std::is_same_v<R, PTDT>) {
            if (p.point_flag > 0) c.Own(p.point);
        }
        FixedFigures(c, p, p.line_count, p.circle_count);
    });
}

template <typename R>
void StructuralLists(FigureCollector<R>& c) {
    // Walls offer only lines and circles, so for the other kinds the walk over these large records
    // is not compiled in at all.
    if constexpr (std::is_same_v<R, LINE> || std::is_same_v<R, CIRL>) {
        auto figures = [](const WALL& w) {
            const bool lines = std::is_same_v<R, LINE>;
            // The clamp keeps the prefetched span within the wall's own array if a stored count is
            // negative or exceeds the slots. FixedFigures limits the count again for the
            // collecting itself.
            const long n = std::clamp<long>(lines ? w.line_count : w.circle_count, 0, kElementFigures);
            const size_t at = lines ? offsetof(WALL, lines) : offsetof(WALL, circles);
            return std::pair<const char*, size_t>(reinterpret_cast<const char*>(&w) + at,
                                                  static_cast<size_t>(n) * sizeof(R));
        };
        EachElement(CWallList::data, CWallList::No, offsetof(WALL, line_count), figures,
                    [&](const WALL& w) { FixedFigures(c, w, w.line_count, w.circle_count); });
    }
    EachOf(COpenwallList::data, COpenwallList::No, -1, [&](const OPEN& o) {
        // An opening whose sill is 0 gives no figures at all.
        if (o.param.sill != 0) FixedFigures(c, o, o.line_count, o.circle_count);
    });
    EachOf(CSteelList::data, CSteelList::No, -1,
           [&](const STEEL& s) { FixedFigures(c, s, s.counts.line_count, s.counts.circle_count); });
    EachOf(CArcObjList::data, CArcObjList::No, -1, [&](const ARCOBJ& a) {
        FixedFigures(c, a, a.counts.line_count, a.counts.circle_count);
    });
    EachOf(CSignList::data, CSignList::No, -1, [&](const SIGN& s) {
        OwnEach(c, s.lines, s.counts.line_count, kSignLines);
        OwnEach(c, s.circles, s.counts.circle_count, kSignCircles);
        if constexpr (std::is_same_v<R, S_WORD>)
            EachOf(s.texts, s.counts.text_count, kSignTexts,
                   [&](auto& t) { c.Own(WordOfItem(t)); });
    });
}

// The figures a hatching shows: its pattern, and its boundary lines when
// its switch says so.
template <typename R>
void Hatching(FigureCollector<R>& c, const HATCH& h) {
    if constexpr (std::is_same_v<R, PTDT>) OwnEach(c, h.points, h.point_count, -1);
    if constexpr (std::is_same_v<R, LINE>) {
        // The switch governs only the boundary lines, which are handed over ahead of the pattern's
        // lines; the pattern is given whatever the switch says. Boundary circles are not given for
        // either setting.
        if (h.head.option != 0) OwnEach(c, h.boundary_lines, h.boundary_line_count, -1);
        OwnEach(c, h.lines, h.line_count, -1);
    }
    if constexpr (std::is_same_v<R, CIRL>) OwnEach(c, h.circles, h.circle_count, -1);
    if constexpr (std::is_same_v<R, DAEN>) OwnEach(c, h.ellipses, h.ellipse_count, -1);
}

// A dimension's figures, each by its own group and layer; its points by the
// first text in a placed block's rebuild.
template <typename R>
void Measure(FigureCollector<R>& c, const MEASURE& m, bool points_by_text) {
    if constexpr (std::is_same_v<R, PTDT>) {
        // Here a single test decides for all the points, so they go through Take and their own
        // layers are not consulted. With the first text hidden no point appears, even one whose
        // own group and layer are displayed.
        if (points_by_text) {
            const H_WRD& t = m.texts[0].header;
            if (Displayed(t.group, t.layer))
                EachOf(m.points, m.point_count, kMeasurePoints,
                       [&](auto& f) { c.Take(f, f.header.group); });
        } else {
            EachOf(m.points, m.point_count, kMeasurePoints, [&](auto& f) { c.Own(f); });
        }
    }
    if constexpr (std::is_same_v<R, LINE>) {
        // An indexed loop, because MeasureLineShown decides by the line's position in the array.
        // The minimum keeps the index within the fixed slots.
        const int n = std::min<int>(m.line_count, kMeasureLines);
        for (int k = 0; k < n; ++k) {
            if (MeasureLineShown(m, k)) c.Own(m.lines[k]);
        }
    }
    if constexpr (std::is_same_v<R, CIRL>)
        EachOf(m.circles, m.circle_count, kMeasureCircles, [&](auto& f) { c.Own(f); });
    if constexpr (std::is_same_v<R, S_WORD>)
        EachOf(m.texts, m.text_count, kMeasureTexts, [&](auto& t) { c.Own(WordOfItem(t)); });
}

// A label or a balloon: the header decides for the arrowhead's figures and
// the leader; the text goes by its own header. `circles_own` takes the
// circles one by one by their own group and layer.
template <typename R, typename E>
void Leader(FigureCollector<R>& c, const E& e, bool circles_own) {
    // Asked once and used for the arrow and the leader alike. The text at the end does not depend
    // on it, so an element with a hidden header can still show its text.
    const bool shown = Displayed(e.header.group, e.header.layer);
    auto take = [&](auto& f) { c.Take(f, GroupOf(f.header)); };
    const ARROW& a = e.arrow;
    if constexpr (std::is_same_v<R, PTDT>) {
        if (shown) EachOf(a.points, a.point_count, kArrowFigures, take);
    }
    if constexpr (std::is_same_v<R, LINE>) {
        if (shown) {
            Segments(c, e.header, e.leader_points, e.leader_count);
            EachOf(a.lines, a.line_count, kArrowFigures, take);
        }
    }
    if constexpr (std::is_same_v<R, CIRL>) {
        auto circle = [&](const CIRL& f) {
            // With circles_own a circle can appear while the element is hidden, or be missing
            // while it is shown. Blocks passes true in the renewal and the preview and false in
            // the rebuild; labels and balloons outside blocks pass false.
            if (circles_own)
                c.Own(f);
            else if (shown)
                c.Take(f, f.header.group);
        };
        // Only a balloon has a circle besides those of its arrow. Deciding this at compile time
        // lets labels share the code, and the balloon's circle goes ahead of the arrow's.
        if constexpr (std::is_same_v<E, BALLOON>) circle(e.circle);
        EachOf(a.circles, a.circle_count, kArrowFigures, circle);
    }
    if constexpr (std::is_same_v<R, S_WORD>) c.Own(e.text);
}

template <typename R>
void Blocks(FigureCollector<R>& c) {
    const bool rebuild = c.family() == Family::kRebuild;
    EachOf(CObjectList::data, CObjectList::No, -1, [&](const OBJECT& o) {
        const OBJ_COUNT& n = o.counts;
        if constexpr (std::is_same_v<R, PTDT>) OwnEach(c, o.points, n.point_count, -1);
        if constexpr (std::is_same_v<R, LINE>) OwnEach(c, o.lines, n.line_count, -1);
        if constexpr (std::is_same_v<R, CIRL>) OwnEach(c, o.circles, n.circle_count, -1);
        if constexpr (std::is_same_v<R, DAEN>) OwnEach(c, o.ellipses, n.ellipse_count, -1);
        if constexpr (std::is_same_v<R, S_WORD>) OwnEach(c, o.texts, n.text_count, -1);
        if constexpr (std::is_same_v<R, LINE>) {
            EachOf(o.polylines, n.polyline_count, -1, [&](const POLY& p) {
                if (Displayed(p.header.group, p.header.layer))
                    Segments(c, p.header, p.points, p.count);
            });
        }
        EachOf(o.labels, n.label_count, -1, [&](const LABEL& l) { Leader(c, l, !rebuild); });
        EachOf(o.balloons, n.balloon_count, -1, [&](const BALLOON& b) { Leader(c, b, !rebuild); });
        EachOf(o.measures, n.measure_count, -1, [&](const MEASURE& m) { Measure(c, m, rebuild); });
        EachOf(o.hatchings, n.hatch_count, -1, [&](const HATCH& h) { Hatching(c, h); });
    });
}

template <typename R>
void Stairs(FigureCollector<R>& c) {
    EachOf(CStairList::data, CStairList::No, -1, [&](const STAIR& s) {
        if constexpr (std::is_same_v<R, LINE>) OwnEach(c, s.lines, s.line_count, -1);
        if constexpr (std::is_same_v<R, CIRL>) OwnEach(c, s.circles, s.circle_count, -1);
    });
    EachOf(CKutaiList::data, CKutaiList::No, -1,
           [&](const KUTAI& k) { FixedFigures(c, k, k.line_count, k.circle_count); });
}

void MultiLineTexts(FigureCollector<S_WORD>& c) {
    CMtextList texts;
    EachOf(CMtextList::data, CMtextList::No, -1, [&](const MTEXT& m) {
        const int lines = texts.GetLineno(&m);
        if (!Displayed(m.head.header.group, m.head.header.layer)) return;
        for (int line = 0; line < lines; ++line) {
            S_WORD word;
            // Cleared anew for each line, so that nothing of the line before is left behind in the
            // record that GetStext fills.
            std::memset(&word, 0, sizeof word);
            texts.GetStext(&m, line, &word);
            c.Take(word, m.head.header.group);
        }
    });
}

void Polylines(FigureCollector<LINE>& c) {
    EachOf(CPolyList::data, CPolyList::No, -1, [&](const POLY& p) {
        if (Displayed(p.header.group, p.header.layer)) Segments(c, p.header, p.points, p.count);
    });
}

// Contour lines: straight pieces as segments, arcs through the vertex that
// marks their middle; spline pieces are entries of their own.
template <typename R>
void Contours(FigureCollector<R>& c) {
    EachOf(CIsoLineList::data, CIsoLineList::No, -1, [&](const CONTOUR& k) {
        const H_FIG& h = k.head.header;
        const CONTOUR_VERTEX* v = k.vertices;
        const long n = k.head.vertex_count;
        if (v == nullptr || !Displayed(h.group, h.layer)) return;
        // The loop head has no step because a piece spans one or two vertices. Vertex i + 1
        // decides: if it is straight the piece ends there, otherwise it is the middle of a piece
        // ending at i + 2. With five vertices of which only vertex 2 marks an arc, the pieces are
        // segment 0-1, the arc through 1, 2 and 3, and segment 3-4.
        for (long i = 0; i + 1 < n;) {
            const uint8_t middle = v[i + 1].kind;
            if constexpr (std::is_same_v<R, LINE>) {
                // Arcs and spline pieces are stepped over whole, so that the next look starts at
                // their end vertex and no chord is drawn to or from the middle.
                if (middle != kContourStraight) {
                    i += 2;
                    continue;
                }
                c.Take(Segment(h, v[i].point, v[i + 1].point), h.group);
            }
            if constexpr (std::is_same_v<R, CIRL>) {
                if (middle == kContourArcMiddle && i + 2 < n) {
                    const DPT through[3] = {v[i].point, v[i + 1].point, v[i + 2].point};
                    CIRL arc;
                    // When the three points give no circle nothing is taken, but the step of two
                    // vertices below is still made, so the walk stays aligned with the pieces.
                    if (MakeCircle(through, &arc) == 1) {
                        arc.header = h;
                        c.Take(arc, h.group);
                    }
                    i += 2;
                    continue;
                }
            }
            ++i;
        }
    });
}

template <typename R>
void Surveys(FigureCollector<R>& c) {
    EachOf(CSurveyPtList::data, CSurveyPtList::No, -1, [&](const SURVEY& s) {
        // The survey's text group and layer decide for all its figures, points and lines included;
        // the figures' own headers only supply the group handed to Take.
        if (!Displayed(Low16(s.head.text_group), Low16(s.head.text_layer))) return;
        auto take = [&](auto& f) { c.Take(f, GroupOf(f.header)); };
        EachOf(s.figures, s.head.point_count, -1, [&](const SRV_FIG& item) {
            if constexpr (std::is_same_v<R, PTDT>)
                EachOf(item.points, item.point_count, kSurveyPoints, take);
            if constexpr (std::is_same_v<R, LINE>)
                EachOf(item.lines, item.line_count, kSurveyLines, take);
            if constexpr (std::is_same_v<R, CIRL>)
                EachOf(item.circles, item.circle_count, kSurveyCircles, take);
            if constexpr (std::is_same_v<R, S_WORD>)
                EachOf(item.texts, item.text_count, kSurveyTexts, take);
        });
    });
}

template <typename R>
void Sections(FigureCollector<R>& c) {
    EachOf(CCrossList::data, CCrossList::No, -1, [&](const SECTION& s) {
        // The first pen stands for the whole section. Low16 turns 65537 into 1, and 65535 into -1,
        // which Displayed refuses as out of range.
        const int group = Low16(s.head.pens[0].group);
        if (!Displayed(group, Low16(s.head.pens[0].layer))) return;
        // A line goes under the section's group in the rebuild and under its own otherwise. Texts
        // keep their own group in all three families.
        auto line = [&](const LINE& f) { c.Take(f, OwnedLineGroup(c.family(), group, f)); };
        auto text = [&](const S_WORD& f) { c.Take(f, f.header.group); };
        if constexpr (std::is_same_v<R, LINE>) {
            EachOf(s.lines, s.line_count, -1, line);
            EachOf(s.table_lines, s.table_line_count, -1, line);
            for (const PROFILE_BLOCK& b : s.blocks) {
                if (b.used != 0) EachOf(b.lines, b.line_count, -1, line);
            }
        }
        if constexpr (std::is_same_v<R, S_WORD>) {
            EachOf(s.texts, s.text_count, -1, text);
            EachOf(s.table_texts, s.table_text_count, -1, text);
            for (const PROFILE_BLOCK& b : s.blocks) {
                if (b.used != 0) EachOf(b.texts, b.text_count, -1, text);
            }
        }
    });
}

template <typename R>
void PaperFrames(FigureCollector<R>& c) {
    EachOf(CSheetFrameList::data, CSheetFrameList::No, -1, [&](const PAPER_FRAME& p) {
        const int group = Low16(p.group);
        if (!Displayed(group, Low16(p.layer))) return;
        if constexpr (std::is_same_v<R, LINE>) {
            EachOf(p.lines, p.line_count, kFrameLines,
                   [&](const LINE& f) { c.Take(f, OwnedLineGroup(c.family(), group, f)); });
        }
        if constexpr (std::is_same_v<R, S_WORD>) {
            EachOf(p.texts, p.text_count, kFrameTexts,
                   [&](const S_WORD& f) { c.Take(f, f.header.group); });
        }
    });
}

template <typename R>
void Rebars(FigureCollector<R>& c) {
    EachOf(CRebarList::data, CRebarList::No, -1, [&](const RCBONE& r) {
        const int group = r.head.group;
        if (!Displayed(group, r.head.layer)) return;
        // True when show lies from 16 to 31, that is, when the bits above the low four make
        // exactly 1. It governs only the bar's own lines and circles; the items further down are
        // given whenever the bar's group and layer are displayed.
        const bool own_shown = (r.head.show >> 4) == 1;
        auto take = [&](auto& f) { c.Take(f, GroupOf(f.header)); };
        if constexpr (std::is_same_v<R, LINE>) {
            if (own_shown)
                EachOf(r.lines, r.line_count, -1, [&](const LINE& f) { c.Take(f, group); });
        }
        if constexpr (std::is_same_v<R, CIRL>) {
            if (own_shown)
                EachOf(r.circles, r.circle_count, -1, [&](const CIRL& f) { c.Take(f, group); });
        }
        EachOf(r.items, r.item_count, -1, [&](const RCB_ITEM& item) {
            if constexpr (std::is_same_v<R, PTDT>)
                EachOf(item.points, item.point_count, kBarItemFigures, take);
            if constexpr (std::is_same_v<R, LINE>) {
                EachOf(item.lines, item.line_count, kBarItemFigures,
                       [&](const LINE& f) { c.Take(f, OwnedLineGroup(c.family(), group, f)); });
            }
            if constexpr (std::is_same_v<R, CIRL>)
                EachOf(item.circles, item.circle_count, kBarItemFigures, take);
        });
    });
}

// Bar dimensions and bar marks: the element's header decides, lines go by
// the element's group in the rebuild.
template <typename R, typename E>
void BarFigures(FigureCollector<R>& c, const E& e, int points_cap, int lines_cap, int circles_cap,
                int texts_cap, int32_t point_count) {
    const int group = Low16(e.group);
    if (!Displayed(group, Low16(e.layer))) return;
    auto take = [&](auto& f) { c.Take(f, GroupOf(f.header)); };
    if constexpr (std::is_same_v<R, PTDT>) {
        if constexpr (std::is_same_v<E, RCBMSR>) EachOf(e.points, point_count, points_cap, take);
    }
    if constexpr (std::is_same_v<R, LINE>) {
        EachOf(e.lines, e.line_count, lines_cap,
               [&](const LINE& f) { c.Take(f, OwnedLineGroup(c.family(), group, f)); });
    }
    if constexpr (std::is_same_v<R, CIRL>) EachOf(e.circles, e.circle_count, circles_cap, take);
    if constexpr (std::is_same_v<R, S_WORD>) {
        EachOf(e.texts, e.text_count, texts_cap,
               [&](const TEXT& t) { c.Take(WordOfItem(t), t.header.group); });
    }
}

template <typename R>
void BarLists(FigureCollector<R>& c) {
    EachOf(CRebarDimList::data, CRebarDimList::No, -1, [&](const RCBMSR& m) {
        BarFigures(c, m, kBarDimPoints, kBarDimLines, kBarDimCircles, kBarDimTexts, m.point_count);
    });
    EachOf(CRebarMarkList::data, CRebarMarkList::No, -1, [&](const RCBSIGN& s) {
        BarFigures(c, s, 0, kBarMarkLines, kBarMarkCircles, kBarMarkTexts, 0);
    });
}

template <typename R>
void Roads(FigureCollector<R>& c) {
    EachOf(CRouteList::data, CRouteList::No, -1, [&](const ROAD& r) {
        const H_FIG& h = r.head.header;
        if (!Displayed(h.group, h.layer)) return;
        EachOf(r.stations, r.head.station_count, -1, [&](const ROAD_STATION& s) {
            // A station gives one tick, built with the road's header. Its label, too, is taken
            // under the road's group, whatever its own header says.
            if constexpr (std::is_same_v<R, LINE>)
                c.Take(Segment(h, s.tick_start, s.tick_end), h.group);
            if constexpr (std::is_same_v<R, S_WORD>) c.Take(WordOfItem(s.label), h.group);
        });
    });
}

// The single-figure store's runs of records: those kept in memory are
// named where they lie, the others copied.
using SingleRuns = std::function<int(const CopyRun&)>;

template <typename R>
void SingleFigures(FigureCollector<R>& c, const SingleRuns& runs) {
    // The records arrive as bytes and are read as R, so the runs must belong to the same kind;
    // CollectFigureKind pairs the two. The flags pass through unchanged: kept tells the collector
    // that it may refer to the records in place, inside that they are already known to lie in the
    // window.
    runs([&c](const char* records, int32_t n, bool kept, bool inside) {
        c.OwnRun(reinterpret_cast<const R*>(records), static_cast<size_t>(n), kept, inside);
    });
}

}  // namespace

// Every source of kind R in the order of the rebuild; points take the
// pillars after the placed blocks.
template <typename R>
void CollectFigures(Family family, const DPT* ext1, const DPT* ext2, const SingleRuns& single_runs) {
    FigureCollector<R> c(family, ext1, ext2);
    SingleFigures(c, single_runs);
    if constexpr (!std::is_same_v<R, DAEN>) Grids(c);
    if constexpr (!std::is_same_v<R, PTDT>) Pillars(c);
    StructuralLists(c);
    EachOf(CHatchingList::data, CHatchingList::No, -1, [&](const HATCH& h) { Hatching(c, h); });
    Blocks(c);
    if constexpr (std::is_same_v<R, PTDT>) Pillars(c);
    EachOf(CMeasureList::data, CMeasureList::No, -1,
           [&](const MEASURE& m) { Measure(c, m, false); });
    Stairs(c);
    if constexpr (std::is_same_v<R, S_WORD>) MultiLineTexts(c);
    if constexpr (std::is_same_v<R, LINE>) Polylines(c);
    EachOf(CLabelList::data, CLabelList::No, -1, [&](const LABEL& l) { Leader(c, l, false); });
    EachOf(CBalloonList::data, CBalloonList::No, -1,
           [&](const BALLOON& b) { Leader(c, b, false); });
    if constexpr (std::is_same_v<R, LINE> || std::is_same_v<R, CIRL>) Contours(c);
    Surveys(c);
    Sections(c);
    PaperFrames(c);
    Rebars(c);
    BarLists(c);
    if constexpr (std::is_same_v<R, LINE>) {
        EachOf(CClosoidList::data, CClosoidList::No, -1, [&](const CLOSOID& k) {
            const H_FIG& h = k.head.header;
            if (Displayed(h.group, h.layer)) Segments(c, h, k.points, k.head.point_count);
        });
    }
    Roads(c);
    c.Finish();
}

}  // namespace viewset_internal

using namespace viewset_internal;

void CDisplayList::PrepareCollection() {
    CZemInfo zem;
    const _TABLE* table = CZemInfo::_tbl;
    // The smaller size bounds the loop because the extent arrays end at the capacity: a table of
    // 40 groups with a capacity of 32 fills entries 0 to 31. Without a table the loop does not
    // run.
    const int groups = table ? std::min<int>(table->head.groups, CZemInfo::GroupCapacity()) : 0;
    for (int g = 0; g < groups && CZemInfo::ext1 && CZemInfo::ext2; ++g) {
        PTDT corner;
        std::memset(&corner, 0, sizeof corner);
        corner.header.group = static_cast<int16_t>(g);
        PTDT base = corner;
        // When the conversion fails, the group keeps the extent value it had before.
        if (zem.DspToBasPoint(0.0, &corner, &base) == 1) CZemInfo::ext1[g] = {base.x, base.y};
        // The same record now moves from the window's origin to its opposite corner, so ext1 and
        // ext2 hold the two ends of a window diagonal in the group's coordinates.
        corner.x = CZemInfo::WndRect.right;
        corner.y = CZemInfo::WndRect.bottom;
        if (zem.DspToBasPoint(0.0, &corner, &base) == 1) CZemInfo::ext2[g] = {base.x, base.y};
    }
    // The single-figure store is rewound and the list zeroed before a collector runs, so that
    // reading starts at the first record and nothing of the previous build is carried over.
    TopSingleList();
    std::memset(&data, 0, sizeof data);
    // Every kind is collected anew: what the last renewal held back is
    // never written.
    KeptPieces::DropDeferred();
}

int CDisplayList::CollectFigureKind(int kind, int family, DPT* ext1, DPT* ext2) {
    const auto f = static_cast<Family>(family);
    // A view change's renewal reads the store through the copy the last one
    // kept, passing over the chunks wholly off the window.
    const bool copied = f == Family::kRenewal && KeptPieces::Active() && ext1 != nullptr && ext2 != nullptr;
    // The figure argument serves only for its type: runs_of(LINE{}, kSingleLines) makes R a LINE.
    // The returned function captures by value because it runs later, inside CollectFigures, when
    // the parameters of this lambda are gone.
    auto runs_of = [this, copied, ext1, ext2](auto figure, int single_kind) {
        using R = decltype(figure);
        return SingleRuns([this, copied, single_kind, ext1, ext2](const CopyRun& run) {
            StoreReader read = [this, single_kind](const StoreRun& r) { return ReadRuns(single_kind, r); };
            if (!copied) {
                return read([&run](const char* records, int32_t n, bool kept) { run(records, n, kept, false); });
            }
            // A chunk gets its fate from its box: kOff passes over it, kInside spares its records
            // the extent test, and kTest leaves the decision to the records themselves.
            return CopiedRuns<R>(single_kind, read, run, [ext1, ext2](const ChunkBox& box) {
                // The box can be compared with the extent only when it speaks for one usable,
                // unturned group. The cosine is 1 for an angle of 0 and also for one so small that
                // the result rounds to 1, such as 1e-9; at a right angle it is about 0 and the
                // records are tested.
                const int g = box.group;
                // An unturned group's figures are tested as they are.
                if (!box.decides || !GroupUsable(g) || std::cos(GroupAngle(g)) != 1.0) return ChunkFate::kTest;
                if (MissesExtent(box, ext1[g], ext2[g])) return ChunkFate::kOff;
                // A box within the extent settles the matter only for lines and texts; points,
                // circles and ellipses go on to their own test even then.
                constexpr bool decided_inside = std::is_same_v<R, LINE> || std::is_same_v<R, S_WORD>;
                if (decided_inside && box.finite && WithinExtent(box, ext1[g], ext2[g])) {
                    return ChunkFate::kInside;
                }
                return ChunkFate::kTest;
            });
        });
    };
    // The record type and the store kind given to runs_of must match the type CollectFigures is
    // made for, since SingleFigures reinterprets the bytes without a check. A kind not named here
    // is collected as texts.
    switch (kind) {
        case kDspPoints:
            CollectFigures<PTDT>(f, ext1, ext2, runs_of(PTDT{}, kSinglePoints));
            break;
        case kDspLines:
            CollectFigures<LINE>(f, ext1, ext2, runs_of(LINE{}, kSingleLines));
            break;
        case kDspCircles:
            CollectFigures<CIRL>(f, ext1, ext2, runs_of(CIRL{}, kSingleCircles));
            break;
        case kDspEllipses:
            CollectFigures<DAEN>(f, ext1, ext2, runs_of(DAEN{}, kSingleEllipses));
            break;
        default:
            CollectFigures<S_WORD>(f, ext1, ext2, runs_of(S_WORD{}, kSingleTexts));
            break;
    }
    return 1;
}

// This and the next four collect one kind each under the rebuild's rules, by which, for instance,
// a section's lines go under the section's group. ext1 and ext2 are arrays indexed by group, not
// single corners.
int CDisplayList::GetPointList(DPT* ext1, DPT* ext2) {
    return CollectFigureKind(kDspPoints, static_cast<int>(Family::kRebuild), ext1, ext2);
}
int CDisplayList::GetLineList(DPT* ext1, DPT* ext2) {
    return CollectFigureKind(kDspLines, static_cast<int>(Family::kRebuild), ext1, ext2);
}
int CDisplayList::GetCircleList(DPT* ext1, DPT* ext2) {
    return CollectFigureKind(kDspCircles, static_cast<int>(Family::kRebuild), ext1, ext2);
}
int CDisplayList::GetEllipseList(DPT* ext1, DPT* ext2) {
    return CollectFigureKind(kDspEllipses, static_cast<int>(Family::kRebuild), ext1, ext2);
}
int CDisplayList::GetWordList(DPT* ext1, DPT* ext2) {
    return CollectFigureKind(kDspTexts, static_cast<int>(Family::kRebuild), ext1, ext2);
}
// The renewal is the only family that may read the single-figure store through the kept copy, and
// only when both extent arrays are given.
int CDisplayList::RenewPointList(DPT* ext1, DPT* ext2) {
    return CollectFigureKind(kDspPoints, static_cast<int>(Family::kRenewal), ext1, ext2);
}
int CDisplayList::RenewLineList(DPT* ext1, DPT* ext2) {
    return CollectFigureKind(kDspLines, static_cast<int>(Family::kRenewal), ext1, ext2);
}
int CDisplayList::RenewCircleList(DPT* ext1, DPT* ext2) {
    return CollectFigureKind(kDspCircles, static_cast<int>(Family::kRenewal), ext1, ext2);
}
int CDisplayList::RenewEllipseList(DPT* ext1, DPT* ext2) {
    return CollectFigureKind(kDspEllipses, static_cast<int>(Family::kRenewal), ext1, ext2);
}
int CDisplayList::RenewWordList(DPT* ext1, DPT* ext2) {
    return CollectFigureKind(kDspTexts, static_cast<int>(Family::kRenewal), ext1, ext2);
}
// The preview reads the single-figure store directly, as the rebuild does, but shares the
// renewal's rules for line groups and for the figures within blocks.
int CDisplayList::RenewPointList2(DPT* ext1, DPT* ext2) {
    return CollectFigureKind(kDspPoints, static_cast<int>(Family::kPreview), ext1, ext2);
}
int CDisplayList::RenewLineList2(DPT* ext1, DPT* ext2) {
    return CollectFigureKind(kDspLines, static_cast<int>(Family::kPreview), ext1, ext2);
}
int CDisplayList::RenewCircleList2(DPT* ext1, DPT* ext2) {
    return CollectFigureKind(kDspCircles, static_cast<int>(Family::kPreview), ext1, ext2);
}
int CDisplayList::RenewEllipseList2(DPT* ext1, DPT* ext2) {
    return CollectFigureKind(kDspEllipses, static_cast<int>(Family::kPreview), ext1, ext2);
}
int CDisplayList::RenewWordList2(DPT* ext1, DPT* ext2) {
    return CollectFigureKind(kDspTexts, static_cast<int>(Family::kPreview), ext1, ext2);
}

CDisplayList::Tally CDisplayList::tally;

int CDisplayList::GetDataFromList() {
    ++tally.builds;
    PrepareCollection();
    // Lives until the function returns, so it spans all eight collectors, and it is set up only
    // after PrepareCollection has cleared the list.
    const AppendsBehind behind;
    DPT* e1 = CZemInfo::ext1;
    DPT* e2 = CZemInfo::ext2;
    // The collectors depend on the extents and the cleared list left by PrepareCollection. Their
    // answers are not looked at, so the result is 1 in any case.
    GetPointList(e1, e2);
    GetLineList(e1, e2);
    GetCircleList(e1, e2);
    GetEllipseList(e1, e2);
    GetWordList(e1, e2);
    GetPolygonList(e1, e2);
    GetBitmapList(e1, e2);
    GetSplineList(e1, e2);
    return 1;
}

int CDisplayList::RenewList() {
    ++tally.builds;
    PrepareCollection();
    const AppendsBehind behind;
    DPT* e1 = CZemInfo::ext1;
    DPT* e2 = CZemInfo::ext2;
    // Texts are collected first here, whereas GetDataFromList takes them after the ellipses.
    RenewWordList(e1, e2);
    RenewPointList(e1, e2);
    RenewLineList(e1, e2);
    RenewCircleList(e1, e2);
    RenewEllipseList(e1, e2);
    RenewPolygonList(e1, e2);
    RenewBitmapList(e1, e2);
    RenewSplineList(e1, e2);
    // Only the two renewals clear this; GetDataFromList leaves sgn_navi as it is.
    std::memset(&sgn_navi, 0, sizeof sgn_navi);
    return 1;
}

int DisplayStoreAccess::RenewInPaintOrder(bool texts_first) {
    CDisplayList list;
    ++CDisplayList::tally.builds;
    // PrepareCollection is not called here, unlike in the two builds above, so the extents, the
    // position in the single-figure store and the state of the list are taken as the caller left
    // them.
    const AppendsBehind behind;
    DPT* e1 = CZemInfo::ext1;
    DPT* e2 = CZemInfo::ext2;
    // This test and its opposite near the end see to it that texts are collected exactly once,
    // either ahead of the other kinds or after them.
    if (texts_first) list.RenewWordList(e1, e2);
    // Polygons, bitmaps and splines come before points, lines, circles and ellipses, whereas
    // RenewList collects them last.
    list.RenewPolygonList(e1, e2);
    list.RenewBitmapList(e1, e2);
    list.RenewSplineList(e1, e2);
    list.RenewPointList(e1, e2);
    list.RenewLineList(e1, e2);
    list.RenewCircleList(e1, e2);
    list.RenewEllipseList(e1, e2);
    if (!texts_first) list.RenewWordList(e1, e2);
    std::memset(&CDisplayList::sgn_navi, 0, sizeof CDisplayList::sgn_navi);
    return 1;
}
