#pragma once
// Requests to the default adapter's driver as a test sends them, with the result and the
// caller's buffer as it came back.

#include "machine/devices/DeviceBuilders.h"
#include "machine/miniport/Miniport.h"

#include <cstdint>
#include <string>

namespace miniport_test
{

inline const std::string kId = machine::devices::DefaultAdapter().netCfgInstanceId;

struct Reply
{
    machine::miniport::RequestResult result;
    std::string buffer;
};

inline Reply request(std::uint32_t code, std::string buffer)
{
    Reply r;
    r.result = machine::miniport::HandleRequest(machine::CurrentMachine(), kId, code, buffer);
    r.buffer = buffer;
    return r;
}

// A query into a buffer of `size` bytes filled with 0xEE.
inline Reply query(std::uint32_t code, std::size_t size)
{
    return request(code, std::string(size, '\xEE'));
}

} // namespace miniport_test
