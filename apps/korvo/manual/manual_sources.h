// The guide texts of the command modules as their source units give them:
// the texts a module's GetGuide answers, step by step, in the order the
// source writes them, with those of the routines, tables and constants of
// the same unit that GetGuide names; a module without a GetGuide of its own
// takes the one of the class it derives from. Only texts with a character
// outside ASCII count (a format such as "%s" is no guide).
#pragma once

#include <map>
#include <string>
#include <vector>

class ManualSources {
public:
    // Reads every C++ source unit below `root`/apps/korvo.
    explicit ManualSources(const std::string& root);
    // The guide texts of module class `module`; empty when its source
    // gives none.
    std::vector<std::string> Guides(const std::string& module) const;

    // The template id of the dialog module `module` shows: the first
    // "k...Template = N" or "k...Dialog = N" of its own header, else of the
    // dialog headers its registration, installation or unit includes, else
    // of "<stem>_dlg.h" beside it; 0 for none.
    unsigned DialogTemplate(const std::string& module) const;

private:
    struct Unit {
        std::string path;
        std::string text;
    };
    // The unit defining a member of `module`; null for none.
    const Unit* UnitOf(const std::string& module) const;
    std::vector<Unit> units_;
    std::vector<Unit> headers_;
};

// The steps of Guides, for tests: the body of the definition of `name`
// (a function "X::Y(" or "Y(", a table "Y[] = {", or a constant
// "const ... Y = ...;") in `source`, braces matched past literals and
// comments; empty when there is none.
std::string DefinitionBody(const std::string& source, const std::string& name);
// The string literals of `code` that hold a character outside ASCII, in
// order, each once; adjacent literals are joined.
std::vector<std::string> GuideLiterals(const std::string& code);
