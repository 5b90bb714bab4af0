/*
 * Keeps a module's attributes in step with the shared current pen, CPenSpec::hfig. Codes other
 * than -1 save that pen and may update the attributes, while -1 puts the saved pen back.
 */
#include "shared/module_pen.h"

#include <algorithm>

#include "PenSpec/PenSpec.h"

int SyncModulePen(ModulePen& pen, int code, const char* name, bool running, bool current_after_select) {
    if (code == -1) {
        if (running) {
            CPenSpec::hfig = pen.saved;
            CPenSpec().RenewInfo();
        }
        return 1;
    }
    // Must come before SetPen, or code -1 would give back the pen selected for the module instead
    // of the one in use before.
    pen.saved = CPenSpec::hfig;
    if (code == 0) CPenSpec().SetPen(name);
    switch (code) {
        case 0:
        case 1: {
            pen.attributes = CPenSpec::hfig;
            if (code == 0 && current_after_select) break;
            // The clamp keeps the loop inside the table whatever the count holds; a negative count
            // gives no passes.
            const int n = std::clamp<int32_t>(CPenSpec::_pen.count, 0, kPenTableCapacity);
            for (int k = 0; k < n; ++k) {
                const SXFPEN_REC& p = CPenSpec::_pen.pen[k];
                if (CPenSpec::AssignedTo(p, name) == 0) continue;
                // Keeps the low 16 bits only: a layer_index of 0x10002 gives layer 2.
                pen.attributes.layer = static_cast<int16_t>(p.layer_index & 0xFFFF);
                pen.attributes.line_kind = p.line_kind;
                pen.attributes.line_width = p.line_width;
                pen.attributes.colour = p.colour;
                break;
            }
            break;
        }
        case 2: pen.attributes.group = CPenSpec::hfig.group; break;
        case 3: pen.attributes.layer = CPenSpec::hfig.layer; break;
        case 4: pen.attributes.line_kind = CPenSpec::hfig.line_kind; break;
        case 5: pen.attributes.line_width = CPenSpec::hfig.line_width; break;
        case 6: pen.attributes.colour = CPenSpec::hfig.colour; break;
        default: break;
    }
    return 1;
}
