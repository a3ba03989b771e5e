#include "platform/process/internal/StartingThread.h"

#include "platform/base/Threads.h"

#include <sys/syscall.h>
#include <unistd.h>

namespace platform
{

std::string StartingThread()
{
    // The first thread of a process is the one whose id is the process's.
    if (::syscall(SYS_gettid) == ::getpid())
        return "ui";
    return "worker:" + std::to_string(GetCurrentThreadId());
}

} // namespace platform
