#include "platform/services/internal/ServiceLog.h"

#include "machine/Machine.h"
#include "machine/services/ServiceTable.h"
#include "platform/base/Threads.h"

#include <cstddef>
#include <exception>
#include <mutex>
#include <unordered_map>

namespace platform::services
{
namespace
{

// Distinct looks remembered; past that they are forgotten all at once, which only writes some
// again.
constexpr std::size_t kLooksKept = 256;

// Whether `answer` is not the last one this process got to `look` on that machine; it is
// remembered.
bool isNewAnswer(const machine::Machine& m, const std::string& look, const std::string& answer)
{
    // Never destroyed: threads still running at exit may call the service manager.
    static auto* lock = new std::mutex;
    static auto* root = new std::string;
    static auto* last = new std::unordered_map<std::string, std::string>;
    std::lock_guard guard(*lock);
    if (*root != m.root().native())
    {
        // Another machine's log has seen none of them.
        last->clear();
        *root = m.root().native();
    }
    if (auto it = last->find(look); it != last->end())
    {
        if (it->second == answer)
            return false;
        it->second = answer;
        return true;
    }
    if (last->size() >= kLooksKept)
        last->clear();
    last->emplace(look, answer);
    return true;
}

// A look when `look` is given, else a change.
void log(const std::string* look, const std::string& answer, const std::string& line)
{
    try
    {
        const machine::Machine& m = machine::CurrentMachine();
        if (look == nullptr || isNewAnswer(m, *look, answer))
            machine::services::AppendServiceLog(m, "pid " + std::to_string(GetCurrentProcessId()) +
                                                       " " + line);
    }
    catch (const std::exception&)
    {
        // A log that cannot be written changes no result.
    }
}

} // namespace

void LogChange(const std::string& line)
{
    log(nullptr, {}, line);
}

void LogLook(const std::string& look, const std::string& answer, const std::string& line)
{
    log(&look, answer, line);
}

} // namespace platform::services
