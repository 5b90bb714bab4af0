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

// An octal escape takes at most three digits, so the fixed width keeps a digit that follows from
// being read as part of it: a newline before "1" comes out as \0121, which is the byte 012 and
// then "1". Quotes and backslashes are escaped like other bytes, so nothing in the text can end
// the literal early.
std::string Literal(const std::string& bytes) {
    std::string out = "\"";
    for (char c : bytes) {
        // The byte is made unsigned first: a CP932 byte above 0x7F may be negative as a plain
        // char, which isalnum does not accept and which would print as more than three octal
        // digits.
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

// Always eight digits and the suffix, so 255 becomes 0x000000FFu: eleven characters and the
// terminator, which fit the buffer.
std::string Hex(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08Xu", value);
    return text;
}

// Each table's entries as an array "<prefix><id>" (one row per entry, an
// empty row for an empty table), then the array `listName` of {id, entries,
// count} for all tables.
template <class Table, class Entry, class Row>
void WriteTables(std::string* out, const std::vector<Table>& tables, std::vector<Entry> Table::*entries,
                 const std::string& entryType, const std::string& prefix, const std::string& tableType,
                 const std::string& listName, Row row) {
    // The entry arrays come first because the list below refers to them by name. The names are
    // built from the table ids, so two tables of one list must not share an id.
    for (const Table& table : tables) {
        *out += "const " + entryType + " " + prefix + std::to_string(table.id) + "[] = {\n";
        for (const Entry& entry : table.*entries) *out += "    {" + row(entry) + "},\n";
        // C++ has no arrays of length zero. The filler row is not counted: the list takes its
        // count from the entries and still says 0.
        if ((table.*entries).empty()) *out += "    {},\n";
        *out += "};\n";
    }
    // With no tables the list is not defined at all; ArrayOrNull then puts nullptr in the module
    // instead of its name.
    if (tables.empty()) return;
    *out += "const " + tableType + " " + listName + "[] = {\n";
    for (const Table& table : tables) {
        *out += "    {" + std::to_string(table.id) + ", " + prefix + std::to_string(table.id) + ", " +
                std::to_string((table.*entries).size()) + "},\n";
    }
    *out += "};\n";
}

// Collects the generated source in `out`. One writer must serve a whole file, since its counter
// keeps the names of the pixel arrays apart.
class Writer {
public:
    std::string out;

    // "name" when the list has entries, else nullptr.
    template <class T>
    static std::string ArrayOrNull(const std::vector<T>& list, const std::string& name) {
        return list.empty() ? "nullptr" : name;
    }

    // Appends a complete array definition to `out` and returns the name to refer to it by, so it
    // may only be called between definitions, not while another initializer is being written.
    std::string Pixels(const Image& image) {
        if (image.pixels.empty()) return "nullptr";
        std::string name = "kPixels" + std::to_string(pixelArrays_++);
        out += "const uint32_t " + name + "[] = {";
        for (size_t i = 0; i < image.pixels.size(); ++i) {
            // Eight pixels to a line: a new line starts before pixels 0, 8, 16 and so on.
            out += (i % 8 == 0) ? "\n    " : " ";
            out += Hex(image.pixels[i]) + ",";
        }
        out += "\n};\n";
        return name;
    }

    // Only builds text and leaves `out` alone, so it can be used inside an open initializer.
    // `pixels` is what Pixels returned for the same image.
    std::string ImageInit(const Image& image, const std::string& pixels) {
        return "{" + std::to_string(image.id) + ", " + std::to_string(image.width) + ", " +
               std::to_string(image.height) + ", " + std::to_string(image.hotX) + ", " +
               std::to_string(image.hotY) + ", " + pixels + "}";
    }

    std::string Images(const std::vector<Image>& images, const std::string& name) {
        if (images.empty()) return "nullptr";
        std::vector<std::string> pixels;
        // All pixel arrays are written before the list is opened; the names are kept in the order
        // of the images.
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

    WriteTables(&w.out, module.menus, &Menu::items, "ResMenuItem", "kMenu", "ResMenu", "kMenus",
                [](const MenuItem& item) {
                    // The numbers follow the field order of ResMenuItem, as the rows are
                    // initialized by position.
                    return std::to_string(item.depth) + ", " + std::to_string(item.flags) + ", " +
                           std::to_string(item.id) + ", " +
                           ((item.flags & MF_SEPARATOR) != 0 ? std::string("nullptr") : Literal(item.text));
                });
    WriteTables(&w.out, module.accelerators, &AccelTable::entries, "ResAccel", "kAccel", "ResAccelTable",
                "kAccelerators", [](const Accel& a) {
                    // to_string widens the 8-bit flags to int, so they come out as a number and
                    // not as a character.
                    return std::to_string(a.fVirt) + ", " + std::to_string(a.key) + ", " + std::to_string(a.cmd);
                });

    std::vector<std::string> barPixels;
    for (const Toolbar& bar : module.toolbars) {
        w.out += "const uint32_t kToolbar" + std::to_string(bar.id) + "[] = {";
        for (uint32_t cmd : bar.commands) w.out += std::to_string(cmd) + ", ";
        // A bar without commands gets one 0 to keep the array valid, while its row in kToolbars
        // gives the count 0.
        if (bar.commands.empty()) w.out += "0";
        w.out += "};\n";
        // Called after the command array is closed; barPixels[i] belongs to toolbars[i] in the
        // loop below.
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

    for (const Dialog& d : module.dialogs) {
        w.out += "const ResDialogItem kDialog" + std::to_string(d.id) + "[] = {\n";
        for (const DialogItem& item : d.items) {
            // The kind is stored as a number, and C++ does not convert a number to an enumeration
            // implicitly, hence the cast in the generated row.
            w.out += "    {static_cast<DialogItemKind>(" + std::to_string(item.kind) + "), " +
                     std::to_string(item.id) + ", " + Literal(item.text) + ", " + std::to_string(item.x) + ", " +
                     std::to_string(item.y) + ", " + std::to_string(item.cx) + ", " + std::to_string(item.cy) +
                     ", " + Hex(item.style) + ", " + Hex(item.exStyle) + "},\n";
        }
        if (d.items.empty()) w.out += "    {},\n";
        w.out += "};\n";
    }
    if (!module.dialogs.empty()) {
        w.out += "const ResDialog kDialogs[] = {\n";
        for (const Dialog& d : module.dialogs) {
            w.out += "    {" + std::to_string(d.id) + ", " + Literal(d.caption) + ", " + std::to_string(d.x) + ", " +
                     std::to_string(d.y) + ", " + std::to_string(d.cx) + ", " + std::to_string(d.cy) + ", " +
                     (d.placed ? "true" : "false") + ", " + Literal(d.face) + ", " + std::to_string(d.points) +
                     ", " + Hex(d.style) + ", kDialog" + std::to_string(d.id) + ", " +
                     std::to_string(d.items.size()) + "},\n";
        }
        w.out += "};\n";
    }

    // These calls write their arrays into `out` as well as returning names, so they must run
    // before the unnamed namespace is closed below.
    std::string cursors = w.Images(module.cursors, "kCursors");
    std::string icons = w.Images(module.icons, "kIcons");
    std::string bitmaps = w.Images(module.bitmaps, "kBitmaps");

    // The module: each list (or nullptr) with its count.
    auto entry = [](const std::string& array, size_t count) {
        return "    " + array + ", " + std::to_string(count) + ",\n";
    };
    // A const object at namespace scope is private to its source file by default; the extern
    // declaration before the definition lets other files link to it.
    w.out += "\n}  // namespace\n\nextern const ResourceModule " + symbol + ";\n";
    // `symbol` is written as it stands and must be a valid C++ identifier; `name` goes through
    // Literal and may hold any bytes.
    w.out += "const ResourceModule " + symbol + " = {\n    " + Literal(name) + ",\n";
    // The order of these entries must match the fields of ResourceModule, and the names must be
    // those the lists were written under above.
    w.out += entry(Writer::ArrayOrNull(module.menus, "kMenus"), module.menus.size());
    w.out += entry(Writer::ArrayOrNull(module.accelerators, "kAccelerators"), module.accelerators.size());
    w.out += entry(Writer::ArrayOrNull(module.toolbars, "kToolbars"), module.toolbars.size());
    w.out += entry(Writer::ArrayOrNull(module.strings, "kStrings"), module.strings.size());
    w.out += entry(cursors, module.cursors.size());
    w.out += entry(icons, module.icons.size());
    w.out += entry(bitmaps, module.bitmaps.size());
    w.out += entry(Writer::ArrayOrNull(module.dialogs, "kDialogs"), module.dialogs.size()) + "};\n";
    return w.out;
}

}  // namespace krc
