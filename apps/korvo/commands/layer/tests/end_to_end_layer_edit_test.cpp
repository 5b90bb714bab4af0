// The layer edit through the whole program: korvo's own main frame with the
// layer command installed as the program installs it, drawings opened from
// their files, 308 chosen in the menu bar, its dialog's panels clicked and
// buttons pressed as a user does, the insert and rename dialogs answered by
// typing; the drawings saved, closed and opened again. Each case runs in a
// process of its own.
#include <QInputMethodEvent>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "layer/layer_add_dlg.h"
#include "layer/layer_command_register.h"
#include "layer/layer_rename_dlg.h"
#include "layer/layer_set_dlg.h"
#include "platform/file.h"
#include "platform/listview.h"
#include "shared/tests/dialog_input.h"
#include "layer/tests/layer_end_to_end.h"
#include "wallset/wallset.h"

namespace {

using Names = std::vector<std::string>;
// A line as the checks see it: where it starts along x, its layer, its colour.
using Placed = std::tuple<int, int, int>;

constexpr int kColour = 0x00ffff;
constexpr int kGreen = 0x00ff00;  // the third swatch

// What a drawing holds as far as the layer edit reaches it.
struct Held {
    Names layers;
    std::vector<Placed> lines;              // sorted
    std::vector<std::array<int, 2>> walls;  // each wall's own layer and its figures' layer
};

class LayerEditEndToEnd : public LayerCommandEndToEnd {
protected:

    static LINE Line(double x1, double y1, double x2, double y2, int layer) {
        LINE l{};
        l.header.line_kind = 1;
        l.header.colour = kColour;
        l.header.layer = static_cast<int16_t>(layer);
        l.x1 = x1, l.y1 = y1, l.x2 = x2, l.y2 = y2;
        l.length = std::hypot(x2 - x1, y2 - y1);
        return l;
    }
    // A straight wall 10 thick along x from x1 to x2 at y on `layer`.
    static void Wall(double x1, double x2, double y, int layer) {
        B_WALL wall{};
        wall.layer = static_cast<int16_t>(layer);
        FRAME1 frame{};
        for (STRAIGHT_SIDE& side : frame.sides) {
            side.lines[0] = Line(x1, y - 5, x2, y - 5, layer);
            side.lines[1] = Line(x1, y + 5, x2, y + 5, layer);
            side.lines[2] = Line(x1, y - 5, x1, y + 5, layer);
            side.lines[3] = Line(x2, y - 5, x2, y + 5, layer);
        }
        ASSERT_EQ(CWallList().MakeWall(&wall, &frame), 1);
    }
    // The live drawing made of the layers `names`, a line at (x, 0) on
    // each of `line_layers[x / 100]`, and a wall on `wall_layer` (none
    // when negative); written as `name`.zem and emptied again: its path.
    std::string WriteDrawing(const char* name, const Names& names, const std::vector<int>& line_layers,
                             int wall_layer) {
        _TABLE* t = CZemInfo::_tbl;
        t->head.layers = static_cast<int16_t>(names.size());
        EXPECT_EQ(CZemInfo().AllocLocalMemory2(), 1);
        for (size_t i = 0; i < names.size(); ++i) {
            LAYER_REC& layer = t->layer[i];
            std::memset(&layer, 0, sizeof layer);
            layer.state = kStateEditable;
            std::strncpy(layer.name, names[i].c_str(), sizeof layer.name - 1);
        }
        std::vector<LINE> lines;
        for (size_t i = 0; i < line_layers.size(); ++i) {
            const double x = 100.0 * static_cast<double>(i);
            lines.push_back(Line(x, 0, x + 50, 0, line_layers[i]));
            lines.back().header.id = 700 + static_cast<int32_t>(i);
        }
        zemfile_test::AppendToStore(kSingleLines, lines, [&](int32_t k, LINE* r) { store.SaveLine(k, r); },
                                    [&] { store.EofLine(); });
        if (wall_layer >= 0) Wall(0, 300, 150, wall_layer);
        const std::string path = Write(name) + ".zem";
        store.EmptyDrawing();
        return path;
    }
    // The file dropped on the main window and opened in a window of its own.
    QWidget* Open(const std::string& path) {
        const int windows = CZemInfo::b_mdi.count;
        DropFiles(frame_, {path});
        if (!PumpUntil([windows] { return CZemInfo::b_mdi.count == windows + 1; })) return nullptr;
        Pump();
        return CQtWindowLayer::Widget(LiveWindow());
    }
    // `frame` activated and given the paint that brings its drawing in.
    void Activate(CChildFrame* frame) {
        frame_->MDIActivate(frame);
        Pump();
        PumpUntil([frame] { return LiveFrame() == frame; });
        Pump();
    }
    // The program started with drawing "layers": five layers, lines on
    // layers 0, 1, 2, 3 and 1 again, and a wall on layer 2.
    QWidget* StartWithFiveLayers() {
        frame_ = StartWithNewDrawing();
        if (frame_ == nullptr) return nullptr;
        path_ = WriteDrawing("layers", kFive, {0, 1, 2, 3, 1}, 2);
        return Open(path_);
    }

