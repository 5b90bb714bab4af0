/*
 * Drives the program's common dialogs and message boxes as Qt shows them: file, colour and font
 * dialogs, progress window and transient notice. These calls block in a nested event loop, so each
 * test first registers callbacks, timers or steps that find the shown Qt dialog, act on it and
 * close it; the call itself comes after them. What the callbacks saw is stored in locals and
 * compared once the call has returned and the widgets may be gone. The file tests work in a
 * temporary folder tree, and the fixture supplies the window layer and the dialog templates.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QStyleOptionViewItem>
#include <QTreeView>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "../../tests/commdlg_fixture.h"
#include "platform/clock.h"
#include "platform/commdlg.h"
#include "platform/file.h"
#include "platform/progress.h"
#include "platform/qt_window_layer.h"
#include "platform/ui.h"
#include "qt_file_dialog_steps.h"
#include "qt_test_app.h"

namespace qt_commdlg_test {

namespace {

using commdlg_fixture::TempTree;
using commdlg_fixture::kChildTemplate;
using commdlg_fixture::kClassicTemplate;
using commdlg_fixture::kModule;
using qt_file_dialog_steps::Button;
using qt_file_dialog_steps::CancelShownFileDialog;
using qt_file_dialog_steps::ChooseType;
using qt_file_dialog_steps::EndChoice;
using qt_file_dialog_steps::Listed;
using qt_file_dialog_steps::RunSteps;
using qt_file_dialog_steps::ShownFileDialog;
using qt_file_dialog_steps::TypeName;
using qt_file_dialog_steps::TypeNameByKeys;
using qt_file_dialog_steps::WhenListed;
using qt_file_dialog_steps::WhenShown;

// Each test gets a new layer. TearDown drops the recorded dialogs first and the layer next, while
// the templates are still registered.
class QtCommonDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestApplication();
        layer = std::make_unique<CQtWindowLayer>();
        RegisterResourceModule(&kModule);
    }
    void TearDown() override {
        ClearCommonDialogRecords();
        layer.reset();
        UnregisterResourceModule(&kModule);
    }
    std::unique_ptr<CQtWindowLayer> layer;
};

// A multi-select open dialog that has a child template shown beside the file list, as a hooked
// Explorer-style dialog does. It logs the notifications and OnOK in the order they arrive, so a
// test can check the sequence and not just the result.
class CPanelFileDialog : public CFileDialog {
public:
    CPanelFileDialog() : CFileDialog(TRUE, "zem", "*.zem", OFN_HIDEREADONLY, "ZEMﾌｧｲﾙ (*.zem) | *.zem ||") {
        // Added to the flags from the constructor, so OFN_HIDEREADONLY stays set.
        m_ofn.Flags |= OFN_EXPLORER | OFN_ALLOWMULTISELECT | OFN_ENABLETEMPLATE | OFN_ENABLEHOOK;
        m_ofn.lpTemplateName = MAKEINTRESOURCE(kChildTemplate);
    }
    std::vector<std::string> log;
    QRect panel;
    QRect files;
    // For a change of selection the name is read at that moment, which shows whether GetFileName
    // is already up to date when the handler runs. The base class still gets each notification.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        const auto* n = reinterpret_cast<const OFNOTIFY*>(lParam);
        if (n->hdr.code == CDN_INITDONE) log.push_back("init");
        if (n->hdr.code == CDN_SELCHANGE) log.push_back("sel " + GetFileName());
        return CFileDialog::OnNotify(wParam, lParam, result);
    }
    // Logged before the base class acts; a name that the dialog refuses must not get this far.
    void OnOK() override {
        log.push_back("ok");
        CFileDialog::OnOK();
    }
};

TEST_F(QtCommonDialogTest, QtsFileDialogWithThePanelBesideItPicksAFile) {
    TempTree tree;
    tree.Make("a.zem");
    // In capitals against the filter *.zem, so the file is only offered if the match ignores case.
    tree.Make("B.ZEM");
    tree.Make("c.dxf");
    CPanelFileDialog dialog;
    dialog.m_ofn.lpstrInitialDir = tree.Root().c_str();
    // Registered before DoModal, which does not return until the dialog is closed; the lambda runs
    // inside its event loop.
    WhenShown<QFileDialog>([&](QFileDialog* fd) {
        // Holds only when DontUseNativeDialog is set. The tests reach into the dialog's child
        // widgets, which a native dialog would not have.
        EXPECT_FALSE(fd->testOption(QFileDialog::DontUseNativeDialog) == false);
        // The type list is the program's, matched without regard to case.
        EXPECT_EQ(fd->nameFilters().size(), 1);
        QWidget* panel = CQtWindowLayer::Widget(dialog.GetSafeHwnd());
        ASSERT_NE(panel, nullptr);
        // Both rectangles are mapped to their top-level window, so they can be compared with each
        // other after the dialog has closed.
        dialog.panel = QRect(panel->mapTo(panel->window(), QPoint(0, 0)), panel->size());
        dialog.files = QRect(fd->mapTo(fd->window(), QPoint(0, 0)), fd->size());
        // Once the folder is listed, so that the name picks its row.
        // (selectFile leaves the name field alone while the field has the
        // focus, which it may or may not have by then.)
        WhenListed(fd, [fd] {
            TypeName(fd, "B.ZEM");
            // Called by name because accept is protected in QFileDialog. The 50 ms give the event
            // loop time to deal with the typed name before the choice ends.
            QTimer::singleShot(50, fd, [fd] { QMetaObject::invokeMethod(fd, "accept"); });
        });
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // Needed before the index size() - 2 below: at least init, one selection and ok.
    ASSERT_GE(dialog.log.size(), 3u);
    EXPECT_EQ(dialog.log.front(), "init");
    // Other selection notices may come earlier, so only the last one before ok is compared.
    EXPECT_EQ(dialog.log[dialog.log.size() - 2], "sel B.ZEM");
    EXPECT_EQ(dialog.log.back(), "ok");
    EXPECT_EQ(dialog.GetPathName(), tree.Root() + "/B.ZEM");
    // Side by side in one window, the panel to the right.
    EXPECT_GE(dialog.panel.left(), dialog.files.right());
    EXPECT_EQ(dialog.panel.top(), 0);
}

// Beside a panel shorter than itself the file list still shows a useful
// number of files at a time, whole, not a handful of rows.
TEST_F(QtCommonDialogTest, BesideAShortPanelTheListShowsAUsefulNumberOfFiles) {
    TempTree tree;
    // plan100.zem to plan139.zem: far more files than fit, so the number shown is limited by the
    // list's height and not by the folder.
    for (int i = 0; i < 40; ++i) tree.Make("plan" + std::to_string(100 + i) + ".zem");
    CPanelFileDialog dialog;
    dialog.m_ofn.lpstrInitialDir = tree.Root().c_str();
    // Stays -1 if neither view is found, which a count of 0 could not tell apart from a list too
    // small for one whole row.
    int shown = -1;
    WhenShown<QFileDialog>([&](QFileDialog* fd) {
        WhenListed(fd, [&, fd] {
            for (QAbstractItemView* view : fd->findChildren<QAbstractItemView*>()) {
                // The list or detail view of the folder, whichever shows.
                const QString name = view->objectName();
                // QFileDialog holds a list view and a tree view and shows one at a time; other
                // item views, such as a popup, are left out by name.
                if (!view->isVisible() || view->model() == nullptr ||
                    (name != QStringLiteral("listView") && name != QStringLiteral("treeView")))
                    continue;
                const QModelIndex root = view->rootIndex();
                shown = 0;
                for (int row = 0; row < view->model()->rowCount(root); ++row) {
                    // contains() wants the whole row rectangle inside the viewport, so a row cut
                    // off at the lower edge does not count.
                    if (view->viewport()->rect().contains(view->visualRect(view->model()->index(row, 0, root)))) ++shown;
                }
            }
            QMetaObject::invokeMethod(fd, "reject");
        });
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_GE(shown, 12);
}

TEST_F(QtCommonDialogTest, NameTheProgramCannotHoldIsNotTaken) {
    TempTree tree;
    std::ofstream(tree.Root() + u8"/caf\u00e9.zem").put('x');
    CPanelFileDialog dialog;
    dialog.m_ofn.lpstrInitialDir = tree.Root().c_str();
    bool stillOpen = false;
    WhenShown<QFileDialog>([&](QFileDialog* fd) {
        // The name has an é, the character that this test expects the dialog to refuse.
        fd->selectFile(QString::fromUtf8(u8"caf\u00e9.zem"));
        QMetaObject::invokeMethod(fd, "accept");
        // Whether accept was refused shows only afterwards: the dialog must still be visible 100
        // ms later. It is then rejected, since otherwise DoModal would go on waiting.
        QTimer::singleShot(100, fd, [&, fd] {
            stillOpen = fd->isVisible();
            QMetaObject::invokeMethod(fd, "reject");
        });
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(stillOpen);
    // The refusal must happen before the program's OnOK, not inside it.
    EXPECT_EQ(std::count(dialog.log.begin(), dialog.log.end(), "ok"), 0);
}

TEST_F(QtCommonDialogTest, SaveAsksInTheProgramsWordsBeforeReplacing) {
    TempTree tree;
    tree.Make("old.zem");
    std::string asked;
    WhenShown<QFileDialog>([&](QFileDialog* fd) {
        WhenListed(fd, [&, fd] {
            TypeName(fd, "old");  // the default extension comes with the choice
            QMetaObject::invokeMethod(fd, "accept");
        });
        // Waits for the question about replacing the file. No must lead back to the same file
        // dialog, so 50 ms later another name is typed there and accepted.
        WhenShown<QMessageBox>([&, fd](QMessageBox* box) {
            asked = box->text().toStdString();
            box->button(QMessageBox::No)->click();
            QTimer::singleShot(50, fd, [fd] {
                TypeName(fd, "new");
                QMetaObject::invokeMethod(fd, "accept");
            });
        });
    });
    CFileDialog dialog(FALSE, "zem", "plan.zem", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       "ZEMﾌｧｲﾙ Ver5.0(*.zem) | *.zem");
    dialog.m_ofn.lpstrInitialDir = tree.Root().c_str();
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // Only "old" was typed; the question names the full path with .zem, so the extension is added
    // before the check for an existing file.
    EXPECT_NE(asked.find(tree.Root() + "/old.zem"), std::string::npos) << asked;
    EXPECT_EQ(dialog.GetPathName(), tree.Root() + "/new.zem");
}

// The type chosen in Qt's type list comes back as the caller's
// nFilterIndex, whether the choice ends with Enter in the name field or a
// click on Save, also back to the first type from a later one.
TEST_F(QtCommonDialogTest, SaveAnswersTheTypeChosenInQtsTypeList) {
    // Rows count from 0 and nFilterIndex from 1, so choosing row 2 must come back as 3. The case
    // {3, 0} starts at the third type and must return 1.
    const struct {
        DWORD startType;  // nFilterIndex as the caller sets it
        int choose;       // row chosen in the list
        bool enter;       // Enter in the name field, else the Save button
    } cases[] = {{1, 2, true}, {1, 3, false}, {3, 0, true}, {4, 1, false}};
    TempTree tree;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choose);
        // No file is ever created under these names, so OFN_OVERWRITEPROMPT has nothing to ask
        // about.
        const std::string name = "plan" + std::to_string(c.choose);
        // The four types share the pattern *.zem; only the index can tell which was chosen.
        CFileDialog dialog(FALSE, "zem", "plan.zem", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                           "Ver5.0(*.zem)|*.zem|Ver4.0(*.zem)|*.zem|Ver3.56(*.zem)|*.zem|Ver2.0(*.zem)|*.zem||");
        dialog.m_ofn.lpstrInitialDir = tree.Root().c_str();
        dialog.m_ofn.nFilterIndex = c.startType;
        QFileDialog* fd = nullptr;
        // The steps run in order while DoModal waits below. A step that returns false was not
        // ready: the first gives false until a file dialog is shown, and fills in fd for the
        // others.
        RunSteps({[&] { return (fd = ShownFileDialog()) != nullptr; },
                  [&] { return ChooseType(fd, c.choose); },
                  [&] {
                      // The name goes in by keys after the type has been chosen, and ending the
                      // choice is left until the typing has succeeded.
                      if (!TypeNameByKeys(fd, QString::fromStdString(name))) return false;
                      EndChoice(fd, c.enter);
                      return true;
                  }},
                 CancelShownFileDialog);
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.m_ofn.nFilterIndex, static_cast<DWORD>(c.choose + 1));
        EXPECT_EQ(dialog.GetPathName(), tree.Root() + "/" + name + ".zem");
    }
}

// A path typed into the name field is the choice, also when the keys
// reach the field while another window is the active one (the program
// activated it late): Qt's list then keeps selected each folder of the path
// that its completion met on the way, and those rows must not be taken
// for the choice. Open and save, Enter and the accept button.
TEST_F(QtCommonDialogTest, APathTypedIntoTheNameFieldIsTheChoiceWhateverTheListKeptSelected) {
    // Nested folders, so that typing a path such as plans/old/new.zem passes through folders that
    // exist and that the completion can select.
    TempTree tree;
    tree.Make("plans", true);
    tree.Make("plans/old", true);
    tree.Make("plans/a.zem");
    tree.Make("plans/b.zem");
    const struct {
        const char* name;
        bool open;
        const char* typed;  // under the tree
        bool enter;
    } cases[] = {{"open, Enter", true, "plans/b.zem", true},
                 {"open, the button", true, "plans/a.zem", false},
                 {"save, Enter", false, "plans/new.zem", true},
                 {"save, the button", false, "plans/old/new.zem", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The open dialog takes several files, as the program's does.
        CFileDialog dialog(c.open ? TRUE : FALSE, "zem", "*.zem", OFN_HIDEREADONLY | (c.open ? OFN_ALLOWMULTISELECT : 0),
                           "ZEM (*.zem) | *.zem ||");
        dialog.m_ofn.lpstrInitialDir = tree.Root().c_str();
        // An absolute path, longer than the listed folder's own path, so the typing passes through
        // the folders above the tree as well.
        const QString path = QString::fromStdString(tree.Root() + "/" + c.typed);
        QFileDialog* fd = nullptr;
        RunSteps({[&] { return (fd = ShownFileDialog()) != nullptr; },
                  [&] { return Listed(fd); },
                  [&] {
                      // Empties the field first, as the dialog starts with *.zem in it and the
                      // keys would be added to that.
                      TypeName(fd, QString());
                      auto* edit = fd->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                      edit->clearFocus();  // the keys come while the field has no focus
                      QTest::keyClicks(edit, path);
                      EndChoice(fd, c.enter);
                      return true;
                  }},
                 CancelShownFileDialog);
        ASSERT_EQ(dialog.DoModal(), IDOK);
        // The typed path must come back unchanged, with no folder from the list in its place and
        // no second extension.
        EXPECT_EQ(dialog.GetPathName(), path.toStdString());
    }
}

// Qt's own texts are Japanese: a message box's buttons and the file
// dialog's buttons and labels.
TEST_F(QtCommonDialogTest, QtsOwnButtonsAndLabelsAreJapanese) {
    // The text without its mnemonic: "はい(&Y)" reads "はい".
    const auto plain = [](const QString& text) {
        QString out = text;
        // The mnemonic in brackets goes before the lone ampersands: the other way round "(&Y)"
        // would become "(Y)", which the pattern no longer matches.
        out.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
        out.remove(QLatin1Char('&'));
        return out.toStdString();
    };
    std::vector<std::string> buttons;
    WhenShown<QMessageBox>([&](QMessageBox* box) {
        for (const auto b : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}) {
            // A missing button is recorded as "(none)", so the list keeps its length and the
            // comparison shows which one was absent.
            buttons.push_back(box->button(b) != nullptr ? plain(box->button(b)->text()) : "(none)");
        }
        // Ends the box and also gives MessageBox its IDCANCEL result.
        box->button(QMessageBox::Cancel)->click();
    });
    EXPECT_EQ(MessageBox(kNoWindow, "変更を保存しますか?", "注意", MB_YESNOCANCEL), IDCANCEL);
    EXPECT_EQ(buttons, (std::vector<std::string>{u8"はい", u8"いいえ", u8"キャンセル"}));

    std::vector<std::string> texts;
    WhenShown<QFileDialog>([&](QFileDialog* fd) {
        texts.push_back(plain(Button(fd, QDialogButtonBox::AcceptRole)->text()));
        texts.push_back(plain(Button(fd, QDialogButtonBox::RejectRole)->text()));
        // Qt's own object names for the labels, in the order of the last three texts expected
        // below.
        for (const char* label : {"fileNameLabel", "fileTypeLabel", "lookInLabel"}) {
            auto* l = fd->findChild<QLabel*>(QString::fromLatin1(label));
            texts.push_back(l != nullptr ? plain(l->text()) : "(none)");
        }
        QMetaObject::invokeMethod(fd, "reject");
    });
    // FALSE makes it a save dialog, which is why the accept button is expected to read 保存.
    CFileDialog dialog(FALSE, "zem", "plan.zem", OFN_HIDEREADONLY, "Ver5.0(*.zem)|*.zem||");
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(texts, (std::vector<std::string>{u8"保存", u8"キャンセル", u8"ファイル名:", u8"ファイルの種類:", u8"アドレス:"}));
}

// The detail list names the kinds of its entries in the programs' language
// and shows its sizes, types and dates whole.
TEST_F(QtCommonDialogTest, DetailListNamesKindsInJapaneseAndShowsWholeColumns) {
    TempTree tree;
    tree.Make("plans", true);
    tree.Make("a.zem");
    // Without an extension, so its kind has to be the general one and not one made from a suffix.
    tree.Make("readme");
    std::map<std::string, std::string> kinds;
    std::vector<std::string> cut;
    WhenShown<QFileDialog>([&](QFileDialog* fd) {
        // Only the detail view has the type column, so it is switched on before the folder is
        // listed.
        fd->setViewMode(QFileDialog::Detail);
        WhenListed(fd, [&, fd] {
            auto* details = fd->findChild<QTreeView*>(QStringLiteral("treeView"));
            if (details != nullptr && details->model() != nullptr) {
                const QAbstractItemModel* model = details->model();
                const QModelIndex root = details->rootIndex();
                for (int row = 0; row < model->rowCount(root); ++row) {
                    // Column 0 is the name and column 2 the kind. Keyed by name, the result does
                    // not depend on the sort order.
                    kinds[model->index(row, 0, root).data().toString().toStdString()] =
                        model->index(row, 2, root).data().toString().toStdString();
                }
                // What each cell of the size, type and date columns needs
                // against its column's width.
                QStyleOptionViewItem option;
                option.initFrom(details);
                // Starts at 1 and so leaves out the name column, which may be cut.
                for (int column = 1; column < model->columnCount(root); ++column) {
                    for (int row = 0; row < model->rowCount(root); ++row) {
                        const QModelIndex cell = model->index(row, column, root);
                        // The width the view's own delegate asks for, which includes its margins
                        // and not just the text.
                        const int need = details->itemDelegateForIndex(cell)->sizeHint(option, cell).width();
                        if (details->header()->sectionSize(column) < need) {
                            cut.push_back(cell.data().toString().toStdString());
                        }
                    }
                }
            }
            QMetaObject::invokeMethod(fd, "reject");
        });
    });
    CFileDialog dialog(TRUE, "zem", nullptr, OFN_HIDEREADONLY, "All (*)|*||");
    dialog.m_ofn.lpstrInitialDir = tree.Root().c_str();
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(kinds, (std::map<std::string, std::string>{
                         {"plans", u8"ファイル フォルダー"}, {"a.zem", u8"ZEM ファイル"}, {"readme", u8"ファイル"}}));
    // The streamed part is evaluated only when the expectation fails, so front() is not called on
    // an empty vector.
    EXPECT_TRUE(cut.empty()) << cut.front();
}

TEST_F(QtCommonDialogTest, ClassicPickerListsTheFolderInItsListWidgets) {
    TempTree tree;
    tree.Make("a.zem");
    CFileDialog dialog(TRUE, "zem", "*.zem", OFN_HIDEREADONLY, "ZEMﾌｧｲﾙ (*.zem) |*.zem ||");
    // An assignment, not an addition: the flags from the constructor go and OFN_EXPLORER is not
    // set, which together with the template selects the classic form.
    dialog.m_ofn.Flags = OFN_ENABLETEMPLATE;
    dialog.m_ofn.lpTemplateName = MAKEINTRESOURCE(kClassicTemplate);
    dialog.m_ofn.lpstrInitialDir = tree.Root().c_str();
    std::vector<std::string> shown;
    // Runs inside DoModal's event loop, 100 ms on, when the dialog and its controls exist.
    QTimer::singleShot(100, [&] {
        QListWidget* files = CQtWindowLayer::Widget(dialog.GetDlgItem(kFileListId)->GetSafeHwnd())
                                 ->findChild<QListWidget*>();
        // findChild looks only below the widget it is called on, so the case that the control's
        // widget is the list itself needs a separate cast.
        if (files == nullptr) files = qobject_cast<QListWidget*>(CQtWindowLayer::Widget(
                                          dialog.GetDlgItem(kFileListId)->GetSafeHwnd()));
        ASSERT_NE(files, nullptr);
        for (int i = 0; i < files->count(); ++i) shown.push_back(files->item(i)->text().toStdString());
        // Posted rather than sent, so OK is handled from the queue after this lambda has returned.
        dialog.PostMessage(WM_COMMAND, IDOK, 0);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(shown, std::vector<std::string>{"a.zem"});
    // No file was picked before OK, and the path that comes back is the folder's.
    EXPECT_EQ(dialog.GetPathName(), tree.Root());
}

TEST_F(QtCommonDialogTest, ColourAndFontComeFromQtsDialogs) {
    WhenShown<QColorDialog>([](QColorDialog* box) {
        // Three different components, so an exchange of red and blue on the way to a COLORREF
        // would show.
        box->setCurrentColor(QColor(1, 2, 3));
        box->accept();
    });
    CColorDialog colour(RGB(200, 0, 0), CC_RGBINIT);
    ASSERT_EQ(colour.DoModal(), IDOK);
    EXPECT_EQ(colour.GetColor(), RGB(1, 2, 3));

    WhenShown<QFontDialog>([](QFontDialog* box) {
        QFont f = box->currentFont();
        f.setItalic(true);
        f.setStrikeOut(true);
        box->setCurrentFont(f);
        box->accept();
    });
    LOGFONTA lf{};
    // Negative, which in a LOGFONT means the height of the characters and not of the cell.
    lf.lfHeight = -16;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = SHIFTJIS_CHARSET;
    std::strcpy(lf.lfFaceName, "DejaVu Sans");
    CFontDialog font(&lf);
    ASSERT_EQ(font.DoModal(), IDOK);
    // The choice must be written back into the caller's structure, which started with strike-out
    // at 0.
    EXPECT_EQ(lf.lfStrikeOut, 1);
    // A QFont carries no Windows character set, so the caller's value has to survive the round
    // trip.
    EXPECT_EQ(lf.lfCharSet, SHIFTJIS_CHARSET);
    // Only checked for being filled in, since the font Qt settles on depends on what is installed.
    EXPECT_GT(std::strlen(lf.lfFaceName), 0u);
}

TEST_F(QtCommonDialogTest, StyleFiftyShowsTheWarningIcon) {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    WhenShown<QMessageBox>([&](QMessageBox* box) {
        icon = box->icon();
        box->accept();
    });
    // 0x50 is none of the standard icon values, which end at 0x40 for information; it must still
    // show the warning icon. Its low digit is 0, a box with OK alone.
    MessageBox(kNoWindow, "ウインド数は、５０までです。", "注意", 0x50);
    EXPECT_EQ(icon, QMessageBox::Warning);
}

TEST_F(QtCommonDialogTest, ProgressBarShowsTheRangeAndItsStopButtonReachesTheLoop) {
    CProgressWindow progress;
    int goOn = 0;
    ASSERT_TRUE(progress.Open(kDefaultProgressTemplate, &goOn));
    // The range is kept in 16 bits, so the bar's maximum becomes 70000 - 65536 = 4464; the
    // position 1000 lies below that and is unchanged.
    progress.SetRange(70000);
    progress.SetPos(1000);
    QWidget* window = CQtWindowLayer::OuterWidget(progress.GetSafeHwnd());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    auto* bar = window->findChild<QProgressBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->maximum(), 4464);
    EXPECT_EQ(bar->value(), 1000);
    QPushButton* stop = nullptr;
    // Found by its caption, as the window may have other buttons.
    for (QPushButton* b : window->findChildren<QPushButton*>()) {
        if (b->text() == QString::fromUtf8(u8"中止")) stop = b;
    }
    ASSERT_NE(stop, nullptr);
    QTest::mouseClick(stop, Qt::LeftButton);
    // goOn began at 0 and is 1 while the window is open. The click alone must not change it, as a
    // program's loop sees the stop only when it handles messages.
    EXPECT_EQ(goOn, 1) << "the click waits in the queue";
    CheckMessage();
    EXPECT_EQ(goOn, 0);
    // Handling the stop also closes the window.
    EXPECT_FALSE(progress.IsOpen());
}

// Replaces the layer's wait hook, so it runs in a process of its own.
TEST(QtTransientNoticeTest, TextIsOnScreenDuringTheWaitAndGoneAfter) {
    TestApplication();
    // Made here because this test does not use the fixture; it also has to be released by hand at
    // the end.
    auto layer = std::make_unique<CQtWindowLayer>();
    CWnd screen;
    ASSERT_TRUE(screen.CreateEx(0, nullptr, "main", WS_POPUP | WS_VISIBLE, RECT{0, 0, 800, 600}, nullptr, 0));
    PostMouseInput(screen.GetSafeHwnd(), WM_MOUSEMOVE, 0, POINT{300, 200});
    DispatchPendingMessages();
    // -1 means that the hook never got as far as looking at a notice.
    int inked = -1;
    bool visible = false;
    HWND notice = kNoWindow;
    // The hook runs during the notice's wait, the only time the notice exists. It captures this
    // test's locals by reference, so it has to be removed before they go out of scope.
    SetSleepHook([&] {
        // Brings what has been drawn onto the widgets first, or the grab below could miss the
        // text.
        PresentSurfaces();
        for (HWND w : GetChildWindows(kNoWindow)) {
            // Among the top-level windows the one that is not the test's own is the notice.
            if (w != screen.GetSafeHwnd()) notice = w;
        }
        if (notice == kNoWindow) return;
        QWidget* widget = CQtWindowLayer::OuterWidget(notice);
        visible = widget->isVisible();
        // Dark text on the light face, as the window shows it with its text
        // control: count the dark pixels.
        const QImage pixels = widget->grab().toImage();
        // Set back to 0 on each call, so if the wait calls the hook several times, the count is
        // that of the last look and not a sum.
        inked = 0;
        for (int y = 0; y < pixels.height(); ++y) {
            for (int x = 0; x < pixels.width(); ++x) inked += qGray(pixels.pixel(x, y)) < 96 ? 1 : 0;
        }
    });
    // Returns only after the wait, so the values from the hook are complete in the checks below.
    ShowTransientMessage("閉ループが選択されました。", 100);
    SetSleepHook(nullptr);
    EXPECT_TRUE(visible);
    EXPECT_GT(inked, 20);
    // The notice must be destroyed, not just hidden.
    EXPECT_FALSE(IsWindow(notice));
    // The window is destroyed while the layer that shows it still exists.
    screen.DestroyWindow();
    layer.reset();
}

}  // namespace

}  // namespace qt_commdlg_test
