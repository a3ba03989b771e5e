// The security the WLAN service reads from a network's privacy bit and its RSN and WPA elements,
// and that the network then offers what was read.

#include "machine/wlan/NetworkSecurity.h"
#include "machine/radio/Elements.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

namespace radio = machine::radio;
namespace wlan = machine::wlan;

TEST(NetworkSecurity, AnElementCountsOnlyWhenItNamesAKeyManagementAndACipherOfItsFamily)
{
    using radio::Concat;
    using radio::Element;
    const radio::Bytes pskCcmp =
        radio::RsnElement(radio::kRsnCcmp, {radio::kRsnCcmp}, {radio::kRsnAkmPsk});
    const radio::Bytes wpaPskTkip =
        radio::WpaElement(radio::kWpaTkip, {radio::kWpaTkip}, {radio::kWpaAkmPsk});
    struct Case
    {
        const char* what;
        radio::Bytes elements;
        std::uint32_t auth;
        std::uint32_t cipher;
    };
    const Case cases[] = {
        {"no element: WEP", {}, wlan::kAuthOpen, wlan::kCipherWep},
        {"RSN, PSK and CCMP", pskCcmp, wlan::kAuthRsnaPsk, wlan::kCipherCcmp},
        {"RSN, 802.1X and TKIP",
         radio::RsnElement(radio::kRsnTkip, {radio::kRsnTkip}, {radio::kRsnAkm8021x}),
         wlan::kAuthRsna, wlan::kCipherTkip},
        {"RSN with empty lists", radio::RsnElement(radio::kRsnCcmp, {}, {}), wlan::kAuthOpen,
         wlan::kCipherWep},
        {"RSN with a key management of no family",
         radio::RsnElement(radio::kRsnCcmp, {radio::kRsnCcmp}, {0x000FAC08}), wlan::kAuthOpen,
         wlan::kCipherWep},
        {"RSN with only a WEP pairwise cipher",
         radio::RsnElement(radio::kRsnWep40, {radio::kRsnWep40}, {radio::kRsnAkmPsk}),
         wlan::kAuthOpen, wlan::kCipherWep},
        {"RSN cut after its group cipher", Element(radio::kElementRsn, {1, 0, 0x00, 0x0F, 0xAC, 4}),
         wlan::kAuthOpen, wlan::kCipherWep},
        {"RSN suites of the WPA family",
         radio::RsnElement(radio::kRsnCcmp, {radio::kWpaCcmp}, {radio::kWpaAkmPsk}),
         wlan::kAuthOpen, wlan::kCipherWep},
        {"WPA, then an RSN element naming nothing",
         Concat({wpaPskTkip, radio::RsnElement(radio::kRsnCcmp, {}, {})}), wlan::kAuthWpaPsk,
         wlan::kCipherTkip},
        {"RSN wins over a later WPA", Concat({pskCcmp, wpaPskTkip}), wlan::kAuthRsnaPsk,
         wlan::kCipherCcmp},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        radio::Network n;
        n.capability = radio::kCapEss | radio::kCapPrivacy;
        n.elements = c.elements;
        const wlan::Security security = wlan::NetworkSecurity(n);
        EXPECT_TRUE(security.enabled);
        EXPECT_EQ(security.auth, c.auth);
        EXPECT_EQ(security.cipher, c.cipher);
        EXPECT_TRUE(wlan::OffersSecurity(n, security.auth, security.cipher));
    }
}

} // namespace
