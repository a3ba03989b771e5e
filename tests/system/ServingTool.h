#pragma once
// The machine tool run against windows this test process holds on the manual clock: the tool's
// requests come as timers of the windows, so the clock moves while the tool runs. A process
// serves the tool on the machine of its first window: one test a process, as ctest runs them.

#include "platform/ui/Clock.h"
#include "platform/ui/TestPump.h"
#include "tests/support/ChildProcess.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace testing_support
{

inline CommandRun RunVnmachineServing(const std::filesystem::path& machineDir,
                                      const std::vector<std::string>& args)
{
    CommandRun run;
    std::atomic<bool> done{false};
    std::thread tool(
        [&]
        {
            run = RunVnmachine(machineDir, args);
            done = true;
        });
    while (!done)
    {
        platform::AdvanceClock(10);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    tool.join();
    platform::PumpUntilIdle();
    return run;
}

} // namespace testing_support
