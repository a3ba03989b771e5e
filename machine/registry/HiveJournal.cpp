#include "machine/registry/HiveJournal.h"

#include "machine/registry/HiveText.h"

#include <algorithm>
#include <charconv>

namespace machine::registry
{
namespace
{

constexpr const char* kEol = "\r\n";
constexpr std::string_view kChangeMark = "; change ";
constexpr std::string_view kFoldMark = "; folded ";
constexpr std::uint64_t kFoldAtLeast = 16 * 1024;
constexpr std::uint64_t kFoldFraction = 4; // a quarter of the hive

std::string header(const KeyPath& key, bool remove)
{
    return (remove ? "[-" : "[") + FormatKeyPath(key) + "]" + kEol;
}

// Reads "N" or "N M" making up all of `s`.
bool readNumbers(std::string_view s, std::uint64_t* first, std::uint64_t* second)
{
    const char* p = s.data();
    const char* end = s.data() + s.size();
    auto [q, ec] = std::from_chars(p, end, *first);
    if (ec != std::errc() || q == p)
        return false;
    if (second == nullptr)
        return q == end;
    if (q == end || *q != ' ')
        return false;
    auto [r, ec2] = std::from_chars(q + 1, end, *second);
    return ec2 == std::errc() && r != q + 1 && r == end;
}

// Where the first line other than a blank or a comment starts (something a change was to do),
// counting the lines before it; npos when there is none.
std::size_t firstContent(std::string_view text, std::size_t& linesBefore)
{
    linesBefore = 0;
    std::size_t pos = 0;
    while (pos < text.size())
    {
        std::size_t eol = text.find('\n', pos);
        std::string_view line =
            text.substr(pos, eol == std::string_view::npos ? text.npos : eol - pos);
        std::size_t first = line.find_first_not_of(" \t\r");
        if (first != std::string_view::npos && line[first] != ';')
            return pos;
        if (eol == std::string_view::npos)
            break;
        pos = eol + 1;
        ++linesBefore;
    }
    return std::string_view::npos;
}

bool isClosingLine(std::string_view content)
{
    std::uint64_t count = 0;
    return content.starts_with(kChangeMark) &&
           readNumbers(content.substr(kChangeMark.size()), &count, nullptr);
}

enum class Outside
{
    CutOff,     // changes cut off by writers that died
    Miscounted, // a change whose closing line does not count its text
    Foreign,    // anything else
};

// What text that holds content outside every complete change is. Writers that died leave the
// start of a change (or of a fold's mark), each followed by the ";" the next writer put after
// it; `closed`: a change or a fold follows the text, so its last line ends in that ";".
Outside classifyOutside(std::string_view text, bool closed)
{
    bool changeStarts = true; // the next line of content begins a change
    bool miscounted = false;
    bool foreign = false;
    std::size_t pos = 0;
    while (pos < text.size())
    {
        const std::size_t eol = text.find('\n', pos);
        const bool whole = eol != std::string_view::npos;
        std::string_view line = text.substr(pos, whole ? eol - pos : text.npos);
        pos = whole ? eol + 1 : text.size();
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.find_first_not_of(" \t\r") == std::string_view::npos)
            continue;
        const char first = line.front();
        if (first == ';')
            miscounted = miscounted || (whole && isClosingLine(line));
        else if (changeStarts ? first != '['
                              : std::string_view("[\"@ \t").find(first) == std::string_view::npos)
            foreign = true;
        changeStarts = line.back() == ';';
    }
    if (miscounted)
        return Outside::Miscounted;
    return foreign || (closed && !changeStarts) ? Outside::Foreign : Outside::CutOff;
}

const char* whyNotApplied(Outside what)
{
    return what == Outside::Miscounted ? "a change whose closing line does not count its text"
                                       : "text that is no change of the registry";
}

} // namespace

std::filesystem::path JournalPath(const Machine& machine)
{
    return machine.root() / "registry.journal";
}

std::string JournalHead()
{
    return std::string(kHiveSignature) + kEol +
           "; changes made after registry.reg, applied after it in order" + kEol + kEol;
}

