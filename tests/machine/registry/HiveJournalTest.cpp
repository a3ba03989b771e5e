// The hive's journal: changes appended beside the hive, read back by every process, folded into
// the hive past a fraction of its size, and whole whatever point a writer dies at.

#include "machine/registry/HiveJournal.h"

#include "machine/FileStore.h"
#include "machine/MachineDamage.h"
#include "machine/registry/HiveStore.h"
#include "machine/registry/JournalSetAside.h"
#include "machine/registry/Registry.h"
#include "tests/support/InOtherProcess.h"
#include "tests/support/TempMachine.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <memory>
#include <random>

using namespace std::string_literals;
namespace reg = machine::registry;
namespace fs = std::filesystem;

namespace
{

// The same machine under another name: this process keeps no parsed hive for it yet, as a
// process that starts now would not.
machine::Machine freshView(const machine::Machine& m)
{
    static int views = 0;
    fs::path root = m.root();
    for (int i = 0; i <= views; ++i)
        root /= ".";
    ++views;
    return machine::Machine(root);
}

struct stat statOf(const fs::path& path)
{
    struct stat st
    {
    };
    ::stat(path.c_str(), &st);
    return st;
}

std::string dword(std::uint32_t n)
{
    return std::string(reinterpret_cast<const char*>(&n), 4);
}

std::vector<std::string> valueNames(const machine::Machine& m, const std::string& key)
{
    std::vector<std::string> names;
    for (const auto& v : reg::DumpKey(m, key).value_or(std::vector<reg::Value>{}))
        names.push_back(v.name);
    return names;
}

// Moves the journal's time back past the quiet spell, so that the next reader folds it.
void makeQuiet(const fs::path& journal)
{
    timespec times[2];
    times[0].tv_nsec = UTIME_OMIT;
    ::clock_gettime(CLOCK_REALTIME, &times[1]);
    times[1].tv_sec -= reg::kJournalQuietSeconds + 1;
    ASSERT_EQ(::utimensat(AT_FDCWD, journal.c_str(), times, 0), 0);
}

TEST(HiveJournal, ChangesGoToTheJournalAndEveryProcessReadsThemBack)
{
    testing_support::TempMachine m;
    const auto& mm = m.machine();
    const std::string key = "HKCU\\Software\\Journal";
    const struct stat hive = statOf(mm.hivePath());
    ASSERT_TRUE(reg::SetDword(mm, key, "a", 1));
    ASSERT_TRUE(reg::SetString(mm, key, "b", "text"));
    ASSERT_TRUE(reg::CreateKey(mm, key + "\\Child\\Deeper"));
    ASSERT_TRUE(reg::CreateKey(mm, key + "\\Gone\\Below"));
    ASSERT_TRUE(reg::DeleteValue(mm, key, "a"));
    ASSERT_TRUE(reg::DeleteKeyTree(mm, key + "\\Gone"));
    // The hive file was not written.
    EXPECT_EQ(statOf(mm.hivePath()).st_ino, hive.st_ino);
    EXPECT_EQ(statOf(mm.hivePath()).st_size, hive.st_size);
    const std::string expected = *reg::ExportText(mm);

    const std::uint64_t parses = reg::HiveParseCount();
    EXPECT_EQ(testing_support::InOtherProcess(
                  [&]
                  {
                      // Read afresh, it is the same registry...
                      machine::Machine view = freshView(mm);
                      if (reg::ExportText(view) != expected ||
                          reg::ListSubkeys(view, key) != std::vector<std::string>{"Child"} ||
                          !reg::KeyExists(view, key + "\\Child\\Deeper"))
                          return false;
                      // ...and a change made here reaches the first process.
                      return reg::SetDword(mm, key, "c", 3) && reg::DeleteValue(mm, key, "b");
                  }),
              0);
    EXPECT_EQ(reg::GetValue(mm, key, "c")->data, dword(3));
    EXPECT_FALSE(reg::GetValue(mm, key, "b"));
    // Only what the journal gained was read.
    EXPECT_EQ(reg::HiveParseCount(), parses);
}

TEST(HiveJournal, FoldsIntoTheHiveOnceItOutgrowsItsShareOfIt)
{
    testing_support::TempMachine m;
    const auto& mm = m.machine();
    const std::string key = "HKCU\\Software\\Fold";
    const struct stat hive = statOf(mm.hivePath());
    const auto threshold = reg::JournalFoldThreshold(static_cast<std::uint64_t>(hive.st_size));
    const reg::KeyPath path = *reg::ParseKeyPath(key);
    ASSERT_TRUE(reg::CreateKey(mm, key));

    std::uint32_t n = 0;
    std::uintmax_t journalBefore = 0;
    for (; n < 100000 && fs::exists(reg::JournalPath(mm)); ++n)
    {
        journalBefore = fs::file_size(reg::JournalPath(mm));
        ASSERT_LE(journalBefore, threshold);
        ASSERT_EQ(statOf(mm.hivePath()).st_ino, hive.st_ino) << n;
        ASSERT_TRUE(reg::SetDword(mm, key, "v" + std::to_string(n), n));
    }
    // Folded by the change that took the journal past its share, and not before.
    const std::string last =
        reg::FormatJournalChange({{reg::HiveChange::Kind::SetValue, path,
                                   "v" + std::to_string(n - 1), reg::kTypeDword, dword(n - 1)}});
    EXPECT_GT(journalBefore + last.size(), threshold);
    EXPECT_NE(statOf(mm.hivePath()).st_ino, hive.st_ino);

    // The hive file by itself holds every change.
    reg::Hive fromFile;
    ASSERT_TRUE(reg::ApplyHiveText(*machine::ReadWholeFile(mm.hivePath()), fromFile).ok);
    const reg::Key* k = fromFile.find(path);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->values().size(), n);
    EXPECT_EQ(k->findValue("v" + std::to_string(n - 1))->data, dword(n - 1));
}

