// The pen palette module: its codes, the pen record it takes, and the
// palette it reaches only through its hooks.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "pen_palette_command.h"

namespace {

// Replaces the palette's hooks with recorders, so the cases see which hook a code reaches without
// any window. The hooks and CPenSpec::hfig are static state, so both are put back after each case.
class PenPaletteCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = CPenSpec::hfig;
        PenPaletteHooks& hooks = PenPalette();
        hooks.start = [this] { calls.push_back("start"); };
        hooks.show_again = [this] { calls.push_back("show again"); };
        hooks.hide = [this] {
            calls.push_back("hide");
            return 1;
        };
    }
    void TearDown() override {
        ResetPenPalette();
        CPenSpec::hfig = saved_;
    }
    // No field set here is zero, so this pen cannot be mistaken for the cleared one a case starts
    // from.
    static H_FIG Pen() {
        H_FIG pen{};
        pen.group = 2;
        pen.layer = 7;
        pen.colour = 0x0080C0;
        pen.line_kind = 4;
        pen.line_width = 3;
        return pen;
    }
    // Compares all bytes, so both records have to start zeroed, as H_FIG pen{} does.
    static bool SamePen(const H_FIG& a, const H_FIG& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

    std::vector<std::string> calls;
    H_FIG saved_{};
};

TEST_F(PenPaletteCommandTest, RecordsActByTheirCode) {
    struct Case {
        const char* name;
        int code;
        int length;  // 0: the palette's own pen record
        int answer;
        std::vector<std::string> calls;
        bool pen_taken;
    };
    // PenRecord() makes a record of length 31; 30 is one byte short, so the pen is refused with 0.
    // The codes without a pen get by with 16.
    const Case cases[] = {
        {"the new pen", CPenPaletteCommand::kNewPen, 0, 1, {}, true},
        {"a pen record without its whole header", CPenPaletteCommand::kNewPen, 30, 0, {}, false},
        {"hide", CPenPaletteCommand::kHide, 16, 1, {"hide"}, false},
        {"show again", CPenPaletteCommand::kShowAgain, 16, 1, {"show again"}, false},
        {"another code", 902, 16, 0, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        // Cleared for each row, so a match below can only come from this row's record.
        CPenSpec::hfig = H_FIG{};
        DDE_BUF record = CPenPaletteCommand::PenRecord(Pen());
        record.code = c.code;
        if (c.length != 0) record.length = c.length;
        CPenPaletteCommand module;
        EXPECT_EQ(module.OnCommand(&record), c.answer);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(SamePen(CPenSpec::hfig, Pen()), c.pen_taken);
        if (c.pen_taken) {
            EXPECT_EQ(CPenSpec::CurrentPens(), &CPenSpec::_pen) << "the pen bar renewed";
        }
    }
}

TEST_F(PenPaletteCommandTest, PenRecordAndStart) {
    const DDE_BUF record = CPenPaletteCommand::PenRecord(Pen());
    // Literal numbers instead of the module's constants, so a changed constant fails here.
    EXPECT_EQ(record.length, 31);
    EXPECT_EQ(record.command, 310);
    EXPECT_EQ(record.code, 946);
    EXPECT_EQ(record.kind, 12);
    H_FIG payload{};
    std::memcpy(&payload, record.payload, sizeof payload);
    EXPECT_TRUE(SamePen(payload, Pen()));

    CPenPaletteCommand module;
    // Another command is answered with 1 as well but reaches no hook; only 310 starts the palette.
    EXPECT_EQ(module.Start(311), 1);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(module.Start(310), 1);
    EXPECT_EQ(calls, std::vector<std::string>{"start"});
    EXPECT_EQ(module.HideDialog(), 1);
    // Without hooks HideDialog() answers 0 instead of the recorder's 1.
    ResetPenPalette();
    EXPECT_EQ(module.HideDialog(), 0) << "no palette made";
    EXPECT_EQ(module.OnCommand(nullptr), 0);
}

}  // namespace
