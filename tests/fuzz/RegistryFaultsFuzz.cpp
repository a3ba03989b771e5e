// Fuzz target for the registry's injected failures, <root>/faults/registry: whatever the file
// holds, every fault listed names a key that reads back as itself and fails calls as it says
// (once, N times or always), and a fault injected on any key is listed as it was given beside the
// others.
//
// Input: a byte that picks the operation, count and error of a fault to inject, then (InputParts.h)
// its key and the file.

#include "machine/registry/RegistryFaults.h"
#include "tests/fuzz/FuzzMachine.h"
#include "tests/fuzz/InputParts.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace reg = machine::registry;

namespace
{

constexpr reg::Operation kOperations[] = {reg::Operation::Open,   reg::Operation::Create,
                                          reg::Operation::Query,  reg::Operation::Set,
                                          reg::Operation::Delete, reg::Operation::Enumerate};

bool sameFault(const reg::Fault& a, const reg::Fault& b)
{
    return a.operation == b.operation && reg::SamePath(a.key, b.key) && a.error == b.error &&
           a.remaining == b.remaining;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const unsigned pick = data[0];
    const reg::Operation operation = kOperations[pick % 6];
    const int times = static_cast<int>(pick / 6 % 5) - 1; // -1 always, 0 (refused) to 3
    const std::uint32_t error = pick < 128 ? 5 : 0xFFFFFF00u + pick;
    const auto parts =
        fuzz_support::SplitInput({reinterpret_cast<const char*>(data + 1), size - 1}, 2);
    std::string keyText = parts[0];
    if (!keyText.empty() && keyText.back() == '\n')
        keyText.pop_back();
    const std::string& text = parts[1];

    const machine::Machine& m = fuzz_support::FuzzMachine();
    fuzz_support::WriteMachineFile(reg::FaultFilePath(m), text);
    const std::vector<reg::Fault> listed = reg::ListFaults(m);
    for (const auto& f : listed)
    {
        const auto again = reg::ParseKeyPath(reg::FormatKeyPath(f.key));
        if (f.remaining == 0 || f.remaining < reg::kAlways || !again ||
            !reg::SamePath(*again, f.key))
            std::abort();
    }
    // The first fault fails the next call on its key with its error.
    if (!listed.empty())
    {
        const auto taken = reg::TakeFault(m, listed.front().operation, listed.front().key);
        if (!taken || *taken != listed.front().error)
            std::abort();
    }

    const auto key = reg::ParseKeyPath(keyText);
    if (!key || times == 0)
        return 0;
    const std::vector<reg::Fault> before = reg::ListFaults(m);
    if (!reg::InjectFault(m, operation, *key, error, times))
        std::abort();
    const std::vector<reg::Fault> after = reg::ListFaults(m);
    const reg::Fault injected{operation, *key, error, times};
    std::size_t kept = 0;
    for (const auto& f : before)
        if (!(f.operation == operation && reg::SamePath(f.key, *key)))
            ++kept;
    if (after.size() != kept + 1 || !sameFault(after.back(), injected))
        std::abort();
    return 0;
}
