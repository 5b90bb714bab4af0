/*
 * Runs the receive dialog: a fetch stores mails as numbered files, each is read into a row of
 * mails_, and the selected row appears as text or as a drawing. Row i of mails_ is row i of the
 * list and file number i + 1, and fetching, extraction and clean-up all count on that. List and
 * tab notifications end in ShowPage, which picks ShowText or ShowPreview. A drawing is taken out
 * of its mail on first need and its path is kept in the row. Closing removes the mail and text
 * files but not the extracted drawings.
 */
#include "mail_recv_dlg.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/dc.h"
#include "platform/home.h"
#include "platform/listview.h"
#include "platform/os_path.h"
#include "platform/tabctrl.h"
#include "platform/ui.h"
#include "mail_preview.h"

BEGIN_MESSAGE_MAP(CMailRecvDlg, CDialog)
    ON_COMMAND(CMailRecvDlg::kReceive, OnReceive)
    ON_COMMAND(CMailRecvDlg::kOpen, OnOpen)
    ON_NOTIFY(LVN_ITEMCHANGED, CMailRecvDlg::kList, OnListChanged)
    ON_NOTIFY(NM_CLICK, CMailRecvDlg::kList, OnListClick)
    ON_NOTIFY(TCN_SELCHANGE, CMailRecvDlg::kTabs, OnPageChange)
    ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

// Empty when HomePath cannot give the path. An empty name yields the TEMP folder itself, which is
// how TempFolder uses it.
std::string TempName(const std::string& name) {
    std::string path;
    return HomePath(("TEMP\\" + name).c_str(), &path) ? path : std::string();
}

// Writes beside the target under ".part" and renames at the end, so a half-written text never
// stands under the final name. The file is readable by its owner alone, and O_NOFOLLOW makes the
// open fail if the temporary name is a symbolic link.
bool WriteWhole(const std::string& path, const std::string& bytes) {
    const std::string temporary = path + ".part";
    const int fd = open(OsPath(temporary).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    size_t done = 0;
    // write may take fewer bytes than offered, so the loop goes on from where the last call
    // stopped.
    while (done < bytes.size()) {
        const ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
        if (written <= 0) break;
        done += static_cast<size_t>(written);
    }
    const bool ok = done == bytes.size() && close(fd) == 0;
    // rename replaces an earlier file of that name in one step; on failure the earlier file stays
    // and only the temporary one goes.
    if (!ok || rename(OsPath(temporary).c_str(), OsPath(path).c_str()) != 0) {
        unlink(OsPath(temporary).c_str());
        return false;
    }
    return true;
}

}  // namespace

// Numbers start at 1 and must match the names the transport stores its mails under.
std::string MailFilePath(int number) { return TempName("rxmail_" + std::to_string(number) + ".txt"); }
std::string MailTextPath(int number) { return TempName("msg_" + std::to_string(number) + ".txt"); }
std::string TempFolder() { return TempName(""); }

CMailRecvDlg::CMailRecvDlg(bool receiveAtOnce, MailProgress& progress, CDisplayList& display, CWnd* parent)
    : CDialog(kTemplate, parent), receive_at_once_(receiveAtOnce), progress_(progress), display_(display) {
    // The program's frame is never shown: the dialog is the window the user meets.
    SetPlacement(DialogPlacement::kScreenCentre);
}

CMailRecvDlg::~CMailRecvDlg() { DeleteMailFiles(); }

CListCtrl* CMailRecvDlg::List() const { return dynamic_cast<CListCtrl*>(GetDlgItem(kList)); }
CTabCtrl* CMailRecvDlg::Tabs() const { return dynamic_cast<CTabCtrl*>(GetDlgItem(kTabs)); }

int CMailRecvDlg::Selected() const {
    const CListCtrl* list = List();
    return list != nullptr ? list->GetNextItem(-1, LVNI_SELECTED) : -1;
}

// The row comes from the list control and is checked against mails_, because the two are filled
// and emptied at different moments.
bool CMailRecvDlg::SelectedHasDrawing() const {
    const int row = Selected();
    return row >= 0 && row < MailsHeld() && !mails_[static_cast<size_t>(row)].mail.drawing.empty();
}

std::string CMailRecvDlg::ExtractedPath(int row) const {
    return row >= 0 && row < MailsHeld() ? mails_[static_cast<size_t>(row)].extracted : std::string();
}