    static Held Now() {
        Held held;
        const _TABLE* t = CZemInfo::_tbl;
        for (int i = 0; i < t->head.layers; ++i)
            held.layers.emplace_back(t->layer[i].name, strnlen(t->layer[i].name, sizeof t->layer[i].name));
        for (const LINE& l : LiveLineRecords()) {
            const int x = static_cast<int>(std::lround(l.x1));
            const int layer = l.header.layer, colour = l.header.colour;
            held.lines.emplace_back(x, layer, colour);
        }
        std::sort(held.lines.begin(), held.lines.end());
        for (int w = 0; w < CWallList::No; ++w) {
            const WALL& wall = CWallList::data[w];
            const int own = wall.param.layer;
            int figures = -1;
            for (int32_t k = 0; k < wall.line_count && k < kElementFigures; ++k) {
                const int layer = wall.lines[k].header.layer;
                if (figures == -1) figures = layer;
                if (layer != figures) figures = -2;  // figures on more than one layer
            }
            held.walls.push_back({own, figures});
        }
        return held;
    }
    static bool SameRecords(const std::vector<LINE>& left, const std::vector<LINE>& right) {
        return left.size() == right.size() &&
               (left.empty() || std::memcmp(left.data(), right.data(), left.size() * sizeof(LINE)) == 0);
    }
    static void ExpectHeld(const Held& held, const Held& expected) {
        EXPECT_EQ(held.layers, expected.layers);
        EXPECT_EQ(held.lines, expected.lines);
        EXPECT_EQ(held.walls, expected.walls);
    }

    // 308 from the menu bar: the dialog, shown.
    CLayerEditDlg* OpenLayerEdit() {
        if (!IsCommandEnabled(frame_, CLayerCommand::kEdit)) return nullptr;
        if (!ChooseMenuBarItem(*frame_, CLayerCommand::kEdit)) return nullptr;
        Pump();
        CLayerEditDlg& dlg = LayerEditDialog();
        return dlg.IsWindowVisible() ? &dlg : nullptr;
    }
    // A click in the middle of the dialog's control `id`, a panel or a
    // swatch: statics let the click through, so the dialog beneath them
    // takes it where it lies.
    static void ClickOn(CLayerEditDlg& dlg, int id) {
        CWnd* item = dlg.GetDlgItem(id);
        ASSERT_NE(item, nullptr) << id;
        QWidget* widget = CQtWindowLayer::Widget(*item);
        ASSERT_NE(widget, nullptr) << id;
        ASSERT_TRUE(widget->testAttribute(Qt::WA_TransparentForMouseEvents)) << id;
        QWidget* beneath = widget->parentWidget();
        ASSERT_NE(beneath, nullptr) << id;
        QTest::mouseClick(beneath, Qt::LeftButton, Qt::NoModifier, widget->mapToParent(widget->rect().center()));
        Pump();
    }
    static void ClickPanel(CLayerEditDlg& dlg, int k) { ClickOn(dlg, CLayerEditDlg::kPanel0 + k); }
    static void Press(CLayerEditDlg& dlg, int id) {
        dialog_input::Press(dlg, id);
        Pump();
    }
    static bool Enabled(CLayerEditDlg& dlg, int id) {
        CWnd* item = dlg.GetDlgItem(id);
        return item != nullptr && item->IsWindowEnabled();
    }
    static std::string Caption(CLayerEditDlg& dlg, int k) {
        char text[300] = "";
        dlg.GetDlgItemText(CLayerEditDlg::kCaption0 + k, text, sizeof text);
        return text;
    }

