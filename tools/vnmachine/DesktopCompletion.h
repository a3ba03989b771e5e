#pragma once
// Tab at the desktop's prompt. The first word completes to a command; every later word to what
// the command's forms say it is (CommandForms.h): WIN to the titles of the windows in view,
// CONTROL to the ids and names of that window's controls, ENTRY to the entries of that combo or
// list, PAGE to the sheet's page captions, ITEM to the open menu's items, BUTTON to the open
// message box's buttons, PROGRAM to the programs in the notification area (or, to start, on the
// machine), and a word that stands for itself to itself. A word with blanks or quotes is completed
// in quotes, closed once it is whole; a quote the person opened is kept.

#include "tools/vnmachine/CommandTable.h"
#include "tools/vnmachine/LineReader.h"

#include <string>

Completion CompleteDesktopLine(const CommandTable& commands, const std::string& beforeCursor);
