#pragma once
// Whether this process can work on a machine directory at all: a folder (or one it can make),
// written, its lock opened. The check makes nothing. A program asks before it starts, so that a
// machine it cannot use is said once and plainly instead of failing call by call.

#include "machine/Machine.h"

#include <filesystem>
#include <string>

namespace machine
{

// Empty when the directory can be used; else what stands in the way, naming the path and the
// system's reason ("cannot write in /m/run: Permission denied"). A machine that is not its
// user's alone is said first (RefusedMachineReason).
std::string UnusableMachineReason(const std::filesystem::path& root);
// The same for the machine this process would open (DefaultMachineDirectory()), a choice that
// names none included.
std::string UnusableMachineReason();
// The same for the machine this process has opened: opening it found it its user's alone, so
// only what the machine's use needs is checked, without walking its folders again.
std::string UnusableMachineReason(const Machine& opened);

} // namespace machine
