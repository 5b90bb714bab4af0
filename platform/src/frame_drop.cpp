// Files dropped on windows: which windows take them, and the handles that
// carry a drop's paths to WM_DROPFILES.
#include <algorithm>
#include <cstring>
#include <map>
#include <set>

#include "platform/frame.h"

namespace {

struct Drop {
    std::vector<std::string> paths;  // CP932
    POINT point{0, 0};               // in the client area of the window that got it
};

struct Drops {
    std::set<HWND> accepting;
    std::map<HDROP, Drop> open;
    HDROP last = 0;
};

Drops& D() {
    static Drops drops;
    return drops;
}

}  // namespace

void DragAcceptFiles(HWND window, BOOL accept) {
    if (!IsWindow(window)) return;
    Drops& d = D();
    // Windows that are gone leave the set here (ids are never reused).
    for (auto it = d.accepting.begin(); it != d.accepting.end();) {
        it = IsWindow(*it) ? std::next(it) : d.accepting.erase(it);
    }
    if (accept) {
        d.accepting.insert(window);
    } else {
        d.accepting.erase(window);
    }
}

HWND DropTargetOf(HWND window) {
    for (HWND w = window; w != kNoWindow; w = GetParent(w)) {
        if (D().accepting.count(w) != 0 && IsWindow(w)) return w;
    }
    return kNoWindow;
}

HWND DropFiles(HWND window, const std::vector<std::string>& paths, POINT client) {
    const HWND target = DropTargetOf(window);
    if (target == kNoWindow || paths.empty()) return kNoWindow;
    Drops& d = D();
    Drop drop;
    drop.paths = paths;
    drop.point = client;
    ClientToScreen(window, &drop.point);
    ScreenToClient(target, &drop.point);
    if (++d.last == 0) ++d.last;
    const HDROP handle = d.last;
    d.open.emplace(handle, std::move(drop));
    if (!PostMessage(target, WM_DROPFILES, handle, 0)) {
        d.open.erase(handle);
        return kNoWindow;
    }
    return target;
}

UINT DragQueryFile(HDROP drop, UINT index, char* buffer, UINT size) {
    auto it = D().open.find(drop);
    if (buffer != nullptr && size > 0) buffer[0] = '\0';
    if (it == D().open.end()) return 0;
    const std::vector<std::string>& paths = it->second.paths;
    if (index == 0xFFFFFFFF) return static_cast<UINT>(paths.size());
    if (index >= paths.size()) return 0;
    const std::string& path = paths[index];
    if (buffer == nullptr) return static_cast<UINT>(path.size());
    // A cut path would name another file: all of it or nothing.
    if (path.size() + 1 > size) return 0;
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    return static_cast<UINT>(path.size());
}

BOOL DragQueryPoint(HDROP drop, POINT* point) {
    auto it = D().open.find(drop);
    if (it == D().open.end() || point == nullptr) return FALSE;
    *point = it->second.point;
    return TRUE;
}

void DragFinish(HDROP drop) { D().open.erase(drop); }

size_t PendingDrops() { return D().open.size(); }
