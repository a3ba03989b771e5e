// Fuzz target for the registry's journal as the store replays it: from the start, and from the
// end of a change it had already applied when the journal grew, across the marks of folds. Any
// text is read safely and:
//   - read from any change's end, the rest gives the same changes, lines and fold as the whole;
//   - a process that read the journal, then read what was appended to it, sees the hive that a
//     process reading both files afresh sees;
//   - a change made after it is seen by both, and everything seen before it is kept.
//
// Input (InputParts.h): the hive's file, the journal as first read, then what is appended to it.
// A line "; folded HIVE" in the journal names the hive it stands beside (its inode and size).

#include "machine/FileStore.h"
#include "machine/registry/HiveJournal.h"
#include "machine/registry/HiveStore.h"
#include "machine/registry/HiveText.h"
#include "tests/fuzz/Expect.h"
#include "tests/fuzz/FuzzMachine.h"
#include "tests/fuzz/InputParts.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace reg = machine::registry;
using fuzz_support::Expect;

namespace
{

constexpr std::string_view kHivePlaceholder = "; folded HIVE";

bool sameChanges(const std::vector<reg::JournalScan::Change>& a,
                 const std::vector<reg::JournalScan::Change>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].text != b[i].text || a[i].line != b[i].line)
            return false;
    return true;
}

bool sameDamage(const std::vector<reg::JournalScan::Damage>& a,
                const std::vector<reg::JournalScan::Damage>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].text != b[i].text || a[i].line != b[i].line ||
            std::string_view(a[i].why) != b[i].why)
            return false;
    return true;
}

// The journal read whole, and read in two: up to a change's end, then from there on.
void checkScanFromEachChangeEnd(std::string_view text)
{
    const reg::JournalScan whole = reg::ScanJournal(text, true, 1);
    Expect(whole.end <= text.size(), "the scan to end inside the text");
    for (std::size_t k = 0; k < whole.changes.size() && k < 16; ++k)
    {
        const auto& change = whole.changes[k];
        const std::size_t closing = change.text.data() + change.text.size() - text.data();
        const std::size_t at = text.find('\n', closing) + 1;
        const reg::JournalScan first = reg::ScanJournal(text.substr(0, at), true, 1);
        const reg::JournalScan rest = reg::ScanJournal(text.substr(at), false, first.lines + 1);
        Expect(first.end == at && at + rest.end == whole.end,
               "the two scans to end where one does");
        auto changes = first.changes;
        changes.insert(changes.end(), rest.changes.begin(), rest.changes.end());
        Expect(sameChanges(changes, whole.changes), "the same changes on the same lines");
        Expect((rest.folded ? rest.folded : first.folded) == whole.folded, "the same last fold");
        auto leftOut = first.leftOut;
        leftOut.insert(leftOut.end(), rest.leftOut.begin(), rest.leftOut.end());
        Expect(leftOut == whole.leftOut && rest.unfinished == whole.unfinished,
               "the same lines left out");
        auto damaged = first.damaged;
        damaged.insert(damaged.end(), rest.damaged.begin(), rest.damaged.end());
        Expect(sameDamage(damaged, whole.damaged), "the same damage on the same lines");
        Expect(first.lines + rest.lines == whole.lines, "the same count of lines");
    }
}

std::string hiveText(const machine::Machine& m)
{
    std::string text;
    reg::ReadHive(m, [&](const reg::Hive& hive) { text = reg::FormatHive(hive); });
    return text;
}

// "; folded HIVE" names the hive file as it is.
std::string withHiveIdentity(std::string text, const std::filesystem::path& hive)
{
    struct stat st
    {
    };
    if (::stat(hive.c_str(), &st) != 0)
        return text;
    const std::string mark = reg::FormatFoldMark(
        {static_cast<std::uint64_t>(st.st_ino), static_cast<std::uint64_t>(st.st_size)});
    const std::string plain(mark.substr(0, mark.size() - 2)); // without its line end
    for (std::size_t at = text.find(kHivePlaceholder); at != std::string::npos;
         at = text.find(kHivePlaceholder, at + plain.size()))
        text.replace(at, kHivePlaceholder.size(), plain);
    return text;
}

void append(const std::filesystem::path& file, const std::string& text)
{
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    Expect(fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()),
           "the journal to take what is appended");
    ::close(fd);
}

// A machine beside the fuzz machine that reads its registry files afresh: the same hive file
// (linked, so that a fold noted for it names it too) and a copy of the journal.
const machine::Machine& freshReader(const machine::Machine& m)
{
    static const std::filesystem::path base = fuzz_support::FuzzMachineFolder().string() + "-fresh";
    static machine::Machine fresh{base};
    std::error_code ec;
    std::filesystem::remove_all(base, ec);
    std::filesystem::create_directories(base);
    if (std::filesystem::exists(m.hivePath()))
        std::filesystem::create_hard_link(m.hivePath(), fresh.hivePath());
    if (std::filesystem::exists(reg::JournalPath(m)))
        std::filesystem::copy_file(reg::JournalPath(m), reg::JournalPath(fresh));
    return fresh;
}

void removeFreshReader()
{
    std::error_code ec;
    std::filesystem::remove_all(fuzz_support::FuzzMachineFolder().string() + "-fresh", ec);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    (void)fuzz_support::FuzzMachine();
    std::atexit(removeFreshReader);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto parts = fuzz_support::SplitInput({reinterpret_cast<const char*>(data), size}, 3);
    checkScanFromEachChangeEnd(parts[1] + parts[2]);

    const machine::Machine& m = fuzz_support::FuzzMachine();
    // Each input starts from its own files alone: no journal, and nothing an earlier one had set
    // aside beside it.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(m.root(), ec))
        if (entry.path().filename().string().rfind("registry.journal", 0) == 0)
            std::filesystem::remove(entry.path(), ec);
    fuzz_support::WriteMachineFile(m.hivePath(), parts[0]);
    if (!parts[1].empty())
        fuzz_support::WriteMachineFile(reg::JournalPath(m),
                                       withHiveIdentity(parts[1], m.hivePath()));
    (void)hiveText(m);
    if (!parts[2].empty())
        append(reg::JournalPath(m), withHiveIdentity(parts[2], m.hivePath()));
    const std::string seen = hiveText(m);
    Expect(seen == hiveText(freshReader(m)), "a journal read on from a change's end to read as a "
                                             "fresh one");

    // A change made now: seen by both, with all that was seen before.
    static std::uint32_t count = 0;
    const std::string value = std::to_string(++count);
    const reg::KeyPath key = {"HKEY_LOCAL_MACHINE", "SOFTWARE", "FuzzCheck"};
    const reg::StoreStatus status =
        reg::ChangeHive(m,
                        [&](reg::HiveEdit& edit)
                        {
                            edit.create(key);
                            return edit.setValue(key, "last", reg::kTypeString, value);
                        });
    if (status != reg::StoreStatus::Ok)
        return 0; // a hive that is no hive is left as it is
    reg::Hive before;
    reg::ApplyHiveText(seen, before, reg::UnreadableLines::Keep);
    reg::HiveEdit edit(before, nullptr);
    edit.create(key);
    edit.setValue(key, "last", reg::kTypeString, value);
    const std::string expected = reg::FormatHive(before);
    Expect(hiveText(m) == expected, "the change made with everything seen before it");
    Expect(hiveText(freshReader(m)) == expected, "a fresh reader to see the change too");
    return 0;
}
