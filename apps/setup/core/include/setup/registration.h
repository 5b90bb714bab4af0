// The installation's registration on the desktop, all per user:
// - registry values (platform/registry.h): "_dir" (the target) and "_SP"
//   under HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE "Software\TEMBROVA\KORVO\5.0",
//   and "_dir2" (the package folder) when the package may be removed later;
// - desktop entries in $XDG_DATA_HOME/applications: "korvo.desktop",
//   "korvo-manual.desktop", "korvo-uninstall.desktop";
// - the file types in $XDG_DATA_HOME/mime/packages/korvo.xml and korvo as
//   the default application of the kinds the link page chose
//   (xdg_associations.h), native drawings when it chose nothing yet;
// - the program icon as hicolor PNGs, when the package carries them.
// Every file is written whole through a temporary renamed into place, so a
// second run leaves one of each; a file that already holds the same bytes
// is left as it is. The desktop's databases are refreshed by
// update-mime-database and update-desktop-database when they are there,
// started without a shell; their failure only delays the menu.
#pragma once

#include <string>
#include <vector>

namespace setup {

constexpr const char kProductKey[] = "Software\\TEMBROVA\\KORVO\\5.0";
constexpr const char kUpdateLevel[] = "4d";
constexpr const char kMainEntry[] = "korvo.desktop";
constexpr const char kManualEntry[] = "korvo-manual.desktop";
constexpr const char kUninstallEntry[] = "korvo-uninstall.desktop";
constexpr const char kMimeFile[] = "korvo.xml";

// The program icon's sizes in the hicolor theme (<n>x<n>/apps/korvo.png),
// the sizes desktops ask for menus, launchers and file managers.
constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

struct RegistrationResult {
    bool ok = true;
    std::string file;
    std::string message;
};

// $XDG_DATA_HOME (else ~/.local/share), ending in '/', file system bytes.
std::string DataHome();

// The registry values "_dir" = target and "_SP" in both roots.
RegistrationResult WriteClosingValues(const std::string& target);

// Whether "_dir2" may name `packageRoot`: a writable file system that is
// not iso9660 or udf, not the target, not inside it nor holding it, and not
// the home folder. *why (optional) says which rule refused it.
bool PackageFolderQualifies(const std::string& packageRoot, const std::string& target, std::string* why = nullptr);
// Writes "_dir2" when the package folder qualifies; true when it was
// written.
bool RecordPackageFolder(const std::string& packageRoot, const std::string& target);

// The "Exec" value's quoting of one argument, as the desktop entry format
// asks (double quotes around a reserved character, its escapes inside),
// before the string escapes of the value itself.
std::string QuotedExecArgument(const std::string& argumentUtf8);
// The three entries' texts for `target` (a system path).
std::string MainEntryText(const std::string& target);
std::string ManualEntryText(const std::string& target);
std::string UninstallEntryText(const std::string& target);
std::string MimePackageText();

// Step 7: the desktop entries and the icons of `source` (ZEMP50/icons/
// korvo-<n>.png) in the user's hicolor theme. Step 8: the file types and
// their defaults; it starts the caches' refresh (StartDesktopRefresh).
RegistrationResult WriteDesktopEntries(const std::string& source, const std::string& target);
RegistrationResult RegisterFileTypes(const std::string& target);

// The desktop's caches of the user's folders (the file types, the entries'
// types, an icon cache that is there), each refreshed by its tool when the
// tool is found on $PATH and the cache is older than what it reads. Start
// returns at once: every file is in place by then and a tool's failure
// only delays the file types and the menu, so the installer shows its
// completion while they run. Finish waits for them (a start waits for the
// last refresh first, and the program's end waits too); their results are
// ignored.
void StartDesktopRefresh();
void FinishDesktopRefresh();

// The files the registration writes outside the target (file system bytes).
std::vector<std::string> RegisteredFiles();
// The hicolor theme's description the installer writes into the user's
// theme folder when no data folder of the system holds one: the icons'
// folders only.
std::string HicolorIndexText();
// After the icons went: the theme folders they left empty, and the
// installer's own description when nothing else stands beside it.
void RemoveEmptiedIconFolders();

}  // namespace setup
