// CPenSpec: the drawing's SXF pen settings.
//
// It is the base class of the single-figure store and so of every data
// class of the system. The store only constructs and destroys it; the pen
// table itself and its loading come with the subsystems that use them.
#pragma once

class CPenSpec {
public:
    CPenSpec();
    ~CPenSpec();
};
