// The files of a parts library: a library is a folder of drawing files.
// The library view lists the drawings of the current folder by type, loads
// them into its cells (converting DXF, JWC, JWK, P21 and SFC drawings into
// native ones on the way), saves the drawing being registered or edited
// under a new name, and keeps the current folder in the settings file.
//
// Folders are native folders written with "/"; a folder is used with its
// trailing "/". Types go by the file's extension in any letter case.
//
// Everything that comes from outside is checked before use: a name typed
// for saving is a plain file name that fits its fields with its folder, a
// library file must be a drawing the reader knows and accepts whole, and a
// file that is refused loads nothing and is named with the reader's reason.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/types.h"

namespace libmanager {

// ------------------------------------------------------------------ types

enum class LibraryType { kZem, kDxf, kJwc, kJwk, kP21, kSfc };

// The type an item of the type list stands for, by its first three
// characters ("ZEM", "DXF", "JWC", "JWK", "P21", "SFC"); false for another.
bool TypeOfListItem(const std::string& item, LibraryType* type);
// The type of a file by its extension in any case; false for another.
bool TypeOfFileName(const std::string& name, LibraryType* type);
// ".zem", ".dxf", ...
const char* ExtensionOf(LibraryType type);

// `folder` with a trailing "/" (an empty folder stays empty).
std::string WithTrailingSlash(const std::string& folder);

// The names of the regular files directly in `folder` whose extension is
// the type's in any case, sorted by their bytes; folders, links to folders
// and other types are not listed. Empty when the folder cannot be read.
std::vector<std::string> ListLibraryFiles(const std::string& folder, LibraryType type);

// ---------------------------------------------------------------- loading

// What loading a library file into the current cell came to. `reason` is
// empty when loaded, else it names the file and says why it was refused
// (CP932), for the guide strip.
struct LoadResult {
    bool loaded = false;
    std::string reason;
};

// Reads the native library drawing at `path` into the lists and shows it
// in the view window of CZemInfo::_tbl: the library display's settings, the
// fit (library_fit.h), no paper name, the drawing recorded as the one open
// drawing window of CZemInfo::b_mdi under `shownAs` (the library folder
// and name; `path` when empty), and the standard view.
// Refused, with the lists emptied so that no earlier drawing stays in the
// cell: a path without a folder, a missing file, a name not ending in
// ".zem" in any case, a tag the reader does not know and a file the
// reader refuses.
LoadResult LoadLibraryDrawing(const std::string& path, const std::string& shownAs = std::string());

// Loads the library file `name` of `folder` into the current cell: a
// native drawing as it is; a foreign one converted first into a private
// scratch file in TEMP of the home folder, which is removed whatever
// happens. A failed conversion names the file in a message box (caption
// "注意") unless the converter told it itself, and in the result.
LoadResult LoadLibraryFile(const std::string& folder, const std::string& name, HWND owner = kNoWindow);

// One cell of a selection: the file it shows and what its load came to.
struct CellLoad {
    std::string name;  // the list item shown, empty for a cell left empty
    LoadResult result;
};

// The files from list item `first` on loaded into the cells `cells` (one
// window each; the first only when `single`), as a click in the file list
// loads them: cell i shows item first + i, an index past the list's end
// leaves its cell empty. Each cell's window becomes the view window of
// CZemInfo::_tbl (and its client rectangle CZemInfo::WndRect) before its
// file is loaded, and `shown(i, cell)` runs right after, while the lists
// hold that cell's drawing, so that the cell can take its picture. A file
// that is refused leaves its cell empty and the others still load.
std::vector<CellLoad> LoadCells(const std::string& folder, const std::vector<std::string>& items, int first,
                                const std::vector<HWND>& cells, bool single,
                                const std::function<void(int, const CellLoad&)>& shown, HWND owner = kNoWindow);

// ------------------------------------------------------- hand-over files

// The drawing the main program handed over for a registration
// ("TEMP\library.zem" under the home folder) read into the lists through
// the reader's checks, removed, and fitted into the view window of
// CZemInfo::_tbl. A file the reader refuses loads nothing (the lists
// emptied) and is removed too; its reason comes back.
LoadResult LoadHandedOverPart();

// The called part as the main program takes it: the drawing in the lists
// written whole to "TEMP\library.zem" and its block masters to
// "TEMP\obj_master.dat", both before the record that names them is sent.
// False, with why in `reason` (CP932), when either could not be written.
bool WriteCalledPart(std::string* reason);

// The scratch files of conversions that are still there (none once every
// load has returned); for the tests.
std::vector<std::string> ScratchFilesLeft();

// ----------------------------------------------------------------- saving

// The message boxes of a save, with the caption "注意".
extern const char* const kInvalidNameMessage;  // "指定したファイル名は無効です。再度入力してください"
extern const char* const kInvalidPathMessage;  // "指定したパス名は無効です。再度入力してください"
extern const char* const kOverwriteQuestion;   // "指定したファイル名が即在します。データを上書きしますか。"
extern const char* const kCaption;             // "注意"

// The lengths the fields that carry a library path hold, with the ending
// NUL: the folder and the name of the placement block, and a whole path
// (cell, window record).
constexpr size_t kFolderField = 100;
constexpr size_t kNameField = 260;
constexpr size_t kPathField = 360;

// A name the user may save a library drawing as: not empty, no "/" or
// "\\", not "." or "..", no control characters.
bool IsPlainFileName(const std::string& name);

// Where a save of `name` into `folder` goes: the folder with its "/" and
// the name, ".zem" added unless the name ends in ".zem" exactly. False,
// `path` untouched, when the name is not plain or the folder, the name or
// the path does not fit its field (nothing is ever cut).
bool SaveTargetOf(const std::string& folder, const std::string& name, std::string* path);

enum class SaveResult {
    kSaved,
    kInvalidName,  // told: not a plain name, or too long for its fields
    kInvalidPath,  // told: the folder cannot be made
    kDeclined,     // the user would not overwrite the file there
    kFailed,       // the writer refused and told why
};

// Saves the live drawing into the library folder `folder` as `name`
// (SaveTargetOf): a missing last level of the folder is made, a missing
// level above it is an invalid path; an existing file is replaced only
// after the overwrite question. The file is written whole or not at all
// (CZemFile's save). The drawing stays in the lists after any answer;
// `saved` gets the path written.
SaveResult SaveLibraryDrawing(const std::string& folder, const std::string& name, HWND owner,
                              std::string* saved = nullptr);

// -------------------------------------------------------- current folder

// Makes `folder` the current library folder of CZemInfo::b_lpath and of
// the home folder's settings file, whose other areas stay as they were.
// A folder that does not fit the field is not stored. True when the file
// was written (its absence or damage is no failure of the library's: the
// folder is then kept in memory only).
bool StoreLibraryFolder(const std::string& folder);

}  // namespace libmanager
