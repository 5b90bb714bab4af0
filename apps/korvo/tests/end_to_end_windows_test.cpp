// The drawing windows in the program's workspace as the user meets them:
// opened by dropping files on the main window, maximised by their title
// bar's button, arranged from the menu, titled with their drawing's path,
// and showing the program's own icons.
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPixmap>
#include <QRegion>
#include <QStyle>
#include <QStyleOptionTitleBar>

#include <memory>

#include "end_to_end_fixture.h"
#include "qt_file_dialog_steps.h"

namespace {

using namespace qt_file_dialog_steps;

QMdiArea* Workspace(CMainFrame* frame) {
    return qobject_cast<QMdiArea*>(CQtWindowLayer::OuterWidget(frame->m_hWndMDIClient));
}

QMdiSubWindow* SubWindowOf(CChildFrame* frame) {
    return frame != nullptr ? qobject_cast<QMdiSubWindow*>(CQtWindowLayer::OuterWidget(frame->m_hWnd)) : nullptr;
}

// A part of a sub-window's title bar, in the sub-window's coordinates.
QRect TitleBarPart(QMdiSubWindow* sub, QStyle::SubControl part) {
    QStyleOptionTitleBar option;
    option.initFrom(sub);
    option.text = sub->windowTitle();
    option.titleBarFlags = sub->windowFlags();
    option.titleBarState = static_cast<int>(sub->windowState());
    option.subControls = QStyle::SC_All;
    option.rect = QRect(0, 0, sub->width(), sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, sub));
    return sub->style()->subControlRect(QStyle::CC_TitleBar, &option, part, sub);
}

// The workspace's pixels, with what its own tests compare covered: the
// texts of the title bars (the drawings' paths, in each run's own home
// folder) and the drawings the windows show. Frames, title bars and the
// workspace between the windows stay.
QImage WorkspacePixels(QMdiArea* area, const std::vector<CChildFrame*>& frames) {
    QImage shot = area->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QPainter painter(&shot);
    for (QMdiSubWindow* sub : area->subWindowList()) {
        if (!sub->isVisible() || sub->isMaximized()) continue;
        painter.fillRect(TitleBarPart(sub, QStyle::SC_TitleBarLabel).translated(sub->mapTo(area, QPoint(0, 0))),
                         Qt::magenta);
    }
    for (CChildFrame* frame : frames) {
        QWidget* view = CQtWindowLayer::Widget(frame->DrawWindow().m_hWnd);
        RECT client{0, 0, 0, 0};
        frame->DrawWindow().GetClientRect(&client);
        // Only where the window is not under another one.
        const QRegion shown = view->visibleRegion().intersected(QRect(0, 0, client.right, client.bottom));
        painter.setClipRegion(shown.translated(view->mapTo(area, QPoint(0, 0))));
        painter.fillRect(shot.rect(), Qt::cyan);
        painter.setClipping(false);
    }
    return shot;
}

// An icon resource's picture as an image.
QImage IconResourcePicture(UINT id) {
    const ResImage* icon = FindIconResource(id);
    if (icon == nullptr) return QImage();
    return QImage(reinterpret_cast<const uchar*>(icon->pixels), icon->width, icon->height, icon->width * 4,
                  QImage::Format_ARGB32)
        .copy();
}

QImage IconPicture(const QWidget* window, const QImage& like) {
    return window->windowIcon().pixmap(like.size()).toImage().convertToFormat(QImage::Format_ARGB32);
}

// A drawing of a few lines and a circle, `shift` mm to the right, written
// into the store and as `stem`.zem: its stem.
std::string WriteDrawing(zemfile_test::DrawingFile& store, const std::string& stem, double shift) {
    std::vector<LINE> lines;
    for (int i = 0; i < 5; ++i) {
        lines.push_back(listcommon::testing::MakeLine(0, 40.0 + shift + 25 * i, 50, 120 + shift + 20 * i, 200));
    }
    std::vector<CIRL> circles = {listcommon::testing::MakeCircle(0, 150 + shift, 120, 30)};
    zemfile_test::AppendToStore(kSingleLines, lines, [&](int32_t n, LINE* r) { store.SaveLine(n, r); },
                                [&] { store.EofLine(); });
    zemfile_test::AppendToStore(kSingleCircles, circles, [&](int32_t n, CIRL* r) { store.SaveCircle(n, r); },
                                [&] { store.EofCircle(); });
    EXPECT_EQ(store.WriteFile((stem + ".zem").c_str(), "Korvo-3D-Vr5.0", CZemInfo::_tbl), 1) << stem;
    return stem;
}

