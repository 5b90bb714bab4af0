// The command line's drawing, read beside the start.
//
// Once the single-instance check has made this process the one that opens
// the drawing and the main frame has made the stores, the drawing is read
// into them on a thread of its own while the frame builds its bars and
// shows itself with the splash picture. The open of that drawing then takes
// what was read (or the reader's refusal) instead of reading the file
// again; everything else the open does, and every message it gives, stays
// where it was. Whatever else might touch the stores first (a command, a
// timer, a dropped file, another drawing's open) waits for the read.
// The thread ends with the read: the open's window collects and paints
// its display list itself, its first paint collecting beside itself.
#pragma once

#include <string>

#include "ZemFile/ZemFile.h"
#include "records/drawing_state.h"

namespace early_open {

// Notes the drawing file the start will open (the command line's path;
// empty for none). Only a native drawing is read early.
void Plan(const std::string& path);

// Starts the read of the planned drawing into the stores, when there is
// one, the stores and the drawing table exist, no drawing window is open
// and nothing shows before the drawing's open (the start's navigation
// dialog). The drawing table's header is kept for the open's new window,
// which is made as it was before the read: with the settings' maximised
// flag, scroll bars and background.
void Begin();

// Waits until a read begun has ended. Cheap once it has.
void Settle();

// Waits for a read begun and forgets it: the stores it filled are going.
void End();

// What the open takes: whether the file was read early and, if so, the
// reader's result and refusal and the drawing table's header from before
// the read.
// A read left untaken empties the store again when this goes, as a refused
// read does.
class Taken {
public:
    Taken() = default;
    Taken(Taken&& other) noexcept;
    Taken& operator=(Taken&&) = delete;
    Taken(const Taken&) = delete;
    ~Taken();

    bool read() const { return read_; }
    int result() const { return result_; }
    CZemFile::FileError error() const { return error_; }
    const DRAW_HEADER& header_before() const { return header_; }
    // The open stands for the drawing from here on.
    void Use() { used_ = true; }

private:
    friend Taken Take(const std::string& file);
    bool read_ = false;
    bool used_ = false;
    int result_ = 0;
    CZemFile::FileError error_ = CZemFile::kFileOk;
    DRAW_HEADER header_{};
};

// Waits for the read and hands it over when it was of `file` (the same
// spelling the plan had); a read of another file is given up (the store
// emptied) so that this open starts from the store the start left.
Taken Take(const std::string& file);

}  // namespace early_open
