// The live store lent to another drawing.
//
// The process holds one live drawing. Previews of other drawings write it
// to a private file in TEMP, read the other file into the store, and read
// the live drawing back afterwards. While the store holds another drawing,
// LiveStoreBorrowed() is true: the auto-save tick skips, and file, print
// and mail requests that arrive through message pumps wait, so a borrowed
// drawing is never written under the live drawing's path.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/drawing_state.h"

class CDisplayList;
class CWnd;

// True while another drawing sits in the live store.
bool LiveStoreBorrowed();

// Keeps the live drawing while the store is lent out: its file copy in
// TEMP, its drawing table, view and active window record.
class CLiveStoreKeeper {
public:
    CLiveStoreKeeper();
    ~CLiveStoreKeeper();  // brings the live drawing back and ends the keeping
    CLiveStoreKeeper(const CLiveStoreKeeper&) = delete;
    CLiveStoreKeeper& operator=(const CLiveStoreKeeper&) = delete;

    // Copies the table and view and writes the live drawing to the TEMP
    // copy, once. 0 when the copy could not be written whole (the writer
    // has said why); nothing may then be read into the store.
    int Keep();
    bool Kept() const { return kept_; }

    // Reads `path` into the store in place of the live drawing; the
    // borrowed flag is set from here until Restore. 0 when not kept or the
    // file could not be read whole (the store then holds what the reader
    // left, and Restore still brings the live drawing back).
    int Borrow(const char* path);

    // Puts the kept table and view back and, when kept, reads the live
    // drawing back from the TEMP copy. When that read fails, the user is
    // told and the copy is moved to BACKUP, out of the TEMP clean-up
    // (RescuedCopy names it). 1 when the live drawing is back.
    int Restore();

    // Restore, then the TEMP copy is deleted and the copies freed. 1 when
    // the live drawing is back.
    int End();
    // After a Restore: the TEMP copy is deleted and the copies freed; the
    // table keeps what the caller changed since (a store still lent out is
    // brought back first).
    int Discard();

    const std::string& CopyPath() const { return copy_path_; }
    const std::string& RescuedCopy() const { return rescued_; }

    static const char* const kReadBackFailedMessage;

private:
    struct ActiveRecord {
        BMDI_WND record{};
        std::vector<uint8_t> group_flags;
        std::vector<DPT> origin;
        std::vector<double> angle, x_rate, y_rate, scale_x, scale_y;
    };
    void CopyState();
    void PutStateBack();
    void SetBorrowed(bool on);

    bool kept_ = false;
    bool borrowed_ = false;
    std::string copy_path_;
    std::string rescued_;

    TABLE_HEAD head_{};
    std::vector<GROUP_REC> groups_;
    std::vector<LAYER_REC> layers_;
    std::vector<FONT_REC> fonts_;
    std::vector<SXFPEN_REC> pens_;
    std::vector<LKIND_REC> lkinds_;
    std::vector<double> line_widths_;
    std::vector<double> x_rates_, y_rates_;
    F_DSP f_dsp_{};
    MV_DSP move_{};
    RECT wnd_rect_{};
    ActiveRecord active_;
};

// Paints the drawing now in the store into the preview window `frame`: the
// drawing table draws there, the paper fills the window without scroll
// bars, and the figures wholly inside it are drawn. 0 without a window.
int PaintPreview(CWnd* frame, CDisplayList* display);
