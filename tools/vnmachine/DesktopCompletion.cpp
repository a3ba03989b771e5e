#include "tools/vnmachine/DesktopCompletion.h"

#include "machine/Machine.h"
#include "machine/MachineImage.h"
#include "machine/desktop/Desktop.h"
#include "machine/desktop/Tray.h"
#include "platform/ui/automation/Remote.h"
#include "platform/ui/menus/Menus.h"
#include "tools/vnmachine/CommandForms.h"
#include "tools/vnmachine/CommandWords.h"
#include "tools/vnmachine/DesktopLookup.h"
#include "tools/vnmachine/WindowTree.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>

namespace
{

using Candidates = std::vector<std::string>;

void add(Candidates& candidates, const std::string& word)
{
    if (!word.empty() && std::find(candidates.begin(), candidates.end(), word) == candidates.end())
        candidates.push_back(word);
}

bool startsWithNoCase(const std::string& text, const std::string& prefix)
{
    return text.size() >= prefix.size() &&
           ::strncasecmp(text.c_str(), prefix.c_str(), prefix.size()) == 0;
}

std::optional<nlohmann::json> treeOf(const std::string& window)
{
    std::ostringstream ignored;
    return AskWindowTree(window, ignored);
}

// Every node below `node` (not itself) that is in view, in the order of the tree.
void eachVisible(const nlohmann::json& node, const std::function<void(const nlohmann::json&)>& f)
{
    for (const auto& child : TreeChildren(node))
        if (TreeFlag(child, "visible"))
        {
            f(child);
            eachVisible(child, f);
        }
}

// A control's id as a person gives it; none for the ids every label shares.
std::optional<long> controlId(const nlohmann::json& node)
{
    const long id = TreeNumber(node, "id", -1);
    return id > 0 && id != 0xFFFF ? std::optional<long>(id) : std::nullopt;
}

bool namedByText(const nlohmann::json& node)
{
    const std::string kind = TreeText(node, "kind");
    return kind == "button" || kind == "check" || kind == "radio";
}

Candidates controls(const std::string& window)
{
    Candidates words;
    if (auto tree = treeOf(window))
        eachVisible(*tree,
                    [&](const nlohmann::json& node)
                    {
                        if (auto id = controlId(node))
                            add(words, std::to_string(*id));
                        if (namedByText(node))
                            add(words, platform::PlainMenuText(TreeText(node, "text")));
                    });
    return words;
}

// The control `control` names in the tree, as the program finds it: by id, else by its text, one
// in view first.
std::optional<nlohmann::json> findControl(const nlohmann::json& tree, const std::string& control)
{
    std::optional<nlohmann::json> found;
    std::function<void(const nlohmann::json&, bool)> look =
        [&](const nlohmann::json& node, bool visibleOnly)
    {
        for (const auto& child : TreeChildren(node))
        {
            if (found)
                return;
            if (visibleOnly && !TreeFlag(child, "visible"))
                continue;
            const auto id = controlId(child);
            const std::string text = TreeText(child, "text");
            if ((id && std::to_string(*id) == control) || text == control ||
                ::strcasecmp(platform::PlainMenuText(text).c_str(),
                             platform::PlainMenuText(control).c_str()) == 0)
                found = child;
            else
                look(child, visibleOnly);
        }
    };
    look(tree, true);
    if (!found)
        look(tree, false);
    return found;
}

Candidates entries(const std::string& window, const std::string& control)
{
    Candidates words;
    if (auto tree = treeOf(window))
        if (auto node = findControl(*tree, control))
            for (const auto& item : TreeTexts(*node, "items"))
                add(words, item);
    return words;
}

Candidates pages(const std::string& window)
{
    Candidates words;
    std::function<void(const nlohmann::json&)> look = [&](const nlohmann::json& node)
    {
        for (const auto& page : TreeTexts(node, "pages"))
            add(words, page);
        for (const auto& child : TreeChildren(node))
            look(child);
    };
    if (auto tree = treeOf(window))
        look(*tree);
    return words;
}

void menuItems(const nlohmann::json& items, Candidates& words)
{
    if (!items.is_array())
        return;
    for (const auto& item : items)
        if (!TreeFlag(item, "separator"))
        {
            add(words, platform::PlainMenuText(TreeText(item, "text")));
            if (item.contains("items"))
                menuItems(item["items"], words);
        }
}

Candidates openMenuItems()
{
    Candidates words;
    for (const auto& w : machine::desktop::ListWindows(machine::CurrentMachine()))
        if (w.visible && ::strcasecmp(w.className.c_str(), kPopupMenuClass) == 0)
            if (auto tree = treeOf(platform::automation::HandleText(w.hwnd)))
                if (tree->contains("menu"))
                    menuItems((*tree)["menu"], words);
    return words;
}

// The buttons of the message boxes up (of the program of `window`, when given).
Candidates boxButtons(const std::string& window)
{
    std::vector<int> pids;
    if (!window.empty())
    {
        if (auto w = FindWindow(window))
            pids.push_back(w->pid);
    }
    else
        for (const auto& w : machine::desktop::ListWindows(machine::CurrentMachine()))
            if (std::find(pids.begin(), pids.end(), w.pid) == pids.end())
                pids.push_back(w.pid);
    Candidates words;
    for (int pid : pids)
    {
        const auto boxes = platform::automation::AskProgram(pid, {"boxes"});
        std::istringstream lines(boxes.ok ? boxes.body : std::string());
        for (std::string line; std::getline(lines, line);)
            if (auto tree = treeOf(line.substr(0, line.find('\t'))))
                eachVisible(*tree,
                            [&](const nlohmann::json& node)
                            {
                                if (TreeText(node, "kind") == "button")
                                    add(words, platform::PlainMenuText(TreeText(node, "text")));
                            });
    }
    return words;
}

Candidates windowTitles()
{
    Candidates words;
    for (const auto& w : machine::desktop::ListWindows(machine::CurrentMachine()))
        if (w.visible)
            add(words, w.title);
    return words;
}

Candidates trayPrograms()
{
    Candidates words;
    for (const auto& icon : machine::desktop::ListTrayIcons(machine::CurrentMachine()))
        add(words, ProgramName(icon.pid));
    return words;
}

// The programs of the machine's program folder, by the names a start takes.
Candidates installedPrograms()
{
    std::string folder = machine::kProgramFolder;
    folder.erase(0, 3); // "C:\"
    std::replace(folder.begin(), folder.end(), '\\', '/');
    Candidates words;
    std::error_code ec;
    for (const auto& file :
         std::filesystem::directory_iterator(machine::CurrentMachine().driveDir('C') / folder, ec))
    {
        const auto path = file.path();
        if (path.extension() == ".exe")
            add(words, path.stem().string());
        else if (path.extension() == ".bat")
            add(words, path.filename().string());
    }
    std::sort(words.begin(), words.end());
    return words;
}

Candidates candidatesFor(const std::string& command, const NextWord& next)
{
    if (next.literal)
        return {next.word};
    auto given = [&](const char* placeholder)
    {
        auto it = next.given.find(placeholder);
        return it == next.given.end() ? std::string() : it->second;
    };
    if (next.word == "WIN")
        return windowTitles();
    if (next.word == "CONTROL")
        return controls(given("WIN"));
    if (next.word == "ENTRY")
        return entries(given("WIN"), given("CONTROL"));
    if (next.word == "PAGE")
        return pages(given("WIN"));
    if (next.word == "ITEM" && given("WIN").empty())
        return openMenuItems();
    if (next.word == "BUTTON")
        return boxButtons(given("WIN"));
    if (next.word == "PROGRAM")
        return command == "start" ? installedPrograms() : trayPrograms();
    return {};
}

// The case-blind common start of the candidates, in the first one's letters.
std::string commonStart(const Candidates& candidates)
{
    std::string common = candidates.front();
    for (const auto& c : candidates)
    {
        std::size_t n = 0;
        while (n < common.size() && n < c.size() &&
               std::tolower(static_cast<unsigned char>(common[n])) ==
                   std::tolower(static_cast<unsigned char>(c[n])))
            ++n;
        common.resize(n);
    }
    return common;
}

Completion completed(const TypedWord& word, char openQuote, const std::string& typed,
                     const Candidates& candidates)
{
    if (candidates.empty())
        return {};
    // One quoting for them all, so that they share their start: the person's own, else double
    // quotes when any needs them.
    char quote = openQuote;
    if (quote == 0 && std::any_of(candidates.begin(), candidates.end(),
                                  [](const std::string& c) { return QuotedWord(c) != c; }))
        quote = '"';
    auto written = [quote](const std::string& text, bool closed)
    {
        if (quote == 0)
            return text;
        return std::string(1, quote) + WithinQuote(text, quote) +
               (closed ? std::string(1, quote) : std::string());
    };
    Completion c;
    c.from = word.start;
    if (candidates.size() == 1)
    {
        c.word = written(candidates.front(), true);
        c.whole = true;
        return c;
    }
    const std::string common = commonStart(candidates);
    c.word = common.size() > word.text.size() ? written(common, false) : typed;
    for (const auto& candidate : candidates)
        c.choices.push_back(written(candidate, true));
    return c;
}

} // namespace

Completion CompleteDesktopLine(const CommandTable& commands, const std::string& beforeCursor)
{
    const TypedLine line = ReadTypedLine(beforeCursor);
    if (line.comment)
        return {};
    // The word under the cursor, or a new one after a blank.
    const TypedWord word = line.open ? line.words.back() : TypedWord{{}, beforeCursor.size()};
    Words done;
    for (std::size_t i = 0; i + (line.open ? 1 : 0) < line.words.size(); ++i)
        done.push_back(line.words[i].text);

    Candidates all;
    if (done.empty() || (done.size() == 1 && done[0] == "help"))
    {
        for (const auto& command : commands.commands)
            add(all, command.name);
        if (done.empty())
            add(all, "help");
    }
    else if (const Command* command = commands.find(done[0]))
        for (const auto& next : NextWords(command->forms, Words(done.begin() + 1, done.end())))
            for (const auto& candidate : candidatesFor(command->name, next))
                add(all, candidate);

    Candidates fitting;
    for (const auto& candidate : all)
        if (startsWithNoCase(candidate, word.text))
            fitting.push_back(candidate);
    return completed(word, line.open ? line.quote : 0, beforeCursor.substr(word.start), fitting);
}
