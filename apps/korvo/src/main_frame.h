// korvo's main frame: the MDI main window with menu 157, its accelerator
// table, the status bar, the pen bar and the three toolbars. Its creation
// brings the shared state up (settings, the TEMP clean-up, the shared
// stores and the task table); every command id reaches RouteCommand, which
// carries out the file, window and tool commands and hands every other id
// to the mode dispatcher; the companions' messages arrive here.
#pragma once

class CMainFrame;
class CUpdateHost;

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "child_frame.h"
#include "drawset/drawdata.h"
#include "mode_dispatcher.h"
#include "platform/bars.h"
#include "platform/frame.h"
#include "platform/menu.h"

class CMainFrame : public CMDIFrameWnd {
public:
    // The resources of the main window: icon, menu and accelerator table.
    static constexpr UINT kResourceId = 157;
    // Toolbar resources of bars 1 to 3; 1 and 2 at the top, 3 at the bottom.
    static constexpr UINT kToolbarResources[3] = {255, 254, 193};
    // The profile under which the bars' layout is kept.
    static constexpr const char* kBarProfile = "TEMBROVA";
    // The guide shown while no command runs, and with no drawing window open.
    static constexpr const char* kIdleGuide = CModeDispatcher::kNoDrawingGuide;

    CMainFrame();
    ~CMainFrame() override;

    // The creation of the start-up: the window class (CS_BYTEALIGNWINDOW |
    // CS_DBLCLKS, arrow, white, icon 157), the title "KORVO professional
    // 5.0", WS_OVERLAPPEDWINDOW | WS_MAXIMIZE, menu and accelerators 157.
    BOOL CreateMainWindow();

    CStatusBar& StatusBar() { return statusBar_; }
    CToolBar& ToolBar(int index) { return toolBars_[index]; }
    const char* MessageText() const { return message_; }

    // ---- Creation ----
    int OnCreate(LPCREATESTRUCT cs);
    void OnClose();
    void OnDestroy();
    // The settings of DATA (init_param.dat, snap_mode.dat), the instance's
    // section names, the layer pages and the grid. 1.
    int LoadSettings();
    // Empties the home folder's TEMP of the work files and leaves the home
    // folder current. 1.
    static int CleanTempFolder();
    // Every group flag and layer shown; TEMP\LAY_PAGE.DAT as one page of
    // all layers. 0 when the file cannot be written.
    static int ResetLayerPages();
    // The first drawing's path, the auto-save timer and the group rates. 1.
    int InitFirstDrawing();
    // Creates the instance's shared stores and task table; a number whose
    // sections exist already is passed over for the next one. 1; 0 when
    // no number could be had.
    int AttachStores();

    // ---- Commands ----
    // The single entry of every command id, also on a frame made on the
    // stack for one call: 1-10 the recent files, every other id
    // OnMenuCommand. 1.
    int RouteCommand(int id);
    // 1 for an id the frame carries out, 0 for one passed to the dispatcher.
    int OnMenuCommand(int id);
    // Whether the menus and bars offer `id` while it is on the route: the
    // commands whose converter or dialog is not part of the program yet are
    // greyed, the dispatcher's ids as the dispatcher says.
    static int CommandEnabled(int id);
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
    void OnFrameCommand(UINT id);

    // ---- The companions ----
    LRESULT OnDdeAck(WPARAM sender, LPARAM lparam);
    LRESULT OnDdeInitiate(WPARAM sender, LPARAM lparam);
    LRESULT OnDdePoke(WPARAM sender, LPARAM lparam);
    // The shell's (and a second start's) "[open(\"path\")]".
    LRESULT OnDdeExecute(WPARAM sender, LPARAM lparam);
    // Reports the main window's client rectangle to the parts-library
    // manager when it moved since the last report: 1 then, else 0.
    int ReportFrameRect();
    // The parts-library manager and the mail program, started hidden once
    // the start is over: a frame timer at the layer's shortest wait fires
    // in a round after the first paint, so their start never competes with
    // the program's own start or with the open of a drawing on its command
    // line. A start that ends at its first idle mostly starts neither.
    void StartCompanionsAfterTheStart();
    static constexpr UINT kCompanionsTimer = 8;
    // The toolbar buttons take the states the command route gives them
    // now, as the first idle would, so that the frame's first paint shows
    // them as they stay (painted enabled first, most of them would be
    // painted again greyed at once).
    void UpdateToolBarsNow();
    void OnMove(int x, int y);
    void OnSize(UINT type, int cx, int cy);

