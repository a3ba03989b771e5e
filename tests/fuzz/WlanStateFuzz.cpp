// Fuzz target for the WLAN service's state file, <root>/wlan/state.txt, as the service meets it:
// any text reads safely, reports only its own lines as unreadable and survives a write and a
// second read unchanged; and the service, answering from what was read, lists its interfaces,
// their networks, radios, profiles, link and notifications, connects and disconnects, without a
// fault, numbering each notification above those it kept.
//
// Input: a byte that picks the profile to connect with (by its place in the list), then the file.

#include "machine/wlan/StateFile.h"
#include "machine/wlan/WlanService.h"
#include "tests/fuzz/Expect.h"
#include "tests/fuzz/FuzzMachine.h"
#include "tests/fuzz/RoundTrip.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace wlan = machine::wlan;
using fuzz_support::Expect;

namespace
{

// The numbers handed out go on above every notification kept, so that a subscriber that took
// those takes the later ones too.
void checkNumbering(const machine::Machine& m)
{
    const std::uint64_t last = wlan::LastNotificationSeq(m);
    for (const auto& note : wlan::NotificationsAfter(m, 0))
        Expect(note.seq <= last, "no notification numbered above the last number handed out");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    fuzz_support::CheckProblemLines(text, wlan::ParseState(text).problems);
    fuzz_support::CheckRoundTrip(
        text, [](const std::string& t) { return wlan::ParseState(t).state; }, wlan::FormatState);

    const machine::Machine& m = fuzz_support::FuzzMachine();
    fuzz_support::WriteMachineFile(wlan::StateFilePath(m), text);
    (void)wlan::Pump(m);
    checkNumbering(m);
    for (const auto& info : wlan::ListInterfaces(m))
    {
        (void)wlan::AvailableNetworks(m, info.guid);
        (void)wlan::RadioState(m, info.guid);
        (void)wlan::LinkStatistics(m, info.guid);
        (void)wlan::CurrentConnection(m, info.guid);
        const std::vector<wlan::Profile> profiles = wlan::ListProfiles(m, info.guid);
        if (!profiles.empty())
        {
            wlan::ConnectRequest request;
            request.profileName = profiles[data[0] % profiles.size()].name;
            (void)wlan::Connect(m, info.guid, request);
        }
        (void)wlan::Disconnect(m, info.guid);
    }
    checkNumbering(m);
    return 0;
}
