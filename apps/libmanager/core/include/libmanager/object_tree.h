// The data side of the symbol view: the drawing file named by the symbol
// parameters read by symbol mode, the objects (blocks) of its placements
// listed as a tree, and the object the user picks in the tree expanded
// into the object store for the preview.
//
// Symbol modes: 947 call (the placements of the file, each object once),
// 946 register (the main program's selection as one new object, with the
// objects it will nest), 956 reference (the nesting of one placed object).
//
// The tree is kept as nodes in insertion order, each naming its parent
// node (or none, a root item); the view inserts them into its tree control
// in that order, so a parent is always there before its children.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "objset/objset.h"
#include "platform/treeview.h"
#include "platform/types.h"
#include "records/library_exchange.h"

namespace libmanager {

constexpr int32_t kSymbolModeCall = 947;
constexpr int32_t kSymbolModeRegister = 946;
constexpr int32_t kSymbolModeRefer = 956;

// The symbol mode of a symbol command (703, 704, 705); 0 for another id.
int32_t SymbolModeOf(int32_t command);

// The root item of register mode.
extern const char* const kNewObjectName;  // "新しいオブジェクト"
// What a file of another version is refused with, caption "注意".
extern const char* const kObjectVersionMessage;  // "バージョン情報が異なる為読み込めません。"

struct ObjectTreeNode {
    std::string name;  // CP932
    int parent = -1;   // the parent node, -1 for a root item
    int record = -1;   // the placement the node belongs to, -1 for none
};


// Puts `nodes` into the tree control (emptied first), each parent
// expanded; every item carries its node, which NodeOfItem gives back (-1
// for none, and for a null item: nothing chosen).
void FillTreeControl(CTreeCtrl& tree, const std::vector<ObjectTreeNode>& nodes);
int NodeOfItem(const CTreeCtrl& tree, HTREEITEM item);

class CObjectTree : public CObjectList {
public:
    CObjectTree() = default;
    ~CObjectTree();
    CObjectTree(const CObjectTree&) = delete;
    CObjectTree& operator=(const CObjectTree&) = delete;

    struct LoadResult {
        // 0 when the file could not be opened (nothing else changed but the
        // release of what the last load left), else 1.
        int result = 0;
        // The tree was built anew from the file.
        bool filled = false;
        // Why the file was refused (CP932), empty when it was read.
        std::string reason;
    };

    // Releases what the last load left, then reads the file at `path` by
    // `mode`: call and reference read the object section alone (masters,
    // placements and their links) of a 3.56, 4.0 or 5.0 drawing, whose tag
    // the reader checks first; a file of another version is refused with
    // kObjectVersionMessage in a message box owned by `owner`, and the
    // tree keeps its items. Register reads the whole drawing and empties
    // the lists a block cannot hold. A file the readers refuse loads
    // nothing. An empty path in register mode loads nothing and is no
    // failure.
    LoadResult Load(int32_t mode, const std::string& path, HWND owner = kNoWindow);

    // Frees the tree copy, the placements of the object store with all
    // they own (the masters stay) and the lists of elements a block
    // cannot hold.
    void Release();

    // The tree as the view shows it; in register mode it stays after the
    // copy is freed, but choosing changes nothing there.
    const std::vector<ObjectTreeNode>& Nodes() const { return nodes_; }
    // The placements behind the tree (call and reference mode).
    int Records() const { return static_cast<int>(records_.size()); }

    // The user chose node `node` (-1: none chosen): its placement, whole
    // also for a nested node, expanded into the object store unturned, and
    // its object number and name put into `block`. False, the block as it
    // was, in register mode, for a node of no placement and without any.
    bool Choose(int node, SYMBOL_PARAM* block);

private:
    struct Record {
        LIB_LINK link{};
        std::vector<std::vector<LIB_NEST_HEAD>> heads;
        std::vector<LIB_NEST_LEVEL> levels;
    };
    void CopyLinks(size_t room);
    void DropPlacements();
    void FillObjectTree();
    void FillNewObjectTree();
    // The nodes of record r's nested objects under `top` (its own node, or
    // the root item of register mode).
    void AddNested(int r, int top);

    int32_t mode_ = kSymbolModeCall;
    std::vector<Record> records_;
    std::vector<ObjectTreeNode> nodes_;
};

}  // namespace libmanager
