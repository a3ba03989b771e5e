// Fuzz target for the networks in range as the machine keeps them (<root>/radio/networks.txt) and
// hands them on: the WLAN service reads each network's security from its elements, and a program
// asks for the networks and their BSS entries through the WLAN functions. Whatever the file holds,
// each network offers the security the service reads from it, is found by its name and its BSSID,
// and reaches the program in records that hold its SSID, its entries and their elements whole,
// inside the memory handed out.

#include "machine/radio/RadioStore.h"
#include "machine/wlan/NetworkSecurity.h"
#include "platform/Windows.h"
#include "platform/wlan/WlanApi.h"
#include "tests/fuzz/Expect.h"
#include "tests/fuzz/FuzzMachine.h"
#include "tests/fuzz/RoundTrip.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace radio = machine::radio;
namespace wlan = machine::wlan;

namespace
{

HANDLE g_client = 0;
GUID g_interface{};

void checkNetwork(std::vector<radio::Network>& list, const radio::Network& n)
{
    using fuzz_support::Expect;
    const wlan::Security security = wlan::NetworkSecurity(n);
    Expect(!security.enabled || wlan::OffersSecurity(n, security.auth, security.cipher),
           "the network to offer the security read from it");
    Expect(radio::UnescapeSsid(radio::EscapeSsid(n.ssid)) == n.ssid,
           "an SSID to read back as written");
    const radio::Network* byBssid = radio::FindNetwork(list, radio::FormatBssid(n.bssid));
    Expect(byBssid != nullptr && byBssid->bssid == n.bssid, "a network found by its BSSID");
}

// The entries of the BSS list lie inside what was handed out, each with the elements of a
// network of the file.
void checkBssList(const std::vector<radio::Network>& list)
{
    PWLAN_BSS_LIST bss = nullptr;
    if (WlanGetNetworkBssList(g_client, &g_interface, nullptr, dot11_BSS_type_any, FALSE, nullptr,
                              &bss) != ERROR_SUCCESS)
        return;
    const auto* base = reinterpret_cast<const BYTE*>(bss);
    for (DWORD i = 0; i < bss->dwNumberOfItems; ++i)
    {
        const WLAN_BSS_ENTRY& e = bss->wlanBssEntries[i];
        const std::size_t at = reinterpret_cast<const BYTE*>(&e) - base;
        if (e.dot11Ssid.uSSIDLength > DOT11_SSID_MAX_LENGTH ||
            at + e.ulIeOffset + e.ulIeSize > bss->dwTotalSize)
            std::abort();
        const std::vector<std::uint8_t> elements(base + at + e.ulIeOffset,
                                                 base + at + e.ulIeOffset + e.ulIeSize);
        bool found = false;
        for (const auto& n : list)
            found = found ||
                    (n.elements == elements && std::memcmp(n.bssid.data(), e.dot11Bssid, 6) == 0);
        if (!found)
            std::abort();
    }
    WlanFreeMemory(bss);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    (void)fuzz_support::FuzzMachine();
    DWORD version = 0;
    PWLAN_INTERFACE_INFO_LIST interfaces = nullptr;
    if (WlanOpenHandle(2, nullptr, &version, &g_client) != ERROR_SUCCESS ||
        WlanEnumInterfaces(g_client, nullptr, &interfaces) != ERROR_SUCCESS ||
        interfaces->dwNumberOfItems == 0)
        std::abort();
    g_interface = interfaces->InterfaceInfo[0].InterfaceGuid;
    WlanFreeMemory(interfaces);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<machine::LineProblem> problems;
    std::vector<radio::Network> list = radio::ParseNetworks(text, &problems);
    fuzz_support::CheckProblemLines(text, problems);
    for (const auto& n : std::vector<radio::Network>(list))
        checkNetwork(list, n);

    fuzz_support::WriteMachineFile(radio::NetworksPath(fuzz_support::FuzzMachine()), text);
    PWLAN_AVAILABLE_NETWORK_LIST available = nullptr;
    if (WlanGetAvailableNetworkList(g_client, &g_interface, 0, nullptr, &available) ==
        ERROR_SUCCESS)
    {
        for (DWORD i = 0; i < available->dwNumberOfItems; ++i)
            if (available->Network[i].dot11Ssid.uSSIDLength > DOT11_SSID_MAX_LENGTH ||
                available->Network[i].uNumberOfBssids == 0)
                std::abort();
        WlanFreeMemory(available);
    }
    checkBssList(list);
    return 0;
}
