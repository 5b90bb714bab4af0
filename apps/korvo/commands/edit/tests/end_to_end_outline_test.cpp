// Envelope processing, line cut-out and centre split through the whole
// program: korvo's own main frame as its start makes it, with the three
// commands installed as the program installs them, started from the menu
// bar, the values typed into the real dialogs and real Qt mouse and key
// events on the drawing window. Each change is undone and made again with
// the keys; then the drawing is saved by the auto-save tick, read back and
// compared. Each case runs in a process of its own.
#include "end_to_end_fixture.h"

#include <QLineEdit>

#include <cmath>

#include "drawset/drawdata.h"
#include "edit/center_split_command_register.h"
#include "edit/envelope_command_register.h"
#include "edit/line_cut_command_register.h"

namespace {

struct Seg {
    int x1, y1, x2, y2;
};

class OutlineEndToEnd : public EndToEnd {
protected:
    void SetUp() override {
        EndToEnd::SetUp();
        RegisterResourceModule(&korvo_dialogs_a);
        CKorvoApp::StartHooks().command_modules = [] {
            InstallEnvelopeCommand();
            InstallLineCutCommand();
            InstallCenterSplitCommand();
        };
    }
    void TearDown() override {
        CKorvoApp::StartHooks().command_modules = nullptr;
        ResetLineCutHooks();
        ResetCenterSplitHooks();
        EndToEnd::TearDown();
        UnregisterResourceModule(&korvo_dialogs_a);
    }

    static DPT ToBase(double x, double y) {
        CZemInfo zem;
        PTDT from{};
        from.x = x;
        from.y = y;
        PTDT to = from;
        zem.DspToBasPoint(&from, &to);
        return DPT{to.x, to.y};
    }
    // The live drawing holds solid `lines` given in window pixels, shown on
    // its window.
    void DrawLines(const std::vector<Seg>& window) {
        std::vector<LINE> lines;
        for (size_t i = 0; i < window.size(); ++i) {
            const DPT a = ToBase(window[i].x1, window[i].y1), b = ToBase(window[i].x2, window[i].y2);
            LINE l{};
            l.header.id = static_cast<int32_t>(800 + i);
            l.header.colour = 0x0000ff;
            l.x1 = a.x, l.y1 = a.y, l.x2 = b.x, l.y2 = b.y;
            l.length = std::hypot(b.x - a.x, b.y - a.y);
            l.angle = std::atan2(b.y - a.y, b.x - a.x);
            lines.push_back(l);
        }
        zemfile_test::AppendToStore(kSingleLines, lines, [&](int32_t k, LINE* r) { store.SaveLine(k, r); },
                                    [&] { store.EofLine(); });
        CDrawData view;
        view.GetDataFromList();
        InvalidateRect(LiveWindow(), nullptr, TRUE);
        Pump();
    }
    // The drawing holds exactly these lines (base millimetres, either way
    // round).
    static void ExpectLines(const std::vector<std::pair<DPT, DPT>>& want, const char* what) {
        struct Probe : CDrawData {
            using CSingleList::GetLine;
        } probe;
        ASSERT_EQ(LiveLines(), static_cast<int>(want.size())) << what;
        for (const auto& w : want) {
            bool found = false;
            for (long i = 0; i < LiveLines(); ++i) {
                LINE l{};
                probe.GetLine(i, &l);
                auto near = [](double x, double y, const DPT& p) { return std::hypot(x - p.x, y - p.y) < 1e-3; };
                found = found || (near(l.x1, l.y1, w.first) && near(l.x2, l.y2, w.second)) ||
                        (near(l.x1, l.y1, w.second) && near(l.x2, l.y2, w.first));
            }
            EXPECT_TRUE(found) << what << ": no line (" << w.first.x << "," << w.first.y << ")-(" << w.second.x
                               << "," << w.second.y << ")";
        }
    }
    void Click(QWidget* widget, int x, int y) {
        QTest::mouseMove(widget, QPoint(x, y));
        Pump();
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
        Pump();
    }
    // `text` typed over the field `id` of `dlg`.
    void Type(CDialog& dlg, int id, const char* text) {
        CWnd* field = dlg.GetDlgItem(id);
        ASSERT_NE(field, nullptr);
        auto* edit = CQtWindowLayer::Widget(*field)->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        QTest::keyClicks(edit, text);
        Pump();
    }
    void Enter(CDialog& dlg, int id) {
        auto* edit = CQtWindowLayer::Widget(*dlg.GetDlgItem(id))->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        QTest::keyClick(edit, Qt::Key_Return);
        Pump();
    }
    // Ctrl+Z and Ctrl+A on the drawing window.
    void UndoRedo(QWidget* widget, const std::vector<std::pair<DPT, DPT>>& before,
                  const std::vector<std::pair<DPT, DPT>>& after) {
        QTest::keyClick(widget, Qt::Key_Z, Qt::ControlModifier);
        Pump();
        ExpectLines(before, "undone");
        QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
        Pump();
        ExpectLines(after, "made again");
    }
    // The drawing saved by the auto-save tick, read back and compared.
    void SaveReadBackAndCompare(CMainFrame* frame, const std::vector<std::pair<DPT, DPT>>& want) {
        const std::string saved = LivePath() + ".zem";
        CZemInfo::b_mode.auto_save = 1;
        frame->OnTimer(0);
        ASSERT_TRUE(FileExists(saved.c_str()));
        ASSERT_EQ(LinesIn(saved), static_cast<int>(want.size()));
        ExpectLines(want, "read back");
    }
    static std::pair<DPT, DPT> L(const DPT& a, const DPT& b) { return {a, b}; }
    static std::pair<DPT, DPT> W(int x1, int y1, int x2, int y2) { return {ToBase(x1, y1), ToBase(x2, y2)}; }
};

// 212 from the menu, a window dragged over the middle of a plus of two
// walls' lines: the parts between the crossings go, the outline of the
// cross stays.
TEST_F(OutlineEndToEnd, EnvelopeOpensAPlusOfTwoWallsIntoItsOutline) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    QWidget* widget = CQtWindowLayer::Widget(LiveWindow());
    ASSERT_NE(widget, nullptr);
    DrawLines({{60, 180, 460, 180}, {60, 220, 460, 220}, {240, 40, 240, 360}, {280, 40, 280, 360}});
    const std::vector<std::pair<DPT, DPT>> plus = {W(60, 180, 460, 180), W(60, 220, 460, 220),
                                                   W(240, 40, 240, 360), W(280, 40, 280, 360)};

