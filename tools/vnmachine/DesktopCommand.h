#pragma once
// vnmachine desktop: the interactive desktop. Reads commands from standard input at the prompt
// "desktop> " (the ui commands without "ui", plus help and quit; the words as CommandWords.h
// reads them). "show" prints the running programs with their windows and tray icons and draws the
// active window (an open menu or message box first, else the latest visible window); with
// --verbose that follows every command. Each command runs in a process of its own, so that
// Ctrl-C at a terminal stops it and not the desktop; a mistyped line is answered in a few lines.

#include "tools/vnmachine/Command.h"

#include <iosfwd>

// The words after "desktop": [--verbose] [--start PROGRAM [ARGS...]].
int RunDesktopCommand(const Words& args);
int RunDesktop(std::istream& in, std::ostream& out, std::ostream& err, bool verbose = false);
