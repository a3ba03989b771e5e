// Fuzz target for the notification area's files: a process's icons (<run>/tray/<pid>) and the
// refusals a person arranges (<run>/tray-refusals). Whatever the files hold, the icons listed are
// the process's own, a refusal count is never below zero and takes exactly one command, and an
// icon added with any tip is listed with exactly it.
//
// Input (InputParts.h): the refusals' text, the icon file's text and the tip of the icon to add.

#include "machine/desktop/RuntimeFolder.h"
#include "machine/desktop/Tray.h"
#include "tests/fuzz/FuzzMachine.h"
#include "tests/fuzz/InputParts.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace desktop = machine::desktop;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto parts = fuzz_support::SplitInput({reinterpret_cast<const char*>(data), size}, 3);
    const std::string& refusals = parts[0];
    const std::string& icons = parts[1];
    const std::string& tip = parts[2];

    const machine::Machine& m = fuzz_support::FuzzMachine();
    if (!desktop::detail::RegisterThisProcess(m))
        std::abort();
    fuzz_support::WriteMachineFile(m.runtimeDir() / "tray-refusals", refusals);
    fuzz_support::WriteMachineFile(desktop::detail::TrayDir(m) / std::to_string(::getpid()), icons);
    for (const auto& icon : desktop::ListTrayIcons(m))
        if (icon.pid != ::getpid())
            std::abort();

    desktop::TrayIcon icon;
    icon.hwnd = 0x10010;
    icon.uid = 1;
    icon.callbackMessage = 0x8001;
    icon.icon = 7;
    icon.iconResource = 128;
    icon.tip = tip;
    const int refused = desktop::PendingTrayRefusals(m, desktop::TrayCommand::Add);
    if (refused < 0)
        std::abort();
    const desktop::TrayOutcome outcome =
        desktop::ApplyTrayCommand(m, desktop::TrayCommand::Add, icon);
    if (refused > 0)
    {
        if (outcome != desktop::TrayOutcome::Refused ||
            desktop::PendingTrayRefusals(m, desktop::TrayCommand::Add) != refused - 1)
            std::abort();
        desktop::InjectTrayRefusal(m, desktop::TrayCommand::Add, 0);
        return 0;
    }
    if (outcome != desktop::TrayOutcome::Done)
        std::abort();
    const auto listed = desktop::ListTrayIcons(m);
    if (listed.size() != 1 || listed[0].tip != tip || listed[0].hwnd != icon.hwnd ||
        listed[0].uid != icon.uid || listed[0].callbackMessage != icon.callbackMessage ||
        listed[0].iconResource != icon.iconResource)
        std::abort();
    // Taken away again, unless a refusal of deletes arranged in the file keeps it: then it goes
    // when that is cleared.
    desktop::InjectTrayRefusal(m, desktop::TrayCommand::Delete, 0);
    if (desktop::ApplyTrayCommand(m, desktop::TrayCommand::Delete, icon) !=
            desktop::TrayOutcome::Done ||
        !desktop::ListTrayIcons(m).empty())
        std::abort();
    return 0;
}
