#pragma once
// While it lives, the machine's lock cannot be taken: its file is a folder. A call that takes the
// lock throws; one that only looks goes through. The lock file is made anew by the next lock
// after it.

#include "machine/Machine.h"

#include <filesystem>

namespace testing_support
{

class MachineLockRefused
{
public:
    explicit MachineLockRefused(const machine::Machine& m) : m_path(m.lockPath())
    {
        std::filesystem::remove(m_path);
        std::filesystem::create_directory(m_path);
    }
    ~MachineLockRefused() { std::filesystem::remove(m_path); }
    MachineLockRefused(const MachineLockRefused&) = delete;
    MachineLockRefused& operator=(const MachineLockRefused&) = delete;

private:
    std::filesystem::path m_path;
};

} // namespace testing_support
