// The common dialogs on Qt: the file dialog is always Qt's own (not the
// desktop's), embedded in the layer's host window so that a program's child
// template sits beside it; colour and font are Qt's dialogs run modally.
// The user's actions come back to the layer as queued actions of the file
// dialog, so the program's handlers run in the loop like any input. Qt's
// own texts in these dialogs and in the message boxes are Qt's Japanese.

#include <algorithm>
#include <functional>

#include <QAbstractItemView>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>
#include <QTreeView>

#include "platform/commdlg.h"
#include "platform/sjis.h"
#include "platform/ui.h"
#include "platform/wnd.h"
#include "platform/qt_window_layer.h"
#include "qt_widgets.h"

namespace qtwnd {
namespace {

bool ToSjis(const QString& text, std::string* sjis) {
    return Utf16ToSjis(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                           static_cast<size_t>(text.size())),
                       sjis);
}

// Letters matched without regard to case, as the programs' file system did:
// "*.zem" becomes "*.[zZ][eE][mM]".
QString AnyCasePattern(const QString& pattern) {
    QString out;
    for (const QChar c : pattern) {
        if (c.isLetter() && c.unicode() < 0x80) {
            out += QLatin1Char('[') + c.toLower() + c.toUpper() + QLatin1Char(']');
        } else {
            out += c;
        }
    }
    return out;
}

// The kinds of the file list's type column in the programs' language, as
// the window system names them ("ZEM ファイル", "ファイル フォルダー"): Qt's
// own are English (its translations leave them out, and the file types'
// descriptions follow the desktop's language).
class CJapaneseFileTypes : public QFileIconProvider {
public:
    QString type(const QFileInfo& info) const override {
        if (info.isDir()) return info.isRoot() ? QStringLiteral("ドライブ") : QStringLiteral("ファイル フォルダー");
        const QString suffix = info.suffix();
        if (suffix.isEmpty()) return QStringLiteral("ファイル");
        return suffix.toUpper() + QStringLiteral(" ファイル");
    }
};

CJapaneseFileTypes& JapaneseFileTypes() {
    static CJapaneseFileTypes types;
    return types;
}

// The detail list's size, type and date columns as wide as what they show,
// so that no date or size is cut; the name takes the rest.
void ShowWholeColumns(QFileDialog* fd) {
    auto* details = fd->findChild<QTreeView*>(QStringLiteral("treeView"));
    if (details == nullptr || details->header() == nullptr) return;
    QHeaderView* header = details->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < header->count(); ++column) {
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
}

// Tells of the user's own input to a view: a press of a mouse button or
// of a key.
class ListInput : public QObject {
public:
    ListInput(std::function<void()> pressed, QObject* parent) : QObject(parent), pressed_(std::move(pressed)) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress) pressed_();
        return false;
    }

private:
    std::function<void()> pressed_;
};

class CLayerFileDialog : public QFileDialog {
public:
    CLayerFileDialog(CFileDialog& dialog, HWND host, QWidget* parent)
        : QFileDialog(parent), dialog_(dialog), host_(host) {}

    // Follows which of the two the user chose with last: keys in the name
    // field, or a click or key in the list (the rows that the completion
    // of typed keys selects are not the user's).
    void FollowTheChoice() {
        if (auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
            QObject::connect(edit, &QLineEdit::textEdited, this, [this] { typedLast_ = true; });
        }
        auto* input = new ListInput([this] { typedLast_ = false; }, this);
        for (QAbstractItemView* view : findChildren<QAbstractItemView*>()) {
            view->installEventFilter(input);
            view->viewport()->installEventFilter(input);
        }
    }

    // What the user chose. Qt takes the rows selected in the list before
    // the name field, and its completion of a path typed into the field
    // selects each folder of the path it meets on the way, unselecting it
    // only while the field has the focus; a row it selects for a file also
    // takes the field's text. Keys that reach the field while another window
    // is the active one (the program activated it late) thus leave the
    // path's folders selected, which are not the choice: after keys, the
    // files of the rows, else the names in the field.
    QStringList ChosenFiles() {
        const QStringList files = selectedFiles();
        if (!typedLast_) return files;
        QStringList named;
        for (const QString& file : files) {
            if (!QFileInfo(file).isDir()) named << file;
        }
        if (!named.isEmpty()) return named;
        if (files.size() <= 1) return files;  // a folder typed, to be entered
        for (QAbstractItemView* view : findChildren<QAbstractItemView*>()) {
            if (view->selectionModel() == nullptr || !view->selectionModel()->hasSelection()) continue;
            clearing_ = true;
            view->selectionModel()->clearSelection();
            clearing_ = false;
        }
        return selectedFiles();
    }

