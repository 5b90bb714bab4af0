// Writing the tables as C++. Texts are written byte by byte: letters,
// digits and blanks as they are, every other byte as a three-digit octal
// escape, so the bytes arrive as CP932 whatever execution character set the
// program is compiled with, and a trail byte 0x5C stays a byte.
#include <cctype>
#include <cstdio>

#include "krc.h"
#include "platform/resource.h"

namespace krc {
namespace {

std::string Literal(const std::string& bytes) {
    std::string out = "\"";
    for (char c : bytes) {
        unsigned char u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || u == ' ') {
            out += c;
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\%03o", u);
            out += escape;
        }
    }
    return out + "\"";
}

std::string Hex(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08Xu", value);
    return text;
}

class Writer {
public:
    std::string out;

    // "name" when the list has entries, else nullptr.
    template <class T>
    static std::string ArrayOrNull(const std::vector<T>& list, const std::string& name) {
        return list.empty() ? "nullptr" : name;
    }

    std::string Pixels(const Image& image) {
        if (image.pixels.empty()) return "nullptr";
        std::string name = "kPixels" + std::to_string(pixelArrays_++);
        out += "const uint32_t " + name + "[] = {";
        for (size_t i = 0; i < image.pixels.size(); ++i) {
            out += (i % 8 == 0) ? "\n    " : " ";
            out += Hex(image.pixels[i]) + ",";
        }
        out += "\n};\n";
        return name;
    }

    std::string ImageInit(const Image& image, const std::string& pixels) {
        return "{" + std::to_string(image.id) + ", " + std::to_string(image.width) + ", " +
               std::to_string(image.height) + ", " + std::to_string(image.hotX) + ", " +
               std::to_string(image.hotY) + ", " + pixels + "}";
    }

    std::string Images(const std::vector<Image>& images, const std::string& name) {
        if (images.empty()) return "nullptr";
        std::vector<std::string> pixels;
        for (const Image& image : images) pixels.push_back(Pixels(image));
        out += "const ResImage " + name + "[] = {\n";
        for (size_t i = 0; i < images.size(); ++i) out += "    " + ImageInit(images[i], pixels[i]) + ",\n";
        out += "};\n";
        return name;
    }

private:
    int pixelArrays_ = 0;
};

}  // namespace

std::string EmitCpp(const Module& module, const std::string& symbol, const std::string& name) {
    Writer w;
    w.out += "// Made by krc from the program's resource file; edit that file instead.\n"
             "#include <cstdint>\n\n#include \"platform/resource.h\"\n\nnamespace {\n\n";

    for (const Menu& menu : module.menus) {
        w.out += "const ResMenuItem kMenu" + std::to_string(menu.id) + "[] = {\n";
        for (const MenuItem& item : menu.items) {
            w.out += "    {" + std::to_string(item.depth) + ", " + std::to_string(item.flags) + ", " +
                     std::to_string(item.id) + ", " +
                     ((item.flags & MF_SEPARATOR) != 0 ? std::string("nullptr") : Literal(item.text)) + "},\n";
        }
        if (menu.items.empty()) w.out += "    {0, 0, 0, nullptr},\n";
        w.out += "};\n";
    }
    if (!module.menus.empty()) {
        w.out += "const ResMenu kMenus[] = {\n";
        for (const Menu& menu : module.menus) {
            w.out += "    {" + std::to_string(menu.id) + ", kMenu" + std::to_string(menu.id) + ", " +
                     std::to_string(menu.items.size()) + "},\n";
        }
        w.out += "};\n";
    }

    for (const AccelTable& table : module.accelerators) {
        w.out += "const ResAccel kAccel" + std::to_string(table.id) + "[] = {\n";
        for (const Accel& a : table.entries) {
            w.out += "    {" + std::to_string(a.fVirt) + ", " + std::to_string(a.key) + ", " +
                     std::to_string(a.cmd) + "},\n";
        }
        if (table.entries.empty()) w.out += "    {0, 0, 0},\n";
        w.out += "};\n";
    }
    if (!module.accelerators.empty()) {
        w.out += "const ResAccelTable kAccelerators[] = {\n";
        for (const AccelTable& table : module.accelerators) {
            w.out += "    {" + std::to_string(table.id) + ", kAccel" + std::to_string(table.id) + ", " +
                     std::to_string(table.entries.size()) + "},\n";
        }
        w.out += "};\n";
    }

    std::vector<std::string> barPixels;
    for (const Toolbar& bar : module.toolbars) {
        w.out += "const uint32_t kToolbar" + std::to_string(bar.id) + "[] = {";
        for (uint32_t cmd : bar.commands) w.out += std::to_string(cmd) + ", ";
        if (bar.commands.empty()) w.out += "0";
        w.out += "};\n";
        barPixels.push_back(w.Pixels(bar.bitmap));
    }
    if (!module.toolbars.empty()) {
        w.out += "const ResToolbar kToolbars[] = {\n";
        for (size_t i = 0; i < module.toolbars.size(); ++i) {
            const Toolbar& bar = module.toolbars[i];
            w.out += "    {" + std::to_string(bar.id) + ", " + std::to_string(bar.buttonWidth) + ", " +
                     std::to_string(bar.buttonHeight) + ", kToolbar" + std::to_string(bar.id) + ", " +
                     std::to_string(bar.commands.size()) + ", " + w.ImageInit(bar.bitmap, barPixels[i]) + "},\n";
        }
        w.out += "};\n";
    }

    if (!module.strings.empty()) {
        w.out += "const ResString kStrings[] = {\n";
        for (const String& s : module.strings) {
            w.out += "    {" + std::to_string(s.id) + ", " + Literal(s.text) + "},\n";
        }
        w.out += "};\n";
    }

    std::string cursors = w.Images(module.cursors, "kCursors");
    std::string icons = w.Images(module.icons, "kIcons");
    std::string bitmaps = w.Images(module.bitmaps, "kBitmaps");

    w.out += "\n}  // namespace\n\nextern const ResourceModule " + symbol + ";\nconst ResourceModule " + symbol +
             " = {\n    " + Literal(name) + ",\n";
    w.out += "    " + Writer::ArrayOrNull(module.menus, "kMenus") + ", " + std::to_string(module.menus.size()) + ",\n";
    w.out += "    " + Writer::ArrayOrNull(module.accelerators, "kAccelerators") + ", " +
             std::to_string(module.accelerators.size()) + ",\n";
    w.out += "    " + Writer::ArrayOrNull(module.toolbars, "kToolbars") + ", " +
             std::to_string(module.toolbars.size()) + ",\n";
    w.out += "    " + Writer::ArrayOrNull(module.strings, "kStrings") + ", " + std::to_string(module.strings.size()) + ",\n";
    w.out += "    " + cursors + ", " + std::to_string(module.cursors.size()) + ",\n";
    w.out += "    " + icons + ", " + std::to_string(module.icons.size()) + ",\n";
    w.out += "    " + bitmaps + ", " + std::to_string(module.bitmaps.size()) + ",\n};\n";
    return w.out;
}

}  // namespace krc