    ASSERT_TRUE(IsCommandEnabled(frame, 212));
    ASSERT_TRUE(ChooseMenuBarItem(*frame, 212));
    Pump();
    Click(widget, 200, 140);
    QTest::mouseMove(widget, QPoint(260, 200));
    Pump();
    Click(widget, 320, 260);
    const std::vector<std::pair<DPT, DPT>> outline = {
        W(60, 180, 240, 180), W(280, 180, 460, 180), W(60, 220, 240, 220), W(280, 220, 460, 220),
        W(240, 40, 240, 180), W(240, 220, 240, 360), W(280, 40, 280, 180), W(280, 220, 280, 360)};
    ExpectLines(outline, "envelope");
    EXPECT_EQ(beeps, 0);
    UndoRedo(widget, plus, outline);
    QTest::keyClick(widget, Qt::Key_Escape);
    Pump();
    EXPECT_EQ(CWorkList::data.mode, 0);
    SaveReadBackAndCompare(frame, outline);
    EXPECT_TRUE(boxes.empty());
}

// 210 from the menu: a line picked, the distance and the gap typed into the
// dialog, Enter cuts the gap out of the line measured from its end.
TEST_F(OutlineEndToEnd, LineCutOutTakesTheGapTypedIntoTheDialog) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    QWidget* widget = CQtWindowLayer::Widget(LiveWindow());
    ASSERT_NE(widget, nullptr);
    DrawLines({{60, 120, 460, 120}});
    const DPT start = ToBase(60, 120), end = ToBase(460, 120);

    ASSERT_TRUE(IsCommandEnabled(frame, 210));
    ASSERT_TRUE(ChooseMenuBarItem(*frame, 210));
    Pump();
    CLineCutDlg& dlg = CLineCutDlg::Instance();
    EXPECT_FALSE(dlg.Made() && dlg.IsWindowVisible()) << "no line is picked yet";
    Click(widget, 200, 120);
    ASSERT_TRUE(dlg.IsWindowVisible());
    Type(dlg, CLineCutDlg::kDistance, "30");
    Type(dlg, CLineCutDlg::kLength, "20");
    Enter(dlg, CLineCutDlg::kLength);
    EXPECT_FALSE(dlg.IsWindowVisible());
    const std::vector<std::pair<DPT, DPT>> cut = {L(end, DPT{end.x - 30, end.y}), L(start, DPT{end.x - 50, end.y})};
    ExpectLines(cut, "cut");
    EXPECT_EQ(beeps, 0);
    UndoRedo(widget, {L(start, end)}, cut);
    QTest::keyClick(widget, Qt::Key_Escape);
    Pump();
    SaveReadBackAndCompare(frame, cut);
    EXPECT_TRUE(boxes.empty());
}

// 306 from the menu: the distance typed into the dialog and taken with
// Enter, a click on the base line draws the two lines beside it.
TEST_F(OutlineEndToEnd, CentreSplitDrawsTwoLinesBesideTheBaseLine) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    QWidget* widget = CQtWindowLayer::Widget(LiveWindow());
    ASSERT_NE(widget, nullptr);
    DrawLines({{60, 200, 460, 200}});
    const DPT a = ToBase(60, 200), b = ToBase(460, 200);

    ASSERT_TRUE(IsCommandEnabled(frame, 306));
    ASSERT_TRUE(ChooseMenuBarItem(*frame, 306));
    Pump();
    CCenterSplitDlg& dlg = CCenterSplitDlg::Instance();
    ASSERT_TRUE(dlg.IsWindowVisible());
    Type(dlg, CCenterSplitDlg::kOffset, "2");
    Type(dlg, CCenterSplitDlg::kDistance, "10");
    Enter(dlg, CCenterSplitDlg::kDistance);
    EXPECT_FALSE(dlg.IsWindowVisible());
    Click(widget, 250, 200);
    const std::vector<std::pair<DPT, DPT>> split = {L(a, b), L(DPT{a.x, a.y + 12}, DPT{b.x, b.y + 12}),
                                                    L(DPT{a.x, a.y - 8}, DPT{b.x, b.y - 8})};
    ExpectLines(split, "split");
    EXPECT_EQ(beeps, 0);
    // The values were used up: the next click asks for them again.
    Click(widget, 250, 200);
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_EQ(LiveLines(), 3);
    UndoRedo(widget, {L(a, b)}, split);
    QTest::keyClick(widget, Qt::Key_Escape);
    Pump();
    SaveReadBackAndCompare(frame, split);
    EXPECT_TRUE(boxes.empty());
}

}  // namespace
