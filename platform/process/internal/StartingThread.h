#pragma once
// The thread that starts a program, as the machine's program log names it: "ui" for the
// process's first thread, which runs its windows and their message loop, "worker:N" for any
// other, N its id (GetCurrentThreadId).

#include <string>

namespace platform
{

std::string StartingThread();

} // namespace platform