TEST(HiveJournal, AJournalLeftQuietIsFoldedByTheNextProcessToReadTheRegistry)
{
    testing_support::TempMachine m;
    const auto& mm = m.machine();
    const std::string key = "HKCU\\Software\\Quiet";
    ASSERT_TRUE(reg::SetDword(mm, key, "a", 1));
    const auto journal = reg::JournalPath(mm);
    ASSERT_TRUE(fs::exists(journal));
    const auto reads = [&]
    {
        return testing_support::InOtherProcess(
            [&]
            {
                machine::Machine view = freshView(mm);
                auto v = reg::GetValue(view, key, "a");
                return v && v->data == dword(1);
            });
    };
    // A change made just now: the registry is in use, and a reader leaves the journal be.
    EXPECT_EQ(reads(), 0);
    EXPECT_TRUE(fs::exists(journal));

    const auto quiet = [&] { makeQuiet(journal); };
    quiet();
    EXPECT_EQ(reads(), 0);
    EXPECT_FALSE(fs::exists(journal)) << "folded by the reader";
    reg::Hive fromFile;
    ASSERT_TRUE(reg::ApplyHiveText(*machine::ReadWholeFile(mm.hivePath()), fromFile).ok);
    ASSERT_NE(fromFile.find(*reg::ParseKeyPath(key)), nullptr);
    EXPECT_EQ(fromFile.find(*reg::ParseKeyPath(key))->findValue("a")->data, dword(1));

    // This process, which kept the journal's parse, sees the folded hive the same; and a writer
    // that finds a quiet journal folds it before adding its own change.
    EXPECT_EQ(reg::GetValue(mm, key, "a")->data, dword(1));
    ASSERT_TRUE(reg::SetDword(mm, key, "b", 2));
    quiet();
    ASSERT_TRUE(reg::SetDword(freshView(mm), key, "c", 3));
    EXPECT_EQ(valueNames(mm, key), (std::vector<std::string>{"a", "b", "c"}));
    ASSERT_TRUE(reg::ApplyHiveText(*machine::ReadWholeFile(mm.hivePath()), fromFile).ok);
    EXPECT_NE(fromFile.find(*reg::ParseKeyPath(key))->findValue("b"), nullptr);
}

