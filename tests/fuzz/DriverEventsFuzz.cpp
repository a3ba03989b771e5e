// Fuzz target for the driver events' files: the journal, <root>/wmi/events/journal.txt, and the
// failures of a subscription's steps, <root>/wmi/faults.txt. Whatever the journal holds, the
// batches read are numbered from 1 up, a batch raised after it is numbered above every batch a
// subscriber can have taken (so each subscriber takes it), and it is read back with its objects as
// they were raised. Whatever the faults hold, they survive a write and a second read, and each
// step fails as the first fault for it says.
//
// Input (InputParts.h): the objects of the batch to raise, a line each (its class name; "-" for an
// object whose class cannot be read), the faults, then the journal.

#include "machine/wmi/DriverEvents.h"
#include "tests/fuzz/Expect.h"
#include "tests/fuzz/FuzzMachine.h"
#include "tests/fuzz/InputParts.h"
#include "tests/fuzz/RoundTrip.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace wmi = machine::wmi;

namespace
{

// What a class name reads back as: a line of the journal holds no control bytes.
std::string asKept(const std::string& name)
{
    std::string out;
    std::copy_if(name.begin(), name.end(), std::back_inserter(out),
                 [](char c) { return static_cast<unsigned char>(c) >= 0x20; });
    return out;
}

// Each step fails with the result of the first fault for it, if any.
void checkFaults(const machine::Machine& m, const std::string& text)
{
    fuzz_support::CheckRoundTrip(text, wmi::ParseWmiFaults, wmi::FormatWmiFaults);
    fuzz_support::WriteMachineFile(m.root() / "wmi" / "faults.txt", text);
    const wmi::WmiFaults faults = wmi::ParseWmiFaults(text);
    for (wmi::WmiStep step :
         {wmi::WmiStep::Initialize, wmi::WmiStep::Security, wmi::WmiStep::CreateLocator,
          wmi::WmiStep::Connect, wmi::WmiStep::Subscribe})
    {
        std::optional<std::uint32_t> expected;
        for (const auto& f : faults.failures)
            if (f.step == step && !expected && f.remaining != 0)
                expected = f.result;
        fuzz_support::Expect(wmi::TakeWmiFailure(m, step) == expected,
                             "a step to fail as its first fault says");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto parts = fuzz_support::SplitInput({reinterpret_cast<const char*>(data), size}, 3);
    std::vector<wmi::EventObject> objects;
    for (std::size_t at = 0; at < parts[0].size() && objects.size() < 8;)
    {
        const std::size_t end = std::min(parts[0].find('\n', at), parts[0].size());
        const std::string line = parts[0].substr(at, end - at);
        objects.push_back(line == "-" ? wmi::EventObject{"", false} : wmi::EventObject{line, true});
        at = end + 1;
    }
    const std::string& faults = parts[1];
    const std::string& journal = parts[2];

    const machine::Machine& m = fuzz_support::FuzzMachine();
    checkFaults(m, faults);
    fuzz_support::WriteMachineFile(wmi::EventFolder(m) / wmi::kEventJournalName, journal);
    const std::uint64_t last = wmi::LastEventSeq(m);
    std::uint64_t seen = last; // the highest number a subscriber can have taken
    for (const auto& b : wmi::EventBatchesAfter(m, 0))
    {
        if (b.seq == 0)
            std::abort();
        seen = std::max(seen, b.seq);
    }

    const std::uint64_t raised = wmi::RaiseDriverEvents(m, objects);
    if (objects.empty())
        return raised == 0 ? 0 : (std::abort(), 0);
    if (raised == 0)
        return 0; // numbers used up: nothing can follow the last one
    if (raised <= seen || wmi::LastEventSeq(m) != raised)
        std::abort();
    const auto after = wmi::EventBatchesAfter(m, seen);
    if (after.size() != 1 || after[0].seq != raised || after[0].objects.size() != objects.size())
        std::abort();
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (after[0].objects[i].classReadable != objects[i].classReadable ||
            (objects[i].classReadable &&
             after[0].objects[i].className != asKept(objects[i].className)))
            std::abort();
    return 0;
}
