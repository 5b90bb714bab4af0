#include "file_history.h"

#include <strings.h>

#include <cstring>
#include <set>
#include <string>

#include "main_frame.h"
#include "platform/file.h"
#include "platform/home.h"
#include "platform/sjis.h"
#include "platform/ui.h"

namespace {

constexpr const char* kFolderFile = "DATA\\FUSED.DAT";

struct FolderUsed {
    char folder[100];
    char name[260];
};
static_assert(sizeof(FolderUsed) == 360, "DATA\\FUSED.DAT is 360 bytes");

USED_FILE& MenuList() {
    static USED_FILE list{};
    return list;
}

// The list in the file, or an empty one when the file is missing or short.
// Its count is the one it may be trusted with.
USED_FILE StoredList(const std::string& path) {
    USED_FILE list{};
    CFile in;
    if (!in.Open(path.c_str(), CFile::modeRead | CFile::typeBinary)) return list;
    if (in.Read(&list, sizeof list) != sizeof list) return USED_FILE{};
    list.count = TrustedRecentCount(list);
    return list;
}

}  // namespace

std::string RememberedFolder() {
    std::string path;
    FolderUsed used{};
    if (!HomePath(kFolderFile, &path)) return {};
    CFile in;
    if (!in.Open(path.c_str(), CFile::modeRead)) return {};
    if (in.Read(&used, sizeof used) != sizeof used) return {};
    if (std::memchr(used.folder, 0, sizeof used.folder) == nullptr) return {};
    return used.folder;
}

void RememberFolder(const std::string& folder, const std::string& name) {
    FolderUsed used{};
    if (!CopyTextField(used.folder, sizeof used.folder, folder.c_str()) ||
        !CopyTextField(used.name, sizeof used.name, name.c_str())) {
        return;
    }
    std::string path;
    if (!HomePath(kFolderFile, &path)) return;
    CFile out;
    if (!out.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite)) return;
    try {
        out.Write(&used, sizeof used);
        out.Close();
    } catch (const CFileException&) {
    }
}

void KeepRecentMenuList(const USED_FILE& list) {
    MenuList() = list;
    MenuList().count = TrustedRecentCount(list);
    // Saves killed before they put their file in place left their
    // temporaries beside it, as large as the drawing; the drawings' own
    // saves remove them only when that drawing is saved again.
    std::set<std::string> folders;
    for (int i = 0; i < MenuList().count; ++i) {
        const std::string path = RecentMenuPath(i + 1);
        const size_t slash = path.rfind('/');
        if (slash != std::string::npos) folders.insert(slash == 0 ? "/" : path.substr(0, slash));
    }
    for (const std::string& folder : folders) RemoveLeftoverTemporariesIn(folder.c_str());
}

std::string RecentMenuPath(int n) {
    const USED_FILE& list = MenuList();
    if (n < 1 || n > list.count) return {};
    return std::string(list.path[n - 1], strnlen(list.path[n - 1], sizeof list.path[n - 1]));
}

int CMainFrame::OpenRecentFile(int n) {
    std::string path = RecentMenuPath(n);
    if (path.empty()) {
        MessageBeep(0xFFFFFFFF);
        return 0;
    }
    if (path.size() >= 4 && path[path.size() - 4] == '.') path.resize(path.size() - 4);
    OpenDrawing(path.c_str(), "");
    return 1;
}

int CMainFrame::AddRecentFile(const char* path) {
    std::string file;
    if (path == nullptr || !HomePath(kRecentFileName, &file)) return 0;
    USED_FILE list = StoredList(file);
    // A path is kept whole or not at all: a cut one would open another file.
    if (std::strlen(path) >= sizeof list.path[0]) return 0;
    for (int i = 0; i < list.count; ++i) {
        if (strcasecmp(list.path[i], path) == 0) return 1;
    }
    if (list.count < kRecentFileLimit) {
        CopyTextField(list.path[list.count], sizeof list.path[0], path);
        ++list.count;
    } else {
        std::memmove(list.path[1], list.path[0], 9 * sizeof list.path[0]);
        CopyTextField(list.path[0], sizeof list.path[0], path);
    }
    CFile out;
    if (!out.Open(file.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary)) return 0;
    try {
        out.Write(&list, sizeof list);
        out.Close();
    } catch (const CFileException&) {
        return 0;
    }
    return 1;
}

int CMainFrame::ClearFileHistory() {
    std::string file;
    if (HomePath(kRecentFileName, &file)) DeleteFile(file.c_str());
    return 1;
}
