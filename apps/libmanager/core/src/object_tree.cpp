// The symbol view's loading of objects and its tree.
#include "libmanager/object_tree.h"

#include <cstring>

#include "IsoLineList/IsoLineList.h"
#include "ZemFile/ZemFile.h"
#include "arcset/arcset.h"
#include "bitmapset/bitmapset.h"
#include "bodyset/bodyset.h"
#include "gridset/gridset.h"
#include "mtextset/mtextset.h"
#include "openset/openset.h"
#include "pillarset/pillarset.h"
#include "platform/file.h"
#include "platform/treeview.h"
#include "platform/ui.h"
#include "signset/signset.h"
#include "stairset/stairset.h"
#include "steelset/steelset.h"
#include "wallset/wallset.h"
#include "zeminfo/native_header.h"
#include "zeminfo/zeminfo.h"

namespace libmanager {

// Reads a drawing or symbol file into the shared object store and turns its objects into a flat
// list of nodes, each holding the index of its parent and of its record. Load releases the
// previous contents, reads the file and fills the nodes in one of two ways. In register mode the
// placements stay in the store and no records are kept; otherwise they are copied into records_
// and then deleted from the store. Choose later makes an object again from its record.
const char* const kNewObjectName = "新しいオブジェクト";
const char* const kObjectVersionMessage = "バージョン情報が異なる為読み込めません。";

namespace {

const char* const kCaption = "注意";

std::string NameOf(const OBJ_PARAM& head) { return std::string(head.name, strnlen(head.name, sizeof head.name)); }

// The store's single figures emptied; its section stays.
class EmptyStore : public CSingleList {
public:
    void Empty() {
        std::memset(CSingleList::data.pos.count, 0, sizeof CSingleList::data.pos.count);
        SetZeroPointer(&CSingleList::data.pos);
    }
};

// Release deletes the placements between this group and FreeListsAfterBlocks, while a register
// load runs both groups in a row and so keeps the placements.
void FreeListsBeforeBlocks() {
    CStreetList().FreeMemory();
    CPillarList().FreeMemory();
    CWallList().FreeMemory();
    COpenwallList().FreeMemory();
    CSteelList().FreeMemory();
    CArcObjList().FreeMemory();
    CSignList().FreeMemory();
}

void FreeListsAfterBlocks() {
    CStairList().FreeMemory();
    CKutaiList().FreeMemory();
    CMtextList().FreeMemory();
    CBitmapList().FreeMemory();
    CIsoLineList().FreeMemory();
}

}  // namespace

int32_t SymbolModeOf(int32_t command) {
    switch (command) {
    case kCmdSymbolCall:
        return kSymbolModeCall;
    case kCmdSymbolRegister:
        return kSymbolModeRegister;
    case kCmdSymbolRefer:
        return kSymbolModeRefer;
    default:
        return 0;
    }
}

void FillTreeControl(CTreeCtrl& tree, const std::vector<ObjectTreeNode>& nodes) {
    tree.DeleteAllItems();
    std::vector<HTREEITEM> items;
    for (size_t i = 0; i < nodes.size(); ++i) {
        const int parent = nodes[i].parent;
        HTREEITEM under = TVI_ROOT;
        if (parent >= 0 && static_cast<size_t>(parent) < i) under = items[static_cast<size_t>(parent)];
        HTREEITEM item = tree.InsertItem(nodes[i].name.c_str(), under, TVI_LAST);
        // The data is the index plus one, so an item whose data is 0 comes back from NodeOfItem as
        // -1, no node.
        if (item != nullptr) tree.SetItemData(item, i + 1);
        // Expanded after the insertion, as a parent without children has nothing to expand.
        if (under != TVI_ROOT) tree.Expand(under, TVE_EXPAND);
        // Stored even when the insertion failed, so that items stays in step with nodes.
        items.push_back(item);
    }
}

int NodeOfItem(const CTreeCtrl& tree, HTREEITEM item) {
    if (item == nullptr || tree.FindNode(item) == nullptr) return -1;
    return static_cast<int>(tree.GetItemData(item)) - 1;
}

CObjectTree::~CObjectTree() = default;

void CObjectTree::DropPlacements() {
    // From the last: each removal leaves the earlier ones where they are.
    for (long i = CObjectList::No - 1; i >= 0; --i) Delete(i);
}

void CObjectTree::Release() {
    records_.clear();
    FreeListsBeforeBlocks();
    DropPlacements();
    FreeListsAfterBlocks();
}

namespace {

// A reason with the name of the file it is about, as the browser tells it.
std::string Named(const std::string& path, const char* why) {
    const size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return name.empty() ? std::string(why) : name + ": " + why;
}

}  // namespace

// result.result and filled tell different things. The first is 1 in register mode whatever
// happens, and otherwise from the moment the file opens, so an unsupported version still returns
// 1; filled is set only once the tree is built.
CObjectTree::LoadResult CObjectTree::Load(int32_t mode, const std::string& path, HWND owner) {
    LoadResult result;
    Release();
    mode_ = mode;
    if (mode == kSymbolModeRegister) {
        result.result = 1;
        if (path.empty()) return result;
        CZemFile drawing;
        if (drawing.ReadFile(path.c_str()) != 1) {
            drawing.EmptyDrawing();
            result.reason = Named(path, "ファイルが壊れているため読み込めません。");
            return result;
        }
        // DropPlacements is left out here because FillNewObjectTree reads the placements next.
        FreeListsBeforeBlocks();
        FreeListsAfterBlocks();
        FillNewObjectTree();
        result.filled = true;
        return result;
    }

    EmptyStore().Empty();
    CFile file;
    if (path.empty() || !file.Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite)) {
        result.reason = Named(path, "ファイルを開けません。");
        return result;
    }
    result.result = 1;
    // The tag goes to a local buffer first and is copied to CZemInfo::version only once accepted.
    // A tag that cannot be read counts as kUnknown and is refused like an unsupported one.
    char tag[sizeof CZemInfo::version] = {};
    const ZemVersion version = CZemInfo().GetVersion(tag, &file) == 1 ? ZemVersionOfTag(tag) : ZemVersion::kUnknown;
    if (version != ZemVersion::k356 && version != ZemVersion::k40 && version != ZemVersion::k50) {
        MessageBox(owner, kObjectVersionMessage, kCaption, MB_OK | MB_ICONEXCLAMATION);
        result.reason = Named(path, kObjectVersionMessage);
        return result;
    }
    std::memcpy(CZemInfo::version, tag, sizeof CZemInfo::version);
    file.Close();
    // SeekToTop works on the path, so the file is closed before it and opened again after it; an
    // offset of 0 counts as failure.
    const ULONGLONG at = SeekToTop(path.c_str());
    if (at == 0 || !file.Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite)) {
        result.reason = Named(path, "ファイルが壊れているため読み込めません。");
        return result;
    }
    bool read = false;
    try {
        file.Seek(static_cast<LONGLONG>(at), CFile::begin);
        read = ReadZemformat(&file) == 1;
    } catch (const CFileException&) {
        read = false;
    }
    if (!read) {
        result.reason = Named(path, "ファイルが壊れているため読み込めません。");
        return result;
    }
    FillObjectTree();
    result.filled = true;
    return result;
}

