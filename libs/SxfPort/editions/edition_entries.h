// The entry points an edition's library hands back (loaded/sxf_ports.h),
// on the process's one converter of that edition.
#pragma once

#include <string>

#include "SxfPort/SxfPortBase.h"
#include "loaded/sxf_ports.h"

template <class Port>
struct EditionEntries {
    static Port& Converter() {
        static Port& port = *new Port;  // never destroyed: it outlives the store it reads into
        return port;
    }
    static bool Converting() { return CSxfPortBase::Converting(); }
    static int ReadFile(const char* source, const char* target, const std::string& image_folder,
                        const std::string& user_file) {
        Port& port = Converter();
        port.SetImageFolder(image_folder);
        port.SetUserFile(user_file);
        const int result = port.ReadFile(source, target);
        port.SetImageFolder(std::string());
        port.SetUserFile(std::string());
        return result;
    }
    static int WriteFile(const char* target) { return Converter().WriteFile(target); }
    static std::string Reason() { return Converter().Reason(); }
    static std::string EndMessage() { return Converter().EndMessage(); }

    static constexpr SxfPortEntries kTable{Converting, ReadFile, WriteFile, Reason, EndMessage};
};
