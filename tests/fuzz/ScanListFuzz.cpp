// Fuzz target for the client's walk of a whole scan list (the driver's BSSID list as the monitor
// publishes it): the input is the list, count first, entries after it, in a block of the list's
// size. The walk visits no more entries than the count, each inside the block with a length that
// holds its fixed part; each entry's security reads as one whole entry does (SecurityIesFuzz.cpp);
// and a profile document made for "the strongest open network in range" stays within its
// buffers, terminated.

#define SECURITY_IES_FUZZ_NO_ENTRY
#include "tests/fuzz/SecurityIesFuzz.cpp"

#include "client/access/ScanList.h"
#include "client/access/StationProfile.h"
#include "client/access/WlanProfileXmlWriter.h"
#include "tests/fuzz/Expect.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

using fuzz_support::Expect;

namespace
{

// A wide text of at most `chars` characters with its terminator.
bool terminatedWithin(const WCHAR* text, std::size_t chars)
{
    for (std::size_t i = 0; i < chars; ++i)
        if (text[i] == 0)
            return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Exactly the list's bytes on the heap: a read past them is caught.
    std::vector<BYTE> list(BSSID_LIST_BYTES, 0);
    std::memcpy(list.data(), data, std::min<std::size_t>(size, BSSID_LIST_BYTES));
    DWORD count = 0;
    std::memcpy(&count, list.data(), sizeof count);

    DWORD visited = 0;
    const BYTE* end = list.data() + list.size();
    WalkBssidList(list.data(),
                  [&](const BYTE* entry)
                  {
                      ULONG length = 0;
                      std::memcpy(&length, entry, sizeof length);
                      Expect(entry >= list.data() + 4 && length >= NDIS_WLAN_BSSID_EX_FIXED &&
                                 length <= static_cast<std::size_t>(end - entry),
                             "each entry inside the list");
                      ++visited;
                      BssSecurity security;
                      ParseSecurityIes(reinterpret_cast<const NDIS_WLAN_BSSID_EX*>(entry),
                                       &security);
                      security_ies_fuzz::Check(security);
                      return FALSE;
                  });
    Expect(visited <= count, "no more entries than the count");

    // With no SSID of its own, the profile takes the strongest open network of the published list.
    g_pBssidListCopy = list.data();
    StationProfile profile;
    std::memset(&profile, 0, sizeof profile);
    profile.NetworkType = 1;
    profile.EncryptionStatus = 1;
    WCHAR name[WLAN_PROFILE_NAME_CHARS + 8];
    WCHAR xml[WLAN_PROFILE_XML_CHARS + 8];
    DOT11_BSS_TYPE bssType = dot11_BSS_type_any;
    DWORD bssidGiven = 0;
    BOOL secured = TRUE;
    if (WlanProfileXmlWriter().Write(&profile, name, xml, &bssType, &bssidGiven, &secured))
        Expect(terminatedWithin(name, WLAN_PROFILE_NAME_CHARS) &&
                   terminatedWithin(xml, WLAN_PROFILE_XML_CHARS) && !secured,
               "an open profile within its buffers");
    g_pBssidListCopy = nullptr;
    return 0;
}