// Copies the nested heads as well, so the records outlive the placements they came from. room only
// sets the capacity.
void CObjectTree::CopyLinks(size_t room) {
    records_.clear();
    records_.reserve(room);
    for (long i = 0; i < CObjectList::No; ++i) {
        const LINK& link = CObjectList::insert[i];
        Record r;
        r.link.level_count = link.levels != nullptr && link.level_count > 0 ? link.level_count : 0;
        r.link.head = link.head;
        r.link.tree_item = -1;
        for (long l = 0; l < r.link.level_count; ++l) {
            const NEST_LEVEL& level = link.levels[l];
            std::vector<LIB_NEST_HEAD> heads;
            const long n = level.heads != nullptr && level.head_count > 0 ? level.head_count : 0;
            for (long h = 0; h < n; ++h) heads.push_back(LIB_NEST_HEAD{level.heads[h], -1});
            r.heads.push_back(std::move(heads));
        }
        records_.push_back(std::move(r));
    }
    // The level tables point into the records' own head arrays, which stay
    // where they are once every record is in place.
    for (Record& r : records_) {
        r.levels.clear();
        for (std::vector<LIB_NEST_HEAD>& heads : r.heads) {
            // These are raw pointers: growing a heads array later could leave its level pointing
            // at freed memory. AddNested only writes tree_item in place.
            r.levels.push_back(LIB_NEST_LEVEL{static_cast<int32_t>(heads.size()), heads.data()});
        }
        r.link.levels = r.levels.empty() ? nullptr : r.levels.data();
    }
}

