// What the library browser decides on besides its controls: the library
// folders it offers, the file dialog's type for each file type, the names a
// typed prefix selects, the file a call decides on, the drawing a record
// count finds empty, and the three hand-overs that leave the browser:
// delete a library file, open a library drawing in the main program, hand
// a called part over.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"
#include "records/dde_buf.h"
#include "records/drawing_state.h"
#include "records/library_exchange.h"
#include "math/pi.h"

namespace libmanager {

// ------------------------------------------------------------ folders

struct LibraryFolder {
    std::string name;    // the title the path list shows (CP932)
    std::string folder;  // the folder, with its trailing "/"
};

// The usable entries of a library-path block: at most 100 (a larger count
// is 100), each only when its folder and its title end inside their fields
// and the folder is not empty; the current folder the same way (empty when
// it is not usable).
std::vector<LibraryFolder> UsableFolders(const LPATH& paths);
std::string UsableCurrentFolder(const LPATH& paths);
// The folders of the home folder's settings file into CZemInfo::b_lpath;
// a file that is missing or damaged leaves the block as it was. Whether
// the file was read.
bool ReadLibraryFolders();
// The title an entry gives `folder`, else the folder itself.
std::string FolderTitle(const std::vector<LibraryFolder>& folders, const std::string& folder);
// The folder an entry titled `text` names, else the text as a folder.
std::string FolderOfTitle(const std::vector<LibraryFolder>& folders, const std::string& text);

// ------------------------------------------------------------ browsing

// The file dialog of the browser's "参照" for the chosen type item: the
// default extension ("zem"), the initial name ("*.zem") and the filter.
struct BrowseType {
    std::string extension;
    std::string initial_name;
    std::string filter;
};
BrowseType BrowseTypeOf(const std::string& typeItem);
// The folder of a path the file dialog gave: all up to its last "/",
// whatever the name's extension.
std::string FolderOfChosenPath(const std::string& path);

// The list items a typed name selects: from the first item that begins
// with `prefix` (ASCII letters in any case, as the list box searches), up
// to nine consecutive items, or one when `single`. None for an empty
// prefix or one no item begins with.
std::vector<int> PrefixSelection(const std::vector<std::string>& items, const std::string& prefix, bool single);

// The item a call decides on. In one window (`single`) the caret item,
// when its text is the file name. In nine windows the items from eight
// above the caret down to it are read in turn until one is the file name;
// `load` is the last one read (the match, or the caret item), whose
// drawing the cell must hold. `matched` false: the name fits none.
struct CallChoice {
    bool matched = false;
    int load = -1;
};
CallChoice ChooseCalledItem(const std::vector<std::string>& items, int caret, const std::string& name, bool single);

// Records held by the drawing: the five single-figure counts and the
// counts of the nineteen element lists of a library drawing.
long DrawingRecords();

// ------------------------------------------------------------ hand-overs

// "｢path｣を削除してもいいですか。"
std::string DeleteQuestion(const std::string& path);
enum class DeleteResult { kDeleted, kDeclined, kRefused, kFailed };
// Deletes the library file `name` of `folder` after the question (caption
// "注意", Yes and No): only a plain name naming a regular file directly in
// the folder, not a link; anything else is refused unasked.
DeleteResult DeleteLibraryFile(const std::string& folder, const std::string& name, HWND owner);

// The path the main program opens for the library drawing `name` of
// `folder`: a native drawing as it is; for a DXF name the drawing now in
// the lists written on A1 paper (its extent fitted to 841 x 594 mm) under
// the home folder's CHGFILE folder, the name ending in ".zem" instead.
// A drawing of that name there is replaced only after the overwrite
// question. Empty when declined, refused (a path that does not fit its
// field) or not written.
std::string OpenHandOverPath(const std::string& folder, const std::string& name, HWND owner);
// The scale group 0 gets for an extent of w x h mm on A1 paper: the
// smaller of 841 / w and 594 / h.
double A1Scale(double width, double height);

// The call result {478, 700, 947, 22, block} that hands a called part to
// the main program: the block as held, its angle turned from the held
// degrees into radians by the exchange's own pi.
DDE_BUF CallResult(const B_LIBRARY& held);
constexpr double kExchangePi = korvo_math::kPi;

}  // namespace libmanager
