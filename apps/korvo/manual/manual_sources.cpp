/*
 * Pulls on-screen guide texts and dialog ids out of C++ source by scanning its text rather than
 * parsing the language. The constructor loads the tree once into two lists, one of units and one
 * of headers, and the later queries search them. Guides finds a definition with DefinitionBody,
 * takes its strings with GuideLiterals, then does the same for names used in that body.
 * DialogTemplate first picks a module's unit and then reads candidate headers from disk by path.
 * The scanners share literal and brace skipping, so quoted or commented braces do not upset the
 * matching.
 */
#include "manual_sources.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace {

// The cast matters because std::isalnum is undefined for negative values, which the bytes of UTF-8
// text become where char is signed.
bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The position after the string or character literal that starts at `i`.
size_t SkipLiteral(const std::string& s, size_t i) {
    const char quote = s[i];
    for (++i; i < s.size(); ++i) {
        // A backslash takes the next character with it, so an escaped quote does not end the
        // literal.
        if (s[i] == '\\') {
            ++i;
        } else if (s[i] == quote) {
            return i + 1;
        }
    }
    return s.size();
}

// The end of the brace block opening at `open` (its '{'), past literals
// and comments.
size_t BlockEnd(const std::string& s, size_t open) {
    int depth = 0;
    for (size_t i = open; i < s.size();) {
        const char c = s[i];
        // Literals and comments are stepped over before braces are counted; a '}' inside one would
        // otherwise close the block early.
        if (c == '"' || c == '\'') {
            i = SkipLiteral(s, i);
            continue;
        }
        if (c == '/' && i + 1 < s.size() && s[i + 1] == '/') {
            i = s.find('\n', i);
            if (i == std::string::npos) return s.size();
            continue;
        }
        if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
            i = s.find("*/", i);
            if (i == std::string::npos) return s.size();
            i += 2;
            continue;
        }
        if (c == '{') ++depth;
        // The result is one past the closing brace: for "{ a; } b" scanned from 0, the brace is at
        // 5 and 6 is returned. A block that never closes runs to the end of the text.
        if (c == '}' && --depth == 0) return i + 1;
        ++i;
    }
    return s.size();
}

}  // namespace

std::string DefinitionBody(const std::string& source, const std::string& name) {
    // Every occurrence of the name is tried until one has the shape of a definition; a call, a use
    // or a longer name moves the search on.
    for (size_t at = source.find(name); at != std::string::npos; at = source.find(name, at + 1)) {
        // An identifier character in front means the tail of a longer name. A plain name also may
        // not follow ':', so "Start" does not match "CA::Start", while a qualified
        // "CPart::GetGuide" still matches behind a namespace.
        if (at > 0 && (IsIdentChar(source[at - 1]) || (name.find("::") == std::string::npos && source[at - 1] == ':')))
            continue;
        size_t i = at + name.size();
        if (i < source.size() && IsIdentChar(source[i])) continue;
        while (i < source.size() && std::isspace(static_cast<unsigned char>(source[i]))) ++i;
        if (i >= source.size()) break;
        if (source[i] == '(') {
            // A definition: the parameter list, then (past const, noexcept)
            // its body; a call or declaration ends in ';' or ')' first.
            int depth = 0;
            size_t j = i;
            for (; j < source.size(); ++j) {
                if (source[j] == '(') ++depth;
                if (source[j] == ')' && --depth == 0) break;
            }
            size_t k = j + 1;
            // Whichever of these characters comes first decides. "CA::GetGuide(nullptr);" stops at
            // ';' and is passed over, while "CA::GetGuide(char* text) const {" reaches '{' and
            // yields the body.
            while (k < source.size() && source[k] != '{' && source[k] != ';' && source[k] != ',' &&
                   source[k] != ')' && source[k] != '=' && source[k] != '}')
                ++k;
            if (k < source.size() && source[k] == '{') return source.substr(k, BlockEnd(source, k) - k);
        } else if (source[i] == '=' && i + 1 < source.size() && source[i + 1] != '=' && at > 0 &&
                   std::string("*& \t").find(source[at - 1]) != std::string::npos &&
                   source.rfind("const", at) != std::string::npos &&
                   source.rfind("const", at) > source.rfind('\n', at)) {
            // A constant of the unit: "const char* kName = ...;".
            const size_t semi = source.find(';', i);
            if (semi == std::string::npos) continue;
            return source.substr(i + 1, semi - i - 1);
        } else if (source[i] == '[') {
            const size_t eq = source.find('=', i);
            const size_t semi = source.find(';', i);
            // A ';' before any '=' marks a use or a bare declaration, such as "kSteps[g.step -
            // 1]);", not the table itself.
            if (eq == std::string::npos || eq > semi) continue;
            const size_t open = source.find('{', eq);
            if (open == std::string::npos || open > semi) {
                // A text array: "const char kName[] = "...";".
                const size_t quote = source.find('"', eq);
                if (quote != std::string::npos && quote < semi) return source.substr(eq + 1, semi - eq - 1);
                continue;
            }
            return source.substr(open, BlockEnd(source, open) - open);
        }
    }
    return {};
}

