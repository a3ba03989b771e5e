#pragma once
// This process's lines in the machine's service log. Programs look at a service on every tick
// (TessarynAp keeps the zero-configuration service stopped so): a call that only looks is
// written the first time the process makes it and whenever its answer is not the one it last
// got, so that the log keeps what happened rather than the same look every two seconds. A call
// that may change a service is always written.

#include <string>

namespace platform::services
{

// `line` is the call with its arguments and outcome, as written.
void LogChange(const std::string& line);
// `look` is what was asked, without the handles it went through (they are new each time);
// `answer` what came back, without a handle given out.
void LogLook(const std::string& look, const std::string& answer, const std::string& line);

} // namespace platform::services