    // The choice as the program reads it; false when a name cannot be
    // written in CP932 (the program could not open what it would get).
    static bool Selection(const QStringList& files, FileSelection* out) {
        if (files.isEmpty()) return false;
        if (!ToSjis(QFileInfo(files.front()).absolutePath(), &out->folder)) return false;
        for (const QString& file : files) {
            std::string name;
            if (!ToSjis(QFileInfo(file).fileName(), &name)) return false;
            out->names.push_back(name);
        }
        return true;
    }

    // The type chosen in the type list, from 0; -1 without a list. The
    // list's row: with the patterns hidden, Qt 6.4 answers the shown text
    // as the selected filter, which is none of the filters set.
    int TypeIndex() const {
        if (const auto* types = findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) return types->currentIndex();
        return nameFilters().indexOf(selectedNameFilter());
    }

    void Report() {
        FileSelection selection;
        const QStringList files = selectedFiles();
        if (clearing_ || !Alive() || !Selection(files, &selection) || !QFileInfo(files.front()).isFile()) return;
        dialog_.PostUserAction([selection](CFileDialog& d) { d.SelectionChanged(selection); });
    }

    void accept() override {
        if (!Alive()) return;
        const QStringList files = ChosenFiles();
        // A folder typed or chosen is entered, as Qt's dialog does.
        if (files.size() == 1 && QFileInfo(files.front()).isDir()) {
            setDirectory(files.front());
            return;
        }
        FileSelection selection;
        if (!Selection(files, &selection)) {
            MessageBeep(0xFFFFFFFF);
            return;
        }
        // The type goes with the choice: the caller reads it after OK.
        const int type = TypeIndex();
        dialog_.PostUserAction([selection, type](CFileDialog& d) {
            d.TypeChosen(type);
            d.Accept(selection);
        });
    }
    void reject() override {
        if (Alive()) dialog_.PostUserAction([](CFileDialog& d) { d.Reject(); });
    }

private:
    // The program's dialog lives as long as the host window.
    bool Alive() const { return IsWindow(host_) != FALSE; }

    CFileDialog& dialog_;
    HWND host_;
    bool typedLast_ = false;  // the name field's keys came after the list's rows
    bool clearing_ = false;   // the choice unselects the rows it does not take
};

QWidget* OwnerWidget(HWND owner) {
    if (owner == kNoWindow && AfxGetMainWnd() != nullptr) owner = AfxGetMainWnd()->GetSafeHwnd();
    QWidget* w = owner != kNoWindow ? CQtWindowLayer::OuterWidget(owner) : nullptr;
    return w != nullptr ? w->window() : nullptr;
}

