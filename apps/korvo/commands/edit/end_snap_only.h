// The snap switches of a picking step: while the running command holds no
// point (CZemInfo::ms state 0), every switch but the end points (which also
// give the quadrant points) is off for the event, so that a click picks an
// end and nothing else; the switches are put back as the event ends.
#pragma once

#include "zeminfo/zeminfo.h"

class EndSnapOnly {
public:
    EndSnapOnly() : saved_(CZemInfo::b_snap) {
        if (CZemInfo::ms.state != 0) return;
        CZemInfo::b_snap.crossing = 0;
        CZemInfo::b_snap.midpoint = 0;
        CZemInfo::b_snap.centre = 0;
        CZemInfo::b_snap.on_figure = 0;
    }
    ~EndSnapOnly() { CZemInfo::b_snap = saved_; }
    EndSnapOnly(const EndSnapOnly&) = delete;
    EndSnapOnly& operator=(const EndSnapOnly&) = delete;

private:
    B_SNAP saved_;
};
