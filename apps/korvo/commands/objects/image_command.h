// CImageCommand: raster images in the drawing.
//   706 inserts the image the dialog hands over: it follows the cursor by
//       its top-left corner and a left click places it, with one undo step;
//   707 saves a rectangle of the drawing window as an image file (the
//       dialog names the file and its type);
//   708 copies a rectangle of the drawing window to the clipboard;
//   709 stretches a placed image by one of its corners, keeping its ratio.
//
// Made by a router for one call like every command module: what lasts from
// one event to the next lives in ImageState(), in CZemInfo::ms and
// CZemInfo::f_dsp and in the work buffer. Dialog 262 is reached through
// hooks, so that the module runs without windows; an empty hook does
// nothing. The dialog hands its events to OnCommand: 902 insert (int group,
// int layer, the exchange file's path ending in NUL), 323 cancel.
//
// The members are spread over three units:
//   image_command.cpp          the contract, the insert and its drag
//   image_capture.cpp          the rectangles of 707 and 708
//   image_stretch_command.cpp  the steps of 709
#pragma once

#include <cstdint>
#include <functional>

#include "command_module.h"
#include "drawset/drawdata.h"
#include "objects/image_stretch.h"
#include "records/figures.h"
#include "shared/feedback.h"

struct ImageCommandHooks {
    // The dialog made if it is not yet and set for the command id.
    std::function<int(int id)> prepare;
    // 1 shows the dialog, 0 hides it.
    std::function<int(int mode)> show;
    // The dialog shown with the clipboard's image as its preview (707).
    std::function<int()> show_with_clipboard;
};
ImageCommandHooks& ImageHooks();
void ResetImageHooks();

// What the module keeps between events.
struct ImageModuleState {
    int32_t command = 706;  // 706-709
    // What the module waits for between events. Each command counts its
    // own steps from 1, so one number names different steps in different
    // commands.
    enum Step : int32_t {
        kFirstStep = 1,      // every command's first, where Start and a cancel leave it
        kInsertDialog = 1,   // 706: the dialog's image
        kInsertFollows = 3,  // 706: the image follows the cursor to its place
        kAreaCorner = 1,     // 707, 708: the rectangle's first corner
        kAreaSpanned = 2,    // 707, 708: the rectangle under way or done
        kSaveName = 3,       // 707: the dialog names the file
        kPickImage = 1,      // 709: the image to stretch
        kPickCorner = 2,     // 709: the corner to drag
        kDragCorner = 3,     // 709: the corner follows the cursor
    };
    int32_t step = kFirstStep;
    int32_t group = 0;  // of the image being inserted
    int32_t layer = 0;
    int32_t selected = -1;  // 709: index into CBitmapList::data
    // 709: what of the feedback is on the screen (until a repaint).
    bool hover_shown = false;
    bool rubber_shown = false;
    image_stretch::StretchTracker tracker;
};
ImageModuleState& ImageState();

class CImageCommand : public CDrawData {
public:
    CImageCommand() = default;
    ~CImageCommand() = default;

    static constexpr int kInsert = 706;
    static constexpr int kSave = 707;
    static constexpr int kCopy = 708;
    static constexpr int kStretch = 709;
    static constexpr int kInsertCode = 902;
    static constexpr int kReleaseCode = 323;

    // ---- The contract (image_command.cpp) ----
    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int OnCommand(DDE_BUF* record);
    int Redraw(CDC* dc);
    int GetGuide(char* text);
    int Release();
    int Cancel();
    int HideDialog();
    // The rectangle of 707 and 708 on the screen (image_capture.cpp).
    static CFeedback& Feedback();

    // ---- The insert (image_command.cpp) ----
    // The exchange file of a 902 record read into the work buffer: 1, the
    // image follows the cursor from the next move. 0, the buffer empty
    // and the step unchanged, for a damaged record, a group or layer
    // outside the drawing table, a file that cannot be opened (no message)
    // or one that is refused (its reason told).
    int ReadImage(const DDE_BUF& record);
    int DragImage();
    int PlaceClick();
    // The largest pixel rows an inserted image may have: the image-buffer
    // setting in megabytes.
    static uint64_t ImageBufferBytes();

    // ---- The rectangles of 707 and 708 (image_capture.cpp) ----
    int TrackRectangle();
    int SaveAreaClick();
    int CopyAreaClick();
    // The pixels of the rectangle between the two points of CZemInfo::ms
    // put on the clipboard, after its outline was painted over. False,
    // the clipboard untouched, for a rectangle without width or height,
    // a bitmap that cannot be made or a clipboard that cannot be opened.
    bool CaptureRectangle();

    // ---- The stretch of 709 (image_stretch_command.cpp) ----
    int StretchMove();
    int StretchClick();
    int TrackHover();
    int PickImage();
    int PickCorner();
    int TrackStretch();
    int FinishStretch();
    // The index of the first image, in list order, whose outline holds the
    // cursor; -1 for none.
    int ImageUnderCursor() const;
    // The feedback of 709 on the screen taken away (Cancel's part).
    void EraseStretchFeedback();

    // The event this call carries (window pixels).
    int mouse_x = 0;
    int mouse_y = 0;
    unsigned mouse_flags = 0;
};
