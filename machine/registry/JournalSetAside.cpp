#include "machine/registry/JournalSetAside.h"

#include "machine/FileStore.h"
#include "machine/registry/HiveText.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <system_error>
#include <utility>

namespace machine::registry
{
namespace
{

constexpr std::string_view kName = "registry.journal.damaged";
constexpr const char* kEol = "\r\n";

std::filesystem::path pathOf(const Machine& machine, unsigned number)
{
    std::string name(kName);
    if (number > 1)
        name += "." + std::to_string(number);
    return machine.root() / name;
}

// The number of a set-aside file's name, 0 for any other name.
unsigned numberOf(std::string_view name)
{
    if (!name.starts_with(kName))
        return 0;
    name.remove_prefix(kName.size());
    if (name.empty())
        return 1;
    unsigned number = 0;
    if (name.front() != '.' || name.size() < 2 || name[1] == '0')
        return 0;
    auto [end, ec] = std::from_chars(name.data() + 1, name.data() + name.size(), number);
    return ec == std::errc() && end == name.data() + name.size() && number > 1 ? number : 0;
}

std::string format(const std::vector<SetAsidePiece>& pieces)
{
    std::string out = std::string(kHiveSignature) + kEol +
                      "; Text of registry.journal the registry could not apply, set aside before "
                      "the journal was folded into registry.reg or removed." +
                      kEol;
    for (const auto& piece : pieces)
    {
        out += kEol;
        out += "; registry.journal line " + std::to_string(piece.line) + ": " + piece.why + kEol;
        out += piece.text;
        if (!piece.text.empty() && piece.text.back() != '\n')
            out += kEol;
    }
    return out;
}

} // namespace

bool SetAsideJournalText(const Machine& machine, const std::vector<SetAsidePiece>& pieces)
{
    if (pieces.empty())
        return true;
    const std::string text = format(pieces);
    for (const auto& file : SetAsideJournalFiles(machine))
        if (ReadWholeFile(file) == text)
            return true;
    // The first free name: a name taken by anything, a link included, is not written over.
    for (unsigned number = 1; number < 100000; ++number)
    {
        const std::filesystem::path path = pathOf(machine, number);
        struct stat st
        {
        };
        if (::lstat(path.c_str(), &st) == 0)
            continue;
        if (errno != ENOENT)
            return false;
        return WriteFileAtomically(path, text, FileAccess::OwnerOnly);
    }
    return false;
}

std::vector<std::filesystem::path> SetAsideJournalFiles(const Machine& machine)
{
    std::vector<std::pair<unsigned, std::filesystem::path>> found;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(machine.root(), ec), end; !ec && it != end;
         it.increment(ec))
        if (unsigned number = numberOf(it->path().filename().native()))
            found.emplace_back(number, it->path());
    std::sort(found.begin(), found.end());
    std::vector<std::filesystem::path> out;
    for (auto& [number, path] : found)
        out.push_back(std::move(path));
    return out;
}

} // namespace machine::registry
