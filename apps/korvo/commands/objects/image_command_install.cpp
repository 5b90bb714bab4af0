/*
 * Ties the module's three hooks to the one shared dialog, and sends each record the dialog
 * delivers to OnCommand of a module made for that call.
 */
#include "objects/image_command_register.h"
#include "objects/image_dlg.h"

void InstallImageHooks() {
    ImageCommandHooks& hooks = ImageHooks();
    hooks.prepare = [](int id) { return ImageDialog().Prepare(id); };
    hooks.show = [](int mode) { return ImageDialog().Show(mode); };
    hooks.show_with_clipboard = [] { return ImageDialog().ShowWithClipboard(); };
    ImageDialog().SetDelivery([](DDE_BUF* record) {
        CImageCommand module;
        return module.OnCommand(record);
    });
}