std::vector<std::string> GuideLiterals(const std::string& code) {
    std::vector<std::string> out;
    std::set<std::string> seen;
    std::string joined;
    bool pending = false;
    auto flush = [&] {
        // Bytes outside ASCII have the high bit set in UTF-8, so one such byte is enough to keep a
        // text.
        const bool wide = std::any_of(joined.begin(), joined.end(), [](char c) { return (c & 0x80) != 0; });
        if (pending && wide && seen.insert(joined).second) out.push_back(joined);
        joined.clear();
        pending = false;
    };
    for (size_t i = 0; i < code.size();) {
        const char c = code[i];
        if (c == '/' && i + 1 < code.size() && code[i + 1] == '/') {
            i = code.find('\n', i);
            if (i == std::string::npos) break;
            continue;
        }
        if (c == '/' && i + 1 < code.size() && code[i + 1] == '*') {
            i = code.find("*/", i);
            if (i == std::string::npos) break;
            i += 2;
            continue;
        }
        // Character literals are skipped whole, so that '"' does not open a string.
        if (c == '\'') {
            i = SkipLiteral(code, i);
            continue;
        }
        if (c == '"') {
            const size_t end = SkipLiteral(code, i);
            // `end` lies past the closing quote, so both quotes are dropped: "ab" at 0 ends at 4,
            // which leaves 2 characters.
            std::string text = code.substr(i + 1, end - i - 2);
            // The escapes a guide uses.
            for (size_t p = 0; (p = text.find("\\n", p)) != std::string::npos;) text.replace(p, 2, " ");
            for (size_t p = 0; (p = text.find("\\\"", p)) != std::string::npos;) text.replace(p, 2, "\"");
            joined += text;
            pending = true;
            i = end;
            continue;
        }
        // Any code between two literals ends the joined text; white space and comments do not, so
        // a text split over several lines stays one.
        if (!std::isspace(static_cast<unsigned char>(c))) flush();
        ++i;
    }
    // A constant's initializer comes from DefinitionBody without its ';', so its text can be the
    // last thing in `code` and is stored only here.
    flush();
    return out;
}

ManualSources::ManualSources(const std::string& root) {
    // With the error code, a missing folder gives an empty walk and no exception.
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(root + "/apps/korvo", ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) break;
        const std::filesystem::path& p = it->path();
        if (p.extension() != ".cpp" && p.extension() != ".h") continue;
        // Test sources can hold sample definitions inside strings, which the text search would
        // take for real ones.
        if (p.string().find("/tests/") != std::string::npos) continue;
        std::ifstream in(p, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        (p.extension() == ".cpp" ? units_ : headers_).push_back(Unit{p.string(), text.str()});
    }
}

namespace {

// A file that cannot be opened reads as empty text, so callers can try candidate paths without
// checking that they exist.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Takes the first decimal constant whose name ends in Template or Dialog: "kOtherId = 7" is passed
// over and "kKiteTemplate = 321" gives 321. 0 stands for no match, and DialogTemplate then goes on
// to its next candidate.
unsigned FirstTemplate(const std::string& header) {
    static const std::regex constant(
        "constexpr\\s+(?:UINT|int|unsigned)\\s+k\\w*(?:Template|Dialog)\\s*=\\s*([0-9]+)\\s*;");
    std::smatch m;
    return std::regex_search(header, m, constant) ? static_cast<unsigned>(std::stoul(m[1].str())) : 0;
}

}  // namespace

