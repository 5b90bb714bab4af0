// The receive dialog (template 130): fetches the mails, lists sender,
// subject and date, shows the selected mail's text or previews its drawing,
// and hands the drawing to the main program (開く). Its mail and text
// files go when it closes; the drawings taken out of the mails stay.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "mail_transport.h"
#include "platform/dialog.h"
#include "received_mail.h"
#include "viewset/viewset.h"

class CListCtrl;
class CTabCtrl;

class CMailRecvDlg : public CDialog {
public:
    static constexpr UINT kTemplate = 130;
    enum : int {
        kReceive = 1007,
        kOpen = 1008,
        kList = 1000,
        kTabs = 1012,
        kText = 1001,
        kPreview = 956,
    };
    enum Page : int { kTextPage = 0, kDrawingPage = 1 };

    // `receiveAtOnce`: fetch as soon as the dialog shows.
    CMailRecvDlg(bool receiveAtOnce, MailProgress& progress, CDisplayList& display, CWnd* parent = nullptr);
    ~CMailRecvDlg() override;

    // Hands a drawing's path to the main program; false when it did not go.
    std::function<bool(const std::string& path)> open_drawing;

    MailTransport* Transfer() const { return transfer_; }
    int MailsHeld() const { return static_cast<int>(mails_.size()); }
    int CurrentPage() const { return page_; }
    // The path the selected mail's drawing was written under (empty until
    // it was taken out of the mail) and the drawing the preview read.
    std::string ExtractedPath(int row) const;
    const std::string& PreviewedPath() const { return previewed_; }

    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnReceive();
    void OnOpen();
    void OnListChanged(NMHDR* header, LRESULT* result);
    void OnListClick(NMHDR* header, LRESULT* result);
    void OnPageChange(NMHDR* header, LRESULT* result);
    void OnPaint();

    DECLARE_MESSAGE_MAP()

private:
    struct Row {
        ReceivedMail mail;
        std::string extracted;  // written drawing, empty until taken out
    };

    CListCtrl* List() const;
    CTabCtrl* Tabs() const;
    int Selected() const;
    bool SelectedHasDrawing() const;
    void Receive();
    void SelectionChanged();
    void ShowPage(int page);
    void ShowText();
    void ShowPreview();
    // The drawing of row `row` in TEMP, taken out of its mail on first use.
    std::string DrawingOf(int row);
    void DeleteMailFiles();

    bool receive_at_once_;
    MailProgress& progress_;
    CDisplayList& display_;
    MailTransport* transfer_ = nullptr;
    std::vector<Row> mails_;
    int page_ = kTextPage;
    int shown_row_ = -1;
    std::string previewed_;
    bool files_deleted_ = false;
};

// "TEMP\rxmail_<n>.txt" and "TEMP\msg_<n>.txt" under the home folder.
std::string MailFilePath(int number);
std::string MailTextPath(int number);
// The TEMP folder, ending in "/".
std::string TempFolder();
