// The command line's drawing read on a thread beside the start (early_open.h).
#include "early_open.h"

#include <strings.h>

#include <string>
#include <system_error>
#include <thread>

#include "main_frame.h"
#include "platform/file.h"
#include "platform/home.h"
#include "zeminfo/native_header.h"
#include "zeminfo/zeminfo.h"

namespace early_open {
namespace {

// One read a run, planned on the main thread, begun there, ended on the
// reader's; what the reader writes is handed over by the join.
struct State {
    std::string planned;
    std::string file;  // the file being read, or read
    std::thread reader;
    bool pending = false;  // a read whose result no open has taken
    bool read = false;     // the version was known and the reader ran
    int result = 0;
    CZemFile::FileError error = CZemFile::kFileOk;
    DRAW_HEADER header{};  // the drawing table's header before the read

    // A start that ends before its frame is destroyed still lets the read
    // end before the stores go.
    ~State() {
        if (reader.joinable()) reader.join();
    }
};

State& Early() {
    static State state;
    return state;
}

bool IsNativeDrawing(const std::string& path) {
    return path.size() > 4 && strcasecmp(path.c_str() + path.size() - 4, ".zem") == 0;
}

// The store and the pens as a refused read leaves them: no drawing, no pen
// file the next open could take for its own.
void GiveUp() {
    CZemFile().EmptyDrawing();
    std::string pens;
    if (HomePath(kPenFile, &pens)) DeleteFile(pens.c_str());
    if (CZemInfo::_tbl != nullptr) CZemInfo::_tbl->head.drawing.maximised = Early().header.maximised;
}

}  // namespace

void Plan(const std::string& path) { Early().planned = IsNativeDrawing(path) ? path : std::string(); }

void Begin() {
    State& s = Early();
    if (s.planned.empty() || s.pending || s.reader.joinable() || CZemInfo::_tbl == nullptr) return;
    // The open refuses these before it reads: they are left to it.
    const std::string path = s.planned.substr(0, s.planned.size() - 4);
    if (path.size() >= sizeof(CZemInfo::b_mdi.wnd[0].path) || CZemInfo::b_mdi.count != 0) return;
    // The navigation dialog comes before the open and may open another
    // drawing or none: the store stays as the start left it meanwhile.
    if (CZemInfo::b_mode.navigation_at_start == 1) return;
    s.file = s.planned;
    s.planned.clear();
    s.header = CZemInfo::_tbl->head.drawing;
    try {
        s.reader = std::thread([&s] {
            CZemFile reader;
            // A version the reader does not know is refused by the open before
            // anything is read, as ever.
            s.read = reader.KnowsVersion(s.file.c_str()) == 1;
            if (s.read) {
                s.result = reader.ReadFile(s.file.c_str(), CZemInfo::_tbl);
                s.error = CZemFile::LastFileError();
            }
        });
    } catch (const std::system_error&) {
        // Without a thread the open reads the file itself.
        return;
    }
    s.pending = true;
}

void Settle() {
    State& s = Early();
    if (s.reader.joinable()) s.reader.join();
}

void End() {
    Settle();
    Early().pending = false;
    Early().planned.clear();
}

Taken::Taken(Taken&& other) noexcept
    : read_(other.read_), used_(other.used_), result_(other.result_), error_(other.error_), header_(other.header_) {
    other.read_ = false;
}

Taken::~Taken() {
    if (read_ && !used_) GiveUp();
}

Taken Take(const std::string& file) {
    Settle();
    State& s = Early();
    Taken taken;
    if (!s.pending) return taken;
    s.pending = false;
    if (!s.read) return taken;  // nothing was read: the store is as it was
    if (s.file != file) {
        GiveUp();
        return taken;
    }
    taken.read_ = true;
    taken.result_ = s.result;
    taken.error_ = s.error;
    taken.header_ = s.header;
    return taken;
}

}  // namespace early_open
