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
//
// Once the drawing is read and the frame has its size on the screen, the
// same thread collects the display list for the view the open's new window
// is predicted to get (its size follows from the frame's drawing area, the
// settings and the drawing). The open takes that collection only when the
// window it made has exactly that view, and collects as ever otherwise.
#pragma once

#include <string>

#include "ZemFile/ZemFile.h"
#include "records/drawing_state.h"

class CMDIFrameWnd;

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

// The frame has a new size (its resize, on the main thread): the drawing
// area of a frame on the screen is what the collection beside the read
// predicts the new window from.
void FrameSized(CMDIFrameWnd* frame);

// Waits until a read begun has ended. What touches the stores after this
// may change what was collected beside the read: that collection is
// forgotten. Cheap once the read has ended.
void Settle();

// Waits for a read begun and forgets it: the stores it filled are going.
void End();

// What the open takes: whether the file was read early and, if so, the
// reader's result and refusal and the drawing table's header from before
// the read.
// A read left untaken empties the store again when this goes, as a refused
// read does; so does a collection left untaken.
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
// emptied) so that this open starts from the store the start left. While
// the Taken lives, its open may take the collection made beside the read.
Taken Take(const std::string& file);

// Once the open's new window is made and laid out and its view fitted:
// true when the display list holds the collection made beside the read for
// exactly this view (the view's per-group extent is put back and the
// collection counted), so that the window needs only its paint. False
// otherwise, the collection forgotten: the open collects as ever.
bool TakeCollection();

// What became of the collection beside the read at the last open that took
// a read (tests): none was made or offered, the open used it, or the open
// collected again for a view that differed from the prediction.
enum class Collection { kNone, kUsed, kRedone };
Collection LastCollection();
// Moves the predicted client size of the new window by (dx, dy) pixels
// (tests: a window whose view differs from the prediction).
void SetPredictionOffsetForTesting(int dx, int dy);

}  // namespace early_open