BOOL CMailRecvDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (CListCtrl* list = List()) {
        list->SetExtendedStyle(list->GetExtendedStyle() | LVS_EX_FULLROWSELECT);
        list->InsertColumn(0, "添付ファイル", LVCFMT_LEFT, 120);
        list->InsertColumn(1, "送信者", LVCFMT_LEFT, 150);
        list->InsertColumn(2, "件名", LVCFMT_LEFT, 250);
        list->InsertColumn(3, "日付", LVCFMT_LEFT, 200);
    }
    if (CTabCtrl* tabs = Tabs()) {
        tabs->InsertItem(0, "テキスト");
        tabs->InsertItem(1, "添付ファイル");
        tabs->SetCurSel(0);
    }
    page_ = kTextPage;
    // Nothing is selected yet; SelectionChanged enables the button once a mail with a drawing is
    // chosen.
    if (CWnd* open = GetDlgItem(kOpen)) open->EnableWindow(FALSE);
    if (receive_at_once_) {
        // The fetch runs on this thread before OnInitDialog returns, so the dialog has to be shown
        // first or it would stay invisible until the transfer ended.
        ShowWindow(SW_SHOW);
        Receive();
    }
    return TRUE;
}

void CMailRecvDlg::OnReceive() { Receive(); }

void CMailRecvDlg::Receive() {
    BeginWaitCursor();
    int fetched = 0;
    {
        // The transport lives only in this block. transfer_ lets others reach it during the fetch
        // and is cleared before the object goes, so it never dangles.
        std::unique_ptr<MailTransport> transport = MakeMailTransport();
        transfer_ = transport.get();
        fetched = transport->Fetch(MailsHeld(), progress_);
        transfer_ = nullptr;
        progress_.Finish();
    }
    // A second request may have closed the dialog during the fetch.
    if (m_hWnd == kNoWindow) {
        EndWaitCursor();
        return;
    }
    // With 3 mails held and 2 fetched, held is 5 and rows 3 and 4 are the new ones, read from
    // files 4 and 5. A negative answer counts as nothing fetched: held stays 3 and no index passes
    // the test in the loop.
    const int held = MailsHeld() + std::max(fetched, 0);
    // Grown before the list is filled, so a selection notification raised while rows go in finds
    // its entry in mails_.
    mails_.resize(static_cast<size_t>(held));
    CListCtrl* list = List();
    if (list != nullptr) list->DeleteAllItems();
    for (int i = 0; i < held; ++i) {
        Row& row = mails_[static_cast<size_t>(i)];
        if (i >= held - fetched) {
            ReceivedMail mail;
            if (!ReadReceivedMail(MailFilePath(i + 1), &mail)) mail.refusal = kUnreadableMail;
            row.mail = std::move(mail);
            // A mail the parser could not take has no text to keep.
            if (row.mail.refusal != kUnreadableMail) WriteWhole(MailTextPath(i + 1), row.mail.text);
        }
        // The mails are read even without a list control; only their display is skipped.
        if (list == nullptr) continue;
        list->InsertItem(i, row.mail.drawing.c_str());
        list->SetItemText(i, 1, row.mail.sender.c_str());
        list->SetItemText(i, 2, row.mail.subject.c_str());
        list->SetItemText(i, 3, row.mail.date.c_str());
    }
    // The last row, the newest mail, becomes the selected one.
    if (list != nullptr && held > 0) list->SetItemState(held - 1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // Forgets which row the preview was read for, so the next ShowPreview loads again even if the
    // same row is selected.
    shown_row_ = -1;
    if (held > 0) SelectionChanged();
    if (CWnd* open = GetDlgItem(kOpen)) open->EnableWindow(SelectedHasDrawing() ? TRUE : FALSE);
    EndWaitCursor();
}

void CMailRecvDlg::OnListChanged(NMHDR*, LRESULT*) { SelectionChanged(); }
void CMailRecvDlg::OnListClick(NMHDR*, LRESULT*) { SelectionChanged(); }

void CMailRecvDlg::SelectionChanged() {
    if (CWnd* open = GetDlgItem(kOpen)) open->EnableWindow(SelectedHasDrawing() ? TRUE : FALSE);
    ShowPage(page_);
}

void CMailRecvDlg::OnPageChange(NMHDR*, LRESULT*) {
    const CTabCtrl* tabs = Tabs();
    ShowPage(tabs != nullptr ? tabs->GetCurSel() : kTextPage);
}

void CMailRecvDlg::ShowPage(int page) {
    // A mail without a drawing has only its text to show.
    if (page == kDrawingPage && Selected() >= 0 && !SelectedHasDrawing()) page = kTextPage;
    // The page is stored after the fallback above. Moving from a drawing to a mail without one
    // therefore switches to the text page, and it stays there for the next mail.
    page_ = page;
    if (CTabCtrl* tabs = Tabs(); tabs != nullptr && tabs->GetCurSel() != page) tabs->SetCurSel(page);
    CWnd* text = GetDlgItem(kText);
    CWnd* preview = GetDlgItem(kPreview);
    if (text != nullptr) text->ShowWindow(page == kTextPage ? SW_SHOW : SW_HIDE);
    if (preview != nullptr) preview->ShowWindow(page == kDrawingPage ? SW_SHOW : SW_HIDE);
    if (page == kTextPage) {
        ShowText();
    } else {
        ShowPreview();
    }
}

void CMailRecvDlg::ShowText() {
    const int row = Selected();
    if (row < 0 || row >= MailsHeld()) return;
    const ReceivedMail& mail = mails_[static_cast<size_t>(row)].mail;
    // What could not be taken is told where the text stands.
    std::string shown = mail.text;
    // A cut mail shows its text, a blank line and then the reason; a mail without text shows the
    // reason alone.
    if (!mail.refusal.empty()) shown += (shown.empty() ? "" : "\r\n\r\n") + mail.refusal;
    SetDlgItemText(kText, shown.c_str());
}

std::string CMailRecvDlg::DrawingOf(int row) {
    if (row < 0 || row >= MailsHeld()) return {};
    Row& mail = mails_[static_cast<size_t>(row)];
    if (mail.mail.drawing.empty()) return {};
    // The stored path is reused while its file exists. If the file has gone, or the last
    // extraction failed and left the path empty, the drawing is taken out again.
    if (mail.extracted.empty() || access(OsPath(mail.extracted).c_str(), F_OK) != 0) {
        BeginWaitCursor();
        mail.extracted = ExtractDrawing(MailFilePath(row + 1), TempFolder());
        EndWaitCursor();
    }
    return mail.extracted;
}

void CMailRecvDlg::ShowPreview() {
    const int row = Selected();
    CWnd* frame = GetDlgItem(kPreview);
    if (row < 0 || frame == nullptr) return;
    // Loading happens once per row, and later calls for the same row only repaint. The row is
    // noted before loading, so a drawing that failed is not retried until another row is previewed
    // or a receive resets shown_row_.
    if (row != shown_row_) {
        shown_row_ = row;
        previewed_.clear();
        const std::string drawing = DrawingOf(row);
        if (!drawing.empty()) {
            BeginWaitCursor();
            previewed_ = LoadPreviewDrawing(drawing);
            EndWaitCursor();
        }
    }
    if (!previewed_.empty()) PaintPreviewDrawing(frame, &display_);
}

void CMailRecvDlg::OnPaint() {
    // Constructed even when there is nothing to draw: it validates the update region, without
    // which Windows would keep sending WM_PAINT.
    CPaintDC dc(GetSafeHwnd());
    if (page_ == kDrawingPage && !previewed_.empty()) PaintPreviewDrawing(GetDlgItem(kPreview), &display_);
}

void CMailRecvDlg::OnOpen() {
    const int row = Selected();
    if (row >= 0 && SelectedHasDrawing()) {
        const std::string path = DrawingOf(row);
        if (!path.empty() && open_drawing) open_drawing(path);
    }
    // The dialog closes whether or not a drawing was handed over. The path stays good afterwards,
    // because the clean-up leaves extracted drawings alone.
    OnCancel();
}

void CMailRecvDlg::OnCancel() {
    DeleteMailFiles();
    CDialog::OnCancel();
}

// The file names are derived from the number of rows, so the files must go before mails_ is
// cleared. A second call, as from the destructor after OnCancel, finds no rows and does nothing.
void CMailRecvDlg::DeleteMailFiles() {
    for (int i = 1; i <= MailsHeld(); ++i) {
        unlink(OsPath(MailFilePath(i)).c_str());
        unlink(OsPath(MailTextPath(i)).c_str());
    }
    mails_.clear();
}
