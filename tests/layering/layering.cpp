#include "layering.h"

#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>

namespace kv::layering {

namespace fs = std::filesystem;

namespace {

using Modules = std::set<std::string>;

Modules Join(std::initializer_list<Modules> parts)
{
    Modules all;
    for (const Modules &p : parts)
        all.insert(p.begin(), p.end());
    return all;
}

// The module a quoted include names: "platform/<x>", "<x>", "<x>/ui", "<x>/main", or for the
// tools' own headers "klvfetch/lib" and the like.
std::string ModuleOfInclude(std::string_view include)
{
    std::vector<std::string> parts;
    std::size_t at = 0;
    while (true) {
        std::size_t slash = include.find('/', at);
        if (slash == std::string_view::npos)
            break;
        parts.emplace_back(include.substr(at, slash - at));
        at = slash + 1;
    }
    if (parts.empty())
        return {};
    if (parts[0] == "platform" && parts.size() >= 2)
        return "platform/" + parts[1];
    if (parts.size() >= 2 && (parts[1] == "ui" || parts[1] == "main" || parts[1] == "lib"))
        return parts[0] + "/" + parts[1];
    return parts[0];
}

// The module of a folder below the source root; nullopt outside src/ and tools/.
std::optional<std::string> ModuleOfFolder(std::string_view folder)
{
    std::string f(folder);
    if (f.rfind("src/", 0) == 0) {
        std::string rest = f.substr(4);
        std::string module = ModuleOfInclude(rest + "/x");
        return module;
    }
    if (f.rfind("tools/", 0) == 0)
        return "tools/" + ModuleOfInclude(f.substr(6) + "/x");
    if (f.rfind("tests/support", 0) == 0)
        return "tests/support";
    return std::nullopt;
}

const std::map<std::string, Modules> &Table()
{
    static const std::map<std::string, Modules> table = [] {
        const Modules text{"platform/text"};
        const Modules system = Join({text, {"platform/system"}});
        const Modules bottom{"platform/text", "platform/system", "platform/jvlink", "platform/look", "base"};
        const Modules records = Join({bottom, {"records"}});
        const Modules race = Join({records, {"race"}});
        const Modules middle = Join({race, {"personal", "prediction", "calendar", "search", "horses"}});
        const Modules upper = Join({middle, {"lists", "analysis", "racecard", "realtime"}});
        const Modules core = Join({upper, {"replay", "shell"}});
        const Modules gui = Join({system, {"platform/look", "platform/gui"}});
        const Modules print = Join({gui, {"platform/print"}});

        std::map<std::string, Modules> t;
        t["platform/text"] = text;
        t["platform/system"] = system;
        t["platform/jvlink"] = Join({system, {"platform/jvlink"}});
        t["platform/look"] = Join({text, {"platform/look"}});
        t["base"] = Join({system, {"base"}});
        t["records"] = records;
        t["race"] = race;
        t["replay"] = Join({bottom, {"replay"}});
        // The personal files (memos, betting book, favourites) are the lowest of the subsystems on
        // race: the others may keep a memo or book a ticket.
        t["personal"] = Join({race, {"personal"}});
        for (const char *x : {"prediction", "calendar", "search", "horses"})
            t[x] = Join({race, {"personal", x}});
        // This week's text export runs the prediction on every race it writes.
        t["calendar"] = Join({race, {"personal", "prediction", "calendar"}});
        for (const char *x : {"lists", "analysis", "racecard", "realtime"})
            t[x] = Join({middle, {x}});
        t["shell"] = core;
        t["platform/gui"] = gui;
        t["platform/print"] = print;
        // A subsystem's windows: its own core and what that may use, the kit, and the shell; never the
        // program, which sits above every screen.
        for (const char *x : {"personal", "prediction", "calendar", "search", "horses", "lists", "analysis", "racecard",
                              "realtime"}) {
            const std::string own(x);
            t[own + "/ui"] = Join({t[own], print, {"shell", own + "/ui"}});
        }
        Modules allUi = Join({core, print});
        for (const auto &[name, modules] : t)
            if (name.size() > 3 && name.compare(name.size() - 3, 3, "/ui") == 0)
                allUi.insert(name);
        t["app"] = Join({allUi, {"app"}});
        t["app/main"] = Join({allUi, {"app", "app/main"}});
        // Qel: its core, the kit and the bottom only.
        t["replay/ui"] = Join({t["replay"], gui, {"replay/ui"}});
        t["replay/main"] = Join({t["replay/ui"], {"replay/main"}});
        // The downloader never links the shell; its own window is Qt but not the shell's either.
        t["tools/klvfetch/lib"] = Join({race, {"klvfetch/lib"}});
        t["tools/klvfetch/ui"] = Join({t["tools/klvfetch/lib"], gui, {"klvfetch/ui"}});
        t["tools/klvfetch"] = Join({t["tools/klvfetch/ui"], {"klvfetch"}});
        t["tools/samplefeed"] = Join({records, {"samplefeed"}});
        t["tools/kitviewer"] = Join({records, gui});
        // Qel's picture generator: Qel's core and Qt's painter.
        t["tools/qelimages"] = Join({t["replay"], gui});
        // The race card's picture generator: Qt's painter alone.
        t["tools/cardimages"] = Join({gui});
        // What every core suite may include of the shared test support: core code and the tools'
        // cores, never a window (the one Qt helper, qtapplication.h, is for the window suites).
        t["tests/support"] = Join({core, {"support", "klvfetch/lib", "samplefeed"}});
        return t;
    }();
    return table;
}

bool IsWindowModule(const std::string &module)
{
    static const Modules qt{"platform/gui", "platform/print", "app", "app/main", "replay/main", "tools/klvfetch",
                            "tools/klvfetch/ui", "tools/kitviewer", "tools/qelimages",
                            "tools/cardimages"};
    if (qt.count(module))
        return true;
    return module.size() > 3 && module.compare(module.size() - 3, 3, "/ui") == 0;
}

} // namespace

bool Allowed(std::string_view folder, std::string_view include)
{
    std::optional<std::string> module = ModuleOfFolder(folder);
    if (!module)
        return true;
    auto it = Table().find(*module);
    if (it == Table().end())
        return false;
    std::string target = ModuleOfInclude(include);
    // The tools' own folders are named without "tools/" in their includes.
    return target.empty() || it->second.count(target) != 0;
}

bool QtAllowed(std::string_view folder)
{
    std::optional<std::string> module = ModuleOfFolder(folder);
    return module && IsWindowModule(*module);
}

std::vector<Violation> CheckTree(const fs::path &root)
{
    std::vector<Violation> found;
    static const std::regex quoted(R"(^\s*#\s*include\s*"([^"]+)\")");
    static const std::regex qt(R"(^\s*#\s*include\s*<Q)");
    std::set<std::string> unknown;
    for (const char *top : {"src", "tools", "tests/support"}) {
        for (const auto &entry : fs::recursive_directory_iterator(root / top)) {
            if (!entry.is_regular_file())
                continue;
            const fs::path &p = entry.path();
            const std::string ext = p.extension().string();
            if (ext != ".h" && ext != ".cpp")
                continue;
            const std::string file = fs::relative(p, root).generic_string();
            // The application object of the window suites: Qt by its nature.
            if (file == "tests/support/qtapplication.h")
                continue;
            const std::string folder = fs::relative(p.parent_path(), root).generic_string();
            const std::optional<std::string> module = ModuleOfFolder(folder);
            if (module && Table().count(*module) == 0) {
                if (unknown.insert(*module).second)
                    found.push_back({file, 0, "folder " + *module + " is not in the layer table"});
                continue;
            }
            std::ifstream in(p);
            std::string line;
            int number = 0;
            while (std::getline(in, line)) {
                ++number;
                std::smatch m;
                if (std::regex_search(line, m, quoted)) {
                    const std::string include = m[1];
                    if (include.find('/') != std::string::npos && !Allowed(folder, include))
                        found.push_back({file, number, "may not include \"" + include + "\""});
                } else if (std::regex_search(line, qt) && !QtAllowed(folder)) {
                    found.push_back({file, number, "core code may not include Qt"});
                }
            }
        }
    }
    return found;
}

} // namespace kv::layering