    // ---- The drawing file commands ----
    static constexpr int kMostWindows = 50;
    static constexpr const char* kWindowLimit = "ウインド数は、５０までです。";
    static constexpr const char* kLimitCaption = "注意";
    // The drawing table of DATA\init_param.dat, the mode settings left as
    // they are: the table every new drawing starts from. 1 when read; 0
    // when the file is missing or damaged and the table stays as it was.
    static int ReadStartTable();
    // The path of a new, unnamed drawing: the home folder and "新規 n" with
    // the lowest n that no open window uses, so that two unnamed drawings
    // never share a file.
    static std::string UnusedDrawingPath();
    // 360: the new-drawing dialog when one is installed (a cancel changes
    // nothing), then the live drawing goes out to its swap file, a new window
    // is made in the main window (CPeerLink::Pwnd) and the empty drawing of
    // the start table, with the dialog's choices, becomes live in it. 1 when made; 0 at the window limit
    // (message), when the live drawing cannot be written out (reported,
    // it stays live) or when the window cannot be made (the previous
    // drawing is live again).
    static int NewDrawing();
    // Opens the drawing folder + name (".zem" added; the name may be empty
    // with the whole path in `folder`) in a new window. 1 when made; 0 at
    // the window limit, for a file of another version (its message), when
    // the drawing is open already (its window comes to the top), or when it
    // cannot be read: no window is then left, the previous drawing is live
    // again and the reader's reason is shown.
    static int OpenDrawing(const char* folder, const char* name);
    // 1 when the drawing path (no extension) may be written in place: not
    // empty, its file name not "新規...", and no folder of it named temp,
    // chgfile, data or backup in any case.
    static int IsSavePath(const char* path);
    // 356: the live drawing written over its file as 5.0 (the previous
    // version kept as ".bak" when the backup switch is on); a path that may
    // not be written in place goes to save as. 1 only when written.
    static int SaveDrawing();
    // 350: save as, suggesting the live drawing's file name.
    static int SaveAs();
    // The save dialog (types 5.0, 4.0, 3.56, 2.0), again with a beep until
    // its path may be written in place. Only a 5.0 save renames the live
    // drawing's window and remembers its folder; an older version is a
    // copy. 1 when written; 0 when cancelled, refused or not written.
    static int SaveDrawingAs(const char* name);
    // A path handed to the program (command line, shell): a drawing opens,
    // any other file beeps until its converter comes. The open hook.
    static int OpenFile(const char* path);
    // The file commands the program carries out itself (1-10, 350, 351,
    // 356, 360, 361, 383, 765); every other id beeps until its part comes.
    // The main frame's command hook.
    static int FileCommand(int id, int code);
    // The start of the program's drawing windows: the dispatcher as host of
    // every drawing window, and FileCommand as the command hook unless one
    // is installed already.
    static void InstallDrawingWindows();

    // The record total of the live drawing: the five single-figure counts
    // and the record count of every element list.
    static int64_t RecordTotal();
    // The child frame holding drawing window `window`; null for none.
    static CChildFrame* FrameOfDrawingWindow(HWND window);
    // The live drawing's frame takes the live total as its last seen one:
    // after its drawing was read, made or written into its own file.
    static void NoteLiveTotal();

    // The empty drawing of a new window in the drawing table's shape: every
    // list empty, every group shown at the origin at display rate 1 and
    // named after its index, every layer shown, the window records filled
    // and the paper frame made. 1.
    static int ResetDrawing();
    // The paper frame from TEMP\fig_frame.dat (used once): an older frame
    // is removed, the frame is drawn in the last group, which is a group
    // "図枠" at scale 1 (appended when the last group is not one), and both
    // steps are recorded for undo. 1 made; 0 when the file is missing,
    // short or says no frame (nothing changes), or the group table cannot
    // grow.
    static int MakePaperFrame();