std::string FormatJournalChange(const std::vector<HiveChange>& steps)
{
    std::string body;
    const KeyPath* open = nullptr; // the key the last header opened for its values
    for (const auto& step : steps)
    {
        switch (step.kind)
        {
        case HiveChange::Kind::CreateKey:
            body += header(step.key, false);
            open = &step.key;
            break;
        case HiveChange::Kind::DeleteKey:
            body += header(step.key, true);
            open = nullptr;
            break;
        case HiveChange::Kind::SetValue:
        case HiveChange::Kind::DeleteValue:
            if (open == nullptr || *open != step.key)
            {
                body += header(step.key, false);
                open = &step.key;
            }
            if (step.kind == HiveChange::Kind::SetValue)
                body += FormatValue(Value{step.name, step.type, step.data});
            else
                body += FormatValueName(step.name) + "=-";
            body += kEol;
            break;
        }
    }
    return body + std::string(kChangeMark) + std::to_string(body.size()) + kEol;
}

std::string FormatFoldMark(const FileIdentity& hive)
{
    return std::string(kFoldMark) + std::to_string(hive.inode) + " " + std::to_string(hive.size) +
           kEol;
}

JournalScan ScanJournal(std::string_view text, bool fromStart, std::size_t firstLine)
{
    JournalScan scan;
    std::size_t pos = 0;
    std::size_t line = firstLine; // the number of the line at pos
    if (fromStart && !text.empty())
    {
        const std::string signature = std::string(kHiveSignature);
        std::size_t eol = text.find('\n');
        std::string_view first = text.substr(0, eol == std::string_view::npos ? text.npos : eol);
        if (!first.empty() && first.back() == '\r')
            first.remove_suffix(1);
        if (eol == std::string_view::npos || first != signature)
        {
            scan.isJournal = false;
            // A journal whose writer died while starting it holds a part of its first line.
            if (eol != std::string_view::npos || !JournalHead().starts_with(text))
                scan.damaged.push_back({text, firstLine, "not a journal of the registry"});
            return scan;
        }
        pos = scan.end = eol + 1;
        scan.lines = 1;
        ++line;
    }
    std::size_t start = pos; // where the next change may begin
    std::size_t startLine = line;
    // Where each line since `start` begins, and the bytes before it as the writer counted them.
    struct LineStart
    {
        std::uint64_t counted;
        std::size_t pos;
    };
    std::vector<LineStart> starts;
    std::uint64_t counted = 0;
    // Text outside the complete changes, from its first line of content on.
    auto outsideChanges = [&](std::string_view outside, bool closed)
    {
        std::size_t skipped = 0;
        const std::size_t at = firstContent(outside, skipped);
        if (at == std::string_view::npos)
            return;
        const Outside what = classifyOutside(outside, closed);
        const std::size_t where = startLine + skipped;
        if (what != Outside::CutOff)
            scan.damaged.push_back({outside.substr(at), where, whyNotApplied(what)});
        else if (closed)
            scan.leftOut.push_back(where);
        else
            scan.unfinished = where;
    };
    auto closeAt = [&](std::size_t begin, std::size_t next)
    {
        outsideChanges(text.substr(start, begin - start), true);
        start = scan.end = next;
        startLine = line + 1;
        scan.lines = startLine - firstLine;
        starts.clear();
    };
    while (pos < text.size())
    {
        const std::size_t eol = text.find('\n', pos);
        if (eol == std::string_view::npos)
            break;
        starts.push_back({counted, pos});
        std::string_view content = text.substr(pos, eol - pos);
        const bool crlf = !content.empty() && content.back() == '\r';
        if (crlf)
            content.remove_suffix(1);
        const std::size_t next = eol + 1;
        std::uint64_t a = 0, b = 0;
        if (content.starts_with(kChangeMark) &&
            readNumbers(content.substr(kChangeMark.size()), &a, nullptr) &&
            a <= counted - starts.front().counted)
        {
            const auto at =
                std::lower_bound(starts.begin(), starts.end(), counted - a,
                                 [](const LineStart& s, std::uint64_t n) { return s.counted < n; });
            if (at->counted == counted - a)
            {
                const std::size_t bodyLines = static_cast<std::size_t>(starts.end() - at) - 1;
                scan.changes.push_back({text.substr(at->pos, pos - at->pos), line - bodyLines});
                closeAt(at->pos, next);
            }
        }
        else if (content.starts_with(kFoldMark) &&
                 readNumbers(content.substr(kFoldMark.size()), &a, &b))
        {
            scan.folded = FileIdentity{a, b};
            scan.foldedEnd = next;
            closeAt(pos, next);
        }
        counted += next - pos + (crlf ? 0 : 1);
        pos = next;
        ++line;
    }
    outsideChanges(text.substr(start), false);
    return scan;
}

std::uint64_t JournalFoldThreshold(std::uint64_t hiveBytes)
{
    return std::max(kFoldAtLeast, hiveBytes / kFoldFraction);
}

} // namespace machine::registry
