// Fuzz target for the access point's reading of its driver's answers: the station table, the
// event records, the statistics, the block-ack sessions, the link status and the settings it reads
// back before it sends them. The input is the answer the driver gives (its bytes for every code
// the reading asks, cut short when the input says so); whatever it holds, the pages and the
// monitor read it without a fault and list no more than it holds.
//
// Input: a byte that picks the reading (low bits) and whether its first code's answer is cut
// short (bit 7), a byte with the bytes such an answer keeps, then the answer.

#include "accesspoint/app/ApGlobals.h"
#include "accesspoint/monitor/ApEventLog.h"
#include "accesspoint/pages/BlockAck.h"
#include "accesspoint/pages/BlockAckDlg.h"
#include "accesspoint/pages/EventLogPage.h"
#include "accesspoint/pages/LinkStatusPage.h"
#include "accesspoint/pages/MacTablePage.h"
#include "accesspoint/pages/ReportColumns.h"
#include "accesspoint/pages/StatisticPage.h"
#include "accesspoint/settings/ApSettingsPush.h"
#include "accesspoint/settings/ApSettingsReader.h"
#include "adapter/discovery/AdapterState.h"
#include "adapter/driver/DriverRequest.h"
#include "adapter/registry/RegistryCopy.h"
#include "adapter/system/OsVersion.h"
#include "machine/miniport/AdapterState.h"
#include "machine/miniport/DriverFaults.h"
#include "platform/Windows.h"
#include "platform/ui/Clock.h"
#include "platform/ui/TestPump.h"
#include "resources/TessarynAp/TessarynApResources.h"
#include "tests/fuzz/Expect.h"
#include "tests/fuzz/FuzzMachine.h"
#include "tests/support/SelectedAdapter.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace miniport = machine::miniport;
using fuzz_support::Expect;