    // 351: the open dialog with its preview; every file chosen opens in a
    // window of its own, joins the recent files and is remembered as the
    // folder last used, until the window limit (its message). 1; 0 when
    // cancelled.
    static int OpenDrawingDialog();
    // 361: every unnamed drawing is shown and saved as, one after the other;
    // then every named one is made live in turn and written in place; the
    // drawing live and shown before is so again. A drawing that could not
    // be made live is not written and a message names it. 1 when every
    // drawing was written.
    static int SaveAll();
    static constexpr const char* kNotSaved = "この図面は保存できませんでした。";
    // Items 1-4 of the File menu: opens the path item `n` shows (the list of
    // the start). 1; 0 with a beep for an item that shows none.
    static int OpenRecentFile(int n);
    // The full path of an opened drawing joins DATA\used_file.dat: at its
    // end while it holds fewer than four, else at its head. A path listed
    // already (in any letter case) changes nothing. 1; 0 when the path
    // does not fit a slot whole or the file cannot be written.
    static int AddRecentFile(const char* path);
    // 765: the recent-file list is deleted (the menu keeps its items until
    // the next start). 1.
    static int ClearFileHistory();
    // The steps after a drawing was read into a new window: its layer
    // states into the current page of TEMP\LAY_PAGE.DAT (layers 0-1023),
    // the pens the reader handed over in TEMP\T_PENSPEC.DAT (0-1000 of
    // them, else the pen table stays) made the drawing's pens, the zoom
    // step and decimals of the settings, and the paper's work extent.
    static void TakeReadState();

    // 383: the drawing search; the drawings chosen in it open. 1; 0 when
    // cancelled.
    static int SearchDrawings();
    // Opens each of `files` (full paths, at most 50) in a window of its own.
    // 1.
    static int OpenChosenDrawings(const std::vector<std::string>& files);
    // The drawing the mail program received (its full path). 1; 0 for no
    // path.
    static int OpenReceivedFile(const char* path);

    // The last start step: opens the drawing the command line names. 1.
    int OpenCommandLineFile(const std::string& path);

    // ---- Import, export and opening by file type (import_export.cpp) ----
    // The imports (365 DXF, 367 JWK, 368 JWC, 372 P21, 374 SFC): every file
    // chosen is converted into CHGFILE and opened. 1; 0 when cancelled.
    static int ImportDxf();
    static int ImportJwk();
    static int ImportJwc();
    static int ImportP21();
    static int ImportSfc();
    // The exports of the live drawing (366, 369, 373, 375). 1; 0 when cancelled.
    static int ExportDxf();
    static int ExportJwc();
    static int ExportP21();
    static int ExportSfc();
    // Opens a native drawing, or converts a foreign one into CHGFILE and
    // opens that, by the path's extension. 1.
    static int OpenFileByType(const char* path);
    // WM_DROPFILES: the first file dropped opens by its type.
    void OnDropFiles(HDROP drop);
    // The path of the shell's "[open(\"path\")]" command; empty for any
    // other text.
    static std::string ShellOpenPath(const char* text);
    // Opens what the shell's command text names; a text longer than the
    // command buffer is refused with a message. 1.
    static int RunShellCommand(const char* text, size_t size);
    // Writes the live drawing as a 5.0 file at `path` without a ".bak"
    // copy. 1; TempDrawingWritten() tells whether the file was written.
    static int WriteTempDrawing(const char* path);
    static int TempDrawingWritten();
    // The import and export commands join the file command hook, the open
    // by type replaces the opener of native drawings alone, and the batch
    // export becomes the dispatcher's hook unless one is installed. Called
    // at start after InstallDrawingWindows.
    static void InstallImportExport();

