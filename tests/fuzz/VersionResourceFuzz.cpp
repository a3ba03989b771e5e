// Fuzz target for the version information of the machine's files, a section of the file's text
// a person may edit: whatever it holds, what is read survives a write and a second read, the
// block the platform makes of it is as long as it says, and every value a program asks of it
// (the fixed information, the translation, each string, any path) lies inside the block, each
// string whole and terminated.
//
// Input: a byte that picks the file's extension (a driver, a library or a program), then the
// file's text; its last line is also asked as a path.

#include "machine/programs/VersionResource.h"
#include "platform/Windows.h"
#include "platform/version/WinVer.h"
#include "tests/fuzz/FuzzMachine.h"
#include "tests/fuzz/RoundTrip.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace programs = machine::programs;

namespace
{

constexpr const char* kNames[] = {"fuzz.sys", "fuzz.dll", "fuzz.exe"};

// Asks the block for `path`; what it answers must lie inside it.
bool ask(const std::vector<BYTE>& block, const std::string& path, const BYTE** value, UINT* length)
{
    LPVOID found = nullptr;
    UINT bytes = 0;
    if (!VerQueryValueA(block.data(), path.c_str(), &found, &bytes))
    {
        if (found != nullptr || bytes != 0)
            std::abort();
        return false;
    }
    const auto* p = static_cast<const BYTE*>(found);
    if (p < block.data() || p + bytes > block.data() + block.size())
        std::abort();
    *value = p;
    *length = bytes;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    (void)fuzz_support::FuzzMachine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string name = kNames[data[0] % 3];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    fuzz_support::CheckRoundTrip(
        text,
        [&](const std::string& t)
        { return programs::ParseVersionSection(t, name).value_or(programs::VersionResource{}); },
        programs::FormatVersionSection);
    const auto section = programs::ParseVersionSection(text, name);

    fuzz_support::WriteMachineFile(fuzz_support::FuzzMachine().driveDir('C') / name, text);
    const std::string file = "C:\\" + name;
    DWORD handle = 1;
    const DWORD bytes = GetFileVersionInfoSizeA(file.c_str(), &handle);
    if (handle != 0 || (bytes != 0 && !section))
        std::abort();
    if (bytes == 0)
        return 0;
    std::vector<BYTE> block(bytes);
    if (!GetFileVersionInfoA(file.c_str(), 0, bytes, block.data()) ||
        GetFileVersionInfoA(file.c_str(), 0, bytes - 1, block.data()))
        std::abort();

    const BYTE* value = nullptr;
    UINT length = 0;
    if (!ask(block, "\\", &value, &length) || length != sizeof(VS_FIXEDFILEINFO))
        std::abort();
    VS_FIXEDFILEINFO fixed;
    std::memcpy(&fixed, value, sizeof fixed);
    if (fixed.dwSignature != VS_FFI_SIGNATURE || fixed.dwFileType != section->fileType ||
        fixed.dwFileVersionMS != (DWORD(section->fileVersion[0]) << 16 | section->fileVersion[1]))
        std::abort();
    if (!ask(block, "\\VarFileInfo\\Translation", &value, &length) || length != 4)
        std::abort();
    // Each string a program can name (a name that is no path and holds no zero).
    for (const auto& [key, ignored] : section->strings)
        if (key.find_first_of(std::string("\\/\0", 3)) == std::string::npos &&
            ask(block, "\\StringFileInfo\\040904B0\\" + key, &value, &length) &&
            (length == 0 || value[length - 1] != 0 ||
             std::strlen(reinterpret_cast<const char*>(value)) + 1 > length))
            std::abort();
    const std::string path =
        text.substr(text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1);
    (void)ask(block, path, &value, &length);
    return 0;
}
