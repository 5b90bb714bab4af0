// Labels, balloons and flag labels through the whole program: korvo's own
// main frame with the commands installed as the program installs them, on
// a drawing opened from a file, driven through the menu bar, the commands'
// dialogs and real Qt mouse and key events. Each annotation is one undo
// step, undone and redone twice; the drawing saved and opened again holds
// them unchanged. Each case runs in a process of its own.
#include "end_to_end_fixture.h"

#include <QApplication>
#include <QLineEdit>

#include <cmath>
#include <cstring>
#include <vector>

#include "balloonset/balloonset.h"
#include "labelset/labelset.h"
#include "objset/objset.h"
#include "shape/flag_label_command_register.h"
#include "shape/label_balloon_command_register.h"
#include "shared/command_shared.h"
#include "UndoStack/UndoStack.h"

namespace {

// What a reader can compare of one annotation: its leader and its text.
struct Annotation {
    std::vector<double> leader;
    std::string text;
    double corners[8];
    bool operator==(const Annotation& o) const {
        return leader == o.leader && text == o.text && std::memcmp(corners, o.corners, sizeof corners) == 0;
    }
};

template <typename R>
Annotation Of(const R& r) {
    Annotation a{};
    for (int k = 0; k < r.leader_count; ++k) {
        a.leader.push_back(+r.leader_points[k].x);
        a.leader.push_back(+r.leader_points[k].y);
    }
    a.text = r.text.text;
    const DPT c[4] = {r.text.c1, r.text.c2, r.text.c3, r.text.c4};
    for (int k = 0; k < 4; ++k) {
        a.corners[2 * k] = c[k].x;
        a.corners[2 * k + 1] = c[k].y;
    }
    return a;
}

// The annotations of the live drawing: labels, balloons, and of each
// placed block its line ends and texts.
struct Drawing {
    std::vector<Annotation> labels;
    std::vector<Annotation> balloons;
    std::vector<std::vector<double>> blocks;
    bool operator==(const Drawing& o) const {
        return labels == o.labels && balloons == o.balloons && blocks == o.blocks;
    }
};

Drawing Live() {
    Drawing d;
    for (int k = 0; k < CLabelList::No; ++k) d.labels.push_back(Of(CLabelList::data[k]));
    for (int k = 0; k < CBalloonList::No; ++k) d.balloons.push_back(Of(CBalloonList::data[k]));
    for (int k = 0; k < CObjectList::No; ++k) {
        const OBJECT& o = CObjectList::data[k];
        std::vector<double> figures;
        for (int i = 0; i < o.counts.line_count; ++i) {
            for (double v : {o.lines[i].x1, o.lines[i].y1, o.lines[i].x2, o.lines[i].y2}) {
                figures.push_back(std::round(v * 1e6) / 1e6);
            }
        }
        for (int i = 0; i < o.counts.text_count; ++i) {
            for (const DPT& c : {o.texts[i].c1, o.texts[i].c3}) {
                figures.push_back(std::round(c.x * 1e6) / 1e6);
                figures.push_back(std::round(c.y * 1e6) / 1e6);
            }
        }
        figures.push_back(o.counts.text_count);
        figures.push_back(o.counts.hatch_count);
        d.blocks.push_back(figures);
    }
    return d;
}

class LabelsEndToEnd : public EndToEnd {
protected:
    void SetUp() override {
        EndToEnd::SetUp();
        RegisterResourceModule(&korvo_dialogs_a);
        CKorvoApp::StartHooks().command_modules = [] {
            InstallLabelBalloonCommand();
            InstallFlagLabelCommand();
        };
    }
    void TearDown() override {
        // The drawing read back last is the case's own: its elements go
        // with it.
        CLabelList().FreeMemory();
        CBalloonList().FreeMemory();
        CObjectList().FreeMemory();
        CKorvoApp::StartHooks().command_modules = nullptr;
        UnregisterResourceModule(&korvo_dialogs_a);
        EndToEnd::TearDown();
    }

    QWidget* StartWithDrawingFile() {
        frame_ = StartWithNewDrawing();
        if (frame_ == nullptr) return nullptr;
        path_ = Write("labels") + ".zem";
        DropFiles(frame_, {path_});
        if (!PumpUntil([] { return CZemInfo::b_mdi.count == 2; })) return nullptr;
        Pump();
        return CQtWindowLayer::Widget(LiveWindow());
    }
    static QPoint At(double x, double y) {
        const DPT w = command_shared::ToWindow(DPT{x, y}, 0);
        return QPoint(static_cast<int>(std::lround(w.x)), static_cast<int>(std::lround(w.y)));
    }
    static void MoveTo(QWidget* drawing, double x, double y) {
        QTest::mouseMove(drawing, At(x, y));
        Pump();
    }
    static void Click(QWidget* drawing, double x, double y, Qt::MouseButton button = Qt::LeftButton) {
        MoveTo(drawing, x, y);
        QTest::mouseClick(drawing, button, Qt::NoModifier, At(x, y));
        Pump();
    }
    static QLineEdit* Edit(CDialog& dialog, int id) {
        CWnd* field = dialog.GetDlgItem(id);
        if (field == nullptr) return nullptr;
        QWidget* widget = CQtWindowLayer::Widget(*field);
        auto* edit = qobject_cast<QLineEdit*>(widget);
        return edit != nullptr ? edit : widget->findChild<QLineEdit*>();
    }
    // Typed into the dialog's field as the user types; Enter when `decide`.
    static void Type(CDialog& dialog, int id, const char* text, bool decide) {
        QLineEdit* edit = Edit(dialog, id);
        ASSERT_NE(edit, nullptr) << id;
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        if (decide) QTest::keyClick(edit, Qt::Key_Return);
        Pump();
    }
    // A leader through the points, ended with the right button, and the
    // text placed with a click.
    static void Leader(QWidget* drawing, const std::vector<DPT>& points) {
        for (const DPT& p : points) Click(drawing, p.x, p.y);
        Click(drawing, points.back().x, points.back().y, Qt::RightButton);
    }

