// The SXF pen dialog of the real program on a virtual X server: opened with
// the keys from 専用(&X) > 土木(&C) and "道路詳細設計" > "平面図" clicked in
// its tree, its list shows the plan's rows as the offscreen dialog shows
// them after the same click. The case runs in a process of its own.
#include "shared/tests/end_to_end_window_lines.h"

#include <QApplication>
#include <QTreeWidget>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/sjis.h"
#include "real_screen.h"
#include "settings/settings_register.h"
#include "settings/sxf_pen_dlg.h"

namespace end_to_end_sxf_pen_screen_test {
namespace {

// The Down keys from the first item of the popup that holds `id` to the item
// itself. The keys pass over separators and greyed items; every item above
// it is live in the whole program (this process registers only its own
// family's commands, so its greying says nothing of the program's).
int DownKeysTo(HMENU bar, UINT id) {
    const std::function<int(const MenuTree&)> walk = [&](const MenuTree& menu) -> int {
        int chooseable = 0;
        for (const MenuTree& item : menu.items) {
            if ((item.flags & MF_POPUP) == 0 && item.id == id) return chooseable;
            if ((item.flags & MF_POPUP) != 0) {
                const int inside = walk(item);
                if (inside >= 0) return inside;
            }
            if ((item.flags & MF_SEPARATOR) == 0) ++chooseable;
        }
        return -1;
    };
    return walk(ReadMenu(bar));
}

class SxfPenScreenEndToEnd : public WindowLinesEndToEnd {
protected:
    void SetUp() override {
        WindowLinesEndToEnd::SetUp();
        RegisterResourceModule(&korvo_dialogs_b);
        CKorvoApp::StartHooks().command_modules = [] { InstallSettingsDialogs(); };
    }
    void TearDown() override {
        CKorvoApp::StartHooks().command_modules = nullptr;
        UnregisterResourceModule(&korvo_dialogs_b);
        WindowLinesEndToEnd::TearDown();
    }
};

TEST_F(SxfPenScreenEndToEnd, ARoadPlansRowsShowOnARealScreen) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    // A line, so that the auto-save tick writes the drawing.
    DrawLines({{100, 100, 300, 100}});
    QImage rows;
    QPoint at;  // the drawing's row in the tree, in the dialog window's pixels
    AnswerNextDialog(kSxfPenTemplate, [&rows, &at](CDialog& d) {
        DispatchPendingMessages();
        QCoreApplication::processEvents();
        QWidget* control = CQtWindowLayer::Widget(*d.GetDlgItem(CSxfPenDlg::kTree));
        ASSERT_NE(control, nullptr);
        auto* tree = qobject_cast<QTreeWidget*>(control);
        if (tree == nullptr) tree = control->findChild<QTreeWidget*>();
        ASSERT_NE(tree, nullptr);
        // The first "平面図" of the tree: the first category's.
        const QList<QTreeWidgetItem*> plans =
            tree->findItems(QString::fromUtf16(u"平面図"), Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(plans.isEmpty()) << tree->topLevelItemCount();
        const QPoint centre = tree->visualItemRect(plans.front()).center();
        at = tree->viewport()->mapTo(tree->window(), centre);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
        DispatchPendingMessages();
        EXPECT_EQ(DialogItemText(d, CSxfPenDlg::kPath), "道路詳細設計/平面図");
        auto* list = dynamic_cast<CListCtrl*>(d.GetDlgItem(CSxfPenDlg::kPens));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetItemCount(), 32);
        QCoreApplication::processEvents();
        rows = CQtWindowLayer::Widget(*list)->grab().toImage().convertToFormat(QImage::Format_RGB32);
        PressDialogButton(d, IDCANCEL);
    });
    ASSERT_TRUE(ChooseMenuBarItem(*frame, 1044));
    Pump();
    const int downs = DownKeysTo(GetMenu(*frame), 1044);
    ASSERT_GT(downs, 0);
    ASSERT_EQ(PendingDialogAnswers(), 0);
    const QString golden = KORVO_COMMAND_GOLDEN_DIR "/sxf_pen_road_plan_rows.png";
    ASSERT_TRUE(korvo_testing::MatchesGoldenImage(rows, golden));

    // The drawing under a plain name (the program names its files in its
    // 8-bit code), and the program in this process ended, so that the real
    // one opens it itself.
    std::string written;
    ASSERT_TRUE(SjisToUtf8(SaveAndReadBack(frame), &written));
    const std::string saved = HomeDir() + "road.zem";
    std::filesystem::copy_file(written, saved, std::filesystem::copy_options::overwrite_existing);
    SetMessageBoxHook([](HWND, const char* text, const char*, UINT) {
        return std::string(text != nullptr ? text : "") == CChildFrame::kClosePrompt ? IDNO : IDYES;
    });
    frame->RouteCommand(355);
    ASSERT_TRUE(PumpUntil([&] { return Closed(); }));
    app.ExitInstance();

    // 専用(&X) > 土木(&C) > ＳＸＦペン選択; then the drawing's row clicked
    // where the dialog in this process shows it.
    const auto steps = [at, downs](const QString& display) {
        QStringList menu = {"alt+x", "c"};
        for (int k = 0; k < downs; ++k) menu << "Down";
        real_screen::PressKeys(display, menu << "Return");
        real_screen::Xdotool(display, {"search", "--sync", "--onlyvisible", "--name", QString::fromUtf16(u"ＳＸＦペン"),
                                       "mousemove", "--window", "%1", QString::number(at.x()), QString::number(at.y()),
                                       "click", "1"});
    };
    const QImage want(golden);
    const real_screen::Shown shown = real_screen::ShowOnARealScreen(
        KORVO_EXECUTABLE, saved, want, HomeDir(), korvo_testing::MismatchStem(golden) + ".screen.png", steps);
    EXPECT_GE(shown.match.drawn, 0.95) << shown.where;
    EXPECT_GE(shown.match.blank, 0.99) << shown.where;
}

}  // namespace
}  // namespace end_to_end_sxf_pen_screen_test
