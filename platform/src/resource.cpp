/*
 * Keeps one process-wide list of resource modules and finds menus, strings, images and other
 * entries in them by numeric id. Each typed lookup hands its list and count members to a single
 * template, which walks the modules in turn and returns the first match or null. The results point
 * into the modules' own tables, so a module must stay alive while it is registered or its entries
 * are in use. The list has no lock.
 */
#include "platform/resource.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/sjis.h"

namespace {

// The registered modules, searched in the order registered. Programs
// register at start on the one UI thread.
std::vector<const ResourceModule*>& Modules() {
    // Created on first use, so a module registering from another file's static initialiser finds
    // it already constructed.
    static std::vector<const ResourceModule*> modules;
    return modules;
}

// The first entry with `id` among the modules' lists picked by `list`.
template <class T>
const T* Find(UINT id, const T* ResourceModule::*list, uint32_t ResourceModule::*count) {
    for (const ResourceModule* module : Modules()) {
        const T* entries = module->*list;
        // A module may leave a list null; it is then skipped whatever its count says.
        for (uint32_t i = 0; entries != nullptr && i < module->*count; ++i) {
            if (entries[i].id == id) return &entries[i];
        }
    }
    return nullptr;
}

}  // namespace

void RegisterResourceModule(const ResourceModule* module) {
    std::vector<const ResourceModule*>& modules = Modules();
    // Registering a module twice keeps its first place in the search order; null is ignored.
    if (module != nullptr && std::find(modules.begin(), modules.end(), module) == modules.end()) {
        modules.push_back(module);
    }
}

void UnregisterResourceModule(const ResourceModule* module) {
    std::vector<const ResourceModule*>& modules = Modules();
    modules.erase(std::remove(modules.begin(), modules.end(), module), modules.end());
}

const ResMenu* FindMenuResource(UINT id) {
    return Find(id, &ResourceModule::menus, &ResourceModule::menuCount);
}
const ResAccelTable* FindAcceleratorResource(UINT id) {
    return Find(id, &ResourceModule::accelerators, &ResourceModule::acceleratorCount);
}
const ResToolbar* FindToolbarResource(UINT id) {
    return Find(id, &ResourceModule::toolbars, &ResourceModule::toolbarCount);
}
const ResString* FindStringResource(UINT id) {
    return Find(id, &ResourceModule::strings, &ResourceModule::stringCount);
}
const ResImage* FindCursorResource(UINT id) {
    return Find(id, &ResourceModule::cursors, &ResourceModule::cursorCount);
}
const ResImage* FindIconResource(UINT id) {
    return Find(id, &ResourceModule::icons, &ResourceModule::iconCount);
}
const ResImage* FindBitmapResource(UINT id) {
    return Find(id, &ResourceModule::bitmaps, &ResourceModule::bitmapCount);
}
const ResDialog* FindDialogResource(UINT id) {
    return Find(id, &ResourceModule::dialogs, &ResourceModule::dialogCount);
}

int LoadString(UINT id, char* buffer, int size) {
    if (buffer == nullptr || size <= 0) return 0;
    const ResString* found = FindStringResource(id);
    if (found == nullptr || found->text == nullptr) {
        buffer[0] = '\0';
        return 0;
    }
    CopyTextField(buffer, static_cast<size_t>(size), found->text);
    // Measured in the buffer rather than in the source text, so the result counts what was
    // actually stored.
    return static_cast<int>(std::strlen(buffer));
}
