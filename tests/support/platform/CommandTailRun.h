#pragma once
// A program's whole start-up run in the test's process with a given command tail, as the tests
// of both programs' "-s" option run it.

#include "platform/Windows.h"

namespace testing_support
{

// Runs the application's InitInstance with that command tail until its message loop first
// rests with the monitor window ("Vantir Wireless UI", both programs') there, then posts the
// monitor `exitCommand` and lets the program end, ExitInstance included. TRUE when the main
// sheet ("Tessaryn Wireless Utility", both programs') was open at that moment.
bool StartWithCommandTail(CWinApp& app, const char* pszTail, UINT exitCommand);

} // namespace testing_support
