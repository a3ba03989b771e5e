// A fixed answer of the driver is what every query of its code gets, whatever the link, the
// traffic or a set; a code that reads another code's record follows that record's fixed answer
// unless it has one of its own.

#include "machine/miniport/AdapterState.h"
#include "machine/miniport/Miniport.h"
#include "tests/machine/miniport/DriverRequest.h"
#include "tests/support/HexBytes.h"
#include "tests/support/MachineTestClock.h"
#include "tests/support/TempMachine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

namespace mp = machine::miniport;

namespace
{

using testing_support::le32;

using miniport_test::kId;
using miniport_test::Reply;
using miniport_test::request;

// The answer of a query that must succeed.
std::string query(std::uint32_t code, std::size_t size)
{
    Reply r = miniport_test::query(code, size);
    EXPECT_TRUE(r.result.ok) << std::hex << code;
    return r.buffer;
}

void change(const std::function<void(mp::AdapterState&)>& f)
{
    ASSERT_TRUE(mp::ChangeAdapterState(machine::CurrentMachine(), kId, f));
}
void pin(std::uint32_t code, const std::string& answer)
{
    change([&](mp::AdapterState& s) { mp::PinAnswer(s, code, answer); });
}
void unpin(std::uint32_t code)
{
    change([&](mp::AdapterState& s) { mp::UnpinAnswer(s, code); });
}

std::string padded(std::string bytes, std::size_t size)
{
    bytes.resize(size, '\0');
    return bytes;
}

TEST(FixedAnswer, ACodeThatReadsAnothersRecordTakesItsOwnElseTheRecords)
{
    testing_support::TempMachine m;
    const struct
    {
        std::uint32_t code;
        std::uint32_t record; // the code whose record it reads
        std::size_t size;
    } cases[] = {
        {0x01010102, 0x0D010702, 6}, // the current address: the adapter's MAC
        {0x0D010206, 0xFF0C0010, 4}, // the 802.11 signal: the driver's own reading
        {0x0D710107, 0xFF0C0003, 4}, // the region word
        {0x0D710119, 0xFF0C0004, 4}, // the EEPROM version
        {0x0D710129, 0xFF0C0005, 4}, // the firmware version
    };
    const std::string own = "\x0A\x0B\x0C", record = "\x51\x52\x53\x54\x55\x56";
    for (const auto& c : cases)
    {
        const std::string live = query(c.code, c.size);
        ASSERT_EQ(live, query(c.record, c.size)) << std::hex << c.code;

        pin(c.code, own);
        EXPECT_EQ(query(c.code, c.size), padded(own, c.size)) << std::hex << c.code;
        EXPECT_EQ(query(c.record, c.size), live) << "the record keeps its answer";
        EXPECT_EQ(query(c.code, c.size + 8).substr(0, c.size), padded(own, c.size))
            << "no more than the code's answer";

        pin(c.record, record);
        EXPECT_EQ(query(c.code, c.size), padded(own, c.size)) << "its own answer first";
        unpin(c.code);
        EXPECT_EQ(query(c.code, c.size), record.substr(0, c.size)) << std::hex << c.code;
        EXPECT_EQ(query(c.record, c.size), record.substr(0, c.size));

        unpin(c.record);
        EXPECT_EQ(query(c.code, c.size), live) << std::hex << c.code;
    }
}

TEST(FixedAnswer, TheCountersStayAsFixedWhileTrafficFlowsAndAfterAReset)
{
    testing_support::TempMachine m;
    testing_support::MachineTestClock clock(1000);
    // An association: traffic flows, and every counter grows with it.
    ASSERT_TRUE(request(0x0D810102, le32(4) + "Home" + std::string(28, '\0')).result.ok);
    const struct
    {
        std::uint32_t code;
        std::size_t size;
    } counters[] = {{0x0D020212, 200}, {0x00020102, 4}, {0xFF0C0009, 20}};
    for (const auto& c : counters)
    {
        const std::string fixed = padded(le32(0x01020304), c.size);
        pin(c.code, fixed);
        clock.advance(10000);
        EXPECT_EQ(query(c.code, c.size), fixed) << std::hex << c.code;
        ASSERT_TRUE(request(0x0DF10103, "").result.ok);
        EXPECT_EQ(query(c.code, c.size), fixed) << std::hex << c.code;
        clock.advance(10000);
        unpin(c.code);
        EXPECT_NE(query(c.code, c.size), fixed) << "the counters counted all along";
    }
    // A short query takes the first bytes of the fixed answer, as of the live record.
    pin(0x0D020212, std::string(200, '\x7F'));
    EXPECT_EQ(query(0x0D020212, 176), std::string(176, '\x7F'));
}

TEST(FixedAnswer, ASetChangesWhatTheDriverHoldsNotTheFixedAnswer)
{
    testing_support::TempMachine m;
    pin(0xFF0C0003, le32(0x0101));
    ASSERT_TRUE(request(0xFF8C0003, le32(0x0505)).result.ok);
    EXPECT_EQ(query(0xFF0C0003, 4), le32(0x0101));
    unpin(0xFF0C0003);
    EXPECT_EQ(query(0xFF0C0003, 4), le32(0x0505)) << "the set is there once unpinned";
    EXPECT_EQ(query(0x0D710107, 4), le32(0x0505));
}

TEST(FixedAnswer, ACodeTheDriverDoesNotKnowIsAnsweredOnlyWhenFixed)
{
    testing_support::TempMachine m;
    EXPECT_FALSE(request(0xFF010203, std::string(4, '\0')).result.ok);
    pin(0xFF010203, le32(0x0D0C0B0A));
    EXPECT_EQ(query(0xFF010203, 8), le32(0x0D0C0B0A) + std::string(4, '\xEE'));
    EXPECT_EQ(request(0xFF010203, std::string(8, '\0')).result.returned, 4u);
    const Reply small = request(0xFF010203, std::string(2, '\0'));
    EXPECT_FALSE(small.result.ok);
    EXPECT_EQ(small.result.error, machine::kErrorInsufficientBuffer);
    // Its set form is still unknown.
    EXPECT_FALSE(request(0xFF810203, le32(1)).result.ok);
}

TEST(FixedAnswer, AnEarlierStateFilesFixedAnswersAreKept)
{
    // Their codes listed under one key, each answer under its code.
    const mp::AdapterState s = mp::ParseAdapterState("value 7F000012 0201010110000cff\n"
                                                     "value 01010102 aabbccddeeff\n");
    EXPECT_EQ(s.pinned.at(0x01010102), "\xAA\xBB\xCC\xDD\xEE\xFF");
    EXPECT_EQ(s.pinned.at(0xFF0C0010), "");
    EXPECT_EQ(s.values.count(mp::kPinnedAnswers), 0u);
    EXPECT_EQ(mp::ParseAdapterState(mp::FormatAdapterState(s)), s);
}

} // namespace
