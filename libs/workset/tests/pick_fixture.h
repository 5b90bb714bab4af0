// Test support for snapping, hits and takes: the drawing of the sizing
// cases (rate 1 in a 420 x 297 window: window = base x + 210, 148.5 - base
// y) with group 2 hidden and layer 2 not editable, and the single-figure
// store and the display list mapped beside the work buffer; the snap
// settings are given back after each case.
#pragma once

#include <unistd.h>

#include <cmath>
#include <string>
#include <vector>

#include "drawing_fixture.h"

class PickWork : public TestWork {
public:
    using CWorkList::EnabledAttribute;
    using CWorkList::GetDspData;
    using CWorkList::GetDspFigure;
    using CWorkList::GetDspFigure2;
    using CWorkList::GetDspWord;
    using CWorkList::GetDspWord2;
    using CWorkList::GetMtext;
    using CWorkList::GetMtext2;
    using CWorkList::MtextShortfall;
    using CWorkList::GetSngData;
    using CWorkList::GetSngFigure;
    using CWorkList::GetSngFigure2;
    using CWorkList::GetSngWord;
    using CWorkList::GetSngWord2;
    using CWorkList::GetWord;

    static VIRFIG& Virtual() { return CDisplayList::virfig; }

    // A kind of the display list (or of the store) filled from empty.
    template <typename R>
    void Show(const std::vector<R>& records) {
        Fill(records, true);
    }
    template <typename R>
    void Store(const std::vector<R>& records) {
        Fill(records, false);
    }

private:
    template <typename R>
    void Fill(const std::vector<R>& records, bool display);
};

template <typename R>
void PickWork::Fill(const std::vector<R>& records, bool display) {
    int kind = 0;
    if constexpr (std::is_same_v<R, LINE>) kind = 1;
    if constexpr (std::is_same_v<R, CIRL>) kind = 2;
    if constexpr (std::is_same_v<R, DAEN>) kind = 3;
    if constexpr (std::is_same_v<R, S_WORD>) kind = 4;
    CDisplayList::data.window[kind] = CDisplayList::data.page[kind] = 0;
    CSingleList::data.pos.page[kind] = CSingleList::data.pos.window[kind] = 0;
    if (display) {
        CDisplayList::data.count[kind] = 0;
    } else {
        CSingleList::data.pos.count[kind] = 0;
    }
    std::vector<R> copy = records;
    for (size_t from = 0; from < copy.size(); from += 100) {
        const int n = static_cast<int>(std::min<size_t>(100, copy.size() - from));
        R* batch = copy.data() + from;
        if (display) {
            if constexpr (std::is_same_v<R, PTDT>) CDisplayList::SavePoint(n, batch);
            if constexpr (std::is_same_v<R, LINE>) CDisplayList::SaveLine(n, batch);
            if constexpr (std::is_same_v<R, CIRL>) CDisplayList::SaveCircle(n, batch);
            if constexpr (std::is_same_v<R, DAEN>) CDisplayList::SaveEllipse(n, batch);
            if constexpr (std::is_same_v<R, S_WORD>) CDisplayList::SaveWord(n, batch);
        } else {
            if constexpr (std::is_same_v<R, PTDT>) CSingleList::SavePoint(n, batch);
            if constexpr (std::is_same_v<R, LINE>) CSingleList::SaveLine(n, batch);
            if constexpr (std::is_same_v<R, CIRL>) CSingleList::SaveCircle(n, batch);
            if constexpr (std::is_same_v<R, DAEN>) CSingleList::SaveEllipse(n, batch);
            if constexpr (std::is_same_v<R, S_WORD>) CSingleList::SaveWord(n, batch);
        }
        if (display) {
            if (n == 100) ++CDisplayList::data.window[kind];
        } else {
            ++CSingleList::data.pos.page[kind];
        }
    }
    if (display) {
        CDisplayList::data.count[kind] = static_cast<int32_t>(copy.size());
    } else {
        CSingleList::data.pos.count[kind] = static_cast<int32_t>(copy.size());
    }
    if (display) {
        if constexpr (std::is_same_v<R, PTDT>) CDisplayList::EofPoint();
        if constexpr (std::is_same_v<R, LINE>) CDisplayList::EofLine();
        if constexpr (std::is_same_v<R, CIRL>) CDisplayList::EofCircle();
        if constexpr (std::is_same_v<R, DAEN>) CDisplayList::EofEllipse();
        if constexpr (std::is_same_v<R, S_WORD>) CDisplayList::EofWord();
    } else {
        if constexpr (std::is_same_v<R, PTDT>) CSingleList::EofPoint();
        if constexpr (std::is_same_v<R, LINE>) CSingleList::EofLine();
        if constexpr (std::is_same_v<R, CIRL>) CSingleList::EofCircle();
        if constexpr (std::is_same_v<R, DAEN>) CSingleList::EofEllipse();
        if constexpr (std::is_same_v<R, S_WORD>) CSingleList::EofWord();
    }
}