// The first drawing maximised with its title bar's button, a second one
// dropped beside it: the first goes back to its own place with its frame,
// and the workspace shows the two windows as its golden image does, with
// nothing left of the maximised one. Cascading from the menu then keeps
// every window inside the workspace.
TEST_F(EndToEnd, ASecondDrawingBesideAMaximisedOneLeavesNoGhostAndCascadeKeepsAllInside) {
    CMainFrame* frame = Start();
    ASSERT_NE(frame, nullptr);
    QWidget* top = CQtWindowLayer::OuterWidget(*frame);
    top->resize(1000, 760);
    Pump();
    // Drawings that open in a normal window.
    CZemInfo::_tbl->head.drawing.maximised = 0;
    const std::string first = WriteDrawing(store, folder + "plan-a", 0);
    const std::string second = WriteDrawing(store, folder + "plan-b", 60);
    QMdiArea* area = Workspace(frame);
    ASSERT_NE(area, nullptr);

    // A file dropped on the main window: the frame of its new window.
    const auto dropped = [&](const std::string& stem) -> CChildFrame* {
        const int windows = CZemInfo::b_mdi.count;
        DropFiles(frame, {stem + ".zem"});
        if (!PumpUntil([&] { return CZemInfo::b_mdi.count == windows + 1; })) return nullptr;
        Pump();
        return SubWindowOf(LiveFrame()) != nullptr ? LiveFrame() : nullptr;
    };
    CChildFrame* frameA = dropped(first);
    ASSERT_NE(frameA, nullptr);
    QMdiSubWindow* a = SubWindowOf(frameA);
    ASSERT_FALSE(a->isMaximized());
    const QRect normal = a->geometry();
    const QPoint maximise = TitleBarPart(a, QStyle::SC_TitleBarMaxButton).center();
    QTest::mouseMove(a, maximise);
    QTest::mouseClick(a, Qt::LeftButton, Qt::NoModifier, maximise);
    Pump();
    ASSERT_TRUE(a->isMaximized());

    CChildFrame* frameB = dropped(second);
    ASSERT_NE(frameB, nullptr);
    ASSERT_NE(frameB, frameA);
    QMdiSubWindow* b = SubWindowOf(frameB);
    EXPECT_FALSE(a->isMaximized());
    EXPECT_EQ(a->geometry(), normal);
    EXPECT_TRUE(korvo_testing::MatchesGoldenImage(WorkspacePixels(area, {frameA, frameB}),
                                                  KORVO_GOLDEN_DIR "/workspace_beside_maximised.png"));

    ASSERT_TRUE(ChooseMenuBarItem(*frame, 357));
    Pump();
    const QRect inside = area->viewport()->rect();
    for (CChildFrame* child : {frameA, frameB}) {
        QMdiSubWindow* sub = SubWindowOf(child);
        SCOPED_TRACE(sub->windowTitle().toStdString());
        EXPECT_FALSE(sub->isMaximized());
        EXPECT_TRUE(inside.contains(sub->geometry()));
        // The frame's client area lies below its title bar, at the size the
        // program has for it, and the drawing window inside it.
        QWidget* inner = CQtWindowLayer::Widget(child->m_hWnd);
        RECT client{0, 0, 0, 0};
        child->GetClientRect(&client);
        EXPECT_GT(inner->y(), 0);
        EXPECT_EQ(inner->size(), QSize(client.right, client.bottom));
        QWidget* view = CQtWindowLayer::Widget(child->DrawWindow().m_hWnd);
        EXPECT_TRUE(inner->rect().contains(QRect(view->mapTo(inner, QPoint(0, 0)), view->size())));
    }
    EXPECT_EQ(b->geometry().size(), a->geometry().size());
    EXPECT_TRUE(boxes.empty());
}

