// A link put where a machine file belongs, after a process opened the machine, is never written
// through: the write fails, or replaces the link with a file of its own; the file the link
// names keeps its bytes. A file written aside is made anew, under a name no file has.

#include "machine/FileStore.h"
#include "machine/LineLog.h"
#include "machine/MachineLock.h"
#include "machine/desktop/DesktopLog.h"
#include "machine/programs/ProgramLog.h"
#include "machine/registry/Registry.h"
#include "machine/registry/RegistryLog.h"
#include "tests/support/InOtherProcess.h"
#include "tests/support/TempMachine.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;

const std::string kOwn = "the user's own file\n";

std::string textOf(const fs::path& file)
{
    std::stringstream text;
    text << std::ifstream(file, std::ios::binary).rdbuf();
    return text.str();
}

// The user's file the links name, outside the machine; removed with the object.
struct OwnFile
{
    explicit OwnFile(const fs::path& at) : path(at) { std::ofstream(path) << kOwn; }
    ~OwnFile() { fs::remove(path); }
    OwnFile(const OwnFile&) = delete;
    OwnFile& operator=(const OwnFile&) = delete;
    fs::path path;
};

TEST(MachineFileLinks, ALinkPlantedForAMachineFileIsNotWrittenThrough)
{
    const char* const key = "HKLM\\SOFTWARE\\T";
    int n = 0;
    auto setValue = [&](const machine::Machine& m)
    { machine::registry::SetString(m, key, "v" + std::to_string(++n), "x"); };
    struct Case
    {
        const char* what;
        std::function<fs::path(const machine::Machine&)> file;
        std::function<void(const machine::Machine&)> write;
    };
    const std::vector<Case> cases = {
        {"the hive", [](const machine::Machine& m) { return m.hivePath(); },
         [&](const machine::Machine& m)
         {
             setValue(m);
             machine::registry::FoldJournal(m);
         }},
        {"the registry journal",
         [](const machine::Machine& m) { return m.root() / "registry.journal"; }, setValue},
        {"the registry log", machine::registry::RegistryLogPath, setValue},
        {"the program log", machine::programs::ProgramLogPath,
         [](const machine::Machine& m) { machine::programs::AppendProgramLog(m, "started"); }},
        {"the desktop log", machine::desktop::DesktopLogPath,
         [](const machine::Machine& m) { machine::desktop::AppendDesktopLog(m, "shown"); }},
        {"a log in a folder of its own",
         [](const machine::Machine& m) { return m.root() / "new" / "a.log"; },
         [](const machine::Machine& m)
         { machine::AppendLogLine(m, m.root() / "new" / "a.log", "line"); }},
        // Opened anew by each process, and mapped to count the logs' lines: another process's
        // open would have cut the file to its length and counted in it.
        {"the machine's lock", [](const machine::Machine& m) { return m.lockPath(); },
         [](const machine::Machine& m)
         {
             testing_support::InOtherProcess(
                 [&]
                 {
                     try
                     {
                         machine::MachineLock lock(m);
                         machine::NextLogSequence(m);
                     }
                     catch (const std::exception&)
                     {
                     }
                     return true;
                 });
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        testing_support::TempMachine t;
        const machine::Machine& m = t.machine();
        const OwnFile own(t.root().string() + "-own");
        const fs::path file = c.file(m);
        // Written once as it is, so that a writer keeping the file open has it open.
        c.write(m);
        fs::create_directories(file.parent_path());
        fs::remove(file);
        fs::create_symlink(own.path, file);

        // By this process, which may keep the file open, and by a new one, which opens it anew.
        c.write(m);
        testing_support::InOtherProcess(
            [&]
            {
                c.write(m);
                return true;
            });
        EXPECT_EQ(textOf(own.path), kOwn);
        EXPECT_EQ(fs::file_size(own.path), kOwn.size());
        fs::remove(file);
    }
}

TEST(MachineFileLinks, AFileWrittenAsideIsMadeAnewUnderAFreeName)
{
    testing_support::TempMachine t;
    const OwnFile own(t.root().string() + "-own");
    const fs::path target = t.root() / "settings.txt";
    // The name the next write aside takes: this one's, one number on.
    fs::path aside;
    ASSERT_TRUE(machine::WriteFileAtomically(target, "one", machine::FileAccess::OwnerOnly,
                                             [&](int fd)
                                             {
                                                 aside = fs::read_symlink("/proc/self/fd/" +
                                                                          std::to_string(fd));
                                                 return true;
                                             }));
    const std::string name = aside.filename().string();
    const std::string stem = name.substr(0, name.rfind('.') + 1);
    const unsigned next = std::stoul(name.substr(stem.size())) + 1;
    EXPECT_EQ(stem, "settings.txt.tmp" + std::to_string(::getpid()) + ".");

    // Links to the user's file under the next names, and a file a dead writer of this process
    // number left: each is passed over, and left as it is.
    std::vector<fs::path> taken;
    for (unsigned i = 0; i < 8; ++i)
    {
        taken.push_back(t.root() / (stem + std::to_string(next + i)));
        if (i == 3)
            std::ofstream(taken.back()) << "left by a writer that died";
        else
            fs::create_symlink(own.path, taken.back());
    }
    ASSERT_TRUE(machine::WriteFileAtomically(target, "two"));
    EXPECT_EQ(machine::ReadWholeFile(target), "two");
    EXPECT_FALSE(fs::is_symlink(target));
    EXPECT_EQ(textOf(own.path), kOwn);
    for (const auto& path : taken)
        EXPECT_TRUE(fs::exists(fs::symlink_status(path))) << path;
    EXPECT_EQ(textOf(taken[3]), "left by a writer that died");

    // Read through a link, a machine file is not there.
    const fs::path linked = t.root() / "linked.txt";
    fs::create_symlink(own.path, linked);
    EXPECT_EQ(machine::ReadWholeFile(linked), std::nullopt);
    EXPECT_TRUE(machine::ReadLogLines(t.machine(), linked).empty());
}

} // namespace
