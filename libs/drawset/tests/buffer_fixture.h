// A work buffer with a drawing table of plain groups and the view window on
// a recording surface, for the tests of the buffer painters, the selection
// marks and the drag. Figures are put into the buffer's blocks by the
// commands' own protocol (page buffer, save, end-of-kind flush).
#pragma once

#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "draw/draw.h"
#include "drawset/drawdata.h"
#include "listcommon/test_drawing.h"
#include "listcommon/window_surface.h"
#include "platform/dc.h"
#include "platform/home.h"
#include "zeminfo/zeminfo.h"

namespace drawset_buffer_test {

using Primitive = CRecordingSurface::Primitive;
using Kind = CRecordingSurface::Kind;

// The buffer's protected paging and element sizing, for building contents.
class BufferDraw : public CDrawData {
public:
    using CWorkList::AllocateObjMemory;
    using CWorkList::ClearBuffer;
    using CWorkList::EofCircle;
    using CWorkList::EofEllipse;
    using CWorkList::EofLine;
    using CWorkList::EofPoint;
    using CWorkList::EofWord;
    using CWorkList::SaveCircle;
    using CWorkList::SaveEllipse;
    using CWorkList::SaveLine;
    using CWorkList::SavePoint;
    using CWorkList::SaveWord;

    // The pointer is never read; its type alone selects the kind, which lets the template Put call
    // Save and Eof without knowing which record it handles.
    int Save(PTDT*) { return SavePoint(); }
    int Save(LINE*) { return SaveLine(); }
    int Save(CIRL*) { return SaveCircle(); }
    int Save(DAEN*) { return SaveEllipse(); }
    int Save(S_WORD*) { return SaveWord(); }
    int Eof(PTDT*) { return EofPoint(); }
    int Eof(LINE*) { return EofLine(); }
    int Eof(CIRL*) { return EofCircle(); }
    int Eof(DAEN*) { return EofEllipse(); }
    int Eof(S_WORD*) { return EofWord(); }
};

// Left without a definition on purpose of the type check: a record type with no specialization
// below does not compile in Put.
template <typename R>
struct Slot;
template <>
struct Slot<PTDT> {
    // The kind numbers index the count, page and window arrays of POS. They must stay in the
    // buffer's order of points, lines, circles, ellipses and texts, 0 to 4.
    static constexpr int kind = 0;
    static PTDT* Page() { return CWorkList::data.ptdt; }
};
template <>
struct Slot<LINE> {
    static constexpr int kind = 1;
    static LINE* Page() { return CWorkList::data.line; }
};
template <>
struct Slot<CIRL> {
    static constexpr int kind = 2;
    static CIRL* Page() { return CWorkList::data.cirl; }
};
template <>
struct Slot<DAEN> {
    static constexpr int kind = 3;
    static DAEN* Page() { return CWorkList::data.daen; }
};
template <>
struct Slot<S_WORD> {
    static constexpr int kind = 4;
    static S_WORD* Page() { return CWorkList::data.word; }
};

constexpr HWND kBufferWindow = 0x7b01;
// A page holds 100 records of each block. A test with 250 lines per block therefore needs three
// pages, and the third no longer fits into these 400 records.
constexpr int kBufferCapacity = 400;  // two pages of 200 records a kind
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;
// COLORREF keeps red in the lowest byte and blue in the third, hence 0x0000FF for red.
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kBlue = 0xFF0000;

inline LINE MakeLine(double x1, double y1, double x2, double y2, COLORREF colour = kRed) {
    LINE l = listcommon::testing::MakeLine(0, x1, y1, x2, y2);
    l.header.colour = static_cast<int32_t>(colour);
    // The angle must agree with the ends: a line from (0, 0) to (30, 30) gets pi/4. Coinciding
    // ends give 0.
    l.angle = std::atan2(y2 - y1, x2 - x1);
    return l;
}

inline PTDT MakePoint(double x, double y, uint8_t shape = kPointDot, COLORREF colour = kRed) {
    PTDT p{};
    p.header.colour = static_cast<int32_t>(colour);
    // For a point this header field carries the shape, not a line style.
    p.header.line_kind = shape;
    p.x = x;
    p.y = y;
    p.size = 4;
    return p;
}

inline CIRL MakeCircle(double x, double y, double r, COLORREF colour = kRed) {
    CIRL c = listcommon::testing::MakeCircle(0, x, y, r);
    c.header.colour = static_cast<int32_t>(colour);
    return c;
}

inline DAEN MakeEllipse(double x, double y, double a, double b, COLORREF colour = kRed) {
    DAEN e{};
    e.header.colour = static_cast<int32_t>(colour);
    e.header.line_kind = 1;
    e.x = x;
    e.y = y;
    e.axis_x = a;
    e.axis_y = b;
    return e;
}

inline S_WORD MakeWord(const char* text, double x, double y, COLORREF colour = kRed) {
    S_WORD w{};
    w.header.colour = static_cast<int32_t>(colour);
    // The corners run round the text box, with 4 units per character: "AB" at (10, 10) gets (10,
    // 14), (18, 14), (18, 10) and (10, 10).
    w.c1 = {x, y + 4};
    w.c2 = {x + 4.0 * static_cast<double>(std::strlen(text)), y + 4};
    w.c3 = {w.c2.x, y};
    w.c4 = {x, y};
    w.height = 4;
    w.width = 4;
    // The record was zeroed above, so the last byte stays a terminator even when the text is cut.
    std::strncpy(w.text, text, sizeof w.text - 1);
    return w;
}

class BufferTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(HomeDir() + "TEMP");
        listcommon::testing::UsePlainDrawing(4);
        CZemInfo zem;
        // The table has to exist before its header is written, and the layer entries are set only
        // after AllocLocalMemory2 has succeeded.
        CZemInfo::_tbl->head.layers = 4;
        ASSERT_EQ(zem.AllocLocalMemory2(), 1);
        for (int l = 0; l < 4; ++l) CZemInfo::_tbl->layer[l].state = kStateEditable;
        // These settings are static and outlive a test, so each one starts by putting them back to
        // the same values.
        CZemInfo::WndRect = RECT{0, 0, 800, 600};
        CZemInfo::Move = MV_DSP{0, 0};
        CZemInfo::f_dsp = F_DSP{};
        CZemInfo::f_dsp.repainted = 1;
        CZemInfo::ms = MS_LST{};
        CDraw::BkColor = kWhite;
        CDraw::AgColor = kBlack;
        listcommon::testing::BindDrawingWindow(kBufferWindow, &surface);
        // Process id and counter keep the names apart, both between test programs running side by
        // side and between tests of one run: the second test of process 1234 uses
        // WorkList.drawbuf.1234.2.
        const std::string name =
            "WorkList.drawbuf." + std::to_string(getpid()) + "." + std::to_string(++sections_);
        ASSERT_EQ(buffer.AllocateMemory(name.c_str(), kBufferCapacity, kBufferCapacity, kBufferCapacity,
                                        kBufferCapacity, kBufferCapacity),
                  1);
        buffer.ClearBuffer();
    }
    void TearDown() override {
        // The tests' own attached arrays are not the buffer's to release.
        for (const auto& held : objects_) {
            // This must happen before FreeMemory. The length is the one PutObjects noted, so
            // exactly the slots it filled are cleared in both blocks.
            std::memset(CWorkList::obj.blk1[held.first], 0, held.second);
            std::memset(CWorkList::obj.blk2[held.first], 0, held.second);
        }
        objects_.clear();
        buffer.FreeMemory();
        // The surface is a member of the fixture and is destroyed after this method, so the window
        // must not keep pointing to it.
        listcommon::testing::BindDrawingWindow(kBufferWindow, nullptr);
        CDraw::BkColor = kWhite;
        CDraw::AgColor = kBlack;
    }

    // Puts the records into block 1 of their empty kind, and their twins
    // (the same records unless given) into block 2.
    template <typename R>
    void Put(const std::vector<R>& one, const std::vector<R>& two = {}) {
        const std::vector<R>& second = two.empty() ? one : two;
        ASSERT_EQ(second.size(), one.size());
        const int kind = Slot<R>::kind;
        R* page = Slot<R>::Page();
        POS& pos = CWorkList::data.pos;
        pos.count[kind] = 0;
        pos.page[kind] = 0;
        pos.window[kind] = 0;
        int i = 0;
        for (size_t j = 0; j < one.size(); ++j) {
            // A full half page is saved before the page number moves on. With 250 records this
            // happens at j = 100 and j = 200; the remaining 50 are saved after the loop, which
            // brings the count to 250.
            if (i == kWorkHalfPage) {
                ASSERT_EQ(buffer.Save(page), 0);
                pos.count[kind] += kWorkHalfPage;
                pos.page[kind] += 1;
                i = 0;
            }
            page[i] = one[j];
            // The twin lies exactly half a page behind its record, the layout the painters and the
            // drag copy rely on.
            page[i + kWorkHalfPage] = second[j];
            ++i;
        }
        if (i > 0) {
            ASSERT_EQ(buffer.Save(page), 0);
            pos.count[kind] += i;
        }
        buffer.Eof(page);
    }

    // Gives each kind its number of slots in both blocks (once per test).
    void SizeObjects(const std::vector<std::pair<int, int>>& kinds) {
        // Kinds that are not listed keep a size of zero.
        OBJ_NO sizes{};
        for (const auto& k : kinds) sizes.no[k.first] = k.second;
        ASSERT_EQ(buffer.AllocateObjMemory(&sizes), 1);
    }
    // Puts the records of a composite kind into its slots, block 1 and
    // block 2 (the same records unless given).
    template <typename T>
    void PutObjects(int kind, const std::vector<T>& one, const std::vector<T>& two = {}) {
        const std::vector<T>& second = two.empty() ? one : two;
        ASSERT_EQ(second.size(), one.size());
        T* first = static_cast<T*>(CWorkList::obj.blk1[kind]);
        T* other = static_cast<T*>(CWorkList::obj.blk2[kind]);
        ASSERT_NE(first, nullptr);
        // SizeObjects must have given the kind at least this many slots beforehand. The bytes are
        // copied as they are, so attached arrays remain the test's own and must live until
        // TearDown; without a second list, both blocks point to the same arrays.
        for (size_t i = 0; i < one.size(); ++i) {
            std::memcpy(static_cast<void*>(&first[i]), &one[i], sizeof(T));
            std::memcpy(static_cast<void*>(&other[i]), &second[i], sizeof(T));
        }
        CWorkList::obj.num[kind] = static_cast<int32_t>(one.size());
        objects_.emplace_back(kind, sizeof(T) * one.size());
    }

