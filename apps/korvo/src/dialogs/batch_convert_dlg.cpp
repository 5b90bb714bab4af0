/*
 * Collects native drawings from a classic file dialog into a list and writes each one in a single
 * exchange format to a chosen folder. Run picks the converter by command id and shows the dialog;
 * the add, remove and target handlers then edit the list box and target_. OnOK refuses to start
 * until both a target and an entry exist, then hands over to Convert. Convert reads the entries
 * back from the list box, passes each drawing through the live store and gathers the results in an
 * Outcome, which OnOK turns into messages before it closes the dialog.
 */
#include "dialogs/batch_convert_dlg.h"

#include <strings.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PeerLink/PeerLink.h"
#include "import_export.h"
#include "live_store.h"
#include "open_file_dlg.h"
#include "platform/controls.h"
#include "platform/sjis.h"
#include "platform/ui.h"

namespace {

constexpr const char* kCaution = "注意";

// What each format shows and writes.
struct BatchFormat {
    int id;
    const char* label;
    const char* caption;
    // Has to stay three characters without a dot, because Convert swaps it for the last three
    // characters of the name and keeps the dot already there.
    const char* ending;  // replaces the last three characters of the name
};
constexpr BatchFormat kFormats[] = {
    {379, "ＤＸＦ変換するファイル", "一括ＤＸＦファイル書き込み", "dxf"},
    {380, "ＪＷＣ変換するファイル", "一括ＪＷＣファイル書き込み", "jwc"},
    {381, "Ｐ２１変換するファイル", "一括Ｐ２１ファイル書き込み", "p21"},
    {382, "ＳＦＣ変換するファイル", "一括ＳＦＣファイル書き込み", "sfc"},
};

// Null for an id outside the table; OnPaint and Convert both test for that before they use the
// texts.
const BatchFormat* FormatOf(int id) {
    for (const BatchFormat& f : kFormats) {
        if (f.id == id) return &f;
    }
    return nullptr;
}

// Hands out the address of the slot inside Converters(), not a copy. Callers therefore test twice:
// a null pointer means an unknown id, and an empty slot behind a valid pointer means that no
// converter is installed for the format.
const DrawingConverters::Writer* WriterOf(int id) {
    DrawingConverters& c = Converters();
    switch (id) {
    case 379:
        return &c.write_dxf;
    case 380:
        return &c.write_jwc;
    case 381:
        return &c.write_p21;
    case 382:
        return &c.write_sfc;
    default:
        return nullptr;
    }
}

void Tell(const char* text) {
    MessageBox(CPeerLink::Fwnd != nullptr ? CPeerLink::Fwnd->m_hWnd : kNoWindow, text, kCaution,
               MB_OK | MB_ICONWARNING);
}

// A missing control answers 0, which is also a valid index. Callers that use the result as a
// position have to check it against the real items, as OnAdd does.
LRESULT Item(const CDialog& dialog, int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    CWnd* control = dialog.GetDlgItem(id);
    return control != nullptr ? control->SendMessage(message, wParam, lParam) : 0;
}

// Copies the texts out of the list box, so the caller can change or clear the control while it
// walks the result.
std::vector<std::string> ListItems(const CDialog& dialog, int id) {
    std::vector<std::string> items;
    CWnd* list = dialog.GetDlgItem(id);
    if (list == nullptr) return items;
    const int count = static_cast<int>(list->SendMessage(LB_GETCOUNT));
    for (int i = 0; i < count; ++i) {
        const LRESULT length = list->SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(i));
        // An item that reports an error instead of a length is left out, so the result can be
        // shorter than the control's own count.
        if (length < 0) continue;
        // LB_GETTEXT also writes a terminating null, which LB_GETTEXTLEN does not count. The
        // buffer has one byte more for it, and the resize below takes that byte off again.
        std::string text(static_cast<size_t>(length) + 1, '\0');
        list->SendMessage(LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<size_t>(length));
        items.push_back(text);
    }
    return items;
}

// Makes a folder ready to have a name appended: "C:/a" becomes "C:/a/", while "C:/a/" stays as it
// is.
std::string WithSeparator(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

}  // namespace

const char* const CExchangeFiles::kNoTargetMessage = "変換先のディレクトリを指定して下さい。";
const char* const CExchangeFiles::kNoFilesMessage = "変換ファイルを選択して下さい。";
// Starts with a space because OnOK puts the number of failed drawings directly in front of it.
const char* const CExchangeFiles::kNotConvertedMessage = " 個のファイルは読み込めないか書き込めなかったため、変換しませんでした。";

