// Fuzz target for settings files: any text parses into lines that give the text back byte for
// byte, and the private-profile reads of it stay inside the buffer, terminate what they return
// and report a length that fits. Each read is made into a buffer large enough for all of it,
// then into the sizes around the length that gives (where a cut is made) and a few small ones.
//
// Input: the first byte picks the section and key to read (by their place in the file), the
// rest is the file.

#include "machine/FileStore.h"
#include "machine/Machine.h"
#include "platform/profile/IniDocument.h"
#include "platform/profile/PrivateProfile.h"
#include "tests/fuzz/FuzzMachine.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

constexpr const char* kFile = "C:\\fuzz.ini";
constexpr char kCanary = '\x5A';
constexpr DWORD kSlack = 8; // canary bytes after the size given

std::filesystem::path g_host;
DWORD g_whole = 0; // a size that holds any read of the file

// Calls `read(buffer, size)` and checks what it left; returns its length.
template <class Read> DWORD checkSize(Read read, DWORD size, bool isList)
{
    {
        std::vector<char> buffer(size + kSlack, kCanary);
        DWORD n = read(buffer.data(), size);
        for (std::size_t i = size; i < buffer.size(); ++i)
            if (buffer[i] != kCanary)
                std::abort(); // written past the buffer
        if (size == 0)
        {
            if (n != 0)
                std::abort();
            return n;
        }
        if (n >= size || buffer[n] != '\0')
            std::abort();
        // A list ends with two zeros: its last name's and one more, or the two of a cut.
        const bool ended = n == 0
                               ? size < 2 || buffer[1] == '\0'
                               : buffer[n - 1] == '\0' || (n + 1 < size && buffer[n + 1] == '\0');
        if (isList && !ended)
            std::abort();
        return n;
    }
}

// The read into a buffer that holds all of it, then into the sizes where it is cut: around its
// length, and the smallest.
template <class Read> void checkSizes(Read read, bool isList)
{
    const DWORD whole = checkSize(read, g_whole, isList);
    for (DWORD size : {0u, 1u, 2u, 3u})
        checkSize(read, size, isList);
    for (DWORD size = whole > 2 ? whole - 2 : 4; size <= whole + 2; ++size)
        if (size > 3)
            checkSize(read, size, isList);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_host = fuzz_support::FuzzMachine().driveDir('C') / "fuzz.ini";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const unsigned pick = data[0];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto doc = platform::ini::Document::Parse(text);
    if (doc.text() != text)
        std::abort(); // every byte of the file is kept

    std::string section = "none", key = "none";
    if (!doc.sections().empty())
    {
        const auto& s = doc.sections()[pick % doc.sections().size()];
        section = s.name;
        if (!s.entries.empty())
            key = doc.nameOf(doc.lines()[s.entries[(pick / 16) % s.entries.size()]]);
    }
    if (section.find('\0') != std::string::npos || key.find('\0') != std::string::npos)
        return 0; // a name a caller cannot pass
    fuzz_support::WriteMachineFile(g_host, text);
    g_whole = static_cast<DWORD>(text.size() + 16);

    checkSizes(
        [&](char* b, DWORD n)
        { return GetPrivateProfileStringA(section.c_str(), key.c_str(), "dflt", b, n, kFile); },
        false);
    checkSizes([&](char* b, DWORD n)
               { return GetPrivateProfileStringA(section.c_str(), nullptr, "", b, n, kFile); },
               true);
    checkSizes([&](char* b, DWORD n) { return GetPrivateProfileSectionNamesA(b, n, kFile); }, true);
    checkSizes([&](char* b, DWORD n)
               { return GetPrivateProfileSectionA(section.c_str(), b, n, kFile); },
               true);
    (void)GetPrivateProfileIntA(section.c_str(), key.c_str(), 7, kFile);
    return 0;
}
