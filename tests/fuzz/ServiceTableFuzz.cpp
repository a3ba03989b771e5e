// Fuzz target for the services table, <root>/services/table.txt: whatever it holds, the machine
// lists the services its system has, every request on them answers with one of its documented
// results, and a request taken is seen in the service's state.
//
// Input: a byte that picks the system (Vista, XP or 98), a byte that counts the requests (up to
// eight), a byte each (what is asked, of which service, the start type), then the file.

#include "machine/ErrorCodes.h"
#include "machine/SystemInfo.h"
#include "machine/services/ServiceTable.h"
#include "tests/fuzz/FuzzMachine.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>

namespace services = machine::services;

namespace
{

constexpr const char* kNames[] = {"Wlansvc", "WZCSVC", "wlansvc", "Spooler"};

bool oneOf(std::uint32_t result, std::initializer_list<std::uint32_t> allowed)
{
    for (std::uint32_t a : allowed)
        if (result == a)
            return true;
    return false;
}

std::optional<services::Service> find(const machine::Machine& m, const std::string& name)
{
    return services::FindService(m, name);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    machine::SystemInfo system;
    switch (data[0] % 3)
    {
    case 1:
        system.majorVersion = 5;
        system.minorVersion = 1;
        break;
    case 2:
        system.platformId = 1;
        system.majorVersion = 4;
        system.minorVersion = 10;
        break;
    default:
        break;
    }
    struct Request
    {
        int kind;
        const char* name;
        std::uint32_t startType;
    };
    Request requests[8];
    const int count = static_cast<int>(std::min<std::size_t>(data[1] % 9, size - 2));
    for (int i = 0; i < count; ++i)
    {
        const unsigned b = data[2 + i];
        requests[i] = {static_cast<int>(b % 3), kNames[b / 3 % 4], b / 12 % 6};
    }
    const std::string table(reinterpret_cast<const char*>(data + 2 + count), size - 2 - count);

    const machine::Machine& m = fuzz_support::FuzzMachine();
    if (!machine::SaveSystemInfo(m, system))
        std::abort();
    fuzz_support::WriteMachineFile(m.root() / "services" / "table.txt", table);

    const bool nt = system.platformId == 2;
    if (services::HasServiceManager(m) != nt)
        std::abort();
    for (const auto& s : services::ListServices(m))
    {
        const bool present = nt && ((s.name == "Wlansvc" && system.majorVersion >= 6) ||
                                    (s.name == "WZCSVC" && system.majorVersion == 5));
        if (s.present != present)
            std::abort();
    }
    using namespace machine;
    for (int i = 0; i < count; ++i)
    {
        const Request& r = requests[i];
        const bool exists = find(m, r.name).has_value();
        std::uint32_t result = 0;
        switch (r.kind)
        {
        case 0:
            result = services::StartService(m, r.name);
            if (!oneOf(result, {0, kErrorServiceDoesNotExist, kErrorServiceDisabled,
                                kErrorServiceAlreadyRunning}) ||
                (result == 0 && find(m, r.name)->state != services::kStartPending &&
                 find(m, r.name)->state != services::kRunning))
                std::abort();
            break;
        case 1:
            result = services::StopService(m, r.name);
            if (!oneOf(result, {0, kErrorServiceDoesNotExist, kErrorServiceNotActive,
                                kErrorServiceCannotAcceptControl}) ||
                (result == 0 && find(m, r.name)->state != services::kStopPending &&
                 find(m, r.name)->state != services::kStopped))
                std::abort();
            break;
        default:
            result = services::SetStartType(m, r.name, r.startType);
            if (!oneOf(result, {0, kErrorServiceDoesNotExist, kErrorInvalidParameter}) ||
                (result == 0 && find(m, r.name)->startType != r.startType))
                std::abort();
            break;
        }
        if ((result == kErrorServiceDoesNotExist) == exists)
            std::abort();
    }
    return 0;
}
