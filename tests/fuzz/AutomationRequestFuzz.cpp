// Fuzz target for the automation protocol's requests, as a process serves them on its socket: a
// request is one line of tab-separated escaped fields. Whatever the lines hold, each is answered
// "ok ..." or "error ...", read back as such, and the form stays up and serves the next one.
//
// Input: up to eight requests, a line each; "$W" stands for the form's window handle (a new form
// is made for each input). A wait is cut to a few milliseconds. Message boxes a request left open
// are answered before the next input.

#include "platform/ui/Clock.h"
#include "platform/ui/automation/Remote.h"
#include "tests/fuzz/Expect.h"
#include "tests/fuzz/FuzzForm.h"
#include "tests/fuzz/FuzzMachine.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace automation = platform::automation;
using fuzz_support::Expect;

namespace
{

constexpr std::size_t kMostRequests = 8;
constexpr long kLongestWait = 20; // ms

std::string withHandle(std::string line, HWND form)
{
    const std::string handle = automation::HandleText(form);
    for (std::size_t at = line.find("$W"); at != std::string::npos;
         at = line.find("$W", at + handle.size()))
        line.replace(at, 2, handle);
    return line;
}

// A wait of at most kLongestWait: the input chooses the control and the state, not the time.
std::string withShortWait(const std::string& line)
{
    std::vector<std::string> fields = automation::SplitRequest(line);
    if (fields.empty() || fields[0] != "wait" || fields.size() < 6)
        return line;
    const long ms = std::strtol(fields[5].c_str(), nullptr, 10);
    if (ms >= 0 && ms <= kLongestWait)
        return line;
    fields[5] = std::to_string(kLongestWait);
    std::string joined = automation::JoinRequest(fields);
    joined.pop_back(); // its line end
    return joined;
}

void ask(const std::string& request)
{
    const std::string reply = automation::HandleRequest(request);
    Expect(reply.rfind("ok ", 0) == 0 || reply.rfind("error ", 0) == 0,
           "a reply that starts with ok or error");
    const automation::Reply read = automation::ParseReply(reply);
    Expect(read.ok == (reply.rfind("ok ", 0) == 0), "the reply read as it was given");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz_support::PrepareForForms();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    HWND form = fuzz_support::MakeFuzzForm();
    Expect(form != 0, "the form to be made");
    std::vector<std::string> requests;
    const std::string input(reinterpret_cast<const char*>(data), size);
    for (std::size_t at = 0; at <= input.size() && requests.size() < kMostRequests;)
    {
        const std::size_t end = std::min(input.find('\n', at), input.size());
        requests.push_back(withShortWait(withHandle(input.substr(at, end - at), form)));
        at = end + 1;
    }

    // The requests come from a thread of their own, as from the socket; this thread is the
    // form's and serves them.
    std::atomic<bool> done{false};
    std::thread client(
        [&]
        {
            for (const std::string& r : requests)
                ask(r);
            // What a request left waiting for the person is answered, so that the form's thread
            // comes back out of it.
            for (int i = 0;
                 i < 8 && !automation::ParseReply(automation::HandleRequest("boxes")).body.empty();
                 ++i)
                ask("answer\t0\tCancel");
            done = true;
        });
    fuzz_support::Pump([&] { return done.load(); });
    client.join();
    Expect(IsWindow(form), "the form to stay up");
    DestroyWindow(form);
    return 0;
}
