/*
 * Keeps a tree control's items in memory, together with the image lists that supply their
 * pictures. A handle keys a map of nodes, and order lives in lists of child handles, one in each
 * node plus one for the top level, so an item always stands in both the map and one list. Changes
 * made by the program take effect at once and call Changed() where they alter what is shown. A
 * user's selection instead goes through PostViewInput and comes back in OnViewInput, where the
 * handle is checked again. Both ways of selecting meet in Select, which sends TVN_SELCHANGED.
 */
#include "platform/treeview.h"

#include <algorithm>

#include "platform/resource.h"

namespace {

constexpr UINT kSelect = 1;

// The counter is shared by all trees, so a handle from one tree is not found in another. Starting
// at 1 leaves nullptr free to mean no item.
HTREEITEM NewHandle() {
    // Handles count up from 1 and are never reused; the special ones
    // (TVI_ROOT, ...) lie at the top of the address range.
    static uintptr_t counter = 0;
    return reinterpret_cast<HTREEITEM>(++counter);
}

bool IsRoot(HTREEITEM parent) { return parent == nullptr || parent == TVI_ROOT; }

}  // namespace

// Any index other than the two handled here gives black.
COLORREF GetSysColor(int index) {
    switch (index) {
        case COLOR_WINDOW: return RGB(255, 255, 255);
        case COLOR_BTNFACE: return RGB(240, 240, 240);
        default: return RGB(0, 0, 0);
    }
}

// Cuts one wide bitmap into pictures cx wide and as high as the bitmap; the height argument is
// ignored. It fails without adding anything if the list already holds pictures.
BOOL CImageList::Create(UINT bitmapId, int cx, int, COLORREF mask) {
    const ResImage* res = FindBitmapResource(bitmapId);
    if (res == nullptr || res->pixels == nullptr || cx <= 0 || !images_.empty() || res->width < cx ||
        res->height <= 0) {
        return FALSE;
    }
    // Whole pictures only: a bitmap 50 wide with cx 16 gives 3, and the last 2 columns are
    // dropped.
    const int count = res->width / cx;
    for (int n = 0; n < count; ++n) {
        Picture p;
        p.width = cx;
        p.height = res->height;
        p.argb.reserve(static_cast<size_t>(cx) * static_cast<size_t>(res->height));
        for (int y = 0; y < res->height; ++y) {
            for (int x = 0; x < cx; ++x) {
                // Rows run across the whole strip, so picture n starts n * cx pixels into each
                // row. With width 48, cx 16, n 1 and y 2, the row begins at 2 * 48 + 16 = 112.
                uint32_t argb = res->pixels[static_cast<size_t>(y) * static_cast<size_t>(res->width) +
                                            static_cast<size_t>(n * cx + x)];
                // The resource keeps red in bits 16 to 23 but a COLORREF keeps it in the low byte,
                // so the pixel is reordered before it is compared with the mask.
                const COLORREF rgb = RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
                // A match loses only its alpha: with mask RGB(255, 0, 255), 0xFFFF00FF becomes
                // 0x00FF00FF.
                if (rgb == (mask & 0xFFFFFF)) argb &= 0x00FFFFFF;
                p.argb.push_back(argb);
            }
        }
        images_.push_back(std::move(p));
    }
    return TRUE;
}

COLORREF CImageList::SetBkColor(COLORREF color) {
    const COLORREF old = bkColor_;
    bkColor_ = color;
    return old;
}

const CImageList::Picture* CImageList::Image(int index) const {
    return index >= 0 && index < GetImageCount() ? &images_[static_cast<size_t>(index)] : nullptr;
}

// Only the pointer is stored. A nullptr result means either an unsupported kind, which changes
// nothing, or that no list was set before.
CImageList* CTreeCtrl::SetImageList(CImageList* list, int kind) {
    if (kind != TVSIL_NORMAL) return nullptr;
    CImageList* old = images_;
    images_ = list;
    Changed();
    return old;
}

// Returns the list that holds the children of parent, with nullptr and TVI_ROOT both meaning the
// top level. The result is nullptr only for an unknown handle.
std::vector<HTREEITEM>* CTreeCtrl::SiblingsOf(HTREEITEM parent) {
    if (IsRoot(parent)) return &roots_;
    auto it = nodes_.find(parent);
    return it != nodes_.end() ? &it->second.children : nullptr;
}

