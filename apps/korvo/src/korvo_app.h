// CKorvoApp: the application object. Its start refuses a second copy of the
// program (a second start hands its drawing to the running one), makes the
// main frame, checks the installation folder, puts the recent files into
// the File menu, shows the splash picture (which stays its three seconds
// beside the rest of the start and the running program), opens the
// drawing named on the command line and, once the start is over, starts
// the companions. Its own commands are the help
// menu's: the manual, the version information, the help topics and the
// software update.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/menu.h"
#include "platform/wnd.h"

// ---------------------------------------------------------------------------
// The recent-file list "DATA\used_file.dat": a count and ten slots of 360
// bytes, each a NUL-ended path. The list holds at most four entries.

#pragma pack(push, 1)
struct USED_FILE {
    int32_t count;
    char path[10][360];
};
#pragma pack(pop)
static_assert(sizeof(USED_FILE) == 3604, "USED_FILE is read and written whole");

constexpr int kRecentFileLimit = 4;
constexpr const char* kRecentFileName = "DATA\\used_file.dat";

// The entries a stored list may be trusted with: its count when it lies in
// 0..4 (else 0), cut before the first slot that holds no NUL.
int TrustedRecentCount(const USED_FILE& list);
// Drops entries whose file does not exist, moving the later ones up; the
// slot the last entry leaves keeps its old text. Answers the new count.
int PruneRecentFiles(USED_FILE* list);
// Reads, prunes and writes back the list at `path` (the home folder's file
// when empty). A file that cannot be opened or is short gives an empty list
// and is left as it is.
USED_FILE LoadRecentFiles(const std::string& path = std::string());
// The menu text of entry `index` (0-based): "n. " and the path, or, when
// its folder part is 20 bytes or more, the first 20 bytes of the folder
// (cut before a Shift-JIS lead byte that would lose its second byte),
// ".....", and the file name without its extension.
std::string RecentMenuText(int index, const char* path);
// Inserts the list's entries into `fileMenu` at positions 20 on, ids 1-4.
void InsertRecentFiles(CMenu* fileMenu, const USED_FILE& list);

// ---------------------------------------------------------------------------

// The path a start names: the arguments after the program, joined by
// spaces, with every double quote removed. A relative path is made absolute
// against `folder` (the folder the program was started in when null; the
// program changes folder later), its "." and ".." steps taken. Empty when
// no path is named or no system path stands for it.
std::string CommandLinePath(int argc, const char* const* argv, const char* folder = nullptr);

// What a second start hands to the running instance: [open("path")].
std::string OpenCommandText(const std::string& path);

// SIGTERM, SIGINT and SIGHUP end the program as its close does, without
// asking anything: nothing is saved, but its shared memory, work and spill
// files go with it. The handler only writes to a pipe that the loop
// watches; the loop then ends, and the program after it. For the program's
// own process, once the window layer is up.
void EndOnTerminationSignals();

// Removes what killed runs of the program left: the shared-memory sections
// no process uses and the stores' spill files of processes now gone.
void RemoveLeftoversOfKilledRuns();

class CKorvoApp : public CWinApp {
public:
    static constexpr UINT kSplashBitmap = 403;
    static constexpr int kSplashMilliseconds = 3000;
    static constexpr const char* kAlreadyRunning = "KORVOは既に起動しています。";
    static constexpr const char* kRegistryMismatch = "レジストリ情報の矛盾が発生したためKORVOを終了します。";
    static constexpr const char* kRegistryDamaged =
        "設定ファイルを読めません。直すまでその値は使われず、変更も保存されません。\n";

    CKorvoApp();
    // The program's arguments (argv[0] the program).
    void SetCommandLine(int argc, const char* const* argv);

    BOOL InitInstance() override;
    // After the loop; a run that a termination signal ended has its
    // drawings released and TEMP cleaned first, as a close would.
    int ExitInstance() override;
    // The termination signal that ended the run; 0 for none.
    static int ending_signal;
    // True once InitInstance has gone through every step (the start
    // dialog runs the loop before that).
    bool Started() const { return started_; }

    // 1 when this start is the running instance (or the lock cannot be
    // used: the program then runs alone); 0 when another instance runs, to
    // which the command line's path has then been handed (or the message
    // shown when there is none).
    int CheckSingleInstance();

    // The help menu's commands.
    void OnManual();
    void OnAbout();
    void OnHelpTopics();
    void OnSoftwareUpdate();

    // What the start leaves to later parts of the program; each defaults to
    // nothing (the start dialog, the software update) and is replaced by
    // the part that brings it, and by tests.
    // command_modules registers the command families' modules with their
    // dialogs (the program sets RegisterCommandModules, commands/
    // command_modules.h); without it the start registers only the
    // program's own commands, and every family's ids stay greyed.
    // fonts_ready waits, before the main frame is made, for what its first
    // text needs of the system's fonts and was set up beside the start (the
    // program's warm-up of fontconfig, main.cpp); without it the frame's
    // first text sets that up itself.
    struct Hooks {
        std::function<void()> start_dialog;
        std::function<void()> software_update;
        std::function<void()> command_modules;
        std::function<void()> fonts_ready;
    };
    static Hooks& StartHooks();

private:
    // Steps of the start.
    int InstallationMatches() const;
    void ShowSplash();

    std::string commandPath_;
    std::string startFolder_;
    bool holdsInstance_ = false;
    bool started_ = false;

    DECLARE_MESSAGE_MAP()
};