    // On the five layers: layer 1 deleted with its two lines, "TOP"
    // inserted at the top, "L3" renamed "RENAMED", the data of "L0" cut
    // and pasted onto "L4", "L2" (line and wall) exchanged with "RENAMED",
    // and the line now on "L4" made green by colour alone. Each step as
    // the user takes it, checked on the dialog and the drawing's lists.
    void EditFiveLayers(CLayerEditDlg& dlg) {
        EXPECT_EQ(Caption(dlg, 1), "1 L1");
        EXPECT_FALSE(Enabled(dlg, CLayerEditDlg::kDelete)) << "nothing picked yet";

        ClickPanel(dlg, 1);
        ASSERT_TRUE(Enabled(dlg, CLayerEditDlg::kDelete));
        Press(dlg, CLayerEditDlg::kDelete);
        EXPECT_EQ(dlg.layer_count, 4);
        EXPECT_EQ(Caption(dlg, 1), "1 L2");
        EXPECT_EQ(Caption(dlg, 4), "");
        EXPECT_EQ(Now().lines, (std::vector<Placed>{{0, 0, kColour}, {200, 1, kColour}, {300, 2, kColour}}));
        EXPECT_EQ(Now().walls, (std::vector<std::array<int, 2>>{{1, 1}}));

        AnswerNextDialog(kLayerAddTemplate, [](CDialog& d) {
            dialog_input::Type(d, CLayerAddDlg::kName, "TOP");
            dialog_input::Press(d, CLayerAddDlg::kTop);
            dialog_input::Press(d, IDOK);
        });
        Press(dlg, CLayerEditDlg::kAdd);
        EXPECT_EQ(Caption(dlg, 0), "0 TOP");
        EXPECT_EQ(Caption(dlg, 4), "4 L4");
        EXPECT_EQ(Now().lines, (std::vector<Placed>{{0, 1, kColour}, {200, 2, kColour}, {300, 3, kColour}}));
        EXPECT_EQ(Now().walls, (std::vector<std::array<int, 2>>{{2, 2}}));

        ClickPanel(dlg, 3);
        AnswerNextDialog(kLayerRenameTemplate, [](CDialog& d) {
            dialog_input::Type(d, CLayerRenameDlg::kNew, "RENAMED");
            dialog_input::Press(d, IDOK);
        });
        Press(dlg, CLayerEditDlg::kRename);
        EXPECT_EQ(Caption(dlg, 3), "3 RENAMED");

        ClickPanel(dlg, 1);
        Press(dlg, CLayerEditDlg::kCut);
        EXPECT_FALSE(Enabled(dlg, CLayerEditDlg::kExecute)) << "no other layer picked yet";
        ClickPanel(dlg, 4);
        ASSERT_TRUE(Enabled(dlg, CLayerEditDlg::kExecute));
        Press(dlg, CLayerEditDlg::kExecute);
        EXPECT_EQ(Now().lines, (std::vector<Placed>{{0, 4, kColour}, {200, 2, kColour}, {300, 3, kColour}}));

        ClickPanel(dlg, 2);
        Press(dlg, CLayerEditDlg::kExchange);
        ClickPanel(dlg, 3);
        ASSERT_TRUE(Enabled(dlg, CLayerEditDlg::kExecute));
        Press(dlg, CLayerEditDlg::kExecute);
        EXPECT_EQ(Now().lines, (std::vector<Placed>{{0, 4, kColour}, {200, 3, kColour}, {300, 2, kColour}}));
        // The exchange swaps the wall's figures; its own layer follows a
        // move alone.
        EXPECT_EQ(Now().walls, (std::vector<std::array<int, 2>>{{2, 3}}));

        ClickPanel(dlg, 4);
        Press(dlg, CLayerEditDlg::kApplyColour);
        ClickOn(dlg, CLayerEditDlg::kSwatchIds[2]);
        const int chosen = dlg.attr.colour;
        EXPECT_EQ(chosen, kGreen) << "the colour under the click";
        ASSERT_TRUE(Enabled(dlg, CLayerEditDlg::kAttrChange));
        Press(dlg, CLayerEditDlg::kAttrChange);
        EXPECT_EQ(Now().lines, (std::vector<Placed>{{0, 4, kGreen}, {200, 3, kColour}, {300, 2, kColour}}));
        EXPECT_EQ(Now().layers, kFive) << "the table waits for OK";
    }