const std::vector<HTREEITEM>* CTreeCtrl::SiblingsOf(HTREEITEM parent) const {
    return const_cast<CTreeCtrl*>(this)->SiblingsOf(parent);
}

const CTreeCtrl::Node* CTreeCtrl::FindNode(HTREEITEM item) const {
    auto it = nodes_.find(item);
    return it != nodes_.end() ? &it->second : nullptr;
}

// An unknown parent, or an after that is not a child of that parent, fails before a handle is used
// up or anything is changed. A null after appends, as TVI_LAST does.
HTREEITEM CTreeCtrl::InsertItem(const char* text, int image, int selectedImage, HTREEITEM parent, HTREEITEM after) {
    std::vector<HTREEITEM>* siblings = SiblingsOf(parent);
    if (siblings == nullptr) return nullptr;
    auto place = siblings->end();
    if (after == TVI_FIRST) {
        place = siblings->begin();
    } else if (after != TVI_LAST && after != nullptr) {
        place = std::find(siblings->begin(), siblings->end(), after);
        if (place == siblings->end()) return nullptr;
        ++place;
    }
    const HTREEITEM item = NewHandle();
    Node node;
    node.text = text != nullptr ? text : "";
    node.image = image;
    node.selectedImage = selectedImage;
    // Top-level items store nullptr even when TVI_ROOT was passed, so walks up through the parents
    // end there.
    node.parent = IsRoot(parent) ? nullptr : parent;
    siblings->insert(place, item);
    nodes_.emplace(item, std::move(node));
    Changed();
    return item;
}

HTREEITEM CTreeCtrl::InsertItem(const char* text, HTREEITEM parent, HTREEITEM after) {
    return InsertItem(text, 0, 0, parent, after);
}

// Removes an item and everything below it from the map, but leaves the parent's list alone;
// DeleteItem takes the top item out of that. If the selection was in the branch it is cleared with
// no TVN_SELCHANGED.
void CTreeCtrl::Forget(HTREEITEM item) {
    auto it = nodes_.find(item);
    if (it == nodes_.end()) return;
    // Copied because erasing the node destroys its own list before the loop runs.
    const std::vector<HTREEITEM> children = it->second.children;
    nodes_.erase(it);
    if (selected_ == item) selected_ = nullptr;
    for (HTREEITEM child : children) Forget(child);
}

BOOL CTreeCtrl::DeleteItem(HTREEITEM item) {
    if (item == TVI_ROOT) return DeleteAllItems();
    const Node* node = FindNode(item);
    if (node == nullptr) return FALSE;
    std::vector<HTREEITEM>* siblings = SiblingsOf(node->parent);
    // Must come before Forget, which destroys the node whose parent led to this list. The find
    // succeeds because each node in the map is also in its parent's list.
    siblings->erase(std::find(siblings->begin(), siblings->end(), item));
    Forget(item);
    Changed();
    return TRUE;
}

BOOL CTreeCtrl::DeleteAllItems() {
    nodes_.clear();
    roots_.clear();
    selected_ = nullptr;
    Changed();
    return TRUE;
}

std::string CTreeCtrl::GetItemText(HTREEITEM item) const {
    const Node* node = FindNode(item);
    return node != nullptr ? node->text : std::string();
}

BOOL CTreeCtrl::SetItemText(HTREEITEM item, const char* text) {
    auto it = nodes_.find(item);
    if (it == nodes_.end()) return FALSE;
    it->second.text = text != nullptr ? text : "";
    Changed();
    return TRUE;
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM item, int& image, int& selectedImage) const {
    const Node* node = FindNode(item);
    if (node == nullptr) return FALSE;
    image = node->image;
    selectedImage = node->selectedImage;
    return TRUE;
}

// Does not call Changed(), unlike SetItemText.
BOOL CTreeCtrl::SetItemData(HTREEITEM item, uintptr_t data) {
    auto it = nodes_.find(item);
    if (it == nodes_.end()) return FALSE;
    it->second.data = data;
    return TRUE;
}

// A result of 0 can mean an unknown item as well as stored data of 0.
uintptr_t CTreeCtrl::GetItemData(HTREEITEM item) const {
    const Node* node = FindNode(item);
    return node != nullptr ? node->data : 0;
}

HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM item) const {
    const Node* node = FindNode(item);
    return node != nullptr ? node->parent : nullptr;
}

HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM item) const {
    // GetChildItem(TVI_ROOT) is the first root item, as the window system has it.
    const std::vector<HTREEITEM>* children = SiblingsOf(item);
    return children != nullptr && !children->empty() ? children->front() : nullptr;
}

HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM item) const {
    const Node* node = FindNode(item);
    if (node == nullptr) return nullptr;
    const std::vector<HTREEITEM>& siblings = *SiblingsOf(node->parent);
    auto it = std::find(siblings.begin(), siblings.end(), item);
    // Reading it + 1 is valid because a known item is always in its parent's list, so it is never
    // end().
    return it + 1 != siblings.end() ? *(it + 1) : nullptr;
}

HTREEITEM CTreeCtrl::GetPrevSiblingItem(HTREEITEM item) const {
    const Node* node = FindNode(item);
    if (node == nullptr) return nullptr;
    const std::vector<HTREEITEM>& siblings = *SiblingsOf(node->parent);
    auto it = std::find(siblings.begin(), siblings.end(), item);
    return it != siblings.begin() ? *(it - 1) : nullptr;
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM item) const {
    const Node* node = FindNode(item);
    return node != nullptr && !node->children.empty() ? TRUE : FALSE;
}

BOOL CTreeCtrl::Expand(HTREEITEM item, UINT code) {
    auto it = nodes_.find(item);
    if (it == nodes_.end()) return FALSE;
    bool& expanded = it->second.expanded;
    // Only the low two bits choose the action and higher flag bits are ignored: TVE_COLLAPSERESET
    // | TVE_COLLAPSE, 0x8001, simply collapses. A code with both bits clear fails.
    switch (code & 0x3) {
        case TVE_EXPAND: expanded = true; break;
        case TVE_COLLAPSE: expanded = false; break;
        case TVE_TOGGLE: expanded = !expanded; break;
        default: return FALSE;
    }
    Changed();
    return TRUE;
}

bool CTreeCtrl::IsExpanded(HTREEITEM item) const {
    const Node* node = FindNode(item);
    return node != nullptr && node->expanded;
}

// Callers check first that the item exists or is nullptr, and that it differs from the current
// selection. With nullptr no ancestor is opened and the notification carries 0 as the new lParam.
void CTreeCtrl::Select(HTREEITEM item, UINT action) {
    const HTREEITEM old = selected_;
    // Set before the notification goes out, so a handler that asks for the selection gets the new
    // item.
    selected_ = item;
    // The selected item shows: its ancestors open.
    for (HTREEITEM p = GetParentItem(item); p != nullptr; p = GetParentItem(p)) nodes_[p].expanded = true;
    Changed();
    NMTREEVIEW n;
    n.action = action;
    n.itemOld.hItem = old;
    n.itemOld.lParam = static_cast<LPARAM>(GetItemData(old));
    n.itemNew.hItem = item;
    n.itemNew.lParam = static_cast<LPARAM>(GetItemData(item));
    Notify(n.hdr, TVN_SELCHANGED);
}

// Passing nullptr clears the selection. Selecting the current item again succeeds without a
// notification.
BOOL CTreeCtrl::SelectItem(HTREEITEM item) {
    if (item != nullptr && FindNode(item) == nullptr) return FALSE;
    if (item != selected_) Select(item, TVC_UNKNOWN);
    return TRUE;
}

// Changes nothing itself: the handle travels as an LPARAM, and OnViewInput casts it back and makes
// the selection.
void CTreeCtrl::SelectByUser(HTREEITEM item) { PostViewInput(kSelect, reinterpret_cast<LPARAM>(item)); }

void CTreeCtrl::ExpandByUser(HTREEITEM item, bool expanded) {
    // The widget that reported it shows it already.
    auto it = nodes_.find(item);
    // No Changed() here, unlike Expand, and an unknown item is ignored.
    if (it != nodes_.end()) it->second.expanded = expanded;
}

void CTreeCtrl::OnViewInput(UINT what, LPARAM value) {
    const auto item = reinterpret_cast<HTREEITEM>(value);
    // The item may have gone while the input waited.
    if (what != kSelect || FindNode(item) == nullptr) return;
    // Since handles are never reused, an old one cannot select a newer item by mistake.
    // TVC_BYMOUSE lets a handler tell this from SelectItem, which sends TVC_UNKNOWN.
    if (item != selected_) Select(item, TVC_BYMOUSE);
}