public:
    // The display copy of a base point, in whole pixels.
    static POINT Shown(double x, double y, int group = 0) {
        // Expected positions go through the buffer's own conversion, so tests need no fixed scale.
        // Rounding takes halves away from zero: 12.5 becomes 13 and -12.5 becomes -13.
        PTDT p{};
        p.header.group = static_cast<int16_t>(group);
        p.x = x;
        p.y = y;
        PTDT d = p;
        CZemInfo().BasToDspPoint(&p, &d);
        return POINT{static_cast<LONG>(std::lround(d.x)), static_cast<LONG>(std::lround(d.y))};
    }

protected:
    // The primitives drawn in a colour.
    std::vector<Primitive> InColour(COLORREF colour) const {
        std::vector<Primitive> out;
        for (const Primitive& p : surface.Log()) {
            if (p.colour == colour) out.push_back(p);
        }
        return out;
    }

    // Same size as the window rectangle set in SetUp.
    CRecordingSurface surface{800, 600};
    BufferDraw buffer;

private:
    // Kind and byte length of each PutObjects call, kept for TearDown.
    std::vector<std::pair<int, size_t>> objects_;
    // Static because every test gets a new fixture object, while the section names must keep
    // counting.
    static inline int sections_ = 0;
};

}  // namespace drawset_buffer_test
