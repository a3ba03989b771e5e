// Fuzz target for the certificate stores' files: a store's PEM blocks, each led by its friendly
// name (<root>/certs/<STORE>.pem), and the stores that fail to open (<root>/certs/faults.txt).
// Whatever they hold, every certificate read is one whose bytes read again as itself, a store
// opens with the failure the faults name for it (in any case) or with what it holds, and a
// certificate given a new friendly name keeps every other certificate as it was.
//
// Input: a byte that picks the store, then (InputParts.h) the faults' text, the store's text and
// the friendly name to give.

#include "machine/ErrorCodes.h"
#include "machine/certs/CertificateStore.h"
#include "tests/fuzz/FuzzMachine.h"
#include "tests/fuzz/InputParts.h"

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace certs = machine::certs;

namespace
{

constexpr const char* kStores[] = {"MY", "ROOT", "ca", "Trust-2"};

std::string upper(std::string name)
{
    for (char& c : name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

bool sameCertificates(const std::vector<certs::Certificate>& a,
                      const std::vector<certs::Certificate>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].der != b[i].der || a[i].friendlyName != b[i].friendlyName)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string store = kStores[data[0] % 4];
    const auto parts =
        fuzz_support::SplitInput({reinterpret_cast<const char*>(data + 1), size - 1}, 3);
    const std::string& faults = parts[0];
    const std::string& text = parts[1];
    const std::string& name = parts[2];

    const machine::Machine& m = fuzz_support::FuzzMachine();
    fuzz_support::WriteMachineFile(m.root() / "certs" / "faults.txt", faults);
    fuzz_support::WriteMachineFile(m.root() / "certs" / (upper(store) + ".pem"), text);

    const std::vector<certs::Certificate> held = certs::StoreContents(m, store);
    for (const auto& c : held)
    {
        const auto again = certs::ReadCertificate(c.der, c.friendlyName);
        if (!again || again->thumbprint != c.thumbprint || again->subject != c.subject)
            std::abort();
    }
    // The last line of the faults that names the store, in any case, says how it fails.
    std::optional<std::uint32_t> failure;
    for (const auto& [named, error] : certs::StoreFailures(m))
        if (upper(named) == upper(store))
            failure = error;
    std::vector<certs::Certificate> opened;
    const std::uint32_t error = certs::OpenStore(m, store, opened);
    if (failure ? error != *failure : error != 0 || !sameCertificates(opened, held))
        std::abort();

    if (held.empty())
        return 0;
    // A new name for the first certificate: written back, the store holds what it held.
    if (certs::AddCertificate(m, store, held[0].der, name) != 0)
        std::abort();
    std::vector<certs::Certificate> renamed = held;
    for (auto& c : renamed)
        if (c.thumbprint == held[0].thumbprint)
        {
            c.friendlyName = name;
            break;
        }
    if (!sameCertificates(certs::StoreContents(m, store), renamed))
        std::abort();
    if (certs::RemoveCertificate(m, store, held[0].thumbprint) != 0)
        std::abort();
    for (const auto& c : certs::StoreContents(m, store))
        if (c.thumbprint == held[0].thumbprint)
            std::abort();
    return 0;
}