std::string setAsideText(const machine::Machine& m)
{
    std::string all;
    for (const auto& file : reg::SetAsideJournalFiles(m))
        all += machine::ReadWholeFile(file).value_or("");
    return all;
}

TEST(HiveJournal, TextOutsideTheCompleteChangesIsToldFromChangesCutOffByWritersThatDied)
{
    const std::string head = reg::JournalHead();
    const reg::KeyPath path = *reg::ParseKeyPath("HKCU\\Software\\Scan");
    const auto change = [&](const char* name)
    {
        return reg::FormatJournalChange(
            {{reg::HiveChange::Kind::SetValue, path, name, reg::kTypeDword, dword(1)}});
    };
    const std::string a = change("a"), b = change("b");
    const std::string cutA = a.substr(0, a.size() / 2);
    const auto lf = [](std::string text)
    {
        std::erase(text, '\r');
        return text;
    };
    std::string miscounted = a;
    miscounted.replace(miscounted.rfind("; change ") + 9, 2,
                       std::to_string(a.size() - a.rfind("; change ") + 1));
    // Counting from the second line of its text.
    std::string shortCount = b;
    shortCount.replace(shortCount.rfind("; change ") + 9, std::string::npos,
                       std::to_string(b.rfind("; change ") - b.find('\n') - 1) + "\r\n");
    const std::string countOff = "a change whose closing line does not count its text";
    const std::string foreign = "text that is no change of the registry";
    struct Case
    {
        const char* what;
        std::string text;
        std::size_t changes;
        std::size_t leftOut; // cut off by a writer that died, before a complete change
        bool unfinished;     // the same, at the end
        std::string damage;  // why the one piece of damage is, or none
        std::string damaged; // where that piece starts, as text
    };
    const Case cases[] = {
        {"whole", head + a + b, 2, 0, false, "", ""},
        {"cut off, then the next writer's", head + cutA + ";\r\n" + b, 1, 1, false, "", ""},
        {"cut off twice", head + cutA + ";\r\n" + cutA + ";\r\n" + b, 1, 1, false, "", ""},
        {"cut off at the end", head + a + cutA, 1, 0, true, "", ""},
        {"cut off in its closing line", head + a.substr(0, a.size() - 2) + ";\r\n" + b, 1, 1, false,
         "", ""},
        {"line ends made LF by an editor", lf(head + a + b), 2, 0, false, "", ""},
        {"partly LF", head + lf(a) + b, 2, 0, false, "", ""},
        {"a middle change's count altered", head + miscounted + b, 1, 0, false, countOff,
         miscounted},
        {"the last change's count altered", head + a + miscounted, 1, 0, false, countOff,
         miscounted},
        {"a miscounted change before one cut off", head + miscounted + cutA + ";\r\n" + b, 1, 0,
         false, countOff, miscounted},
        {"junk between changes", head + a + "junk\r\n" + b, 2, 0, false, foreign, "junk"},
        {"a key line between changes", head + a + "[HKEY_CURRENT_USER\\x]\r\n" + b, 2, 0, false,
         foreign, "[HKEY_CURRENT_USER\\x]"},
        {"junk appended", head + a + "\x01\x02 appended junk\n", 1, 0, false, foreign,
         "\x01\x02 appended"},
        {"junk appended, then a writer's change", head + a + "junk;\r\n" + b, 2, 0, false, foreign,
         "junk"},
        {"a count short by its first line", head + a + shortCount, 2, 0, false, foreign,
         "[HKEY_CURRENT_USER"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const reg::JournalScan scan = reg::ScanJournal(c.text, true, 1);
        EXPECT_TRUE(scan.isJournal);
        EXPECT_EQ(scan.changes.size(), c.changes);
        EXPECT_EQ(scan.leftOut.size(), c.leftOut);
        EXPECT_EQ(scan.unfinished.has_value(), c.unfinished);
        ASSERT_EQ(scan.damaged.size(), c.damage.empty() ? 0u : 1u);
        if (!c.damage.empty())
        {
            EXPECT_EQ(scan.damaged[0].why, c.damage);
            EXPECT_TRUE(scan.damaged[0].text.starts_with(c.damaged)) << scan.damaged[0].text;
        }
    }

    // A journal's first line: damaged, or cut off while its writer started it.
    const reg::JournalScan damaged = reg::ScanJournal("X" + head.substr(1) + a, true, 1);
    EXPECT_FALSE(damaged.isJournal);
    ASSERT_EQ(damaged.damaged.size(), 1u);
    EXPECT_EQ(damaged.damaged[0].text.size(), head.size() + a.size());
    for (std::size_t cut = 1; cut < head.find('\n'); ++cut)
    {
        const reg::JournalScan started = reg::ScanJournal(head.substr(0, cut), true, 1);
        EXPECT_FALSE(started.isJournal);
        EXPECT_TRUE(started.damaged.empty()) << cut;
    }
}

TEST(HiveJournal, DamagedTextIsKeptAndReportedThroughAWriteAFoldAndANewProcess)
{
    const std::string key = "HKLM\\SOFTWARE\\T";
    const std::string confirmed[] = {"v1", "v2", "v3"};
    struct Case
    {
        const char* what;
        std::function<void(std::string&)> damage;
        std::vector<std::string> applied; // of the confirmed changes
        std::string setAside;             // a piece the set-aside text holds; empty: no file
    };
    const Case cases[] = {
        {"header", [](std::string& t) { t[0] = 'X'; }, {}, "\"v1\"=\"x1\""},
        {"a middle change's count",
         [](std::string& t)
         {
             std::size_t second = t.find("; change ", t.find("; change ") + 1) + 9;
             t[second + 1] = static_cast<char>(t[second + 1] + 1);
         },
         {"v1", "v3"},
         "\"v2\"=\"x2\""},
        {"line ends", [](std::string& t) { std::erase(t, '\r'); }, {"v1", "v2", "v3"}, ""},
        {"appended junk",
         [](std::string& t) { t += "\x01\x02 appended junk\n"; },
         {"v1", "v2", "v3"},
         "appended junk"},
        {"a line of a change",
         [](std::string& t) { t.replace(t.find("=\"x2\""), 2, "=X"); },
         {"v1", "v3"},
         "\"v2\"=Xx2\""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        testing_support::TempMachine m;
        const auto& mm = m.machine();
        const auto journal = reg::JournalPath(mm);
        for (const auto& name : confirmed)
            ASSERT_TRUE(reg::SetString(mm, key, name, "x" + name.substr(1)));
        std::string text = *machine::ReadWholeFile(journal);
        c.damage(text);
        ASSERT_TRUE(machine::WriteFileAtomically(journal, text));

        // Read afresh: the damage is reported, and where it is.
        const machine::Machine first = freshView(mm);
        EXPECT_EQ(valueNames(first, key), c.applied);
        EXPECT_EQ(reg::HiveLoadWarnings(first).empty(), c.setAside.empty());

        // A write, then an idle fold by another process, then a new one.
        ASSERT_TRUE(reg::SetString(freshView(mm), key, "v4", "x4"));
        if (fs::exists(journal))
            makeQuiet(journal);
        EXPECT_EQ(testing_support::InOtherProcess(
                      [&]
                      {
                          reg::GetValue(freshView(mm), key, "v4");
                          return !fs::exists(journal);
                      }),
                  0)
            << "folded";
        std::vector<std::string> expected = c.applied;
        expected.push_back("v4");
        const machine::Machine last = freshView(mm);
        EXPECT_EQ(valueNames(last, key), expected);

        // Nothing confirmed is lost without a copy kept and reported.
        const std::string aside = setAsideText(mm);
        for (const auto& name : confirmed)
        {
            const bool applied =
                std::find(c.applied.begin(), c.applied.end(), name) != c.applied.end();
            EXPECT_TRUE(applied || aside.find("\"" + name + "\"=") != std::string::npos) << name;
        }
        const auto warnings = reg::HiveLoadWarnings(last);
        if (c.setAside.empty())
        {
            EXPECT_EQ(aside, "");
            EXPECT_TRUE(warnings.empty()) << warnings[0];
            continue;
        }
        EXPECT_NE(aside.find(c.setAside), std::string::npos) << aside;
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_EQ(warnings[0].rfind("registry.journal.damaged: ", 0), 0u) << warnings[0];
        // As every program start and every command of the tool says.
        const auto damage = machine::DamagedMachineFiles(last);
        ASSERT_EQ(damage.size(), 1u);
        EXPECT_NE(damage[0].find(warnings[0]), std::string::npos) << damage[0];
        // It imports as it stands; later folds neither drop it nor keep it twice.
        EXPECT_TRUE(reg::ApplyHiveText(aside, *std::make_unique<reg::Hive>()).ok);
        ASSERT_TRUE(reg::SetString(mm, key, "v5", "x5"));
        ASSERT_EQ(reg::FoldJournal(mm), reg::StoreStatus::Ok);
        EXPECT_EQ(setAsideText(mm), aside);
        EXPECT_EQ(reg::SetAsideJournalFiles(mm).size(), 1u);
    }
}

TEST(HiveJournal, AJournalDroppedWholeKeepsWhatNoHiveHas)
{
    const std::string key = "HKCU\\Software\\Dropped";
    {
        // The hive removed by hand: its journal has nothing to apply to.
        testing_support::TempMachine m;
        const auto& mm = m.machine();
        ASSERT_TRUE(reg::SetDword(mm, key, "a", 1));
        const std::string journal = *machine::ReadWholeFile(reg::JournalPath(mm));
        ASSERT_TRUE(fs::remove(mm.hivePath()));
        EXPECT_FALSE(reg::KeyExists(freshView(mm), key));
        EXPECT_FALSE(fs::exists(reg::JournalPath(mm)));
        EXPECT_NE(setAsideText(mm).find(journal), std::string::npos);
    }
    {
        // Folded by a writer that died before removing it, and written to after.
        testing_support::TempMachine m;
        const auto& mm = m.machine();
        ASSERT_TRUE(reg::SetDword(mm, key, "a", 1));
        const std::string journal = *machine::ReadWholeFile(reg::JournalPath(mm));
        ASSERT_EQ(reg::FoldJournal(mm), reg::StoreStatus::Ok);
        const struct stat hive = statOf(mm.hivePath());
        const std::string after = "[HKEY_CURRENT_USER\\Software\\Dropped]\r\n\"b\"=dword:2\r\n";
        ASSERT_TRUE(machine::WriteFileAtomically(
            reg::JournalPath(mm),
            journal +
                reg::FormatFoldMark({static_cast<std::uint64_t>(hive.st_ino),
                                     static_cast<std::uint64_t>(hive.st_size)}) +
                after));
        EXPECT_EQ(valueNames(freshView(mm), key), std::vector<std::string>{"a"});
        EXPECT_FALSE(fs::exists(reg::JournalPath(mm)));
        const std::string aside = setAsideText(mm);
        EXPECT_NE(aside.find(after), std::string::npos) << aside;
        EXPECT_EQ(aside.find("\"a\"="), std::string::npos) << "it is in the hive";
    }
}

TEST(HiveJournal, AChangeCutShortIsLeftOutWholeAndOneWrittenAfterItApplies)
{
    testing_support::TempMachine m;
    const auto& mm = m.machine();
    const std::string key = "HKCU\\Software\\Torn";
    const reg::KeyPath path = *reg::ParseKeyPath(key);
    ASSERT_TRUE(reg::SetDword(mm, key, "kept", 1));
    const std::string journal = *machine::ReadWholeFile(reg::JournalPath(mm));
    const std::string change = reg::FormatJournalChange(
        {{reg::HiveChange::Kind::SetValue, path, "x", reg::kTypeDword, dword(2)},
         {reg::HiveChange::Kind::SetValue, path, "y", reg::kTypeString, "yy\0"s}});

    for (std::size_t cut = 0; cut <= change.size(); ++cut)
    {
        ASSERT_TRUE(
            machine::WriteFileAtomically(reg::JournalPath(mm), journal + change.substr(0, cut)));
        const bool whole = cut == change.size();
        const machine::Machine view = freshView(mm);
        for (const machine::Machine* reader : {&mm, &view})
        {
            EXPECT_TRUE(reg::GetValue(*reader, key, "kept")) << cut;
            EXPECT_EQ(reg::GetValue(*reader, key, "x").has_value(), whole) << cut;
            EXPECT_EQ(reg::GetValue(*reader, key, "y").has_value(), whole) << cut;
        }
    }

    // Cut within its closing line: the next writer's change must not complete it.
    for (std::size_t missing : {1u, 2u, 3u})
    {
        ASSERT_TRUE(machine::WriteFileAtomically(
            reg::JournalPath(mm), journal + change.substr(0, change.size() - missing)));
        ASSERT_TRUE(reg::SetDword(mm, key, "after", static_cast<std::uint32_t>(missing)));
        const machine::Machine view = freshView(mm);
        for (const machine::Machine* reader : {&mm, &view})
        {
            EXPECT_EQ(reg::GetValue(*reader, key, "after")->data,
                      dword(static_cast<std::uint32_t>(missing)));
            EXPECT_FALSE(reg::GetValue(*reader, key, "x")) << missing;
        }
        auto warnings = reg::HiveLoadWarnings(view);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("did not finish"), std::string::npos) << warnings[0];
    }
}

TEST(HiveJournal, AFoldCutShortLoadsToTheSameRegistry)
{
    testing_support::TempMachine m;
    const auto& mm = m.machine();
    const std::string key = "HKCU\\Software\\Order";
    ASSERT_TRUE(reg::SetDword(mm, key, "A", 1));
    ASSERT_EQ(reg::FoldJournal(mm), reg::StoreStatus::Ok);
    // Applied twice, these steps would give N, A: the journal must apply once.
    ASSERT_TRUE(reg::DeleteValue(mm, key, "A"));
    ASSERT_TRUE(reg::SetDword(mm, key, "A", 2));
    ASSERT_TRUE(reg::SetDword(mm, key, "N", 3));
    const std::vector<std::string> expected = {"A", "N"};
    ASSERT_EQ(valueNames(mm, key), expected);
    const std::string journal = *machine::ReadWholeFile(reg::JournalPath(mm));

    // The writer died after writing the new hive aside, before it took the old one's place.
    std::ofstream(reg::JournalPath(mm), std::ios::app | std::ios::binary)
        << reg::FormatFoldMark({123456789, 999});
    EXPECT_EQ(valueNames(freshView(mm), key), expected);

    // The writer died after the new hive took its place, before removing the journal.
    ASSERT_EQ(reg::FoldJournal(mm), reg::StoreStatus::Ok);
    ASSERT_FALSE(fs::exists(reg::JournalPath(mm)));
    const struct stat hive = statOf(mm.hivePath());
    ASSERT_TRUE(machine::WriteFileAtomically(
        reg::JournalPath(mm),
        journal + reg::FormatFoldMark({static_cast<std::uint64_t>(hive.st_ino),
                                       static_cast<std::uint64_t>(hive.st_size)})));
    EXPECT_EQ(valueNames(freshView(mm), key), expected);
    EXPECT_FALSE(fs::exists(reg::JournalPath(mm))); // known to be in the hive: removed
    ASSERT_TRUE(reg::SetDword(mm, key, "Z", 4));
    EXPECT_EQ(valueNames(freshView(mm), key), (std::vector<std::string>{"A", "N", "Z"}));
}

TEST(HiveJournal, AWriterKilledAnywhereLeavesTheLastChangeItCompleted)
{
    testing_support::TempMachine m;
    const auto& mm = m.machine();
    const std::string key = "HKCU\\Software\\Kill";
    const reg::KeyPath path = *reg::ParseKeyPath(key);
    // A hive that takes a while to rewrite, and changes large enough that every few are folded.
    std::string filler = std::string(reg::kHiveSignature) + "\r\n[HKEY_CURRENT_USER\\Filler]\r\n";
    for (int i = 0; i < 4000; ++i)
        filler += "\"v" + std::to_string(i) + "\"=dword:00000001\r\n";
    ASSERT_TRUE(reg::ImportText(mm, filler).ok);
    const std::string padding(6000, 'p');

    std::mt19937 random(20);
    std::uint32_t next = 1; // what the next writer writes first
    for (int round = 0; round < 30; ++round)
    {
        int done[2];
        ASSERT_EQ(::pipe(done), 0);
        const pid_t writer = ::fork();
        if (writer == 0)
        {
            ::close(done[0]);
            for (std::uint32_t n = next;; ++n)
            {
                // One change of three steps: all of it counts, or none.
                reg::ChangeHive(mm,
                                [&](reg::HiveEdit& edit)
                                {
                                    edit.create(path);
                                    edit.setValue(path, "a", reg::kTypeDword, dword(n));
                                    edit.setValue(path, "pad", reg::kTypeBinary, padding);
                                    return edit.setValue(path, "b", reg::kTypeDword, dword(n));
                                });
                if (::write(done[1], &n, sizeof n) != sizeof n)
                    ::_exit(1);
            }
        }
        ::close(done[1]);
        ::usleep(static_cast<useconds_t>(1000 + random() % 15000));
        ::kill(writer, SIGKILL);
        ::waitpid(writer, nullptr, 0);
        std::uint32_t completed = next - 1, n = 0;
        while (::read(done[0], &n, sizeof n) == sizeof n)
            completed = n;
        ::close(done[0]);

        const machine::Machine view = freshView(mm);
        for (const machine::Machine* reader : {&mm, &view})
        {
            ASSERT_EQ(reg::HiveLoadError(*reader), "");
            auto a = reg::GetValue(*reader, key, "a");
            auto b = reg::GetValue(*reader, key, "b");
            if (completed == 0 && !a)
                continue; // killed before its first change
            ASSERT_TRUE(a && b) << round;
            ASSERT_EQ(a->data, b->data) << round;
            std::uint32_t value = 0;
            std::memcpy(&value, a->data.data(), 4);
            // The one it was writing when killed may have been complete.
            ASSERT_TRUE(value == completed || value == completed + 1)
                << round << ": " << value << " after " << completed;
            next = value + 1;
        }
    }
    // Whatever was left, the next change and fold serve.
    ASSERT_TRUE(reg::SetDword(mm, key, "end", 1));
    ASSERT_EQ(reg::FoldJournal(mm), reg::StoreStatus::Ok);
    EXPECT_TRUE(reg::GetValue(freshView(mm), key, "end"));
    // What the writers left cut off was theirs to leave: nothing of it is set aside.
    EXPECT_TRUE(reg::SetAsideJournalFiles(mm).empty());
}

} // namespace