const ManualSources::Unit* ManualSources::UnitOf(const std::string& module) const {
    // The unit of its operations, not one that only calls a member.
    for (const char* op : {"::Start(", "::OnMouse(", "::GetGuide(", "::"}) {
        // The operations are the outer loop, so a unit defining Start wins over an earlier one
        // that defines only GetGuide. The last entry, "::", accepts a mere mention of the module
        // and serves as the fallback.
        const std::string member = module + op;
        for (const Unit& unit : units_) {
            if (!DefinitionBody(unit.text, member.substr(0, member.size() - (member.back() == '(' ? 1 : 0))).empty() ||
                (member.back() == ':' && unit.text.find(member) != std::string::npos))
                return &unit;
        }
    }
    return nullptr;
}

unsigned ManualSources::DialogTemplate(const std::string& module) const {
    const Unit* unit = UnitOf(module);
    if (unit == nullptr) return 0;
    const std::filesystem::path path(unit->path);
    std::string stem = path.stem().string();
    const std::string folder = path.parent_path().string();
    // Dialog includes are written relative to this folder, one above the unit's own:
    // "shape/kite_dlg.h" is looked up beside the "shape" folder.
    const std::string family = path.parent_path().parent_path().string();
    // The module's own header may name its dialog.
    if (const unsigned id = FirstTemplate(ReadFile(folder + "/" + stem + ".h"))) return id;
    // The registration, the installation and the unit name the dialogs the
    // program binds to the module.
    static const std::regex include("#include \"([^\"]+_dlgs?\\.h)\"");
    for (const std::string& binder : {ReadFile(folder + "/" + stem + "_register.h"),
                                      ReadFile(folder + "/" + stem + "_install.cpp"), unit->text}) {
        for (auto i = std::sregex_iterator(binder.begin(), binder.end(), include); i != std::sregex_iterator(); ++i) {
            // An included dialog header without a matching constant does not end the search; the
            // next include, then the next binder, is tried.
            if (const unsigned id = FirstTemplate(ReadFile(family + "/" + (*i)[1].str()))) return id;
        }
    }
    // The last resort goes by file name: "kite_command" is cut to "kite", which leads to
    // "kite_dlg.h" in the same folder.
    const size_t command = stem.rfind("_command");
    if (command != std::string::npos) stem.erase(command);
    return FirstTemplate(ReadFile(folder + "/" + stem + "_dlg.h"));
}

std::vector<std::string> ManualSources::Guides(const std::string& module) const {
    const std::string name = module + "::GetGuide";
    for (const Unit& u : units_) {
        const std::string& unit = u.text;
        const std::string body = DefinitionBody(unit, name);
        if (body.empty()) continue;
        // The body's own literals come first, followed by those of the names it uses, in order of
        // first use. A body with text D that indexes a table of P and Q gives D, P, Q.
        std::vector<std::string> guides = GuideLiterals(body);
        // The routines and tables of the unit the body names, once each.
        std::set<std::string> named;
        static const std::regex ident("[A-Za-z_][A-Za-z0-9_]*");
        for (auto w = std::sregex_iterator(body.begin(), body.end(), ident); w != std::sregex_iterator(); ++w) {
            const std::string word = w->str();
            if (word == "GetGuide" || !named.insert(word).second) continue;
            // The lookup stays in this unit and goes one level deep; names inside `inner` are not
            // followed.
            const std::string inner = DefinitionBody(unit, word);
            if (inner.empty()) continue;
            for (const std::string& g : GuideLiterals(inner)) {
                if (std::find(guides.begin(), guides.end(), g) == guides.end()) guides.push_back(g);
            }
        }
        // The first unit with a body settles the answer, even when it holds no texts; the base
        // class is consulted only if no unit defines GetGuide for the module.
        return guides;
    }
    // A module that takes its guide from the class it derives from.
    const std::regex derived("class\\s+" + module + "\\s*(?:final\\s*)?:\\s*public\\s+(?:\\w+::)*(\\w+)");
    for (const Unit& header : headers_) {
        std::smatch m;
        // The pattern drops namespaces, so "public kite::CPart" recurses with "CPart", and the
        // climb continues until a class has its own GetGuide or no base is found. The name check
        // keeps a class whose base has the same name from recursing forever.
        if (std::regex_search(header.text, m, derived) && m[1].str() != module) return Guides(m[1].str());
    }
    return {};
}