// Figures: a header of group g and layer l, the rest as given.
template <typename R>
R WithHeader(R r, int g, int l) {
    r.header.group = static_cast<int16_t>(g);
    r.header.layer = static_cast<int16_t>(l);
    return r;
}
inline PTDT Pt(int g, double x, double y, int l = 0) {
    PTDT p{};
    p.x = x;
    p.y = y;
    p.size = 1;
    return WithHeader(p, g, l);
}
inline LINE Ln(int g, double x1, double y1, double x2, double y2, int l = 0) { return Line(g, x1, y1, x2, y2, l); }
// A circle or arc; equal angles make a full circle.
inline CIRL Ci(int g, double x, double y, double radius, double start = 0, double end = 0,
               int l = 0) {
    CIRL c{};
    c.x = x;
    c.y = y;
    c.radius = radius;
    c.start = start;
    c.end = end;
    return WithHeader(c, g, l);
}
inline DAEN El(int g, double x, double y, double ax, double ay, double start = 0, double end = 0,
               int l = 0) {
    DAEN d{};
    d.x = x;
    d.y = y;
    d.axis_x = ax;
    d.axis_y = ay;
    d.start = start;
    d.end = end;
    return WithHeader(d, g, l);
}
// A text box from (x, y), w wide and h high, written along x.
inline S_WORD Tx(int g, double x, double y, double w, double h, int l = 0) {
    S_WORD t{};
    t.c1 = DPT{x, y + h};
    t.c2 = DPT{x + w, y + h};
    t.c3 = DPT{x + w, y};
    t.c4 = DPT{x, y};
    t.height = h;
    t.width = w;
    t.text[0] = 'A';
    return WithHeader(t, g, l);
}

class PickFixture : public DrawingFixture {
protected:
    void SetUp() override {
        DrawingFixture::SetUp();
        _TABLE* t = CZemInfo::_tbl;
        saved_drawing_ = t->head.drawing;
        saved_snap_ = CZemInfo::b_snap;
        saved_cross_ = CDisplayList::R_CROSS;
        t->group[2].flags = kStateHidden;
        t->layer[2].state = kStateShownOnly;
        t->head.drawing.grid_shown = 0;
        CZemInfo::b_snap = B_SNAP{};
        CZemInfo::ms = MS_LST{};
        CDisplayList::R_CROSS = 5;
        CPenSpec::hfig = H_FIG{};
        PickWork::Virtual() = VIRFIG{};
        CDisplayList::sgn_navi = SGN_NAVI{};
        CWorkList::f_select = SELECT_INFO{};
        const std::string suffix = ".wp" + std::to_string(getpid());
        ASSERT_EQ(pick.CSingleList::AllocateMemory(("SingleList" + suffix).c_str(), 200, 200, 200,
                                                   200, 200),
                  1);
        ASSERT_EQ(pick.CDisplayList::AllocateMemory(("DisplayList" + suffix).c_str(), 200, 200,
                                                    200, 200, 200, 200, 200, 200),
                  1);
    }
    void TearDown() override {
        pick.CDisplayList::FreeMemory();
        pick.CSingleList::FreeMemory();
        CZemInfo::_tbl->head.drawing = saved_drawing_;
        CZemInfo::b_snap = saved_snap_;
        CZemInfo::ms = MS_LST{};
        CDisplayList::R_CROSS = saved_cross_;
        PickWork::Virtual() = VIRFIG{};
        CDisplayList::sgn_navi = SGN_NAVI{};
        CWorkList::f_select = SELECT_INFO{};
        DrawingFixture::TearDown();
    }