BEGIN_MESSAGE_MAP(CExchangeFiles, CFileDialog)
    ON_WM_PAINT()
    ON_COMMAND(kAddId, OnAdd)
    ON_COMMAND(kAddAllId, OnAddAll)
    ON_COMMAND(kRemoveId, OnRemove)
    ON_COMMAND(kChangeTargetId, OnChangeTarget)
    ON_CONTROL(LBN_DBLCLK, kFileListId, OnAdd)
END_MESSAGE_MAP()

CExchangeFiles::CExchangeFiles(BOOL openFileDialog, const char* defExt, const char* fileName, DWORD flags,
                               const char* filter, CWnd* parent)
    : CFileDialog(openFileDialog, defExt, fileName, flags, filter, parent) {}

int CExchangeFiles::Run(int id) {
    const DrawingConverters::Writer* write = WriterOf(id);
    // Checked before the dialog is built, so the user never fills a list for a format that cannot
    // be written.
    if (write == nullptr || !*write) {
        MessageBeep(0xFFFFFFFF);
        return 1;
    }
    CExchangeFiles dialog(TRUE, "zem", "*.zem", OFN_HIDEREADONLY, "ZEMﾌｧｲﾙ (*.zem) | *.zem ||", CPeerLink::Fwnd);
    // Must be set before DoModal: the caption, the label and the converter are all looked up from
    // it while the dialog runs.
    dialog.format = id;
    dialog.m_ofn.lpTemplateName = MAKEINTRESOURCE(kTemplate);
    // The template is used only with OFN_ENABLETEMPLATE set. Clearing OFN_EXPLORER selects the
    // old-style dialog, where the template replaces the whole dialog and the file list is a plain
    // list box that OnAdd can query.
    dialog.m_ofn.Flags = (dialog.m_ofn.Flags | OFN_ENABLETEMPLATE) & ~OFN_EXPLORER;
    dialog.DoModal();
    return 1;
}

void CExchangeFiles::OnPaint() {
    CPaintDC dc(GetSafeHwnd());
    // With an unknown format the label and caption keep the texts they already have.
    if (const BatchFormat* f = FormatOf(format)) {
        SetDlgItemText(kLabelId, f->label);
        SetWindowText(f->caption);
    }
}

std::string CExchangeFiles::InFolder(const std::string& name) const {
    std::string folder;
    GetDlgItemText(kFileFolderTextId, folder);
    return WithSeparator(folder) + name;
}

void CExchangeFiles::AddEntry(const std::string& path) {
    // Cut, the path would name another drawing.
    if (path.size() >= kWorkPathBytes) {
        Tell(COpenFiledlg::kInvalidPathMessage);
        return;
    }
    for (const std::string& entry : ListItems(*this, kListId)) {
        // A path already listed is dropped without a message, so adding the same folder twice does
        // not double its entries.
        if (strncasecmp(entry.c_str(), path.c_str(), path.size()) == 0) return;
    }
    Item(*this, kListId, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(path.c_str()));
}

void CExchangeFiles::OnAdd() {
    const LRESULT index = Item(*this, kFileListId, LB_GETCURSEL);
    // LB_GETCURSEL gives a negative value when nothing is selected.
    if (index < 0) return;
    const std::vector<std::string> files = ListItems(*this, kFileListId);
    // The bound also covers a missing file list: Item then answers 0, but files is empty and
    // nothing is added.
    if (static_cast<size_t>(index) < files.size()) AddEntry(InFolder(files[static_cast<size_t>(index)]));
}

void CExchangeFiles::OnAddAll() {
    // Every name passes through AddEntry on its own, so one path that is too long brings up its
    // message and the remaining names are still tried.
    for (const std::string& name : ListItems(*this, kFileListId)) AddEntry(InFolder(name));
}

void CExchangeFiles::OnRemove() {
    const LRESULT index = Item(*this, kListId, LB_GETCURSEL);
    if (index >= 0) Item(*this, kListId, LB_DELETESTRING, static_cast<WPARAM>(index));
}

void CExchangeFiles::OnChangeTarget() {
    std::string folder;
    GetDlgItemText(kFileFolderTextId, folder);
    folder = WithSeparator(folder);
    // Measured after the separator is added, so the folder may have 99 bytes including its final
    // '/'. On refusal the earlier target_ and the text shown for it stay in force.
    if (folder.size() >= kTargetFolderBytes) {
        Tell(COpenFiledlg::kInvalidPathMessage);
        return;
    }
    target_ = folder;
    SetDlgItemText(kTargetId, target_.c_str());
}

