// The open dialog as a user meets it: Qt's own file dialog with the
// program's preview panel beside it, files chosen by clicks in Qt's file
// list. Each case runs in a process of its own.
#include <QCheckBox>

#include "end_to_end_fixture.h"
#include "open_file_dlg.h"
#include "qt_file_dialog_steps.h"

namespace {

using namespace qt_file_dialog_steps;

constexpr int kPreviewSwitch = 220;
constexpr int kPreviewFrame = 956;
constexpr int kVersionLabel = 958;

// The open dialog among the windows under `parent` (all: kNoWindow).
COpenFiledlg* ShownOpenDialog(HWND parent = kNoWindow) {
    for (const HWND child : GetChildWindows(parent)) {
        if (auto* dialog = dynamic_cast<COpenFiledlg*>(CWnd::FromHandle(child))) return dialog;
        if (COpenFiledlg* dialog = ShownOpenDialog(child)) return dialog;
    }
    return nullptr;
}

std::string ItemText(CDialog* dialog, int id) {
    char text[300] = "";
    if (CWnd* item = dialog->GetDlgItem(id)) item->GetWindowText(text, sizeof text);
    return text;
}

// Pixels that differ from the picture's corner, its background.
int Inked(const QImage& picture) {
    int inked = 0;
    const QRgb background = picture.pixel(1, 1);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) inked += picture.pixel(x, y) != background ? 1 : 0;
    }
    return inked;
}

struct Preview {
    QImage picture;
    std::string version;
};

