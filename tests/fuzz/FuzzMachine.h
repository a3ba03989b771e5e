#pragma once
// A machine of the default image for a fuzz target, made in a temporary folder the first time it
// is asked for and removed when the target ends. The targets that read a machine file write each
// input into it and call the machine's own readers, as a program would meet the file.
//
// The folder is in memory where the system has such a place (/dev/shm): the machine replaces its
// files whole, and on a disk's file system each rename over a file starts writing it out, which
// would take most of a target's time.

#include "machine/FileStore.h"
#include "machine/Folders.h"
#include "machine/Machine.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace fuzz_support
{

inline std::filesystem::path& FuzzMachineFolder()
{
    static std::filesystem::path folder;
    return folder;
}

inline void RemoveFuzzMachine()
{
    std::error_code ec;
    std::filesystem::remove_all(FuzzMachineFolder(), ec);
}

// Where a fuzz target keeps its files: in memory when it can.
inline std::filesystem::path FuzzScratch()
{
    const std::filesystem::path memory = "/dev/shm";
    if (::access(memory.c_str(), W_OK | X_OK) == 0)
        return memory;
    return std::filesystem::temp_directory_path();
}

inline machine::Machine& FuzzMachine()
{
    if (FuzzMachineFolder().empty())
    {
        std::string pattern = (FuzzScratch() / "tessaryn-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        FuzzMachineFolder() = pattern;
        std::atexit(RemoveFuzzMachine);
        machine::UseMachine(pattern);
    }
    return machine::CurrentMachine();
}

// Puts an input's text where the machine keeps the file, its folder made when missing.
inline void WriteMachineFile(const std::filesystem::path& file, const std::string& text)
{
    machine::CreateFolders(file.parent_path());
    if (!machine::WriteFileAtomically(file, text))
        std::abort();
}

} // namespace fuzz_support