// A drawing whose name is Japanese is titled with its path as any other,
// whichever way the user opens it: the open command, a start of the korvo
// executable with the path on its command line (the disk's UTF-8, handed
// to the running program), or a click on the file, as the disk lists it,
// in Qt's own open dialog. The drawing lies on the disk under its name's
// UTF-8. A byte CP932 does not define (a name written by another system)
// takes one place in the title and leaves the rest of the path.
TEST_F(EndToEnd, AJapaneseDrawingNameIsTheWindowsTitle) {
    enum class Route { kOpenCommand, kCommandLine, kOpenDialog };
    struct Case {
        const char* name;  // CP932
        const char* disk;  // the name on the disk
        const char16_t* shown;
        Route route;
    };
    const Case cases[] = {
        {"図面 東棟", u8"図面 東棟", u"図面 東棟", Route::kOpenCommand},
        {"plan-\xFD-ｶﾅ", "plan-\xFD-ｶﾅ", u"plan-\uFFFD-ｶﾅ", Route::kOpenCommand},
        {"配置図 西棟", u8"配置図 西棟", u"配置図 西棟", Route::kCommandLine},
        {"ｿﾌﾄ 立面図", u8"ｿﾌﾄ 立面図", u"ｿﾌﾄ 立面図", Route::kOpenDialog},
    };
    CMainFrame* frame = Start();
    ASSERT_NE(frame, nullptr);
    for (const Case& c : cases) {
        const std::string stem = folder + c.name;
        const std::string disk = folder + c.disk + ".zem";  // the folder is ASCII
        SCOPED_TRACE(disk);
        const int windows = CZemInfo::b_mdi.count;
        if (c.route == Route::kOpenDialog) {
            // Made by the operating system, not through the program.
            WriteDrawing(store, folder + "made", 0);
            std::filesystem::rename(folder + "made.zem", disk);
            auto fd = std::make_shared<QFileDialog*>(nullptr);
            const QString folderPath = QString::fromStdString(folder), file = QString::fromStdString(disk);
            RunSteps({[fd] { return (*fd = ShownFileDialog()) != nullptr; },
                      [fd, folderPath] {
                          if (!TypeNameByKeys(*fd, folderPath)) return false;
                          PressEnter(*fd);
                          return true;
                      },
                      [fd, file] { return ClickFile(*fd, file); },
                      [fd] {
                          Click(Button(*fd, QDialogButtonBox::AcceptRole));
                          return true;
                      }},
                     CancelShownFileDialog);
            ASSERT_TRUE(ChooseMenuBarItem(*frame, 351));
        } else {
            ASSERT_EQ(WriteDrawing(store, stem, 0), stem);
            EXPECT_TRUE(std::filesystem::is_regular_file(disk));
            if (c.route == Route::kOpenCommand) {
                ASSERT_EQ(CMainFrame::OpenFile((stem + ".zem").c_str()), 1);
            } else {
                const std::string messages = HomeDir() + "second_start_messages.txt";
                ASSERT_EQ(RunProgram(KORVO_EXECUTABLE, {QString::fromStdString(disk)}, messages), 0);
                EXPECT_EQ(FileBytesOf(messages), "");
            }
        }
        ASSERT_TRUE(PumpUntil([&] { return CZemInfo::b_mdi.count == windows + 1; }));
        Pump();
        EXPECT_TRUE(boxes.empty()) << boxes.front();
        EXPECT_EQ(LivePath(), stem);
        EXPECT_EQ(Caption(LiveFrame()), stem);
        QMdiSubWindow* sub = SubWindowOf(LiveFrame());
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(sub->windowTitle(), QString::fromStdString(folder) + QString::fromStdU16String(c.shown));
    }
}

// The main window and the drawing windows show the program's own icons,
// the main frame's and the document's, not Qt's logo.
TEST_F(EndToEnd, MainAndDrawingWindowsShowTheProgramsOwnIcons) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    const QImage program = IconResourcePicture(CMainFrame::kResourceId);
    const QImage drawing = IconResourcePicture(276);
    ASSERT_FALSE(program.isNull());
    ASSERT_FALSE(drawing.isNull());
    ASSERT_NE(program, drawing);
    EXPECT_EQ(IconPicture(CQtWindowLayer::OuterWidget(*frame), program), program);
    QMdiSubWindow* sub = SubWindowOf(LiveFrame());
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(IconPicture(sub, drawing), drawing);
}

}  // namespace
