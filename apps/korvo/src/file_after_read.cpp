// What follows the read of a drawing into a new window: the drawing's layer
// states go into the current layer page, the pens the reader handed over
// become the drawing's pens, and the zoom step, decimals and work extent
// follow the settings and the drawing's paper.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "PeerLink/PeerLink.h"
#include "PenSpec/PenSpec.h"
#include "main_frame.h"
#include "platform/file.h"
#include "platform/home.h"
#include "viewset/viewset.h"
#include "zeminfo/native_header.h"
#include "zeminfo/zeminfo.h"

namespace {

// A page holds the states of layers 0-1023: 256 in `state`, the rest after.
constexpr int kPageLayers = kOldLayerCount + static_cast<int>(sizeof(LAYSET_REC::kept));
static_assert(kPageLayers == 1024, "a layer page holds 1024 layer states");

// The layer states of the live drawing into the page of TEMP\LAY_PAGE.DAT
// named as its current page. A file that is missing, short or without that
// page stays as it is.
void UpdateCurrentPage() {
    std::string path;
    if (!HomePath(kLayerSetFile, &path)) return;
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeReadWrite | CFile::typeBinary)) return;
    try {
        LAYSET_HEAD head{};
        if (file.Read(&head, sizeof head) != sizeof head) return;
        const _TABLE& table = *CZemInfo::_tbl;
        const int layers = table.layer != nullptr ? std::clamp<int>(table.head.layers, 0, kPageLayers) : 0;
        for (int32_t k = 0; k < head.count; ++k) {
            LAYSET_REC page{};
            if (file.Read(&page, sizeof page) != sizeof page) return;
            if (std::strncmp(page.name, head.current, sizeof page.name) != 0) continue;
            for (int j = 0; j < layers; ++j) {
                uint8_t& state = j < kOldLayerCount ? page.state[j] : page.kept[j - kOldLayerCount];
                state = table.layer[j].state;
            }
            file.Seek(-static_cast<LONGLONG>(sizeof page), CFile::current);
            file.Write(&page, sizeof page);
            return;
        }
    } catch (const CFileException&) {
    }
}

// The pens of TEMP\T_PENSPEC.DAT into the pen table, the file used once. A
// count outside the table's 0-1000 pens, or fewer records than it counts,
// leaves the table as it was.
void TakePens() {
    std::string path;
    if (!HomePath(kPenFile, &path)) return;
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary)) return;
    try {
        int16_t count = 0;
        if (file.Read(&count, sizeof count) == sizeof count && count >= 0 && count <= kPenTableCapacity) {
            std::vector<SXFPEN_REC> pens(static_cast<size_t>(count));
            const UINT bytes = static_cast<UINT>(pens.size() * sizeof(SXFPEN_REC));
            if (bytes == 0 || file.Read(pens.data(), bytes) == bytes) {
                CPenSpec::_pen.count = count;
                if (bytes != 0) std::memcpy(CPenSpec::_pen.pen, pens.data(), bytes);
            }
        }
        file.Close();
    } catch (const CFileException&) {
    }
    DeleteFile(path.c_str());
}

}  // namespace

void CMainFrame::TakeReadState() {
    UpdateCurrentPage();
    // The pen bar shows them once the drawing's pen is taken (TakeLivePen).
    TakePens();
    CDisplayList::N_zoom = CZemInfo::b_mode.zoom_factor;
    CPeerLink::prt_pos = CZemInfo::b_mode.scale_decimals;
    CZemInfo().SetWrkExtent(CZemInfo::_tbl->head.drawing.paper, CZemInfo::_tbl->head.drawing.orientation);
}
