// A drawing for the element sizings and copies: four groups and layers,
// shown and editable, at rate 1 in a 420 x 297 window; element lists that
// the cases fill from their own vectors (given back afterwards).
#pragma once

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "../src/sizing.h"
#include "work_fixture.h"

class SizingWork : public TestWork {
public:
    using CWorkList::AllocateObjMemory2;
    using CWorkList::Copy1blkTo2blk;
    using CWorkList::Copy2blkTo1blk;
    using CWorkList::GetBlockNo;
    using CWorkList::MakeMasterFile;
    using CWorkList::ReadZemFormat;
    using CWorkList::ReadZemFormat2;
    using CWorkList::WriteZemFormat2;
    using CWorkList::WriteZemFormat;
    using CWorkList::GetNestBlock;
    using CWorkList::MakeObject;
    using CWorkList::MakeObject1;
    using CWorkList::MakeObject2;
    using CWorkList::mstr;
    using CWorkList::no_mstr;
    using CWorkList::no_hatch;
    using CWorkList::no_link;
    using CWorkList::no_object;
};

class DrawingFixture : public WorkFixture {
public:
    static constexpr int kGroups = 4;

protected:
    void SetUp() override {
        WorkFixture::SetUp();
        _TABLE* t = CZemInfo::_tbl;
        ASSERT_NE(t, nullptr);
        saved_groups_ = t->head.groups;
        saved_layers_ = t->head.layers;
        t->head.groups = kGroups;
        t->head.layers = kGroups;
        ASSERT_EQ(zem.AllocLocalMemory1(), 1);
        ASSERT_EQ(zem.AllocLocalMemory2(), 1);
        for (int g = 0; g < kGroups; ++g) {
            GROUP_REC& group = t->group[g];
            group.flags = kStateEditable;
            group.origin_x = group.origin_y = group.angle = 0;
            group.scale_x = group.scale_y = 1;
            CZemInfo::xRate[g] = CZemInfo::yRate[g] = 1;
            t->layer[g].state = kStateEditable;
        }
        t->head.drawing.paper_width = 420;
        t->head.drawing.paper_height = 297;
        CZemInfo::WndRect = RECT{0, 0, 420, 297};
        CZemInfo::Move = MV_DSP{0, 0};
        CZemInfo::f_dsp.x = CZemInfo::f_dsp.y = 0;
    }
    void TearDown() override {
        buffer.FreeObjMemory();
        for (auto it = restore_.rbegin(); it != restore_.rend(); ++it) (*it)();
        restore_.clear();
        CZemInfo::_tbl->head.groups = saved_groups_;
        CZemInfo::_tbl->head.layers = saved_layers_;
        WorkFixture::TearDown();
    }

    // Points the list at the case's records until the case ends.
    template <typename List, typename T>
    void Use(std::vector<T>& records) {
        T* data = List::data;
        const int32_t no = List::No;
        restore_.push_back([data, no] {
            List::data = data;
            List::No = no;
        });
        List::data = records.data();
        List::No = static_cast<int32_t>(records.size());
    }
    // The drawing's placed blocks and their insertion links: the drawing
    // holds one link per placed block, and the buffer reads as many links
    // as there are placed blocks, so a case gives at least that many.
    void UseBlocks(std::vector<OBJECT>& placed, std::vector<LINK>& links) {
        EXPECT_GE(links.size(), placed.size()) << "one insertion link per placed block";
        Use<CObjectList>(placed);
        LINK* insert = CObjectList::insert;
        restore_.push_back([insert] { CObjectList::insert = insert; });
        CObjectList::insert = links.data();
    }
    // The drawing's block masters until the case ends.
    void UseMasters(std::vector<OBJECT>& masters) {
        OBJECT* m = CObjectList::master;
        const int32_t n = CObjectList::no_mstr;
        restore_.push_back([m, n] {
            CObjectList::master = m;
            CObjectList::no_mstr = n;
        });
        CObjectList::master = masters.data();
        CObjectList::no_mstr = static_cast<int32_t>(masters.size());
    }
    void UseGrids(const std::vector<STREET>& grids) {
        for (size_t i = 0; i < grids.size(); ++i) std::memcpy(&CStreetList::data[i], &grids[i], sizeof(STREET));
        const int32_t no = CStreetList::No;
        restore_.push_back([no] { CStreetList::No = no; });
        CStreetList::No = static_cast<int32_t>(grids.size());
    }

    static int Slots(int kind, int block = 1) { return static_cast<int>(TestWork::SlotsOf(kind, block)); }
    static const workset_internal::SlotRoom& Room(int kind, int block = 1) {
        static const workset_internal::SlotRoom none;
        const workset_internal::SlotRoom* room = workset_internal::RoomOf(kind, block);
        EXPECT_NE(room, nullptr);
        return room != nullptr ? *room : none;
    }

    // The window point of a base point of group g.
    tagPOINT WindowOf(int g, double x, double y) {
        PTDT base{};
        base.header.group = static_cast<int16_t>(g);
        base.x = x;
        base.y = y;
        PTDT window = base;
        zem.BasToDspPoint(&base, &window);
        return tagPOINT{static_cast<LONG>(std::lround(window.x)), static_cast<LONG>(std::lround(window.y))};
    }

    CZemInfo zem;
    SizingWork buffer;  // the same buffer as `work`, its sizings and copies open

private:
    std::vector<std::function<void()>> restore_;
    int16_t saved_groups_ = 0;
    int16_t saved_layers_ = 0;
};

// Figures for the cases.
inline LINE Line(int g, double x1, double y1, double x2, double y2, int layer = 0) {
    LINE l{};
    l.header.group = static_cast<int16_t>(g);
    l.header.layer = static_cast<int16_t>(layer);
    l.x1 = x1;
    l.y1 = y1;
    l.x2 = x2;
    l.y2 = y2;
    l.length = std::hypot(x2 - x1, y2 - y1);
    l.angle = std::atan2(y2 - y1, x2 - x1);
    return l;
}

inline CIRL Circle(int g, double x, double y, double r, int layer = 0) {
    CIRL c{};
    c.header.group = static_cast<int16_t>(g);
    c.header.layer = static_cast<int16_t>(layer);
    c.x = x;
    c.y = y;
    c.radius = r;
    c.end = 2 * M_PI;
    return c;
}

inline PTDT Point(int g, double x, double y, int layer = 0) {
    PTDT p{};
    p.header.group = static_cast<int16_t>(g);
    p.header.layer = static_cast<int16_t>(layer);
    p.x = x;
    p.y = y;
    return p;
}

inline WALL Wall(std::vector<LINE> lines, std::vector<CIRL> circles = {}) {
    WALL w{};
    w.line_count = static_cast<int32_t>(lines.size());
    w.circle_count = static_cast<int32_t>(circles.size());
    for (size_t i = 0; i < lines.size(); ++i) w.lines[i] = lines[i];
    for (size_t i = 0; i < circles.size(); ++i) w.circles[i] = circles[i];
    return w;
}

// A text item with its box from (x, y), w wide and h high.
inline TEXT TextItem(int g, double x, double y, double w, double h, int layer = 0) {
    TEXT t{};
    t.header.group = static_cast<int16_t>(g);
    t.header.layer = static_cast<int16_t>(layer);
    t.c1 = DPT{x, y + h};
    t.c2 = DPT{x + w, y + h};
    t.c3 = DPT{x + w, y};
    t.c4 = DPT{x, y};
    t.height = h;
    t.width = w;
    return t;
}
