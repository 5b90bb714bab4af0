// The selection conditions through the whole program: "選択条件の設定"
// (345) chosen from the menu bar and answered through its own Qt widgets
// (the "色" box clicked, a colour clicked in its list, OK), then a window
// of the selection mode takes only what the conditions let through; 346
// lifts them. Each case runs in a process of its own.
#include "select/tests/end_to_end_figures.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <functional>

#include "korvo_resources.h"
#include "select/selection_mode_register.h"

namespace {

constexpr int32_t kRed = 0x0000ff;
constexpr int32_t kBlack = 0x000000;

class ConditionsEndToEnd : public FiguresEndToEnd {
protected:
    void SetUp() override {
        FiguresEndToEnd::SetUp();
        CKorvoApp::StartHooks().command_modules = [] { InstallSelectionMode(); };
        RegisterResourceModule(&korvo_dialogs_a);  // the dialog's template, as the program registers it
    }
    void TearDown() override {
        UnregisterResourceModule(&korvo_dialogs_a);
        CKorvoApp::StartHooks().command_modules = nullptr;
        FiguresEndToEnd::TearDown();
    }
    static int Held() { return CWorkList::data.pos.count[kSingleLines]; }

    // `open` run while a watch waits for the modal dialog titled `title`
    // and hands its widget to `answer` once; false when it never showed.
    static bool WhileShown(const QString& title, const std::function<void(QWidget*)>& answer,
                           const std::function<void()>& open) {
        bool answered = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (answered) return;
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->isVisible() && w->windowTitle() == title) {
                    answered = true;
                    answer(w);
                    return;
                }
            }
        });
        watch.start(20);
        open();
        PumpUntil([&] { return answered; });
        Pump();
        return answered;
    }
    template <typename W>
    static W* Named(QWidget* dialog, const QString& text) {
        for (W* w : dialog->findChildren<W*>()) {
            if (w->text() == text) return w;
        }
        return nullptr;
    }
};

// Two red lines with a black one between them: with the colour condition
// on red a window over all three takes the red ones only; lifted, it takes
// all three.
TEST_F(ConditionsEndToEnd, AWindowTakesOnlyTheChosenColourUntilTheConditionsAreLifted) {
    QWidget* drawing = StartWithDrawing("conditions");
    ASSERT_NE(drawing, nullptr);
    AddFigures({{0, {200, 200, 300, 200}, kRed}, {0, {200, 220, 300, 220}, kBlack}, {0, {200, 240, 300, 240}, kRed}});
    ASSERT_EQ(+CWorkList::f_select.colour_on, 0);

    bool chose = false;
    const bool shown = WhileShown(
        QString::fromUtf16(u"選択条件の設定"),
        [&](QWidget* dialog) {
            QCheckBox* colour = Named<QCheckBox>(dialog, QString::fromUtf16(u"色"));
            QPushButton* ok = Named<QPushButton>(dialog, QString::fromUtf16(u"ＯＫ"));
            QListWidget* colours = nullptr;
            for (QListWidget* list : dialog->findChildren<QListWidget*>()) {
                if (!list->findItems(QString::fromUtf16(u"赤色"), Qt::MatchExactly).isEmpty()) colours = list;
            }
            if (colour == nullptr || ok == nullptr || colours == nullptr) {
                dialog->close();  // end the dialog's loop rather than hang
                return;
            }
            // The box is far wider than its text: clicked in its middle.
            QTest::mouseClick(colour, Qt::LeftButton);
            Pump();
            QListWidgetItem* red = colours->findItems(QString::fromUtf16(u"赤色"), Qt::MatchExactly).front();
            colours->scrollToItem(red);
            QTest::mouseClick(colours->viewport(), Qt::LeftButton, Qt::NoModifier,
                              colours->visualItemRect(red).center());
            Pump();
            chose = colour->isChecked() && red->isSelected();
            QTest::mouseClick(ok, Qt::LeftButton);
        },
        [&] { ASSERT_TRUE(ChooseMenuBarItem(*frame_, 345)); });
    ASSERT_TRUE(shown);
    EXPECT_TRUE(chose) << "the box and the colour show as chosen";
    EXPECT_EQ(+CWorkList::f_select.colour_on, 1);

    Window(drawing, 190, 190, 310, 250);
    ASSERT_EQ(Held(), 2) << "the two red lines only";
    for (int32_t i = 0; i < Held(); ++i) EXPECT_EQ(+CWorkList::data.line[i].header.colour, kRed);
    ASSERT_TRUE(ChooseFromMenu(drawing, 250, 220, u"初期化"));
    ASSERT_EQ(Held(), 0);

    ASSERT_TRUE(ChooseMenuBarItem(*frame_, 346));
    Pump();
    EXPECT_EQ(+CWorkList::f_select.colour_on, 0);
    Window(drawing, 190, 190, 310, 250);
    EXPECT_EQ(Held(), 3);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(WindowPlaces(), Places({{200, 200, 300, 200}, {200, 220, 300, 220}, {200, 240, 300, 240}}))
        << "choosing only selects";
}

}  // namespace
