// The pen bar, headless: its lists filled from the drawing table and the
// current pen, a user's choice reaching the frame and taken into the pen,
// the pen table's pens, and the colours that follow the background.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "PenSpec/PenSpec.h"
#include "draw/draw.h"
#include "platform/controls.h"
#include "zeminfo/zeminfo.h"

namespace {

// A frame that takes a list's selection change into the pen, as the main
// frame does.
class CPenFrame : public CWnd {
public:
    // Any CPenSpec object would do, since the pen, the pen table and the bar are shared through
    // statics.
    CPenSpec pens;
    // Ids of the lists whose changes arrived, oldest first.
    std::vector<UINT> changes;

protected:
    // The id is recorded before the operation runs, so a test can tell a message that never
    // arrived from a choice that was not taken.
    void Changed(UINT id, int (CPenSpec::*select)()) {
        changes.push_back(id);
        (pens.*select)();
    }
    void OnPen() { Changed(CPenSpec::kPenList, &CPenSpec::SelectPen); }
    void OnGroup() { Changed(CPenSpec::kGroupList, &CPenSpec::SelectGroup); }
    void OnLayer() { Changed(CPenSpec::kLayerList, &CPenSpec::SelectLayer); }
    void OnLkind() { Changed(CPenSpec::kLkindList, &CPenSpec::SelectLkind); }
    void OnWide() { Changed(CPenSpec::kWideList, &CPenSpec::SelectWide); }
    void OnColor() { Changed(CPenSpec::kColorList, &CPenSpec::SelectColor); }
    DECLARE_MESSAGE_MAP()
};

// The messages come by way of the bar, which passes its children's WM_COMMAND on to this frame.
// Notification code 1 is CBN_SELCHANGE.
BEGIN_MESSAGE_MAP(CPenFrame, CWnd)
    ON_CONTROL(1, 957, OnPen)
    ON_CONTROL(1, 958, OnGroup)
    ON_CONTROL(1, 959, OnLayer)
    ON_CONTROL(1, 960, OnLkind)
    ON_CONTROL(1, 961, OnWide)
    ON_CONTROL(1, 962, OnColor)
END_MESSAGE_MAP()

SXFPEN_REC Pen(const char* name, int32_t layer_number, uint8_t kind, uint8_t width, COLORREF colour) {
    // All other fields start as zeros, so these pens have no command assigned. `name` must fit the
    // record's name field with its terminator.
    SXFPEN_REC p{};
    std::strcpy(p.name, name);
    // The whole number is stored, high 16 bits included, so that the code under test has to cut it
    // down itself.
    p.layer_index = layer_number;
    p.line_kind = kind;
    p.line_width = width;
    p.colour = static_cast<int32_t>(colour);
    return p;
}

// The drawing table, the current pen, the pen table and the background colours are static and
// shared by all tests in the process. The fixture therefore saves what it changes, sets known
// values and puts the old ones back.
class PenBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        _TABLE* t = CZemInfo::_tbl;
        ASSERT_NE(t, nullptr);
        saved_head_ = t->head;
        saved_group_[0] = t->group[0];
        saved_group_[1] = t->group[1];
        saved_layer_[0] = t->layer[0];
        saved_layer_[1] = t->layer[1];
        std::memcpy(saved_widths_, t->line_width, sizeof saved_widths_);
        saved_decimals_ = CZemInfo::b_mode.scale_decimals;
        saved_hfig_ = CPenSpec::hfig;
        saved_pens_ = CPenSpec::_pen;
        saved_bk_ = CDraw::BkColor;
        saved_ag_ = CDraw::AgColor;

