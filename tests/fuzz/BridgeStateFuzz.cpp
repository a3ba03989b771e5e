// Fuzz target for the bridge's state, <root>/bridge/state.txt, as the bridge driver meets it: any
// text reads safely and survives a write and a second read unchanged; and the driver, answering
// from what was read, opens and closes its device and answers each of its requests within the
// caller's output buffer, leaving one pending only on an overlapped handle.
//
// Input: a byte that picks how the device is opened (overlapped, delete on close) and the
// requests' buffer sizes, then the file.

#include "machine/bridge/BridgeDriver.h"
#include "machine/bridge/BridgeState.h"
#include "tests/fuzz/Expect.h"
#include "tests/fuzz/FuzzMachine.h"
#include "tests/fuzz/RoundTrip.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace bridge = machine::bridge;
using fuzz_support::Expect;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const unsigned pick = data[0];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    fuzz_support::CheckRoundTrip(text, bridge::ParseBridgeState, bridge::FormatBridgeState);

    const machine::Machine& m = fuzz_support::FuzzMachine();
    fuzz_support::WriteMachineFile(m.root() / "bridge" / "state.txt", text);
    bridge::OpenRequest open;
    open.flags = ((pick & 1) != 0 ? bridge::kFlagOverlapped : 0) |
                 ((pick & 2) != 0 ? bridge::kFlagDeleteOnClose : 0);
    const bridge::OpenResult opened = bridge::OpenBridge(m, open);
    Expect((opened.handle == 0) != (opened.error == 0), "an open that gives a handle or an error");
    if (opened.handle == 0)
        return 0;
    const bool overlapped = (pick & 1) != 0;
    const std::uint32_t outputSize = pick >> 2 & 7;
    for (std::uint32_t code :
         {bridge::kVersionRequest, bridge::kSwitchRequest, bridge::kStateRequest, 0x8000000Cu})
        for (const std::string& input : {std::string(), std::string(4, '\xFF'), text.substr(0, 8)})
        {
            const bridge::Answer answer =
                bridge::HandleBridgeRequest(m, opened.handle, code, input, outputSize, overlapped);
            Expect(answer.output.size() <= outputSize, "an answer within the output buffer");
            Expect(answer.outcome != bridge::Outcome::Pending || overlapped,
                   "a request left pending only on an overlapped handle");
            Expect(answer.outcome != bridge::Outcome::Failed || answer.error != 0,
                   "a failed request to say why");
        }
    bridge::CloseBridge(m, opened.handle);
    return 0;
}
