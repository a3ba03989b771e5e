#pragma once
// The machine's logs as the tool prints them. Every log command (vnmachine log, wlan log, driver
// log, ...) reads the one journal of the machine's logs (machine/LogJournal.h) and takes the same
// options: from a machine time on (--since), the last N lines (--tail), and what comes after as
// it comes (--follow). Each line shows its number and machine time once, "#SEQ TIME_MS TEXT";
// `log all` merges every log, naming each line's log before its text.

#include "machine/LogJournal.h"
#include "machine/Machine.h"
#include "tools/vnmachine/Command.h"

#include <filesystem>
#include <vector>

// The words after "log": none (the debug log), "programs", "registry", "desktop" or "all", and
// the options.
int RunLogCommand(const Words& args);

struct LogOptions
{
    machine::JournalFilter filter;
    bool follow = false;
};

// The options read from a log command's words. The words that are no option are left in `rest`
// when it is given (a command's own arguments), else they are a usage error.
LogOptions ReadLogOptions(const Words& args, Words* rest = nullptr);

// Prints the lines of the logs at `logs`, or of every log when none is given; exit status 0.
int PrintLogs(const machine::Machine& machine, const std::vector<std::filesystem::path>& logs,
              const LogOptions& options);

// The handler of a command that prints the log at `path` in the machine.
Handler LogOf(std::filesystem::path (*path)(const machine::Machine&));

// What may follow a log command: "[--since TIME] [--tail N] [--follow]".
extern const char* const kLogOptionsForm;
// What `log --help` says of the lines and the options.
extern const char* const kLogHelp;
// What other log commands' help says of them.
extern const char* const kLogOptionsHelp;