    // ---- Auto save, close and exit ----
    static constexpr const char* kExitPrompt = "ＫＯＲＶＯを終了します。";
    // The auto-save tick (timer 0), and the retries of requests that wait
    // for the live drawing.
    void OnTimer(UINT event);
    // The live drawing written into its own file when its total differs
    // from its window's last seen total. 0 when auto save is off, else 1.
    static int AutoSave();
    // 355: closes the main window. 1.
    static int Exit();
    // 353: every drawing saved, then the close without the question; a
    // drawing that was not written keeps the program running. 1.
    static int SaveAllAndExit();
    // The close without the question (the software update). 1.
    static int ExitWithoutPrompt();
    // The way out: the companions hidden, the command dialogs hidden, the
    // question (unless skipped) and after it each drawing changed since it
    // was last opened or saved offered for saving with its window's close
    // question, then EndProgram. 1 when the program may end; 0 when the user said No
    // or Cancel, or a save he asked for did not happen.
    static int ShutDown();
    // The end without any question: the companions told to end, the timer
    // killed, TEMP cleaned and the drawings released (the way out of a
    // termination signal, and the last step of ShutDown).
    static void EndProgram();
    // The drawings changed since they were last opened or saved, by their
    // windows, in the order of the window table.
    static std::vector<HWND> ChangedDrawings();
    // Watches the live drawing for changes (a drawing guard), so that a
    // drawing changed and then swapped out is still known as changed.
    static void WatchDrawingChanges();
    // The live drawing's frame takes where the drawing stands as its saved
    // state: after its drawing was read, made or saved by the user.
    static void NoteLiveSaved();
    // Runs `request` now, or, while another drawing sits in the live store,
    // once the live drawing is back (in the order of arrival).
    static void WhenLiveIsBack(std::function<void()> request);
    static size_t WaitingRequests();
    // 1 while a close of the main window waits for the live drawing: a walk
    // over other drawings that pumps messages stops as its 中止 does.
    static int close_requested;

    // ---- Print, mail and FTP ----
    // 352: code 0 writes TEMP\PrtMgrData.zem and hands it to the print
    // manager (started when it is not running; the job goes at its ready
    // record, code 5); 323 ends the conversation. 1.
    static int Print(int code);
    // 386 with the live drawing attached, 387 without: 1 when sent; 0 when
    // the mail settings are incomplete (message), the file could not be
    // written, or the mail program is not there (beep).
    static int SendMail(int id);
    // 388: 1 when the mail program was asked; 0 as SendMail.
    static int ReceiveMail();
    // 384 and 385, the FTP transfer dialog; FtpLoad opens what it fetched.
    static int FtpSave();
    static int FtpLoad();
    // Puts the print, mail, FTP and exit commands in front of the command
    // hook, and the software update on the application's hook.
    static void InstallFrameCommands();
    // What the software update (4444) does through the main frame: the
    // drawings made live one by one for their backups, the main window
    // hidden, the end without the question.
    static CUpdateHost& UpdateHost();

    // What the frame leaves to the file, print, mail, close and tool
    // commands, which come with their own parts: each hook defaults to a
    // beep. `command` gets the id (and the code of a peer's print request),
    // `open` a path to open by its type.
    struct CommandHooks {
        std::function<int(int id, int code)> command;
        std::function<int(const char* path)> open;
    };
    static CommandHooks& Hooks();
    static void ResetHooks();

