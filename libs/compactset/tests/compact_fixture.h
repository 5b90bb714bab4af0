// Open drawing windows with compact buffers, and the store's protected and
// private parts, for the tests of the compact copy and of the repaint.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "compact_store_internal.h"
#include "compactset/compactlist.h"
#include "listcommon/test_drawing.h"
#include "platform/file.h"
#include "zeminfo/zeminfo.h"

// The parts of CCompactList its tests reach.
struct CompactListAccess {
    static char* Buffer() { return CCompactList::PtrCMP; }
    static CZemFile* SharedFile() { return CCompactList::zem; }
    static int SwappedFileName(CCompactList& c, const char* path) {
        return c.GetSwappedFileName(path);
    }
    static std::string SwapName(const CCompactList& c) { return c.swap_name; }
    static void UseSwapName(CCompactList& c, const BMDI_WND& entry) { c.SetSwapName(entry); }
    static int BufferSize(CCompactList& c) { return c.GetBufferSize(); }

    static int Compact(CCompactList& c, const PTDT* f, CMPPT* r) { return c.BasToCmpPoint(f, r); }
    static int Compact(CCompactList& c, const LINE* f, CMPLN* r) { return c.BasToCmpLine(f, r); }
    static int Compact(CCompactList& c, const CIRL* f, CMPCL* r) { return c.BasToCmpCircle(f, r); }
    static int Compact(CCompactList& c, const DAEN* f, CMPDN* r) { return c.BasToCmpEllipse(f, r); }
    static int Compact(CCompactList& c, const S_WORD* f, CMPFT* r) { return c.BasToCmpWord(f, r); }
    static int Rebuild(CCompactList& c, const CMPPT* r, PTDT* f) { return c.CmpToDspPoint(r, f); }
    static int Rebuild(CCompactList& c, const CMPLN* r, LINE* f) { return c.CmpToDspLine(r, f); }
    static int Rebuild(CCompactList& c, const CMPCL* r, CIRL* f) { return c.CmpToDspCircle(r, f); }
    static int Rebuild(CCompactList& c, const CMPDN* r, DAEN* f) { return c.CmpToDspEllipse(r, f); }
    static int Rebuild(CCompactList& c, const CMPFT* r, S_WORD* f) { return c.CmpToDspWord(r, f); }

    // Per kind: append, finish, next window, and its cursors in `data`.
    static int Save(CCompactList& c, int n, const CMPPT* r) { return c.SaveCmpPoint(n, r); }
    static int Save(CCompactList& c, int n, const CMPLN* r) { return c.SaveCmpLine(n, r); }
    static int Save(CCompactList& c, int n, const CMPCL* r) { return c.SaveCmpCircle(n, r); }
    static int Save(CCompactList& c, int n, const CMPDN* r) { return c.SaveCmpEllipse(n, r); }
    static int Save(CCompactList& c, int n, const CMPFT* r) { return c.SaveCmpWord(n, r); }
    static int Eof(CCompactList& c, const CMPPT*) { return c.EofCmpPoint(); }
    static int Eof(CCompactList& c, const CMPLN*) { return c.EofCmpLine(); }
    static int Eof(CCompactList& c, const CMPCL*) { return c.EofCmpCircle(); }
    static int Eof(CCompactList& c, const CMPDN*) { return c.EofCmpEllipse(); }
    static int Eof(CCompactList& c, const CMPFT*) { return c.EofCmpWord(); }
    static int Next(CCompactList& c, const CMPPT*) { return c.NextCmpPoint(); }
    static int Next(CCompactList& c, const CMPLN*) { return c.NextCmpLine(); }
    static int Next(CCompactList& c, const CMPCL*) { return c.NextCmpCircle(); }
    static int Next(CCompactList& c, const CMPDN*) { return c.NextCmpEllipse(); }
    static int Next(CCompactList& c, const CMPFT*) { return c.NextCmpWord(); }
};