// Level 0 goes under top, a deeper item under the first listed item of the level above with the
// same nest_no, or else under the parent the item before took. With top 0 as the only node, A
// (nest_no 1) and B (2) in level 0 become nodes 1 and 2; in level 1, C (2) goes under node 2, and
// D (9), which matches nothing, follows it there.
void CObjectTree::AddNested(int r, int top) {
    Record& record = records_[static_cast<size_t>(r)];
    int last = top;  // the parent the item before took
    for (size_t j = 0; j < record.heads.size(); ++j) {
        for (LIB_NEST_HEAD& item : record.heads[j]) {
            // An unnamed item keeps tree_item -1, so nothing is placed under it, and last stays as
            // it was.
            if (item.head.name[0] == '\0') continue;
            int parent = last;
            if (j == 0) {
                parent = top;
            } else {
                for (const LIB_NEST_HEAD& above : record.heads[j - 1]) {
                    if (above.tree_item >= 0 && above.head.nest_no == item.head.nest_no) {
                        parent = above.tree_item;
                        break;
                    }
                }
            }
            item.tree_item = static_cast<int32_t>(nodes_.size());
            // A nested node carries the index of the whole record, so choosing it chooses the
            // object it belongs to.
            nodes_.push_back(ObjectTreeNode{NameOf(item.head), parent, r});
            last = parent;
        }
    }
}

void CObjectTree::FillObjectTree() {
    // The copy has to come before DropPlacements, which removes its source.
    CopyLinks(static_cast<size_t>(CObjectList::No));
    DropPlacements();
    nodes_.clear();
    for (size_t i = 0; i < records_.size(); ++i) {
        Record& record = records_[i];
        const OBJ_PARAM& head = record.link.head;
        if (head.name[0] == '\0' || std::strncmp(head.name, CObjectList::kUnnamed, 7) == 0) continue;
        bool listed = false;
        // An earlier record with the same reg_no hides this one: named objects numbered 5, 7, 5
        // give two entries.
        for (size_t k = 0; k < i && !listed; ++k) listed = records_[k].link.head.reg_no == head.reg_no;
        if (listed) continue;
        record.link.tree_item = static_cast<int32_t>(nodes_.size());
        nodes_.push_back(ObjectTreeNode{NameOf(head), -1, static_cast<int>(i)});
        AddNested(static_cast<int>(i), record.link.tree_item);
    }
}

// Node 0 stands for the new object. The placements get no nodes of their own; their nested items
// all end up below node 0.
void CObjectTree::FillNewObjectTree() {
    CopyLinks(static_cast<size_t>(CObjectList::No) + 1);
    nodes_.clear();
    nodes_.push_back(ObjectTreeNode{kNewObjectName, -1, -1});
    for (size_t i = 0; i < records_.size(); ++i) AddNested(static_cast<int>(i), 0);
    // Register mode keeps no copy: the placements stay in the store.
    for (ObjectTreeNode& node : nodes_) node.record = -1;
    records_.clear();
}

// A negative node takes the first record, while a node whose record is -1 is refused. block is
// written only on success.
bool CObjectTree::Choose(int node, SYMBOL_PARAM* block) {
    if (mode_ == kSymbolModeRegister || records_.empty()) return false;
    int found = -1;
    if (node < 0) {
        found = 0;
    } else if (static_cast<size_t>(node) < nodes_.size()) {
        found = nodes_[static_cast<size_t>(node)].record;
    }
    if (found < 0 || static_cast<size_t>(found) >= records_.size()) return false;
    Record& record = records_[static_cast<size_t>(found)];
    record.link.head.angle = 0;
    MakeObject(&record.link);
    block->number = record.link.head.obj_no;
    std::memset(block->name, 0, sizeof block->name);
    // Takes as many bytes as block->name holds, so head.name must be at least that long; a name
    // filling the field loses its last byte to the terminator.
    std::memcpy(block->name, record.link.head.name, sizeof block->name);
    block->name[sizeof block->name - 1] = '\0';
    return true;
}

}  // namespace libmanager