    // ---- Tools, settings, background colour and pen bar (main_frame_tools.cpp) ----
    // The settings dialogs of other parts of the program, each run modally
    // and answering IDOK or IDCANCEL. The command of a dialog that is not
    // installed stays greyed, and beeps when it is reached all the same.
    struct ToolDialogHooks {
        // 761: the Options sheet, and its pages' settings applied in their
        // order (asDefault 1: also as the system file's start values).
        std::function<int()> options_sheet;
        std::function<void(int asDefault)> apply_options;
        // 767: on OK the paper, the group scales and TEMP\fig_frame.dat are set.
        std::function<int()> paper_scale;
        std::function<int()> steel_parameters;  // 763
        std::function<int()> pen_groups;        // 766
        std::function<int()> snap_settings;     // 343
        std::function<int()> survey_settings;   // 1005
        std::function<int()> cross_section;     // 1023
        std::function<int()> long_section;      // 1024
        std::function<int()> sxf_pen;           // 1044
        // 360: the new-drawing dialog, run before the live drawing goes out.
        // On OK it gives the new drawing's path and what makes its choices
        // the new drawing's, once its window is live and the start table read.
        struct NewDrawingChoice {
            std::string path;
            std::function<void()> apply;
        };
        std::function<int(NewDrawingChoice*)> new_drawing;
    };
    static ToolDialogHooks& ToolDialogs();
    static constexpr const char* kOptionsAsDefault = "ここでの設定を初期値としてシステムファイルに保存しますか。";
    // The tool, setting and help ids the frame carries out itself (50, 51,
    // 343, 344, 760, 761, 763, 766, 767, 1005, 1023, 1024, 1044, 888, 999, 57664).
    static bool IsToolCommand(int id);
    static int ToolCommand(int id);
    // 0 for a tool id whose dialog is not installed, or a help entry
    // without the manual.
    static int ToolCommandEnabled(int id);
    // The Help menu's manual entries (888, 999) as the route shows them:
    // enabled while the manual is installed, else greyed with their text
    // followed by kNoManualSuffix. False for other ids.
    static bool UpdateHelpEntry(int id, CCmdUI* entry);
    static constexpr const char* kNoManualSuffix = "（マニュアル未インストール）";
    // The commands, each 1 when done (also when a dialog was cancelled).
    static int ShowDataCount();
    static int Options();
    static int SteelParameters();
    static int SetPenGroups();
    static int ChangePaperScale();
    static int SnapSettings();
    static int ToggleGrid();
    static int SurveySettings();
    static int CrossSectionSettings();
    static int LongSectionSettings();
    static int SxfPenSelect();
    // 50 white, 51 black: every drawing window's background and the colours
    // that follow it. 0 when `command` is the one applied last, else 1.
    static int SetBackgroundColor(int command);
    // A choice in one of the pen bar's lists 957-962: the current pen takes
    // it, then the modules with pens of their own hear of it.
    int OnPenBarSelect(UINT id);
    // Every module of the pen bar's broadcast that is registered hears of a
    // change of kind 1 (pen), 2 (group), 3 (layer), 4 (line kind), 5 (width)
    // or 6 (colour). 1.
    static int BroadcastPenChange(int kind);
    // The auto-save timer of the main window again, as the mode settings
    // now say.
    static void RearmAutoSaveTimer();
    // The background command of new drawing windows, the start dialog and
    // the pick hooks. Called once at start.
    static void InstallFrameTools();

    // ---- State of the unit (one set per process) ----
    static int frame_moved;
    static int auto_saving;
    static int last_record_total;
    static int previous_command;
    static int skip_exit_prompt;
    static int current_background;

protected:
    // A main frame made on the heap is deleted with its window.
    void PostNcDestroy() override {
        if (autoDelete_) delete this;
    }

private:
    friend CMainFrame* StartMainWindow(CWinApp*, int);
    friend class CKorvoApp;
    // The drawing window and live drawing before a new window was made.
    struct LiveBefore {
        HWND window = 0;
        bool swappedOut = false;
    };
    static CMDIFrameWnd* WindowForDrawing(const std::string& path);
    static CChildFrame* MakeDrawingWindow(CMDIFrameWnd* main, const std::string& path, LiveBefore* before);
    static void RestoreLive(CMDIFrameWnd* main, const LiveBefore& before);
    static void ShowDrawing(CChildFrame* frame, const std::string& path);
    // Names every group of the drawing table "ｸﾞﾙｰﾌﾟ_n" after its index.
    static void NameGroups();
    // Re-centres every open drawing in its window after an arrangement.
    static void RecentreDrawings();
    // Runs `id` with the auto-save switch off when the id shows a file dialog.
    int CarryOut(int id, int code);

    bool autoDelete_ = false;
    CDrawData data_;
    CStatusBar statusBar_;
    // Four toolbar objects, of which the first three are made.
    CToolBar toolBars_[4];
    CModeDispatcher dispatcher_;
    char message_[100] = {};

    DECLARE_MESSAGE_MAP()
};

// What the application's start does with the windows for now: the main
// frame made, shown (`showCommand`) and updated, made the application's
// main window, and one empty drawing's child frame in it. Null when the
// main frame cannot be made.
CMainFrame* StartMainWindow(CWinApp* app, int showCommand);
