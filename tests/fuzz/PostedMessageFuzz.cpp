// Fuzz target for the posts another process sends a program: datagrams on the process's socket,
// each a fixed record (magic, window, message, parameters) handed to the window's thread as a
// posted message. Whatever arrives, a datagram that is no record is passed over, and the form and
// its controls take any message with any parameters without a fault; the thread then goes on
// taking posts.
//
// Input: records of 13 bytes: a byte that picks the window (the form or one of its controls;
// with bit 7 the record is sent as raw bytes instead, of the wrong size or magic), then the
// message, the word and the long parameter, little-endian.

#include "machine/desktop/Desktop.h"
#include "machine/desktop/RuntimeFolder.h"
#include "machine/desktop/SocketAddress.h"
#include "platform/ui/Clock.h"
#include "platform/ui/TestPump.h"
#include "tests/fuzz/Expect.h"
#include "tests/fuzz/FuzzForm.h"
#include "tests/fuzz/FuzzMachine.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace desktop = machine::desktop;
using fuzz_support::Expect;

namespace
{

constexpr std::size_t kRecord = 13;
constexpr std::size_t kMostRecords = 32;
constexpr int kControls[] = {1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, IDOK};

std::uint32_t le32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

// Bytes sent as they are: a short datagram, or a record-sized one (its magic as the input has it).
void sendRaw(const std::uint8_t* bytes, std::size_t size)
{
    const desktop::detail::SocketAddress address(
        desktop::detail::SocketDir(fuzz_support::FuzzMachine()) / std::to_string(::getpid()));
    const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    Expect(fd >= 0 && address.valid(), "a socket to send from");
    (void)::sendto(fd, bytes, size, 0, address.get(), address.size());
    ::close(fd);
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
    Expect(form != 0 && desktop::IsReceiving(), "the form, taking posts");
    const machine::Machine& m = fuzz_support::FuzzMachine();
    for (std::size_t at = 0; at + kRecord <= size && at / kRecord < kMostRecords; at += kRecord)
    {
        const std::uint8_t* r = data + at;
        if ((r[0] & 0x80) != 0)
        {
            std::uint8_t raw[20];
            std::memcpy(raw, r, kRecord);
            std::memcpy(raw + kRecord, r, sizeof raw - kRecord);
            sendRaw(raw, (r[0] & 0x40) != 0 ? sizeof raw : kRecord);
            continue;
        }
        const std::size_t pick = r[0] % (std::size(kControls) + 1);
        desktop::PostedMessage post;
        post.hwnd = pick == 0 ? form : GetDlgItem(form, kControls[pick - 1]);
        post.message = le32(r + 1);
        post.wParam = le32(r + 5);
        post.lParam = static_cast<std::int32_t>(le32(r + 9));
        desktop::PostToProcess(m, ::getpid(), post);
    }
    fuzz_support::LastPostSeen() = false;
    desktop::PostedMessage last;
    last.hwnd = form;
    last.message = fuzz_support::kLastPostMessage;
    Expect(desktop::PostToProcess(m, ::getpid(), last), "the last post to be sent");
    // A post may have taken the form down; then the last one is passed over.
    fuzz_support::Pump([&] { return fuzz_support::LastPostSeen().load() || !IsWindow(form); },
                       true);
    if (IsWindow(form))
        DestroyWindow(form);
    platform::PumpUntilIdle();
    return 0;
}
