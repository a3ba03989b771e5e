#pragma once
// A simulated PC is a directory. Every process that runs on it opens the same one.
//
//   <root>/system.conf     operating system, user and locale of the machine
//   <root>/registry.reg    the registry, one text hive in the regedit export format
//   <root>/registry.journal  the registry's changes since registry.reg was written
//   <root>/registry.journal.damaged  journal text the registry could not apply, set aside
//   <root>/drive/c/...     the C: drive
//   <root>/run/...         what running processes share (mutexes, windows, sockets)
//   <root>/.lock           serialises changes between processes

#include <filesystem>
#include <stdexcept>
#include <string>

namespace machine
{

class Machine
{
public:
    explicit Machine(std::filesystem::path root);

    const std::filesystem::path& root() const { return m_root; }
    std::filesystem::path systemConfPath() const { return m_root / "system.conf"; }
    std::filesystem::path hivePath() const { return m_root / "registry.reg"; }
    std::filesystem::path runtimeDir() const { return m_root / "run"; }
    std::filesystem::path lockPath() const { return m_root / ".lock"; }
    // The folder behind a drive letter ("C" -> <root>/drive/c).
    std::filesystem::path driveDir(char letter) const;

    // True once the machine's image has been written.
    bool exists() const;

private:
    std::filesystem::path m_root;
};

// A machine this process will not use, with the reason: one that is not its user's alone
// (MachineTrust.h), or a choice that names no machine at all.
struct MachineRefused : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// $TESSARYN_MACHINE, else $XDG_DATA_HOME/tessaryn/machine, else ~/.local/share/tessaryn/machine.
// A TESSARYN_MACHINE that is set but empty throws MachineRefused: it names no machine, and taking
// the default for it would act on a machine the caller did not mean.
std::filesystem::path DefaultMachineDirectory();

// The machine this process runs on. On first use it is opened from DefaultMachineDirectory();
// a machine that does not exist yet is created with the default image. A machine that is not its
// user's alone throws MachineRefused.
Machine& CurrentMachine();

// Whether CurrentMachine() and UseMachine() create the default image where no machine exists
// (the default). The machine tool turns it off, so that looking at a machine never makes one;
// opening a missing machine then throws NoMachine.
void SetCreateWhenMissing(bool create);

struct NoMachine : std::runtime_error
{
    explicit NoMachine(const std::filesystem::path& root)
        : std::runtime_error("no machine at " + root.string())
    {
    }
};

// Switches the process to another machine directory (tests, --machine). Creates the default
// image there when none exists. An empty path, or a machine that is not its user's alone, throws
// MachineRefused.
void UseMachine(const std::filesystem::path& root);

} // namespace machine
