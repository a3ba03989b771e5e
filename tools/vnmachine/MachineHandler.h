#pragma once
// Handlers that work on the current machine, opened only when the command runs: asking a
// command for help never creates a machine.

#include "machine/Machine.h"
#include "tools/vnmachine/Command.h"

#include <string>

// `body` takes the machine and the command's words, and returns the exit status.
template <typename Body> Handler OnMachine(Body body)
{
    return [body](const Words& args) { return body(machine::CurrentMachine(), args); };
}

// A command of no words: `body` takes the machine; exit status 0.
template <typename Body> Handler WithoutWords(Body body)
{
    return OnMachine(
        [body](const machine::Machine& m, const Words& args)
        {
            NeedWords(args, 0);
            body(m);
            return 0;
        });
}