    // A base point of group g in window coordinates, and back.
    DPT Win(int g, double x, double y) {
        PTDT from = Pt(g, x, y), to = from;
        EXPECT_EQ(zem.BasToDspPoint(&from, &to), 1);
        return DPT{to.x, to.y};
    }
    DPT Base(int g, double x, double y) {
        PTDT from = Pt(g, x, y), to = from;
        EXPECT_EQ(zem.DspToBasPoint(&from, &to), 1);
        return DPT{to.x, to.y};
    }
    // Base figures in window form, as the display list holds them.
    CIRL Shown(const CIRL& base) {
        CIRL out = base;
        EXPECT_EQ(zem.BasToDspCircle(&base, &out), 1);
        return out;
    }
    DAEN Shown(const DAEN& base) {
        DAEN out = base;
        EXPECT_EQ(zem.BasToDspEllipse(&base, &out), 1);
        return out;
    }
    S_WORD Shown(const S_WORD& base) {
        S_WORD out = base;
        EXPECT_EQ(zem.BasToDspWord(&base, &out), 1);
        return out;
    }

    // Block-1 records of a kind of the buffer built from empty (block 2 left
    // zero).
    template <typename R>
    void Hold(const std::vector<R>& records);

    // Block-1 records of the buffer as read back by a page walk.
    template <typename R>
    std::vector<R> Held();

    PickWork pick;  // the same buffer as `work`, its picking operations open

private:
    DRAW_HEADER saved_drawing_{};
    B_SNAP saved_snap_{};
    int16_t saved_cross_ = 0;
};

template <typename R>
constexpr int KindNo() {
    if constexpr (std::is_same_v<R, PTDT>) return 0;
    if constexpr (std::is_same_v<R, LINE>) return 1;
    if constexpr (std::is_same_v<R, CIRL>) return 2;
    if constexpr (std::is_same_v<R, DAEN>) return 3;
    return 4;
}

template <typename R>
void PickFixture::Hold(const std::vector<R>& records) {
    const int kind = KindNo<R>();
    CWorkList::data.pos.count[kind] = 0;
    CWorkList::data.pos.page[kind] = 0;
    CWorkList::data.pos.window[kind] = 0;
    int i = 0;
    for (const R& r : records) {
        if (i == 100) {
            ASSERT_EQ(work.SaveOf(kind), 0);
            CWorkList::data.pos.count[kind] += 100;
            CWorkList::data.pos.page[kind] += 1;
            i = 0;
        }
        std::memcpy(Entry(kind, i), &r, sizeof(R));
        std::memset(Entry(kind, i + 100), 0, sizeof(R));
        ++i;
    }
    if (i > 0) {
        ASSERT_EQ(work.SaveOf(kind), 0);
        CWorkList::data.pos.count[kind] += i;
    }
    ASSERT_GE(work.EofOf(kind), 0);
}

template <typename R>
std::vector<R> PickFixture::Held() {
    const int kind = KindNo<R>();
    std::vector<std::vector<char>> one, two;
    EXPECT_TRUE(ReadAll(kind, &one, &two));
    std::vector<R> out(one.size());
    for (size_t k = 0; k < one.size(); ++k) std::memcpy(&out[k], one[k].data(), sizeof(R));
    return out;
}