bool CExchangeFiles::Convert(Outcome* outcome) {
    const BatchFormat* f = FormatOf(format);
    const DrawingConverters::Writer* write = WriterOf(format);
    // Returning here or after a failed Keep leaves the list untouched, and OnOK then keeps the
    // dialog open.
    if (f == nullptr || write == nullptr || !*write) return false;
    CLiveStoreKeeper keeper;
    // No whole copy of the live drawing: nothing else may enter the store.
    if (keeper.Keep() != 1) return false;
    const std::vector<std::string> entries = ListItems(*this, kListId);
    // One step for each entry, matched by the single PBM_DELTAPOS at the end of each pass, whether
    // the drawing was written or not.
    Item(*this, kProgressId, PBM_SETRANGE, 0, MAKELPARAM(0, static_cast<int>(entries.size())));
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string& source = entries[i];
        Item(*this, kListId, LB_SETCURSEL, static_cast<WPARAM>(i));
        std::string output = target_ + source.substr(SjisFindLastPathSeparator(source) + 1);
        // With target "C:/out/" and source "C:/a/plan.zem" the output starts as "C:/out/plan.zem"
        // and ends as "C:/out/plan.dxf". The min keeps the start position from wrapping below zero
        // on a very short string.
        output.replace(output.size() - std::min<size_t>(3, output.size()), std::string::npos, f->ending);
        // A drawing that cannot be read leaves another in the store: it is
        // not written under this one's name.
        if (keeper.Borrow(source.c_str()) != 1) {
            outcome->failed.push_back(source);
        } else {
            DrawingConverters::DxfWriteNotes& notes = Converters().dxf_notes;
            // Both notes live in Converters() and are shared by all writes. They are cleared
            // before each one, since otherwise the ellipses, images or end message of an earlier
            // drawing would be counted again for this one.
            notes = DrawingConverters::DxfWriteNotes{};
            DrawingConverters::SxfNotes& sxf = Converters().sxf_notes;
            sxf = DrawingConverters::SxfNotes{};
            const int written = (*write)(output.c_str());
            const bool dxf = format == 379;
            const bool sxfFormat = format == 381 || format == 382;
            if (written == 1) {
                if (dxf) {
                    outcome->ellipses += notes.ellipses;
                    outcome->images += notes.images;
                }
                // Each entry is the output path followed by its end message, with a line break
                // between entries; files that report nothing add nothing.
                if (sxfFormat && !sxf.end_message.empty()) {
                    if (!outcome->sxfLeftOut.empty()) outcome->sxfLeftOut += "\n";
                    outcome->sxfLeftOut += output + "\n" + sxf.end_message;
                }
            } else if ((dxf && notes.cancelled) || (sxfFormat && sxf.cancelled)) {
                // "中止" in the writer's window stops the run, not just
                // this drawing; the user stopped it, so it is no failure.
                outcome->stopped = true;
            } else {
                outcome->failed.push_back(source);
            }
        }
        Item(*this, kProgressId, PBM_DELTAPOS, 1);
        if (outcome->stopped) break;
    }
    Item(*this, kProgressId, PBM_SETPOS, 0);
    // The list is emptied after every run that got this far, including one that was stopped or had
    // failures. The failed paths survive in outcome, from which OnOK shows them.
    Item(*this, kListId, LB_RESETCONTENT);
    // Closes what Keep opened; it has to come after the last Borrow, because until then the store
    // holds one of the listed drawings.
    keeper.End();
    return true;
}

void CExchangeFiles::OnOK() {
    if (target_.empty()) {
        Tell(kNoTargetMessage);
        return;
    }
    // A missing list control also gives 0 here and is treated as an empty list.
    if (Item(*this, kListId, LB_GETCOUNT) <= 0) {
        Tell(kNoFilesMessage);
        return;
    }
    Outcome outcome;
    if (!Convert(&outcome)) return;  // the writer of the live drawing's copy said why
    if (!outcome.failed.empty()) {
        std::string text = std::to_string(outcome.failed.size()) + kNotConvertedMessage;
        for (const std::string& path : outcome.failed) text += "\n" + path;
        Tell(text.c_str());
    }
    // One message for the whole run, however many drawings lost figures.
    const std::string left = DxfLeftOutMessage(outcome.ellipses, outcome.images);
    if (!left.empty()) Tell(left.c_str());
    if (!outcome.sxfLeftOut.empty()) Tell(outcome.sxfLeftOut.c_str());
    // Reached after partial failures and stopped runs as well, so the dialog closes once the
    // messages have been read.
    CFileDialog::OnOK();
}
