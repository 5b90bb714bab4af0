// The tree view control and its image list: items of CP932 text with an
// image and a selected image, under a parent, expanded or not, one of them
// selected. The items live here; the backend shows them.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/dc.h"
#include "platform/viewctrl.h"

// Styles (TVS_) are in platform/resource.h, with the templates'.

// An item's handle; null for none. Handles are never reused.
struct TreeItemTag;
using HTREEITEM = TreeItemTag*;
inline HTREEITEM const TVI_ROOT = reinterpret_cast<HTREEITEM>(-0x10000);
inline HTREEITEM const TVI_FIRST = reinterpret_cast<HTREEITEM>(-0x0FFFF);
inline HTREEITEM const TVI_LAST = reinterpret_cast<HTREEITEM>(-0x0FFFE);

// Expand codes.
constexpr UINT TVE_COLLAPSE = 0x0001;
constexpr UINT TVE_EXPAND = 0x0002;
constexpr UINT TVE_TOGGLE = 0x0003;
// SetImageList kinds.
constexpr int TVSIL_NORMAL = 0;
// What caused a selection (NMTREEVIEW::action).
constexpr UINT TVC_UNKNOWN = 0x0000;
constexpr UINT TVC_BYMOUSE = 0x0001;

// Notification codes.
constexpr UINT TVN_FIRST = static_cast<UINT>(-400);
constexpr UINT TVN_SELCHANGED = TVN_FIRST - 2;

struct TVITEM {
    UINT mask = 0;
    HTREEITEM hItem = nullptr;
    UINT state = 0;
    UINT stateMask = 0;
    char* pszText = nullptr;
    int cchTextMax = 0;
    int iImage = 0;
    int iSelectedImage = 0;
    int cChildren = 0;
    LPARAM lParam = 0;
};

// TVN_SELCHANGED: the item that lost the selection and the one that has it.
struct NMTREEVIEW {
    NMHDR hdr;
    UINT action = TVC_UNKNOWN;
    TVITEM itemOld;
    TVITEM itemNew;
    POINT ptDrag{0, 0};
};
using LPNMTREEVIEW = NMTREEVIEW*;

// System colours (an image list's background is the window colour):
// the window white, its text black, the dialog face light grey; black for
// another index.
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_BTNFACE = 15;
COLORREF GetSysColor(int index);

// Images of one size, taken from a bitmap resource whose pixels of the
// mask colour are transparent.
class CImageList {
public:
    // Cuts bitmap resource `bitmapId` into images `cx` pixels wide (its
    // height is theirs); FALSE when the resource is missing, `cx` is not
    // positive or the list already holds images. `grow` is unused.
    BOOL Create(UINT bitmapId, int cx, int grow, COLORREF mask);
    int GetImageCount() const { return static_cast<int>(images_.size()); }
    // The colour behind transparent pixels; CLR_NONE shows what lies under.
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const { return bkColor_; }
    // An image as ARGB pixels, row by row, its transparent pixels (the
    // mask colour, or transparent in the resource) with alpha 0.
    struct Picture {
        int width = 0;
        int height = 0;
        std::vector<uint32_t> argb;
    };
    // Null for no such image.
    const Picture* Image(int index) const;

private:
    std::vector<Picture> images_;
    COLORREF bkColor_ = 0xFFFFFFFF;
};
constexpr COLORREF CLR_NONE = 0xFFFFFFFF;

class CTreeCtrl : public CViewCtrl {
public:
    struct Node {
        std::string text;  // CP932
        int image = 0;
        int selectedImage = 0;
        HTREEITEM parent = nullptr;  // null for a root item
        std::vector<HTREEITEM> children;
        bool expanded = false;
        uintptr_t data = 0;
    };

    ViewType GetViewType() const override { return ViewType::kTreeView; }

    CImageList* SetImageList(CImageList* list, int kind);
    CImageList* GetImageList(int kind) const { return kind == TVSIL_NORMAL ? images_ : nullptr; }

    // A new item under `parent` (TVI_ROOT or null: at the top) after
    // `after` (TVI_FIRST, TVI_LAST or a child of `parent`); null when the
    // parent or the place is no item of the tree.
    HTREEITEM InsertItem(const char* text, int image, int selectedImage, HTREEITEM parent = TVI_ROOT,
                         HTREEITEM after = TVI_LAST);
    HTREEITEM InsertItem(const char* text, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST);
    // Deletes the item and everything under it; a selection inside goes.
    BOOL DeleteItem(HTREEITEM item);
    BOOL DeleteAllItems();
    UINT GetCount() const { return static_cast<UINT>(nodes_.size()); }

    std::string GetItemText(HTREEITEM item) const;
    BOOL SetItemText(HTREEITEM item, const char* text);
    BOOL GetItemImage(HTREEITEM item, int& image, int& selectedImage) const;
    BOOL SetItemData(HTREEITEM item, uintptr_t data);
    uintptr_t GetItemData(HTREEITEM item) const;

    // The walk: null where there is no such item.
    HTREEITEM GetRootItem() const { return roots_.empty() ? nullptr : roots_.front(); }
    HTREEITEM GetParentItem(HTREEITEM item) const;
    HTREEITEM GetChildItem(HTREEITEM item) const;
    HTREEITEM GetNextSiblingItem(HTREEITEM item) const;
    HTREEITEM GetPrevSiblingItem(HTREEITEM item) const;
    BOOL ItemHasChildren(HTREEITEM item) const;

    BOOL Expand(HTREEITEM item, UINT code);
    bool IsExpanded(HTREEITEM item) const;
    // Selects the item (null: none) and, when the selection changes, sends
    // TVN_SELCHANGED; the item's ancestors are expanded so it shows.
    BOOL SelectItem(HTREEITEM item);
    HTREEITEM GetSelectedItem() const { return selected_; }

    const Node* FindNode(HTREEITEM item) const;
    const std::vector<HTREEITEM>& Roots() const { return roots_; }

    // User input (backend and test driver): the user selected `item`,
    // queued for the loop (TVN_SELCHANGED, action TVC_BYMOUSE); the user
    // expanded or collapsed it (the state at once, no notification).
    void SelectByUser(HTREEITEM item);
    void ExpandByUser(HTREEITEM item, bool expanded);

protected:
    void OnViewInput(UINT what, LPARAM value) override;

private:
    std::vector<HTREEITEM>* SiblingsOf(HTREEITEM parent);
    const std::vector<HTREEITEM>* SiblingsOf(HTREEITEM parent) const;
    void Select(HTREEITEM item, UINT action);
    void Forget(HTREEITEM item);

    std::map<HTREEITEM, Node> nodes_;
    std::vector<HTREEITEM> roots_;
    HTREEITEM selected_ = nullptr;
    CImageList* images_ = nullptr;
};
