// Fuzz target for the run-time folder's window files: the counter window handles are taken from
// (<run>/next-hwnd) and a process's list of top-level windows (<run>/windows/<pid>). Whatever the
// files hold, the handles taken are distinct ones the counter may hand out, the windows listed are
// the process's own with a handle, and a window published with any title and class is listed with
// exactly them.
//
// Input (InputParts.h): the counter's text, the window file's text, the title and the class to
// publish.

#include "machine/desktop/Desktop.h"
#include "machine/desktop/RuntimeFolder.h"
#include "tests/fuzz/FuzzMachine.h"
#include "tests/fuzz/InputParts.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

namespace desktop = machine::desktop;

namespace
{

// Handles are taken from the counter in blocks of this many; taking as many for each input makes
// the first of them read the file.
constexpr int kBlock = 16;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto parts = fuzz_support::SplitInput({reinterpret_cast<const char*>(data), size}, 4);
    const std::string& counter = parts[0];
    const std::string& list = parts[1];
    const std::string& title = parts[2];
    const std::string& className = parts[3];

    const machine::Machine& m = fuzz_support::FuzzMachine();
    if (!desktop::detail::RegisterThisProcess(m))
        std::abort();
    fuzz_support::WriteMachineFile(desktop::detail::HandleCounterPath(m), counter);
    std::set<std::uint32_t> taken;
    for (int i = 0; i < kBlock; ++i)
    {
        const std::uint32_t hwnd = desktop::AllocateWindowHandle(m);
        if (hwnd < desktop::kFirstWindowHandle || hwnd >= desktop::kWindowHandleLimit ||
            (hwnd - desktop::kFirstWindowHandle) % 2 != 0 || !taken.insert(hwnd).second)
            std::abort();
    }

    const auto own = desktop::detail::WindowsDir(m) / std::to_string(::getpid());
    fuzz_support::WriteMachineFile(own, list);
    for (const auto& w : desktop::ListWindows(m))
        if (w.pid != ::getpid() || w.hwnd == 0)
            std::abort();

    desktop::TopLevelWindow published;
    published.hwnd = *taken.begin();
    published.title = title;
    published.className = className;
    published.visible = !title.empty();
    if (!desktop::PublishWindow(m, published))
        std::abort();
    const auto listed = desktop::ListWindows(m);
    if (listed.size() != 1 || listed[0].hwnd != published.hwnd || listed[0].title != title ||
        listed[0].className != className || listed[0].visible != published.visible)
        std::abort();
    desktop::WithdrawWindow(m, published.hwnd);
    if (!desktop::ListWindows(m).empty())
        std::abort();
    return 0;
}
