// The library browser on its form (template 112): the browser modes (947
// call, 946 register, 40 edit), the library folders, the file list by
// type, the selection that fills the cells, and the buttons that end a
// library request: open, delete, decide, cancel, zoom.
//
// The browser works on the controls of the form window it is given and on
// the program's placement block; what belongs to the program (sending a
// record to the main program, hiding the frame, the cells' windows and
// pictures, the work buffer, the zoom rectangle, the guide strip) it asks
// of its host. The program keeps one browser for the process.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "libmanager/library_files.h"
#include "platform/wnd.h"
#include "records/dde_buf.h"
#include "records/library_exchange.h"

namespace libmanager {

// What the browser needs of the program. Every member may stay empty.
struct BrowserHost {
    std::function<void(const DDE_BUF& record)> send;  // to the main program
    std::function<void()> hide_frame;
    std::vector<HWND> cells;                          // the nine cell windows
    std::function<bool()> single_window;              // view mode 43
    std::function<void()> use_single_window;          // into view mode 43
    std::function<void(int cell, const CellLoad&)> cell_loaded;
    std::function<void()> cells_cleared;              // every cell blank
    std::function<void()> work_buffer_cleared;
    std::function<void(int id)> zoom;                 // 328, 333, 334
    std::function<void(const std::string&)> guide;    // the guide strip (CP932)
    int decimals = 2;                                 // of the main program's numbers
};

class CLibraryBrowser {
public:
    enum : int {
        kModeList = 1001,
        kBrowse = 1016,
        kFolderList = 1020,
        kNameEdit = 1021,
        kFileList = 1022,
        kTypeList = 1002,
        kOpen = 35,
        kDecide = 902,
        kDelete = 948,
        kCancel = 323,
    };
    static const char* const kModeItems[3];  // "データ呼出", "データ登録", "データ編集"
    static const char* const kTypeItems[6];  // "ZEMﾌｧｲﾙ (*.zem)" ...
    static const char* const kWrongNameMessage;

    CLibraryBrowser(CWnd& form, B_LIBRARY& block, BrowserHost host);

    int32_t Code() const { return code_; }
    int32_t RequestId() const { return id_; }
    std::string Folder() const;
    std::string Name() const;

    // Set-up for a new library request: stores emptied, the mode sent,
    // the lists filled, the folders read, the current folder listed.
    int InitBrowser();
    int SetMode(int32_t code);
    void SendMode(int32_t code);
    int RefreshFileList();

    // The form's notifications.
    void OnModeChange();
    void OnFolderSelect();
    void OnFolderEdit();
    void OnTypeChange() { RefreshFileList(); }
    void OnNameEdit();
    void OnListSelect();
    void OnBrowse();
    void OnOpen();
    void OnDelete();
    void OnDecide();
    void OnCancel();
    void OnZoom(int id);
    void OnListDblClk();

    int PrepareDecide(int32_t code);
    int DecideCall();
    int DecideStore();
    // The chosen part asked for its placement (dialog 111), then handed over.
    int HandOver();
    // The part in the lists handed over as the placement block now stands
    // (dialog 111 has filled it): the part written for the main program,
    // the frame hidden, the block sent, the stores emptied. 0, nothing sent,
    // when the part could not be written.
    int HandOverPlaced();

private:
    // The form's control `id`, whatever class the form window is.
    CWnd* Item(int id) const;
    void SetText(int id, const std::string& text) const;
    std::string Text(int id) const;
    std::vector<std::string> FileItems() const;
    std::string TypeItem() const;
    void SetName(const std::string& name);
    void SetFolder(const std::string& folder);
    void EmptyStores();
    void Send(int32_t length, int32_t command, int32_t code, int32_t kind, const void* payload = nullptr,
              size_t bytes = 0);
    void Guide(const std::string& text) const;
    bool Single() const { return host_.single_window && host_.single_window(); }

    CWnd& form_;
    B_LIBRARY& block_;
    BrowserHost host_;
    int32_t code_ = kLibraryModeCall;
    int32_t id_ = kCmdLibraryCall;
    std::string buffer_;  // the last text taken from a list
};

}  // namespace libmanager
