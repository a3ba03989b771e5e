// Fuzz target for an adapter's state file, <root>/miniport/{ID}/state.txt, with the answers pinned
// in it: any text reads safely and survives a write and a second read unchanged, and the driver
// answers every request from what was read within the caller's buffer.
//
// Input: the first byte picks the requests (a slice of the driver's codes, and the sizes of the
// larger buffers), the rest is the file; the file's bytes are also the data of the sets.

#include "machine/miniport/AdapterState.h"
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
    const std::string text = fuzz_support::PutDriverFile(
        "state.txt", data, size, miniport::ParseAdapterState, miniport::FormatAdapterState);
    const int antennas = miniport::AntennaCount(miniport::ParseAdapterState(text));
    if (antennas < 1 || antennas > 3)
        std::abort();
    fuzz_support::CheckDriverSlice(data[0], text);
    return 0;
}