namespace
{

// The codes each reading asks the driver (query forms).
const std::vector<std::uint32_t> kStationTable = {0x0D71010B};
const std::vector<std::uint32_t> kStatistics = {0x0D020212, 0x00020102, 0x00020105};
const std::vector<std::uint32_t> kSessions = {0x0D710138, 0x0D71010B};
const std::vector<std::uint32_t> kLinkStatus = {
    0x0D710102, 0x0D710125, 0x0D710134, 0x0D71011D, 0x0D010101, 0x0D010102, 0x0D010211, 0x0D710118,
    0x0D71011F, 0x0D71011B, 0x0D71011C, 0x0D010206, 0x0D710135, 0x0D710136, 0x0D710111};
const std::vector<std::uint32_t> kReadBack = {0x0D010211, 0x0D710101, 0x0D01020A,
                                              0x0D010209, 0x0D71010F, 0x01010102};

struct Pages
{
    CMacTablePage macTable;
    CEventLogPage eventLog;
    CStatisticPage statistics;
    CBlockAck blockAck;
    CLinkStatusPage linkStatus;
    CPropertyPage other{IDD_MACTABLE_PAGE};
    CPropertySheet sheet{"Pages"};
};

std::unique_ptr<Pages> g_pages;
std::string g_id;

// The driver as a new machine has it, answering `answer` to each code.
void answer(const std::vector<std::uint32_t>& codes, const std::string& bytes, bool cut,
            std::uint32_t keep)
{
    const machine::Machine& m = fuzz_support::FuzzMachine();
    miniport::ChangeAdapterState(m, g_id,
                                 [&](miniport::AdapterState& s)
                                 {
                                     s = miniport::DefaultAdapterState(g_id);
                                     for (std::uint32_t code : codes)
                                         miniport::PinAnswer(s, code, bytes);
                                 });
    miniport::ClearDriverFaults(m, g_id);
    if (cut)
        miniport::InjectShortAnswer(m, g_id, codes.front(), keep);
}

// Shows the page (its activation reads what it reads then), and gives it its timer's tick.
void tick(CPropertyPage& page, UINT_PTR timer)
{
    g_pages->sheet.SetActivePage(&g_pages->other);
    g_pages->sheet.SetActivePage(&page);
    page.SendMessage(WM_TIMER, timer, 0);
    platform::PumpUntilIdle();
}

void readSettingsBack()
{
    HKEY key = OpenMachineKey(g_strDriverKey, KEY_READ);
    Expect(key != 0, "the driver key to open");
    const CApSettingsReader reader(key);
    SendApConfiguration(reader);
    SendApThresholds(reader);
    for (int mode : {0, 3, 6})
        SendApAdvancedConfig(reader, mode);
    const NDIS_802_11_SSID ssid = ApEffectiveSsid("");
    Expect(ssid.SsidLength <= sizeof ssid.Ssid, "an SSID of at most 32 bytes");
    RegCloseKey(key);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const machine::Machine& m = fuzz_support::FuzzMachine();
    platform::UseManualClock(1000);
    platform::SetModuleName("TessarynAp");
    RegisterTessarynApResources();
    OsVersionCode = 11;
    g_id = testing_support::SelectDefaultAdapter(m);
    testing_support::SelectDriverKeyOf(m, g_id);
    g_nChipType = 8;
    g_bUsbAdapter = TRUE;
    g_bHtSupported = TRUE;
    g_nHtVariant = 3;
    g_pages = std::make_unique<Pages>();
    for (CPropertyPage* page : std::initializer_list<CPropertyPage*>{
             &g_pages->macTable, &g_pages->eventLog, &g_pages->statistics, &g_pages->blockAck,
             &g_pages->linkStatus, &g_pages->other})
        g_pages->sheet.AddPage(page);
    Expect(g_pages->sheet.Create(), "the sheet of pages");
    platform::PumpUntilIdle();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const bool cut = (data[0] & 0x80) != 0;
    const std::uint32_t keep = data[1];
    const std::string bytes(reinterpret_cast<const char*>(data + 2), size - 2);
    switch (data[0] % 8)
    {
    case 0:
    {
        answer(kStationTable, bytes, cut, keep);
        tick(g_pages->macTable, STATION_PAGE_TIMER_ID);
        Expect(g_pages->macTable.GetDlgItem(IDC_MACTABLE_LIST)->SendMessage(LVM_GETITEMCOUNT) <=
                   MAC_TABLE_MAX_ENTRIES,
               "no more stations than the table holds");
        break;
    }
    case 1:
    {
        // The monitor's collection of the event query's answer (as many bytes as the driver
        // says it returned), then the page's listing.
        CollectApEvents(reinterpret_cast<const BYTE*>(bytes.data()),
                        cut ? std::min<DWORD>(keep, static_cast<DWORD>(bytes.size()))
                            : static_cast<DWORD>(bytes.size()));
        Expect(g_ApEventLog.GetSize() <= AP_EVENT_LOG_MAX && g_nEventLogShown >= 0 &&
                   g_nEventLogShown <= g_ApEventLog.GetSize(),
               "at most a hundred events, the shown ones among them");
        tick(g_pages->eventLog, STATION_PAGE_TIMER_ID);
        break;
    }
    case 2:
        answer(kStatistics, bytes, cut, keep);
        tick(g_pages->statistics, 1);
        break;
    case 3:
    {
        answer(kSessions, bytes, cut, keep);
        tick(g_pages->blockAck, 1);
        BYTE macs[MAC_TABLE_MAX_ENTRIES][6];
        const int stations = CAddBlockAckDlg::QueryStations(macs, MAC_TABLE_MAX_ENTRIES);
        Expect(stations >= 0 && stations <= MAC_TABLE_MAX_ENTRIES, "a station count that fits");
        break;
    }
    case 4:
        answer(kLinkStatus, bytes, cut, keep);
        tick(g_pages->linkStatus, AP_LINK_TIMER);
        break;
    default:
        answer(kReadBack, bytes, cut, keep);
        readSettingsBack();
        break;
    }
    return 0;
}