        // Two groups and two layers make rows 0 and 1 the only valid ones, so numbers such as 5 or
        // 40 serve as absent entries.
        t->head.groups = 2;
        t->head.layers = 2;
        // Scales are kept as 1/n: group 0 at 1:100, group 1 at 1:50 by the
        // enlargement 2:1.
        t->group[0].scale_x = t->group[0].scale_y = 0.01;
        // The list shows the reciprocals: 1 / 0.02 = 50 and 1 / 2 = 0.5, hence the row "1  1/50
        // 1/0.5".
        t->group[1].scale_x = 0.02;
        t->group[1].scale_y = 2;
        std::strcpy(t->layer[0].name, "基本");
        std::strcpy(t->layer[1].name, "寸法");
        for (int w = 0; w < kLineWidthCount; ++w) t->line_width[w] = 0.1 * (w + 1);
        CZemInfo::b_mode.scale_decimals = 2;
        CPenSpec::hfig = H_FIG{};
        // Mostly nonzero values, so a selection that was simply left at row 0 shows up as a
        // mismatch.
        CPenSpec::hfig.group = 1;
        CPenSpec::hfig.layer = 0;
        CPenSpec::hfig.line_kind = 7;
        CPenSpec::hfig.line_width = 3;
        CPenSpec::hfig.colour = static_cast<int32_t>(RGB(0, 255, 0));
        CPenSpec::_pen.count = 3;
        // The low 16 bits give layer 1; the 7 above them must not reach the pen.
        CPenSpec::_pen.pen[0] = Pen("外形線", 0x00070001, 4, 6, RGB(255, 0, 0));
        CPenSpec::_pen.pen[1] = Pen("中心線", 40, 9, 2, RGB(1, 2, 3));  // no such layer
        CPenSpec::_pen.pen[2] = Pen("白", 0, 0, 1, RGB(255, 255, 255));
        ASSERT_TRUE(frame.Create(nullptr, "main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 900, 500), nullptr, 0));
    }
    void TearDown() override {
        // The window goes first and takes the pen bar with it, which lets the next test create its
        // own bar and keeps the restoring below from touching any list.
        frame.DestroyWindow();
        _TABLE* t = CZemInfo::_tbl;
        t->head = saved_head_;
        t->group[0] = saved_group_[0];
        t->group[1] = saved_group_[1];
        t->layer[0] = saved_layer_[0];
        t->layer[1] = saved_layer_[1];
        std::memcpy(t->line_width, saved_widths_, sizeof saved_widths_);
        CZemInfo::b_mode.scale_decimals = saved_decimals_;
        CPenSpec::hfig = saved_hfig_;
        CPenSpec::_pen = saved_pens_;
        // The current settings point at `_pen` again, whichever table a test had made current.
        CPenSpec().RenewInfo();
        CDraw::BkColor = saved_bk_;
        CDraw::AgColor = saved_ag_;
    }
    // The list is looked up among the bar's child windows by control id, as the bar's own state is
    // private to its source file. The cast relies on those ids belonging to combo boxes only.
    static CComboBox* List(UINT id) {
        CWnd* bar = CPenSpec::InfoBar();
        if (bar == nullptr) return nullptr;
        for (HWND child : GetChildWindows(bar->m_hWnd)) {
            CWnd* w = CWnd::FromHandle(child);
            if (w != nullptr && w->GetDlgCtrlID() == static_cast<int>(id)) return static_cast<CComboBox*>(w);
        }
        return nullptr;
    }
    // A missing bar gives an empty vector rather than a crash.
    static std::vector<std::string> Items(UINT id) {
        std::vector<std::string> items;
        CComboBox* list = List(id);
        for (int k = 0; list != nullptr && k < list->GetCount(); ++k) {
            std::string text;
            list->GetLBText(k, text);
            items.push_back(text);
        }
        return items;
    }
    // The bar must exist, because the result of List is used unchecked.
    static int Selection(UINT id) { return List(id)->GetCurSel(); }
    // The user picks item `index` of a list.
    static void Pick(UINT id, int index) {
        // The choice is made as control input, so it runs the whole way from list to bar to frame
        // to Select operation. SetCurSel would not do, as it sends no CBN_SELCHANGE.
        ControlInput input;
        input.kind = ControlInput::Kind::kSelect;
        input.index = index;
        ASSERT_TRUE(ApplyControlInput(List(id)->m_hWnd, input));
    }

    CPenFrame frame;
    // Built before SetUp runs, which needs the drawing table to be present.
    CZemInfo zem;

private:
    TABLE_HEAD saved_head_{};
    GROUP_REC saved_group_[2]{};
    LAYER_REC saved_layer_[2]{};
    double saved_widths_[kLineWidthCount]{};
    uint8_t saved_decimals_ = 0;
    H_FIG saved_hfig_{};
    PEN_TABLE saved_pens_{};
    COLORREF saved_bk_ = 0, saved_ag_ = 0;
};

TEST_F(PenBarTest, ListsShowTheTableAndTheCurrentPen) {
    CPenSpec pens;
    EXPECT_EQ(pens.CreateInfoBar(nullptr), 0);
    ASSERT_EQ(pens.CreateInfoBar(&frame), 1);
    EXPECT_EQ(pens.CreateInfoBar(&frame), 0) << "one bar per process";
    ASSERT_NE(CPenSpec::InfoBar(), nullptr);
    EXPECT_EQ(CPenSpec::InfoBar()->GetParent(), &frame);
    // The pen list is filled from the settings made current by RenewInfo. In a process where
    // nothing did that before, creating the bar alone would leave that list empty.
    pens.RenewInfo();

    EXPECT_EQ(Items(957), (std::vector<std::string>{"外形線", "中心線", "白"}));
    EXPECT_EQ(Items(958), (std::vector<std::string>{"0  1/100  1/100", "1  1/50  1/0.5"}));
    EXPECT_EQ(Items(959), (std::vector<std::string>{"0  基本", "1  寸法"}));
    const std::vector<std::string> kinds = Items(960);
    ASSERT_EQ(kinds.size(), 16u);
    EXPECT_EQ(kinds[0], "実線");
    EXPECT_EQ(kinds[7], "一点鎖線（１）");
    EXPECT_EQ(kinds[15], "三点鎖線（３）");
    const std::vector<std::string> widths = Items(961);
    ASSERT_EQ(widths.size(), 10u);
    // Width 1 is 0.1 and two decimals are set, which gives "0.10mm".
    EXPECT_EQ(widths[0], "0.10mm");
    EXPECT_EQ(widths[9], "1.00mm");
    const std::vector<std::string> colours = Items(962);
    ASSERT_EQ(colours.size(), 16u) << "green is a palette colour";
    EXPECT_EQ(colours[0], "255,0,0");
    EXPECT_EQ(colours[6], "192,0,128");

    // The pen does not record which table entry it came from, so the pen list starts without a
    // selection.
    EXPECT_EQ(Selection(957), -1);
    EXPECT_EQ(Selection(958), 1);
    EXPECT_EQ(Selection(959), 0);
    EXPECT_EQ(Selection(960), 7);
    // Width number 3 stands in row 2, as the numbers start at 1.
    EXPECT_EQ(Selection(961), 2);
    EXPECT_EQ(Selection(962), 2);

    // A colour off the palette is shown after it; a group the table does
    // not hold selects nothing.
    CPenSpec::hfig.colour = static_cast<int32_t>(RGB(1, 2, 3));
    CPenSpec::hfig.group = 5;
    pens.RenewInfo();
    EXPECT_EQ(Items(962).size(), 17u);
    EXPECT_EQ(Items(962).back(), "1,2,3");
    // The 16 palette colours take rows 0 to 15, so the added colour is row 16.
    EXPECT_EQ(Selection(962), 16);
    EXPECT_EQ(Selection(958), -1);

    // The group list alone follows a changed table; a scale of 0 (a
    // damaged table) shows 0 and is never divided by.
    CZemInfo::_tbl->group[1].scale_x = 0.4;
    CZemInfo::_tbl->group[1].scale_y = 0;
    EXPECT_EQ(pens.SetGrpInfo(), 1);
    // 1 / 0.4 = 2.5, and the zero scale appears as 0.
    EXPECT_EQ(Items(958), (std::vector<std::string>{"0  1/100  1/100", "1  1/2.5  1/0"}));
    // Only the count in the head shrinks; the second record stays in memory, so the list has to
    // follow the count.
    CZemInfo::_tbl->head.groups = 1;
    EXPECT_EQ(pens.SetGrpInfo(), 1);
    EXPECT_EQ(Items(958).size(), 1u);

    // The layer list alone follows a renamed or shortened layer table.
    const int layers = CZemInfo::_tbl->head.layers;
    ASSERT_GE(layers, 2);
    std::strcpy(CZemInfo::_tbl->layer[0].name, "renamed");
    CZemInfo::_tbl->head.layers = static_cast<int16_t>(layers - 1);
    EXPECT_EQ(pens.SetLayInfo(), 1);
    ASSERT_EQ(Items(959).size(), static_cast<size_t>(layers - 1));
    EXPECT_EQ(Items(959).front(), "0  renamed");
}

TEST_F(PenBarTest, AChoiceReachesTheFrameAndTheCurrentPen) {
    ASSERT_EQ(frame.pens.CreateInfoBar(&frame), 1);
    frame.pens.RenewInfo();
    struct Case {
        UINT id;
        int index;
    };
    // The pen list is left out here because choosing a pen would overwrite the layer, kind, width
    // and colour picked by the other cases.
    const Case cases[] = {{958, 0}, {959, 1}, {960, 12}, {961, 9}, {962, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Pick(c.id, c.index);
        ASSERT_FALSE(frame.changes.empty());
        EXPECT_EQ(frame.changes.back(), c.id);
    }
    // A reference to the shared pen, so the checks after later picks see the new values without
    // fetching it again.
    const H_FIG& h = CPenSpec::hfig;
    // The unary plus passes a promoted copy instead of a reference to the record's field, and
    // makes the one-byte fields print as numbers.
    EXPECT_EQ(+h.group, 0);
    EXPECT_EQ(+h.layer, 1);
    EXPECT_EQ(+h.line_kind, 12);
    // Row 9 is width number 10.
    EXPECT_EQ(+h.line_width, 10);
    EXPECT_EQ(+h.colour, static_cast<int32_t>(RGB(128, 128, 128)));

    // A pen: its layer (low 16 bits), kind, width and colour; the group
    // stays.
    Pick(957, 0);
    EXPECT_EQ(frame.changes.back(), 957u);
    EXPECT_EQ(+h.group, 0);
    EXPECT_EQ(+h.layer, 1);
    EXPECT_EQ(+h.line_kind, 4);
    EXPECT_EQ(+h.line_width, 6);
    EXPECT_EQ(+h.colour, static_cast<int32_t>(RGB(255, 0, 0)));
    // SelectPen refills the other lists, so the line kind list has moved from row 12 to row 4.
    EXPECT_EQ(Selection(960), 4) << "the bar shows the new pen";
    EXPECT_EQ(Selection(962), 0);
    // A pen whose layer the table does not hold keeps the current layer.
    CPenSpec::hfig.layer = 0;
    Pick(957, 1);
    // The pen asks for layer 40 and the table has two, so the layer set just above stays while
    // kind and colour still change.
    EXPECT_EQ(+h.layer, 0);
    EXPECT_EQ(+h.line_kind, 9);
    EXPECT_EQ(+h.colour, static_cast<int32_t>(RGB(1, 2, 3)));
}

TEST_F(PenBarTest, NoSelectionOrNoBarChangesNothing) {
    CPenSpec pens;
    const H_FIG before = CPenSpec::hfig;
    // No bar exists yet, so each operation stops at its missing selection before it writes to the
    // pen.
    for (int (CPenSpec::*select)() : {&CPenSpec::SelectPen, &CPenSpec::SelectGroup, &CPenSpec::SelectLayer,
                                      &CPenSpec::SelectLkind, &CPenSpec::SelectWide, &CPenSpec::SelectColor}) {
        EXPECT_EQ((pens.*select)(), 0);
    }
    EXPECT_EQ(pens.SetGrpInfo(), 0);
    EXPECT_EQ(pens.SetLayInfo(), 0);
    ASSERT_EQ(pens.CreateInfoBar(&frame), 1);
    // Now the bar exists but its pen list has no selected row, which is the other way to get 0.
    EXPECT_EQ(pens.SelectPen(), 0) << "no pen chosen";
    EXPECT_EQ(std::memcmp(&before, &CPenSpec::hfig, sizeof before), 0);
    // Without a bar the settings still change.
    frame.DestroyWindow();
    // Destroying the frame also destroyed the bar, its child window.
    EXPECT_EQ(CPenSpec::InfoBar(), nullptr);
    // The table is made current before the refill, and the refill does nothing without a bar, so
    // the result is still 1.
    EXPECT_EQ(pens.RenewInfo(), 1);
    EXPECT_EQ(CPenSpec::CurrentPens(), &CPenSpec::_pen);
    EXPECT_EQ(CPenSpec::CurrentPenCount(), 3);
}

TEST_F(PenBarTest, APenTableHandedOverBecomesTheCurrentOne) {
    CPenSpec pens;
    ASSERT_EQ(pens.CreateInfoBar(&frame), 1);
    struct Case {
        const char* what;
        int32_t count;
        int result;
    };
    const Case cases[] = {
        {"two pens", 2, 1},
        {"no pens", 0, 1},
        {"a full table", kPenTableCapacity, 1},
        {"a negative count", -1, 0},
        {"more pens than the table holds", kPenTableCapacity + 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // What was current before: three pens, the third one's record behind
        // a shorter table's count.
        CPenSpec::_pen.count = 3;
        // Put back in each round, because an accepted table with fewer than three pens clears this
        // record.
        CPenSpec::_pen.pen[2] = Pen("白", 0, 0, 1, RGB(255, 255, 255));
        ASSERT_EQ(pens.RenewInfo(), 1);
        const std::vector<std::string> before = Items(957);
        // Kept on the heap, as a pen table takes 4 + 782 * 1000 = 782004 bytes.
        const auto kept = std::make_unique<PEN_TABLE>(CPenSpec::_pen);
        // The caller's table, freed right after the call as the dialogs do.
        auto given = std::make_unique<PEN_TABLE>();
        given->count = c.count;
        given->pen[0] = Pen("通り芯", 1, 7, 2, RGB(0, 0, 255));
        given->pen[1] = Pen("寸法線", 0, 0, 1, RGB(0, 255, 0));
        // The last slot counts only in the full table; with two pens or none it lies behind the
        // count and must not be taken over.
        given->pen[kPenTableCapacity - 1] = Pen("最後", 1, 3, 4, RGB(9, 9, 9));
        EXPECT_EQ(pens.SetPenSpec(given.get()), c.result);
        // A copy for the comparison below, which runs after the caller's table has been freed.
        const auto copy = std::make_unique<PEN_TABLE>(*given);
        given.reset();
        if (c.result == 0) {
            // The whole table is compared, including the records behind the count, so a refusal
            // must come before the first write.
            EXPECT_EQ(std::memcmp(kept.get(), &CPenSpec::_pen, sizeof(PEN_TABLE)), 0) << "nothing changes";
            EXPECT_EQ(Items(957), before);
            continue;
        }
        EXPECT_EQ(+CPenSpec::_pen.count, c.count);
        EXPECT_EQ(std::memcmp(CPenSpec::_pen.pen, copy->pen, sizeof(SXFPEN_REC) * c.count), 0);
        // With a count of 0 or 2, record 2 lies behind the count and has to be cleared. The full
        // table brings its own record there.
        if (c.count < 3) {
            const SXFPEN_REC zero{};
            EXPECT_EQ(std::memcmp(&CPenSpec::_pen.pen[2], &zero, sizeof zero), 0) << "no pen of the old table lingers";
        }
        EXPECT_EQ(CPenSpec::CurrentPens(), &CPenSpec::_pen) << "never the caller's freed table";
        EXPECT_EQ(CPenSpec::CurrentPenCount(), c.count);
        const std::vector<std::string> listed = Items(957);
        // A pen with an empty name still gets a row, so the full table lists 1000 rows although
        // only three pens are named.
        ASSERT_EQ(listed.size(), static_cast<size_t>(c.count));
        if (c.count >= 2) {
            EXPECT_EQ(listed[0], "通り芯");
            EXPECT_EQ(listed[1], "寸法線");
        }
        if (c.count == kPenTableCapacity) {
            EXPECT_EQ(listed.back(), "最後");
        }
        // A pen of the new table is chosen from the bar like any other.
        if (c.count >= 1) {
            Pick(957, 0);
            // The first pen of the new table asks for layer 1, which the drawing table holds.
            EXPECT_EQ(+CPenSpec::hfig.layer, 1);
            EXPECT_EQ(+CPenSpec::hfig.line_kind, 7);
            EXPECT_EQ(+CPenSpec::hfig.colour, static_cast<int32_t>(RGB(0, 0, 255)));
        }
    }
    EXPECT_EQ(pens.SetPenSpec(nullptr), 0);
    // The current table handed over again stays as it is.
    CPenSpec::_pen.count = 2;
    const auto kept = std::make_unique<PEN_TABLE>(CPenSpec::_pen);
    // Source and destination are the same table here, so nothing is copied, but the records behind
    // the count are still cleared. That is why the next check covers two pens only.
    EXPECT_EQ(pens.SetPenSpec(&CPenSpec::_pen), 1);
    EXPECT_EQ(std::memcmp(kept->pen, CPenSpec::_pen.pen, 2 * sizeof(SXFPEN_REC)), 0);
    EXPECT_EQ(+CPenSpec::_pen.count, 2);
}

TEST_F(PenBarTest, TheWidthListFollowsTheTablesWidths) {
    CPenSpec pens;
    EXPECT_EQ(pens.SetWideInfo(), 0) << "no bar";
    ASSERT_EQ(pens.CreateInfoBar(&frame), 1);
    pens.RenewInfo();
    ASSERT_EQ(Items(961)[2], "0.30mm");
    for (int w = 0; w < kLineWidthCount; ++w) CZemInfo::_tbl->line_width[w] = 0.25 * (w + 1);
    // Set without a refill, so the selection checked below can only come from SetWideInfo, which
    // puts width 10 at row 9.
    CPenSpec::hfig.line_width = 10;
    // Remembered to show that refilling the widths leaves the pen list alone.
    const std::vector<std::string> others = Items(957);
    EXPECT_EQ(pens.SetWideInfo(), 1);
    const std::vector<std::string> widths = Items(961);
    ASSERT_EQ(widths.size(), 10u) << "the text width behind the ten is not a pen width";
    EXPECT_EQ(widths[0], "0.25mm");
    EXPECT_EQ(widths[9], "2.50mm");
    EXPECT_EQ(Selection(961), 9);
    EXPECT_EQ(Items(957), others);
    // Decimals follow the mode settings.
    CZemInfo::b_mode.scale_decimals = 3;
    EXPECT_EQ(pens.SetWideInfo(), 1);
    // Width 2 is 0.25 * 2 = 0.5, written with three decimals.
    EXPECT_EQ(Items(961)[1], "0.500mm");
}

TEST_F(PenBarTest, ColoursFollowTheBackground) {
    CPenSpec pens;
    struct Case {
        const char* what;
        COLORREF old_background;
        uint8_t background_byte;
        COLORREF bk, ag;
        COLORREF pen_from, pen_to;  // a pen of the old background's colour
    };
    // In each case `pen_from` equals the old background, so the pen is one that must be
    // recoloured. From white to black it ends up white again, because the new contrast colour is
    // white.
    const Case cases[] = {
        {"white stays white", RGB(255, 255, 255), 1, RGB(255, 255, 255), 0, RGB(255, 255, 255), 0},
        {"black stays black", 0, 0, 0, RGB(255, 255, 255), 0, RGB(255, 255, 255)},
        {"white to black", RGB(255, 255, 255), 0, 0, RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255)},
        {"black to white", 0, 1, RGB(255, 255, 255), 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDraw::BkColor = c.old_background;
        CZemInfo::_tbl->head.drawing.background = c.background_byte;
        CPenSpec::hfig.colour = static_cast<int32_t>(c.pen_from);
        // Record 2 takes the old background's colour, and red record 0 is the control that must
        // not change.
        CPenSpec::_pen.pen[2].colour = static_cast<int32_t>(c.pen_from);
        CPenSpec::_pen.pen[0].colour = static_cast<int32_t>(RGB(255, 0, 0));
        // No bar was created in this test, so this also shows that the colours change without one.
        EXPECT_EQ(pens.SetVariableColor(), 1);
        EXPECT_EQ(CDraw::BkColor, c.bk);
        EXPECT_EQ(CDraw::AgColor, c.ag);
        EXPECT_EQ(+CPenSpec::hfig.colour, static_cast<int32_t>(c.pen_to));
        EXPECT_EQ(+CPenSpec::_pen.pen[2].colour, static_cast<int32_t>(c.pen_to));
        EXPECT_EQ(+CPenSpec::_pen.pen[0].colour, static_cast<int32_t>(RGB(255, 0, 0)));
    }
}

}  // namespace
