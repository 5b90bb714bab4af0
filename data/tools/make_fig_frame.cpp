// Writes the default "DATA\fig_frame.dat" of a new home folder: an A3 sheet
// (420 x 297 mm) with 10 mm margins on every side, empty title-block texts,
// layer, font, colour and width index 0. The frame switch is off, so a new
// drawing gets a frame only when the user asks for one; the margins are
// there for when it does. Reserved bytes are zero.
// Usage: make_fig_frame <output file>
#include "default_file.h"
#include "records/frame_settings.h"

int main(int argc, char** argv) {
    B_PFRAME frame{};
    frame.margin_left = 10;
    frame.margin_right = 10;
    frame.margin_top = 10;
    frame.margin_bottom = 10;
    frame.paper_width = 420;
    frame.paper_height = 297;
    return defaultfile::Write(argc, argv, "make_fig_frame", &frame, sizeof frame);
}
