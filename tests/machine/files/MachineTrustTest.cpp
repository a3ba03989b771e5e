// A machine is used only while it is its user's alone: its folders the user's and closed to
// everyone else's writes, and no link inside it. Anything else is refused before a file of it is
// read or written, with the folder, its owner and its mode. An empty path names no machine.

#include "machine/MachineTrust.h"
#include "machine/Machine.h"
#include "machine/MachineCheck.h"
#include "tests/support/InOtherProcess.h"
#include "tests/support/TempMachine.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// Runs `body` as the unused uid 65534 in a child: another user than the one who made the
// machine. False when this process cannot take another uid (not the superuser).
bool asAnotherUser(const std::function<bool()>& body, int& result)
{
    if (::geteuid() != 0)
        return false;
    result = testing_support::InOtherProcess(
        [&]
        {
            if (::setresgid(kNobody, kNobody, kNobody) != 0 ||
                ::setresuid(kNobody, kNobody, kNobody) != 0)
                return false;
            return body();
        });
    return true;
}

// A process number that no process has now: a child's, once it has ended.
pid_t goneProcess()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST(MachineTrust, EachWayAMachineIsNotItsUsersAloneIsRefusedAndNamed)
{
    testing_support::TempMachine m;
    const fs::path root = m.root();
    const std::string self = root.string();
    const std::string run = (root / "run").string();
    const std::string radio = (root / "radio").string();
    ASSERT_EQ(machine::RefusedMachineReason(root), "");

    struct Case
    {
        const char* what;
        bool needsSuperuser; // makes a folder another user's
        std::function<void()> spoil;
        std::function<void()> mend;
        std::vector<std::string> said; // each part of the reason
    };
    const std::vector<Case> cases = {
        {"the machine's folder is another user's",
         true,
         [&] { ASSERT_EQ(::chown(root.c_str(), kNobody, kNobody), 0); },
         [&] { ASSERT_EQ(::chown(root.c_str(), 0, 0), 0); },
         {"the machine folder " + self + " belongs to another user", "uid 65534", "mode 0700"}},
        {"everyone may write the machine's folder",
         false,
         [&] { fs::permissions(root, fs::perms(0777)); },
         [&] { fs::permissions(root, fs::perms(0700)); },
         {"the machine folder " + self + " can be written by others", "mode 0777"}},
        {"its group may write the machine's folder",
         false,
         [&] { fs::permissions(root, fs::perms(0770)); },
         [&] { fs::permissions(root, fs::perms(0700)); },
         {"the machine folder " + self + " can be written by others", "mode 0770"}},
        {"everyone may write the run folder",
         false,
         [&] { fs::permissions(root / "run", fs::perms(01777)); },
         [&] { fs::permissions(root / "run", fs::perms(0700)); },
         {"the machine folder " + run + " can be written by others", "mode 1777"}},
        {"a folder inside is another user's",
         true,
         [&] { ASSERT_EQ(::chown(radio.c_str(), kNobody, kNobody), 0); },
         [&] { ASSERT_EQ(::chown(radio.c_str(), 0, 0), 0); },
         {"the machine folder " + radio + " belongs to another user", "uid 65534"}},
        {"a file of the machine is a link",
         false,
         [&] { fs::create_symlink("/etc/hostname", root / "registry.log"); },
         [&] { fs::remove(root / "registry.log"); },
         {"the machine folder " + self + " holds a symbolic link, " + self + "/registry.log",
          "(to /etc/hostname)"}},
        {"a folder of the machine is a link",
         false,
         [&]
         {
             fs::rename(root / "radio", root.string() + "-radio");
             fs::create_directory_symlink(root.string() + "-radio", root / "radio");
         },
         [&]
         {
             fs::remove(root / "radio");
             fs::rename(root.string() + "-radio", root / "radio");
         },
         {"holds a symbolic link, " + radio, "(to " + root.string() + "-radio)"}},
        {"a link deep in the C: drive",
         false,
         [&] { fs::create_symlink("/", m.cDrive() / "Windows" / "System32" / "up"); },
         [&] { fs::remove(m.cDrive() / "Windows" / "System32" / "up"); },
         {"holds a symbolic link, " + (m.cDrive() / "Windows" / "System32" / "up").string()}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (c.needsSuperuser && ::geteuid() != 0)
            continue;
        c.spoil();
        const std::string why = machine::RefusedMachineReason(root);
        for (const auto& part : c.said)
            EXPECT_TRUE(contains(why, part)) << why << "\nlacks: " << part;
        // Said the same before anything else by the usability check, and thrown by the open.
        EXPECT_EQ(machine::UnusableMachineReason(root), why);
        try
        {
            machine::UseMachine(root);
            ADD_FAILURE() << "the machine was opened";
        }
        catch (const machine::MachineRefused& e)
        {
            EXPECT_EQ(e.what(), why);
        }
        c.mend();
        EXPECT_EQ(machine::RefusedMachineReason(root), "");
    }
    machine::UseMachine(root);
}

TEST(MachineTrust, WhatMayStandIsAccepted)
{
    testing_support::TempMachine m;
    // A machine still to be made, the root reached through a link of the user's choosing, a
    // machine its user may only read, sockets and plain files of every mode.
    EXPECT_EQ(machine::RefusedMachineReason(m.root() / "not" / "yet"), "");
    const fs::path viaLink = m.root().string() + "-link";
    fs::create_directory_symlink(m.root(), viaLink);
    EXPECT_EQ(machine::RefusedMachineReason(viaLink), "");
    fs::remove(viaLink);
    std::ofstream(m.root() / "everyone.txt") << "x";
    fs::permissions(m.root() / "everyone.txt", fs::perms(0666));
    fs::permissions(m.root() / "radio", fs::perms(0500));
    fs::permissions(m.root(), fs::perms(0500));
    EXPECT_EQ(machine::RefusedMachineReason(m.root()), "");
    fs::permissions(m.root(), fs::perms(0700));
    fs::permissions(m.root() / "radio", fs::perms(0700));
}

TEST(MachineTrust, AnotherUserIsRefusedTheMachineAndNothingOfItIsTouched)
{
    testing_support::TempMachine m;
    const fs::path root = m.root();
    // What a process that opens the machine takes away: a dead writer's temporary.
    const fs::path stale = root / ("registry.reg.tmp" + std::to_string(goneProcess()) + ".0");
    std::ofstream(stale) << "left over";
    // Open to everyone, so that only the rule keeps the other user out.
    fs::permissions(root, fs::perms(0777));
    fs::permissions(root / "run", fs::perms(0777));
    int refused = -1;
    if (!asAnotherUser(
            [&]
            {
                machine::SetCreateWhenMissing(false);
                try
                {
                    machine::UseMachine(root);
                    return false;
                }
                catch (const machine::MachineRefused& e)
                {
                    const std::string why = e.what();
                    return contains(why, "the machine folder " + root.string() +
                                             " belongs to another user (owner root, uid 0, "
                                             "mode 0777)") &&
                           machine::UnusableMachineReason(root) == why;
                }
            },
            refused))
        GTEST_SKIP() << "no other user to run as";
    EXPECT_EQ(refused, 0);
    EXPECT_TRUE(fs::exists(stale));

    // A machine below a folder the other user may not enter: the folder that stops the way.
    fs::permissions(root, fs::perms(0700));
    fs::create_directories(root / "inner" / "m");
    const fs::path inner = root / "inner" / "m";
    ASSERT_TRUE(asAnotherUser(
        [&]
        {
            const std::string why = machine::RefusedMachineReason(inner);
            return why == "cannot reach the machine folder " + inner.string() +
                              ": Permission denied on " + root.string() +
                              " (owner root, uid 0, mode 0700)";
        },
        refused));
    EXPECT_EQ(refused, 0);
}

TEST(MachineTrust, AnEmptyMachinePathNamesNoMachine)
{
    testing_support::TempMachine m;
    const char* before = std::getenv("TESSARYN_MACHINE");
    const std::optional<std::string> kept =
        before != nullptr ? std::optional<std::string>(before) : std::nullopt;
    ::setenv("TESSARYN_MACHINE", "", 1);
    EXPECT_THROW(machine::DefaultMachineDirectory(), machine::MachineRefused);
    EXPECT_EQ(machine::UnusableMachineReason(),
              "TESSARYN_MACHINE is set but empty: set it to a machine folder, or unset it for "
              "the default machine");
    if (kept)
        ::setenv("TESSARYN_MACHINE", kept->c_str(), 1);
    else
        ::unsetenv("TESSARYN_MACHINE");

    EXPECT_EQ(machine::RefusedMachineReason(""), "an empty path names no machine folder");
    EXPECT_EQ(machine::UnusableMachineReason(""), "an empty path names no machine folder");
    EXPECT_THROW(machine::UseMachine(""), machine::MachineRefused);
    // The machine in use stays.
    EXPECT_EQ(machine::CurrentMachine().root(), m.root());
}

} // namespace