class CQtCommonDialogs : public CCommonDialogBackend {
public:
    bool ShowFileDialog(CFileDialog& dialog, HWND host, SIZE* size) override {
        NativeWindow* native = NativeOf(host);
        if (native == nullptr || native->client == nullptr) return false;
        // Modal for the whole program, as every modal dialog (set before it shows).
        if (native->outer != nullptr) native->outer->setWindowModality(Qt::ApplicationModal);
        auto* fd = new CLayerFileDialog(dialog, host, native->client);
        fd->setWindowFlags(Qt::Widget);
        fd->setOption(QFileDialog::DontUseNativeDialog);
        fd->setOption(QFileDialog::DontConfirmOverwrite);  // the layer asks, in the program's words
        fd->setOption(QFileDialog::HideNameFilterDetails);
        fd->setIconProvider(&JapaneseFileTypes());
        ShowWholeColumns(fd);
        const bool open = dialog.IsOpenDialog() != FALSE;
        fd->setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        if (!open) {
            fd->setFileMode(QFileDialog::AnyFile);
        } else if ((dialog.m_ofn.Flags & OFN_ALLOWMULTISELECT) != 0) {
            fd->setFileMode(QFileDialog::ExistingFiles);
        } else {
            fd->setFileMode(QFileDialog::ExistingFile);
        }
        QStringList filters;
        for (const FileTypeFilter& f : dialog.Filters()) {
            QStringList patterns;
            for (const std::string& p : f.patterns) patterns << AnyCasePattern(FromSjis(p.c_str()));
            filters << FromSjis(f.description.c_str()) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                           QLatin1Char(')');
        }
        if (!filters.isEmpty()) {
            fd->setNameFilters(filters);
            const int index = static_cast<int>(dialog.m_ofn.nFilterIndex) - 1;
            fd->selectNameFilter(filters.value(index >= 0 && index < filters.size() ? index : 0));
        }
        fd->setDirectory(FromSjis(dialog.StartFolder().c_str()));
        if (const std::string name = dialog.SuggestedName(); !name.empty()) fd->selectFile(FromSjis(name.c_str()));
        if (!open && dialog.DefaultExtension() != nullptr) fd->setDefaultSuffix(FromSjis(dialog.DefaultExtension()));
        QObject::connect(fd, &QFileDialog::currentChanged, fd, [fd](const QString&) { fd->Report(); });
        QObject::connect(fd, &QFileDialog::filterSelected, fd, [fd, &dialog, host](const QString&) {
            const int type = fd->TypeIndex();
            if (IsWindow(host)) dialog.PostUserAction([type](CFileDialog& d) { d.TypeChosen(type); });
        });
        for (QAbstractItemView* view : fd->findChildren<QAbstractItemView*>()) {
            if (view->selectionModel() == nullptr) continue;
            QObject::connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, fd,
                             [fd] { fd->Report(); });
        }
        fd->FollowTheChoice();
        // Wide enough for the detail list's name beside its whole columns,
        // tall enough to list a screenful of files at a time (a score of
        // rows), and never shorter than the program's panel beside it.
        QSize s = fd->sizeHint().expandedTo(QSize(680, 480));
        if (size->cy > s.height()) s.setHeight(static_cast<int>(size->cy));
        fd->setGeometry(0, 0, s.width(), s.height());
        fd->show();
        *size = SIZE{s.width(), s.height()};
        return true;
    }

    bool ChooseColor(HWND owner, COLORREF initial, COLORREF* chosen) override {
        PresentSurfaces();
        QColorDialog box(QColor(GetRValue(initial), GetGValue(initial), GetBValue(initial)), OwnerWidget(owner));
        box.setOption(QColorDialog::DontUseNativeDialog);
        EndsAtQuit(&box);
        if (box.exec() != QDialog::Accepted) return false;
        const QColor c = box.selectedColor();
        *chosen = RGB(static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()), static_cast<uint8_t>(c.blue()));
        return true;
    }

    bool ChooseFont(HWND owner, const FontChoice& initial, FontChoice* chosen, bool* japanese) override {
        PresentSurfaces();
        QFont font(QString::fromStdString(initial.faceUtf8));
        if (initial.pixelSize > 0) font.setPixelSize(initial.pixelSize);
        font.setWeight(static_cast<QFont::Weight>(std::clamp(initial.weight, 100, 900)));
        font.setItalic(initial.italic);
        font.setUnderline(initial.underline);
        font.setStrikeOut(initial.strikeOut);
        QFontDialog box(font, OwnerWidget(owner));
        box.setOption(QFontDialog::DontUseNativeDialog);
        box.setOption(QFontDialog::ScalableFonts);
        EndsAtQuit(&box);
        if (box.exec() != QDialog::Accepted) return false;
        const QFont f = box.selectedFont();
        chosen->faceUtf8 = f.family().toStdString();
        chosen->pixelSize = f.pixelSize() > 0 ? f.pixelSize() : qRound(f.pointSizeF() * 96.0 / 72.0);
        chosen->weight = static_cast<int>(f.weight());
        chosen->italic = f.italic();
        chosen->underline = f.underline();
        chosen->strikeOut = f.strikeOut();
        chosen->fixedPitch = QFontInfo(f).fixedPitch();
        *japanese = QFontDatabase::writingSystems(f.family()).contains(QFontDatabase::Japanese);
        return true;
    }
};

CQtCommonDialogs& Dialogs() {
    static CQtCommonDialogs dialogs;
    return dialogs;
}

// Qt's own texts (the file dialog's labels and buttons, the message boxes'
// buttons) in the programs' language, from Qt's translations, once per
// application. Where they are not installed, or a text has no translation,
// Qt's text stays.
void InstallQtTranslations() {
    static QPointer<QTranslator> installed;  // owned by the application
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr || installed != nullptr) return;
    auto* translator = new QTranslator(application);
    if (translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(translator)) {
        installed = translator;
    } else {
        delete translator;
    }
}

}  // namespace

void InstallCommonDialogs() {
    SetCommonDialogBackend(&Dialogs());
    // Every program on the layer comes here at its start.
    InstallQtTranslations();
}
void RemoveCommonDialogs() { SetCommonDialogBackend(nullptr); }

}  // namespace qtwnd
