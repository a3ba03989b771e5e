#pragma once
// Requests to the fuzz machine's adapter, for the targets of the driver's own files: whatever the
// files hold, a request leaves the caller's buffer its size, reports no more bytes than it has,
// and none when it fails.

#include "machine/devices/DeviceBuilders.h"
#include "machine/devices/DeviceTree.h"
#include "machine/miniport/AdapterState.h"
#include "machine/miniport/Miniport.h"
#include "machine/miniport/OidTable.h"
#include "tests/fuzz/FuzzMachine.h"
#include "tests/fuzz/RoundTrip.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace fuzz_support
{

// The default adapter of the fuzz machine, installed when it has none; its NetCfgInstanceId.
inline const std::string& FuzzAdapter()
{
    static const std::string id = []
    {
        const machine::Machine& m = FuzzMachine();
        for (const auto& d : machine::devices::ListDevices(m))
            if (d.chipType == 8 && d.bus == machine::devices::Bus::Usb)
                return d.netCfgInstanceId;
        return machine::devices::InstallDevice(m, machine::devices::DefaultAdapter())
            .netCfgInstanceId;
    }();
    return id;
}

// The targets of the driver's files take the first byte of an input to pick the requests and the
// rest as the file, which is put in the adapter's folder under `name` once it has shown that what
// is read from it survives a write and a second read.
template <class Parse, class Format>
std::string PutDriverFile(const char* name, const std::uint8_t* data, std::size_t size, Parse parse,
                          Format format)
{
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    CheckRoundTrip(text, parse, format);
    WriteMachineFile(machine::miniport::AdapterFile(FuzzMachine(), FuzzAdapter(), name), text);
    return text;
}

// One request with a buffer of `size` bytes, filled from `fill` (repeated; zeros without it). A
// failure injected with error 0 is what a person asked for: a failed request may report any error.
inline void CheckRequest(std::uint32_t code, std::size_t size, const std::string& fill = {})
{
    std::string buffer(size, '\0');
    for (std::size_t i = 0; i < size && !fill.empty(); ++i)
        buffer[i] = fill[i % fill.size()];
    const auto result =
        machine::miniport::HandleRequest(FuzzMachine(), FuzzAdapter(), code, buffer);
    if (buffer.size() != size || result.returned > size || (!result.ok && result.returned != 0) ||
        (result.ok && result.error != 0))
    {
        std::fprintf(stderr, "request %08X of %zu bytes: ok %d, error %u, %u bytes returned\n",
                     code, size, result.ok, result.error, result.returned);
        std::abort();
    }
}

// Queries and sets of a slice of the driver's codes, picked by `pick`: each query with a buffer
// of its answer's size, a smaller one and a larger one; each set with its data's size and one
// byte less, the data from `fill`.
inline void CheckDriverSlice(unsigned pick, const std::string& fill)
{
    constexpr unsigned kSlices = 8;
    const auto& table = machine::miniport::OidTable();
    for (std::size_t i = pick % kSlices; i < table.size(); i += kSlices)
    {
        const auto& e = table[i];
        if (e.query != 0)
        {
            const std::size_t least = e.minQuery != 0 ? e.minQuery : e.querySize;
            CheckRequest(e.query, e.querySize, fill);
            CheckRequest(e.query, least > 0 ? least - 1 : 0, fill);
            CheckRequest(e.query, least, fill);
            CheckRequest(e.query, e.querySize + 1 + pick / kSlices % 16, fill);
        }
        for (std::uint32_t set : e.sets)
        {
            CheckRequest(set, e.setSize, fill);
            CheckRequest(set, e.setSize > 0 ? e.setSize - 1 : 0, fill);
        }
    }
}

} // namespace fuzz_support
