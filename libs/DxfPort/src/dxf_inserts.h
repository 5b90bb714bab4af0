// INSERT entities of a DXF file: the block an insertion names, expanded
// into the lines, arcs, circles and texts of one native object placed in
// drawing coordinates, with insertions nested inside blocks followed to ten
// levels; and the narrower expansion of an INSERT met inside a dimension's
// block, which gives lines and arcs on the insertion's layer and does not
// nest.
//
// A block's figures are read by the entity converters (every coordinate
// less the drawing centre C), then each level moves its base point B onto
// its insertion point P, scales by its x and y factors and rotates by its
// angle, all about Q = P - C; so a figure nested k levels deep is placed k
// times, innermost first. The file is untrusted: a number that does not
// parse refuses its insertion, a zero scale makes no figure, and a figure
// whose placed values are not finite is dropped. Self-inserting or fanned
// out blocks are bounded by the depth and the figure cap: each block's
// figure total is counted once (over the insertion graph, saturating)
// before anything is placed, so a file whose insertions pass the cap is
// refused at once, and what a block expands to is read from its text once
// and reused by every insertion of it, not read again per visit.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dxf_dimensions.h"
#include "dxf_lines.h"
#include "dxf_read_entities.h"
#include "records/figures.h"

namespace dxfport {

// Shown when a file's expansion passes the cap.
extern const char* const kReasonExpansionTooLarge;

// Insertion levels followed: the INSERT of the ENTITIES section is level 1,
// an INSERT inside a level-10 block is passed over.
constexpr int kDxfInsertDepth = 10;
// Figures (and nested insertions, each counted as one) that one file's
// expansion may make in all.
constexpr size_t kDxfExpansionCap = 20000000;
// Bytes of figures one file's expansion may hold in memory: a block of
// texts fanned out reaches the figure cap only at ~10 GB.
constexpr size_t kDxfExpansionBytes = size_t{1} << 30;
// Figures an expansion may make before the user is asked whether to go
// on: what a drawing read from a file of `inputBytes` can be meant to hold,
// 2,000,000 figures or one figure per byte of the file, whichever is more.
constexpr size_t kDxfPlausibleFigures = 2000000;
inline size_t DxfPlausibleExpansion(size_t inputBytes) {
    return inputBytes > kDxfPlausibleFigures ? inputBytes : kDxfPlausibleFigures;
}
// The object head's name holds at most this many bytes.
constexpr size_t kDxfInsertNameBytes = 49;

// One insertion as a native object: its block's name (CP932, cut on a
// whole character), the point of its head (Q) and its placed figures.
struct DxfInsertObject {
    std::string name;
    DPT point{0, 0};
    std::vector<LINE> lines;
    std::vector<CIRL> arcs;
    std::vector<S_WORD> texts;
};

enum class DxfInsertStatus {
    kDone,       // the object is made (perhaps without figures)
    kRefused,    // a number of the INSERT did not parse: no object
    kTooLarge,   // the file's expansion passed the cap: refuse the file
    kCancelled,  // the cancel test answered true: stop the conversion
};

// Expands the INSERTs of one conversion. It keeps the figure count of the
// whole file, so one expander serves every INSERT of a file.
class DxfInsertExpander {
public:
    // `blockText` is the BLOCKS text as IndexBlocks' offsets address it
    // (from the section's name line), `blocks` its index. `cancelled` (may
    // be empty) is asked now and then during an expansion.
    DxfInsertExpander(std::string_view blockText,
                      const std::vector<dxflines::BlockEntry>& blocks,
                      const DxfReadContext& context, std::function<bool()> cancelled,
                      size_t cap = kDxfExpansionCap, size_t byteCap = kDxfExpansionBytes);
    ~DxfInsertExpander();
    DxfInsertExpander(const DxfInsertExpander&) = delete;
    DxfInsertExpander& operator=(const DxfInsertExpander&) = delete;

    // The INSERT `insert` of `text` (the ENTITIES text) as one object.
    // `out` is cleared first; on anything but kDone its figures are empty.
    DxfInsertStatus Expand(std::string_view text, const dxflines::Entity& insert,
                           DxfInsertObject* out);

    // The figures that all INSERTs of `section` of `text` (the ENTITIES
    // section) would make, nested insertions counted as the expansion
    // counts them, saturating; nothing is made. Cheap: each block is
    // counted once whatever the number of its insertions.
    size_t Expected(std::string_view text, const dxflines::Section& section);
    // The same of a file read through its window.
    size_t Expected(dxflines::FileWindow& window, const dxflines::Section& section);

    // Figures made so far over the whole file.
    size_t Made() const { return made_; }
    // Block entities read from the block text so far: each block is read
    // once to be counted and once per way it is placed (its depth and its
    // colour and line kind by block), however often it is inserted.
    size_t EntitiesRead() const { return read_; }

private:
    struct Plan;
    struct Figures;
    // What a block makes when placed at a depth, nested insertions
    // included: figures (each nested insertion counted as one) and bytes,
    // both saturating.
    struct Sum {
        size_t figures = 0;
        size_t bytes = 0;
        size_t lines = 0, arcs = 0, texts = 0;  // of each kind, for the room
    };
    Sum Total(size_t block, int depth);
    size_t ExpectedOf(dxflines::EntityReader& entities);
    // Appends the figures one entity of a block reads to (an INSERT is the
    // caller's).
    void ReadFigure(const dxflines::BlockEntry& entry, const dxflines::Entity& e, const DxfReadContext& level,
                    Figures* into);
    void Build(size_t block, int depth, int32_t colour, uint8_t kind, Figures* into);
    void Tick(size_t n = 1);

    std::string_view blockText_;
    const std::vector<dxflines::BlockEntry>& blocks_;
    DxfReadContext context_;
    std::function<bool()> cancelled_;
    size_t cap_;
    size_t byteCap_;
    size_t made_ = 0;
    size_t bytes_ = 0;
    size_t read_ = 0;
    size_t sinceCheck_ = 0;
    DxfInsertStatus stop_ = DxfInsertStatus::kDone;
    std::unique_ptr<Plan> plan_;
};

// The first block of `blocks` named `name` (ASCII case aside), or null.
const dxflines::BlockEntry* DxfFindBlock(const std::vector<dxflines::BlockEntry>& blocks,
                                         std::string_view name);

// An INSERT met in a dimension's block: the lines (and polyline segments)
// and arcs of the block it names, placed as above, each with the header of
// the insertion's layer (all zero for a layer not in the table) keeping
// its own id; texts and nested INSERTs are passed over. A refused number
// or a zero scale adds nothing.
void DxfExpandDimensionInsert(std::string_view blockText,
                              const std::vector<dxflines::BlockEntry>& blocks,
                              const DxfReadContext& context, std::string_view text,
                              const dxflines::Entity& insert, DxfDimensionFigures* figures);

// The hook DxfConvertDimension takes, bound to one file's blocks.
DxfDimensionInsertFn DxfDimensionInsertHook(std::string_view blockText,
                                            const std::vector<dxflines::BlockEntry>& blocks,
                                            const DxfReadContext& context);

}  // namespace dxfport
