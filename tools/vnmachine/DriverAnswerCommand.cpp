#include "tools/vnmachine/DriverAnswerCommand.h"

#include "machine/Machine.h"
#include "machine/miniport/AdapterState.h"
#include "machine/miniport/OidTable.h"
#include "tools/vnmachine/AdapterChoice.h"
#include "tools/vnmachine/Arguments.h"

#include <cstdio>
#include <iostream>

namespace miniport = machine::miniport;

namespace
{

std::string codeText(std::uint32_t code)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", code);
    return text;
}

// Why no query would ever give `bytes` as the fixed answer of `code`; empty when one would. A
// code the driver does not know is answered with its fixed answer alone.
std::string whyNotAnswered(std::uint32_t code, std::size_t bytes)
{
    bool isSet = false;
    const miniport::OidEntry* e = miniport::FindOid(code, &isSet);
    if (e == nullptr)
        return {};
    if (isSet)
        return e->query != 0 ? codeText(code) + " sets what " + codeText(e->query) +
                                   " queries: give the query's code"
                             : codeText(code) + " is only set, never queried";
    if (e->kind == miniport::OidKind::Register)
        return codeText(code) + " answers with the register its request names, not with bytes "
                                "of its own";
    if (bytes > e->querySize)
        return codeText(code) + " is answered with " + std::to_string(e->querySize) +
               " bytes at most, not " + std::to_string(bytes);
    return {};
}

} // namespace

int RunDriverAnswer(const std::string& deviceId, const Words& args)
{
    NeedWords(args, 2);
    const std::uint32_t code = Needed(ParseCode(args[0]), args[0]);
    const bool clear = args[1] == "--clear";
    std::string bytes;
    if (!clear)
    {
        auto parsed = ParseHexBytes(args[1]);
        if (!parsed || parsed->empty())
            throw UsageError{"HEX: '" + args[1] + "' is not bytes in hexadecimal"};
        bytes = *parsed;
        if (std::string why = whyNotAnswered(code, bytes.size()); !why.empty())
            throw UsageError{"CODE: " + why};
    }
    auto d = AdapterNamed(deviceId);
    if (!d)
    {
        std::cerr << "vnmachine: no such adapter\n";
        return 1;
    }
    const bool saved = miniport::ChangeAdapterState(machine::CurrentMachine(), d->netCfgInstanceId,
                                                    [&](miniport::AdapterState& state)
                                                    {
                                                        if (clear)
                                                            miniport::UnpinAnswer(state, code);
                                                        else
                                                            miniport::PinAnswer(state, code, bytes);
                                                    });
    if (!saved)
    {
        std::cerr << "vnmachine: the adapter's state could not be written\n";
        return 1;
    }
    return 0;
}
