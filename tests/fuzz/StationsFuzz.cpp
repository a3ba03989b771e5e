// Fuzz target for the stations in range of an adapter, <root>/miniport/{ID}/stations.txt, as the
// driver meets them when its access point starts: any text reads safely, reports only its own
// lines as unreadable and survives a write and a second read unchanged; and the stations read
// ask to join, those let in taking distinct association IDs in a table of at most 32, which the
// driver's station table answers.
//
// Input: the file.

#include "machine/LittleEndian.h"
#include "machine/miniport/AdapterState.h"
#include "machine/stations/StationFile.h"
#include "machine/stations/Stations.h"
#include "tests/fuzz/DriverRequests.h"
#include "tests/fuzz/Expect.h"
#include "tests/fuzz/RoundTrip.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

namespace miniport = machine::miniport;
namespace stations = machine::stations;
using fuzz_support::Expect;

namespace
{

constexpr std::uint32_t kModeSet = 0xFF810308;
constexpr std::uint32_t kSsidSet = 0x0D810102;
constexpr std::uint32_t kStationTable = 0x0D71010B;

// The access point starts the way the access-point program starts it: its mode, then its SSID.
void startAccessPoint()
{
    const machine::Machine& m = fuzz_support::FuzzMachine();
    const std::string& id = fuzz_support::FuzzAdapter();
    std::string mode = machine::Le32(0) + machine::Le32(2);
    Expect(miniport::HandleRequest(m, id, kModeSet, mode).ok, "the access point's mode set");
    std::string ssid = machine::Le32(7) + "Fuzz AP" + std::string(25, '\0');
    Expect(miniport::HandleRequest(m, id, kSsidSet, ssid).ok, "the access point started");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const stations::StationFileContents read = stations::ParseStations(text);
    fuzz_support::CheckProblemLines(text, read.problems);
    fuzz_support::CheckRoundTrip(
        text, [](const std::string& t) { return stations::ParseStations(t).stations; },
        stations::FormatStations);

    const machine::Machine& m = fuzz_support::FuzzMachine();
    const std::string& id = fuzz_support::FuzzAdapter();
    miniport::SaveAdapterState(m, id, miniport::DefaultAdapterState(id));
    fuzz_support::WriteMachineFile(stations::StationFilePath(m, id), text);
    startAccessPoint();

    std::set<int> aids;
    std::size_t joined = 0;
    for (const auto& s : stations::ListStations(m, id))
        if (s.joined)
        {
            ++joined;
            Expect(s.joined->aid >= 1 && aids.insert(s.joined->aid).second &&
                       s.joined->mac == s.station.mac,
                   "a station joined with an association ID of its own");
        }
    Expect(joined <= stations::kMaxJoined, "no more stations joined than the table holds");
    std::string table(324, '\0');
    const auto answer = miniport::HandleRequest(m, id, kStationTable, table);
    Expect(answer.ok && machine::ReadLe32(table) == joined,
           "the station table to count the stations joined");
    return 0;
}