    // Esc, Ctrl+S, the window closed, the file opened again.
    void SaveCloseAndOpenAgain(QWidget* drawing, const std::string& path) {
        Save(drawing);
        answer = IDNO;
        LiveFrame()->SendMessage(WM_CLOSE);
        Pump();
        ASSERT_EQ(CMainFrame::OpenFile(path.c_str()), 1);
        Pump();
    }
    static void Save(QWidget* drawing) {
        QTest::keyClick(drawing, Qt::Key_Escape);
        Pump();
        QTest::keyClick(drawing, Qt::Key_S, Qt::ControlModifier);
        Pump();
    }

    const Names kFive = {"L0", "L1", "L2", "L3", "L4"};
    const Held kEdited = {{"TOP", "L0", "L2", "RENAMED", "L4"},
                          {{0, 4, kGreen}, {200, 3, kColour}, {300, 2, kColour}},
                          {{2, 3}}};
    CMainFrame* frame_ = nullptr;
    std::string path_;
};

// Every operation of the dialog, then OK: the table takes the working
// layers, the lists keep what the operations did, the snapshot is gone,
// and the saved file holds both.
TEST_F(LayerEditEndToEnd, EveryOperationThenOkIsWhatTheSavedFileHolds) {
    QWidget* drawing = StartWithFiveLayers();
    ASSERT_NE(drawing, nullptr);
    const Held before = Now();
    ASSERT_EQ(before.layers, kFive);
    ASSERT_EQ(before.lines.size(), 5u);
    ASSERT_EQ(before.walls, (std::vector<std::array<int, 2>>{{2, 2}}));

    CLayerEditDlg* dlg = OpenLayerEdit();
    ASSERT_NE(dlg, nullptr);
    const std::string snapshot = dlg->SnapshotPath();
    EXPECT_TRUE(FileExists(snapshot.c_str())) << "the drawing as it was, kept for a Cancel";
    EditFiveLayers(*dlg);
    if (HasFatalFailure()) return;

    Press(*dlg, CLayerEditDlg::kOkEdit);
    EXPECT_FALSE(dlg->IsWindowVisible());
    EXPECT_FALSE(dlg->EditOpen());
    EXPECT_FALSE(FileExists(snapshot.c_str()));
    ExpectHeld(Now(), kEdited);

    SaveCloseAndOpenAgain(drawing, path_);
    ExpectHeld(Now(), kEdited);
    EXPECT_EQ(boxes.size(), 1u) << "only the question of the window's close";
    EXPECT_EQ(beeps, 0);
}

// The same operations, then Cancel: the drawing is as it was opened, and
// the file saved afterwards holds the drawing of before the edit.
TEST_F(LayerEditEndToEnd, EveryOperationThenCancelLeavesTheSavedFileAsItWas) {
    QWidget* drawing = StartWithFiveLayers();
    ASSERT_NE(drawing, nullptr);
    const Held before = Now();
    const std::vector<LINE> lines_before = LiveLineRecords();

    CLayerEditDlg* dlg = OpenLayerEdit();
    ASSERT_NE(dlg, nullptr);
    const std::string snapshot = dlg->SnapshotPath();
    EditFiveLayers(*dlg);
    if (HasFatalFailure()) return;

    Press(*dlg, CLayerEditDlg::kCancelEdit);
    EXPECT_FALSE(dlg->IsWindowVisible());
    EXPECT_FALSE(dlg->EditOpen());
    EXPECT_FALSE(FileExists(snapshot.c_str()));
    ExpectHeld(Now(), before);

    SaveCloseAndOpenAgain(drawing, path_);
    ExpectHeld(Now(), before);
    EXPECT_TRUE(SameRecords(LiveLineRecords(), lines_before)) << "the lines whole, their ids too";
    EXPECT_EQ(boxes.size(), 1u) << "only the question of the window's close";
    EXPECT_EQ(beeps, 0);
}

// A layer's name is changed where the program takes names: the rename
// dialog of the layer edit starts in the field of the new name, so keys
// typed at once become the name; the layer setting only shows the name,
// on the dialog's face, and hands no field the focus that would take no
// keys. The name stands in the layer setting and in the saved file.
TEST_F(LayerEditEndToEnd, KeysTypedIntoTheRenameDialogNameTheLayerWhichTheLayerSettingShows) {
    QWidget* drawing = StartWithFiveLayers();
    ASSERT_NE(drawing, nullptr);
    CLayerEditDlg* dlg = OpenLayerEdit();
    ASSERT_NE(dlg, nullptr);
    ClickPanel(*dlg, 3);
    bool typed = false;
    AnswerNextDialog(kLayerRenameTemplate, [&typed](CDialog& d) {
        CWnd* focus = CWnd::GetFocus();
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(focus->GetDlgCtrlID(), CLayerRenameDlg::kNew);
        QWidget* field = CQtWindowLayer::Widget(*focus);
        auto* edit = field != nullptr ? field->findChild<QLineEdit*>() : nullptr;
        if (edit == nullptr) edit = qobject_cast<QLineEdit*>(field);
        ASSERT_NE(edit, nullptr);
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClicks(edit, "X");
        QCoreApplication::processEvents();
        typed = true;
        dialog_input::Press(d, IDOK);
    });
    Press(*dlg, CLayerEditDlg::kRename);
    ASSERT_TRUE(typed);
    Press(*dlg, CLayerEditDlg::kOkEdit);
    EXPECT_EQ(Now().layers, (Names{"L0", "L1", "L2", "L3X", "L4"}));

    ASSERT_TRUE(ChooseMenuBarItem(*frame_, CLayerCommand::kSetting));
    Pump();
    CLayerSetDlg& setting = LayerSetDialog();
    ASSERT_TRUE(setting.IsWindowVisible());
    auto* list = dynamic_cast<CListCtrl*>(setting.GetDlgItem(CLayerSetDlg::kList));
    ASSERT_NE(list, nullptr);
    list->Click(3);
    Pump();
    char name[300] = "";
    setting.GetDlgItemText(CLayerSetDlg::kName, name, sizeof name);
    EXPECT_STREQ(name, "L3X");
    for (const int id : {CLayerSetDlg::kNumber, CLayerSetDlg::kName}) {
        CWnd* field = setting.GetDlgItem(id);
        ASSERT_NE(field, nullptr) << id;
        EXPECT_NE(field->GetStyle() & ES_READONLY, 0u) << id;
        EXPECT_EQ(field->GetStyle() & WS_TABSTOP, 0u) << id;
    }
    setting.ShowWindow(SW_HIDE);

    SaveCloseAndOpenAgain(drawing, path_);
    EXPECT_EQ(Now().layers, (Names{"L0", "L1", "L2", "L3X", "L4"}));
}

// The rename dialog opens with the current name selected in the field of
// the new name: a name typed at once replaces it, never lands before it.
TEST_F(LayerEditEndToEnd, ANameTypedAtOnceIntoTheRenameDialogReplacesTheOldOne) {
    QWidget* drawing = StartWithFiveLayers();
    ASSERT_NE(drawing, nullptr);
    CLayerEditDlg* dlg = OpenLayerEdit();
    ASSERT_NE(dlg, nullptr);
    ClickPanel(*dlg, 3);
    bool typed = false;
    AnswerNextDialog(kLayerRenameTemplate, [&typed](CDialog& d) {
        CWnd* focus = CWnd::GetFocus();
        ASSERT_NE(focus, nullptr);
        ASSERT_EQ(focus->GetDlgCtrlID(), CLayerRenameDlg::kNew);
        QWidget* field = CQtWindowLayer::Widget(*focus);
        auto* edit = field != nullptr ? field->findChild<QLineEdit*>() : nullptr;
        if (edit == nullptr) edit = qobject_cast<QLineEdit*>(field);
        ASSERT_NE(edit, nullptr);
        // Kanji come from the input method as committed text, Latin as keys.
        QInputMethodEvent kanji;
        kanji.setCommitString(QString::fromStdU16String(u"設備"));
        QCoreApplication::sendEvent(edit, &kanji);
        QTest::keyClicks(edit, "X");
        QCoreApplication::processEvents();
        typed = true;
        dialog_input::Press(d, IDOK);
    });
    Press(*dlg, CLayerEditDlg::kRename);
    ASSERT_TRUE(typed);
    Press(*dlg, CLayerEditDlg::kOkEdit);
    EXPECT_EQ(Now().layers, (Names{"L0", "L1", "L2", "設備X", "L4"}));
}

// 308 open on drawing A with a layer inserted at the top and another
// deleted, then drawing B activated: A's edit ends as OK before A leaves
// the store (its table in step with its lists, the snapshot gone), B comes
// in unchanged, and saving B writes B. A, activated again and saved, holds
// the edit.
TEST_F(LayerEditEndToEnd, ActivatingAnotherDrawingEndsTheEditAsOk) {
    frame_ = StartWithNewDrawing();
    ASSERT_NE(frame_, nullptr);
    const std::string a_path = WriteDrawing("a", kFive, {0, 1, 2, 3, 1}, 2);
    const std::string b_path = WriteDrawing("b", {"B0", "B1", "B2"}, {0, 2}, -1);
    QWidget* a_drawing = Open(a_path);
    ASSERT_NE(a_drawing, nullptr);
    CChildFrame* a = LiveFrame();
    QWidget* b_drawing = Open(b_path);
    ASSERT_NE(b_drawing, nullptr);
    CChildFrame* b = LiveFrame();
    ASSERT_NE(a, b);
    const Held b_before = Now();
    ASSERT_EQ(b_before.layers, (Names{"B0", "B1", "B2"}));
    Activate(a);
    ASSERT_EQ(LiveFrame(), a);

    CLayerEditDlg* dlg = OpenLayerEdit();
    ASSERT_NE(dlg, nullptr);
    const std::string snapshot = dlg->SnapshotPath();
    AnswerNextDialog(kLayerAddTemplate, [](CDialog& d) {
        dialog_input::Type(d, CLayerAddDlg::kName, "TOP");
        dialog_input::Press(d, CLayerAddDlg::kTop);
        dialog_input::Press(d, IDOK);
    });
    Press(*dlg, CLayerEditDlg::kAdd);
    ClickPanel(*dlg, 2);  // L1
    Press(*dlg, CLayerEditDlg::kDelete);
    const Held a_edited = {{"TOP", "L0", "L2", "L3", "L4"},
                           {{0, 1, kColour}, {200, 2, kColour}, {300, 3, kColour}},
                           {{2, 2}}};
    EXPECT_EQ(Now().lines, a_edited.lines) << "the lists hold the edit at once";
    ASSERT_TRUE(dlg->IsWindowVisible());

    Activate(b);
    ASSERT_EQ(LiveFrame(), b);
    EXPECT_FALSE(dlg->EditOpen()) << "A's edit ended with A";
    EXPECT_FALSE(dlg->IsWindowVisible());
    EXPECT_FALSE(FileExists(snapshot.c_str()));
    ExpectHeld(Now(), b_before);
    Save(b_drawing);
    EXPECT_FALSE(FileBytesOf(b_path).empty());
    ExpectHeld(Now(), b_before);

    Activate(a);
    ASSERT_EQ(LiveFrame(), a);
    ExpectHeld(Now(), a_edited);
    Save(a_drawing);

    // Both files opened again, each in a window of its own.
    answer = IDNO;
    a->SendMessage(WM_CLOSE);
    Pump();
    Activate(b);
    b->SendMessage(WM_CLOSE);
    Pump();
    ASSERT_EQ(CMainFrame::OpenFile(b_path.c_str()), 1);
    Pump();
    ExpectHeld(Now(), b_before);
    ASSERT_EQ(CMainFrame::OpenFile(a_path.c_str()), 1);
    Pump();
    ExpectHeld(Now(), a_edited);
    EXPECT_EQ(beeps, 0);
}

}  // namespace