namespace compactset_test {

using A = CompactListAccess;

// Per record kind: its cursors and window buffer in CCompactList::data and
// its spill file's extension.
template <class Rec> struct Cursors;
#define COMPACT_CURSORS(Rec, n, win, page, buf, ext)           \
    template <> struct Cursors<Rec> {                          \
        static int32_t& Count() { return CCompactList::data.n; } \
        static int16_t& Win() { return CCompactList::data.win; } \
        static int16_t& Page() { return CCompactList::data.page; } \
        static Rec* Window() { return CCompactList::data.buf; }  \
        static constexpr const char* kExtension = ext;         \
    };
COMPACT_CURSORS(CMPPT, n_pt, win_pt, page_pt, pt, ".cmppt")
COMPACT_CURSORS(CMPLN, n_ln, win_ln, page_ln, ln, ".cmpln")
COMPACT_CURSORS(CMPCL, n_cl, win_cl, page_cl, cl, ".cmpcl")
COMPACT_CURSORS(CMPDN, n_dn, win_dn, page_dn, dn, ".cmpdn")
COMPACT_CURSORS(CMPFT, n_wd, win_wd, page_wd, wd, ".cmpwd")
#undef COMPACT_CURSORS

// Writes `records` as a copy by the writer's protocol: stagings of 100 in
// the window buffer, the total stored after the last append, then the
// finish. Answers the finish's result (1 when no finish was needed).
template <class Rec>
int WriteCopy(CCompactList& c, const std::vector<Rec>& records) {
    using K = Cursors<Rec>;
    int s = 0;
    for (const Rec& r : records) {
        if (s == 100) {
            s = A::Save(c, 100, K::Window());
            ++K::Win();
        }
        K::Window()[s++] = r;
    }
    if (s > 0) A::Save(c, s, K::Window());
    K::Count() = static_cast<int32_t>(records.size());
    return records.empty() ? 1 : A::Eof(c, K::Window());
}

// Reads `count` records of a copy by the reader's protocol.
template <class Rec>
std::vector<Rec> ReadCopy(CCompactList& c, int count) {
    using K = Cursors<Rec>;
    std::vector<Rec> out;
    int p = 100;
    for (int i = 0; i < count; ++i) {
        if (p > 99) p = A::Next(c, K::Window());
        out.push_back(K::Window()[p]);
        ++p;
    }
    return out;
}

// Compact record number i: drawn, its colour the number, so order shows.
template <class Rec>
Rec Numbered(int i) {
    Rec r{};
    r.head.drawn = 1;
    r.head.colour = i;
    return r;
}

constexpr int kLayers = 4;
constexpr HWND kFirstWindow = 0x7b01;

// Drawing windows whose records hold compact buffers. Record 0 is the
// active one; OpenWindow appends a window record as the main program does
// and gives it a buffer.
class CompactTest : public ::testing::Test {
protected:
    void SetUp() override {
        listcommon::testing::UsePlainDrawing(4);
        CZemInfo zem;
        CZemInfo::_tbl->head.layers = kLayers;
        ASSERT_EQ(zem.AllocLocalMemory2(), 1);
        for (int l = 0; l < kLayers; ++l) CZemInfo::_tbl->layer[l].state = kStateEditable;
        ClearWindowRecords();
        std::memset(&CCompactList::data, 0, sizeof CCompactList::data);
        CCompactList::ClearCopyFailed();
    }
    void TearDown() override {
        CCompactList store;
        for (int i = CZemInfo::b_mdi.count; i >= 1; --i) {
            store.FreeMemory(static_cast<char*>(CZemInfo::b_mdi.wnd[i].compact));
        }
        ClearWindowRecords();
        compactset_internal::SetBufferAllocator(nullptr);
        CCompactList::ClearCopyFailed();
    }

    // No open window; the records keep the per-group arrays the drawing
    // state lends them.
    static void ClearWindowRecords() {
        BMDI& mdi = CZemInfo::b_mdi;
        mdi.count = 0;
        for (BMDI_WND& record : mdi.wnd) {
            BMDI_WND cleared{};
            cleared.group_flags = record.group_flags;
            cleared.origin = record.origin;
            cleared.angle = record.angle;
            cleared.x_rate = record.x_rate;
            cleared.y_rate = record.y_rate;
            cleared.scale_x = record.scale_x;
            cleared.scale_y = record.scale_y;
            std::memcpy(&record, &cleared, sizeof record);
        }
    }

    // A new window for the drawing at `path`, made active; its record's
    // number.
    int OpenWindow(const char* path) {
        BMDI& mdi = CZemInfo::b_mdi;
        const int record = ++mdi.count;
        BMDI_WND& entry = mdi.wnd[record];
        entry.window = kFirstWindow + static_cast<HWND>(record);
        std::strncpy(entry.path, path, sizeof entry.path - 1);
        mdi.wnd[0].window = entry.window;
        std::memcpy(mdi.wnd[0].path, entry.path, sizeof entry.path);
        CCompactList store;
        EXPECT_EQ(store.AllocateMemory(), 1);
        return record;
    }

    static std::string SpillPath(int record, const char* extension) {
        return CCompactList::WorkFilePath(CZemInfo::b_mdi.wnd[record], extension);
    }
    static char* BufferOf(int record) {
        return static_cast<char*>(CZemInfo::b_mdi.wnd[record].compact);
    }
};

}  // namespace compactset_test
