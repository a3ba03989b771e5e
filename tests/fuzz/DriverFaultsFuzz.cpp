// Fuzz target for an adapter's driver faults, <root>/miniport/{ID}/faults.txt: requests that fail,
// answers cut short, sets that scribble on the caller's buffer. Any text reads safely and survives
// a write and a second read unchanged, and the driver answers every request under the faults read
// within the caller's buffer.
//
// Input: the first byte picks the requests (a slice of the driver's codes, and the sizes of the
// larger buffers), the rest is the file; the file's bytes are also the data of the sets.

#include "machine/miniport/AdapterState.h"
#include "machine/miniport/DriverFaults.h"
#include "tests/fuzz/DriverRequests.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace miniport = machine::miniport;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const machine::Machine& m = fuzz_support::FuzzMachine();
    const std::string& id = fuzz_support::FuzzAdapter();
    // Each input meets the driver as a new machine has it, the faults alone its own.
    miniport::SaveAdapterState(m, id, miniport::DefaultAdapterState(id));
    const std::string text = fuzz_support::PutDriverFile(
        "faults.txt", data, size, miniport::ParseDriverFaults, miniport::FormatDriverFaults);
    (void)miniport::OpenIsRefused(m, id);
    fuzz_support::CheckDriverSlice(data[0], text);
    // The codes the first faults name, whatever slice was picked.
    const miniport::DriverFaults faults = miniport::ParseDriverFaults(text);
    for (std::size_t i = 0; i < faults.failures.size() && i < 8; ++i)
        fuzz_support::CheckRequest(faults.failures[i].oid, 8, text);
    for (std::size_t i = 0; i < faults.shortAnswers.size() && i < 8; ++i)
    {
        fuzz_support::CheckRequest(faults.shortAnswers[i].oid, 4, text);
        fuzz_support::CheckRequest(faults.shortAnswers[i].oid, 400, text);
    }
    return 0;
}