// One drawing saved in every version the program writes, each clicked in
// Qt's file list after another drawing was: the preview shows the same
// picture and the file's own version for every one of them, and never the
// drawing shown before; a file the reader refuses shows an empty frame.
// The panel shows its switch's whole text and stands as tall as the file
// dialog beside it.
TEST_F(EndToEnd, OpenDialogPreviewsEveryVersionOfADrawing) {
    // The panel's template, as the program registers it.
    RegisterResourceModule(&korvo_dialogs_a);
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    // A triangle with a cross in it on the sheet (its centre is the
    // origin), then another drawing: the same with a large circle.
    std::vector<LINE> lines = {listcommon::testing::MakeLine(0, -150, -100, 150, -100),
                               listcommon::testing::MakeLine(0, 150, -100, 0, 120),
                               listcommon::testing::MakeLine(0, 0, 120, -150, -100),
                               listcommon::testing::MakeLine(0, 0, -80, 0, 60),
                               listcommon::testing::MakeLine(0, -70, -20, 70, -20)};
    zemfile_test::AppendToStore(kSingleLines, lines, [&](int32_t n, LINE* r) { store.SaveLine(n, r); },
                                [&] { store.EofLine(); });
    std::vector<std::pair<std::string, const Version*>> plans;
    for (const Version& v : kVersions) {
        if (v.unmarked) continue;  // what the writer writes
        plans.emplace_back(Write(std::string("plan-") + v.name, v.tag) + ".zem", &v);
    }
    std::vector<CIRL> circles = {listcommon::testing::MakeCircle(0, 0, 0, 140)};
    zemfile_test::AppendToStore(kSingleCircles, circles, [&](int32_t n, CIRL* r) { store.SaveCircle(n, r); },
                                [&] { store.EofCircle(); });
    const std::string other = Write("other") + ".zem";
    // A drawing cut short, which the reader refuses.
    const std::string cut = folder + "cut.zem";
    const std::string whole = FileBytesOf(plans[0].first);
    std::ofstream(cut, std::ios::binary) << whole.substr(0, whole.size() - 89);

    std::vector<Preview> plan(plans.size()), before(plans.size());
    Preview refused;
    QFileDialog* fd = nullptr;
    COpenFiledlg* dialog = nullptr;
    // The preview of `path` once the click on it has reached the panel.
    const auto shown = [&](const std::string& path, Preview* preview) {
        if (dialog->PreviewPath() != path) return false;
        preview->picture = CQtWindowLayer::WindowPixels(dialog->GetDlgItem(kPreviewFrame)->GetSafeHwnd());
        preview->version = ItemText(dialog, kVersionLabel);
        return true;
    };
    std::vector<std::function<bool()>> steps = {
        [&] { return (fd = ShownFileDialog()) != nullptr && (dialog = ShownOpenDialog()) != nullptr; },
        [&] {
            // To the drawings' folder: its path typed and Enter.
            if (!TypeNameByKeys(fd, QString::fromStdString(folder))) return false;
            PressEnter(fd);
            return true;
        },
        [&] { return ClickFile(fd, QString::fromStdString(other)); },
    };
    for (size_t i = 0; i < plans.size(); ++i) {
        steps.push_back([&, i] { return shown(other, &before[i]); });
        steps.push_back([&, i] { return ClickFile(fd, QString::fromStdString(plans[i].first)); });
        steps.push_back([&, i] { return shown(plans[i].first, &plan[i]); });
        steps.push_back([&, i] { return ClickFile(fd, QString::fromStdString(i + 1 < plans.size() ? other : cut)); });
    }
    steps.push_back([&] { return shown(cut, &refused); });
    QRect check, checkText, panel, files;
    steps.push_back([&] {
        QWidget* item = CQtWindowLayer::Widget(dialog->GetDlgItem(kPreviewSwitch)->GetSafeHwnd());
        auto* box = item != nullptr ? item->findChild<QCheckBox*>() : nullptr;
        if (box == nullptr) box = qobject_cast<QCheckBox*>(item);
        if (box != nullptr) {
            check = box->rect();
            checkText = QRect(QPoint(0, 0), box->sizeHint());
        }
        QWidget* panelWidget = CQtWindowLayer::OuterWidget(dialog->GetSafeHwnd());
        panel = QRect(panelWidget->mapTo(panelWidget->window(), QPoint(0, 0)), panelWidget->size());
        files = QRect(fd->mapTo(fd->window(), QPoint(0, 0)), fd->size());
        Click(Button(fd, QDialogButtonBox::RejectRole));
        return true;
    });
    RunSteps(std::move(steps), CancelShownFileDialog);
    const int windows = CZemInfo::b_mdi.count;
    ASSERT_TRUE(ChooseMenuBarItem(*frame, 351));
    Pump();
    EXPECT_EQ(CZemInfo::b_mdi.count, windows);

    ASSERT_FALSE(plan[0].picture.isNull());
    // The cross in the middle, away from the sheet's border.
    const QRect middle = plan[0].picture.rect().adjusted(plan[0].picture.width() / 4, plan[0].picture.height() / 4,
                                                         -plan[0].picture.width() / 4, -plan[0].picture.height() / 4);
    EXPECT_GT(Inked(plan[0].picture.copy(middle)), 20) << "the drawing's lines";
    for (size_t i = 0; i < plans.size(); ++i) {
        const Version& v = *plans[i].second;
        SCOPED_TRACE(v.name);
        EXPECT_EQ(plan[i].version, std::string("Ver. ") + (std::strstr(v.tag, "Vr") + 2));
        EXPECT_EQ(before[i].version, "Ver. 5.0");
        ASSERT_EQ(plan[i].picture.size(), plan[0].picture.size());
        EXPECT_EQ(korvo_testing::DifferingPixels(plan[i].picture, plan[0].picture), 0);
        EXPECT_GT(korvo_testing::DifferingPixels(before[i].picture, plan[i].picture), 40) << "the circle";
    }
    // The refused file shows nothing, not the drawing the store still holds.
    EXPECT_EQ(Inked(refused.picture.copy(middle)), 0);
    EXPECT_GE(check.width(), checkText.width()) << "the switch's text is cut";
    EXPECT_LE(std::abs(panel.height() - files.height()), 16) << "panel " << panel.height() << ", files " << files.height();
    UnregisterResourceModule(&korvo_dialogs_a);
}

}  // namespace
