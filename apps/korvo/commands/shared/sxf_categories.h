// The design categories and drawing kinds of the public CAD drawing
// standard for electronic deliverables (the drawings exchanged as SXF
// files): a fixed tree of 28 categories, 10 sub-folders and 267 drawings,
// built into the program. The SXF pen dialog shows it under its tree's
// root; the new-drawing and layer dialogs hang it under their item
// "国土交通省". A chosen drawing is named by an SXF_SELECT, the key by which
// the standard's pen tables (shared/sxf_pen_tables.h) find its pens.
#pragma once

#include <cstdint>
#include <string>

#include "platform/treeview.h"

#pragma pack(push, 1)

// The item last chosen in a category tree, copied whole between dialogs.
// A drawing (an item without children) has depth 2 (category > drawing) or
// 3 (category > sub-folder > drawing): name 0 is the drawing, name 1 its
// parent, name 2 its grandparent, so the category is name depth-1. A
// category or sub-folder has depth 0 and name 0 alone holds its text.
struct SXF_SELECT {
    uint8_t depth;
    char name[5][256];  // zero-ended CP932
};
static_assert(sizeof(SXF_SELECT) == 1 + 5 * 256, "SXF_SELECT is a depth and five names");

#pragma pack(pop)

namespace sxf {

// The tree's images (bitmap 401): a closed folder, an open folder, a pen.
constexpr unsigned kTreeBitmap = 401;
constexpr int kTreeImageWidth = 16;
constexpr int kFolderImage = 0;
constexpr int kPenImage = 2;

// One item of the tree, in the order the tree shows them: level 0 a
// category, 1 a drawing or a sub-folder of that category, 2 a drawing of
// the sub-folder before it.
struct CategoryItem {
    int level;
    const char* text;  // CP932
};
// The whole tree, in order, and its length.
const CategoryItem* CategoryItems();
int CategoryItemCount();

// Inserts every category with its sub-folders and drawings as the last
// children of `parent` (TVI_ROOT for the top) of `tree`, expands every
// category and sub-folder and then `parent`, and answers the item of the
// first category ("道路詳細設計"); null for a null tree or a parent that is
// no item of it. Categories and sub-folders show the folder image,
// drawings the pen image; the caller sets the image list if it wants them.
HTREEITEM FillCategoryTree(HTREEITEM parent, CTreeCtrl* tree);

// The selection record of `item` of `tree`: its text, and for an item
// without children the texts of its ancestors up to the top of the tree.
// A null item gives the zero record.
SXF_SELECT SelectionOf(const CTreeCtrl& tree, HTREEITEM item);

// Takes the outermost name off a drawing's record (a root item the caller
// hangs the categories under, such as "国土交通省"): its name cleared and
// the depth one less. A record of depth 0 stays as it is.
void DropRoot(SXF_SELECT* selection);

// The drawing's path as the dialog shows it, the category first, names
// joined by "/": "道路詳細設計/位置図". Empty for a record of depth 0.
std::string PathOf(const SXF_SELECT& selection);

}  // namespace sxf