    CMainFrame* frame_ = nullptr;
    std::string path_;
};

TEST_F(LabelsEndToEnd, LabelBalloonAndFlagLabelAreUndoneRedoneSavedAndOpenedUnchanged) {
    QWidget* drawing = StartWithDrawingFile();
    ASSERT_NE(drawing, nullptr);
    for (int id : {132, 133, 1043}) ASSERT_TRUE(IsCommandEnabled(frame_, id)) << id;
    const Drawing empty = Live();

    // 132: a three-point leader and its text.
    ASSERT_TRUE(ChooseMenuBarItem(*frame_, 132));
    Pump();
    CLabelBalloonDlg& dlg = CLabelBalloonDlg::Instance();
    ASSERT_TRUE(dlg.IsWindowVisible());
    Type(dlg, CLabelBalloonDlg::kText, "LABEL", true);
    ASSERT_FALSE(dlg.IsWindowVisible()) << "Enter decides";
    Leader(drawing, {{0, 0}, {30, 20}, {60, 20}});
    Click(drawing, 65, 25);
    ASSERT_EQ(CLabelList::No, 1);
    EXPECT_EQ(+CLabelList::data[0].leader_count, 3);
    EXPECT_STREQ(CLabelList::data[0].text.text, "LABEL");
    const Drawing one = Live();

    // 133: the same with a balloon.
    ASSERT_TRUE(ChooseMenuBarItem(*frame_, 133));
    Pump();
    ASSERT_TRUE(dlg.IsWindowVisible());
    Type(dlg, CLabelBalloonDlg::kText, "7", true);
    Leader(drawing, {{0, -40}, {30, -20}, {50, -20}});
    Click(drawing, 60, -20);
    ASSERT_EQ(CBalloonList::No, 1);
    EXPECT_EQ(+CBalloonList::data[0].leader_count, 3);
    const Drawing two = Live();

    // 1043: a flag label with two texts, one each side of the last segment.
    ASSERT_TRUE(ChooseMenuBarItem(*frame_, 1043));
    Pump();
    CFlagLabelDlg& flag = CFlagLabelDlg::Instance();
    ASSERT_TRUE(flag.IsWindowVisible());
    Type(flag, CFlagLabelDlg::kText1, "TOP", false);
    Type(flag, CFlagLabelDlg::kText2, "BOTTOM", true);
    ASSERT_FALSE(flag.IsWindowVisible());
    Leader(drawing, {{-60, 0}, {-40, 30}, {-10, 30}});
    Click(drawing, -25, 35);
    Click(drawing, -25, 25);
    ASSERT_EQ(CObjectList::No, 1);
    EXPECT_EQ(+CObjectList::data[0].counts.text_count, 2);
    const Drawing three = Live();
    QTest::keyClick(drawing, Qt::Key_Escape);
    Pump();
    EXPECT_EQ(+CWorkList::data.mode, 0);

    // Each annotation one undo step; undone and redone twice.
    const std::vector<const Drawing*> states{&empty, &one, &two, &three};
    for (int round = 0; round < 2; ++round) {
        for (int k = 2; k >= 0; --k) {
            QTest::keyClick(drawing, Qt::Key_Z, Qt::ControlModifier);
            Pump();
            EXPECT_TRUE(Live() == *states[k]) << "undo to " << k << " in round " << round;
        }
        for (int k = 1; k <= 3; ++k) {
            QTest::keyClick(drawing, Qt::Key_A, Qt::ControlModifier);
            Pump();
            EXPECT_TRUE(Live() == *states[k]) << "redo to " << k << " in round " << round;
        }
    }
    EXPECT_EQ(CUndoStack::Broken(), 0);

    // Saved, and read again from the file.
    ASSERT_TRUE(ChooseMenuBarItem(*frame_, 356));
    Pump();
    ASSERT_EQ(LinesIn(path_), 0);
    EXPECT_TRUE(Live() == three) << "the file holds them unchanged";
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(beeps, 0);
}

}  // namespace
