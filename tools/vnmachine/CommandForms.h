#pragma once
// What a command's forms say of its words. A form is the usage line after the command's name
// ("WIN CONTROL ENTRY", "tray PROGRAM [--timeout SECONDS]"): a word in capitals is a placeholder
// for any word (WIN, CONTROL), one in small letters or starting with '-' stands for itself,
// "a|b" is either, "[...]" may be left out, and "X..." may repeat.

#include "tools/vnmachine/Command.h"

#include <map>
#include <string>
#include <vector>

struct NextWord
{
    std::string word;     // the placeholder ("CONTROL") or the word itself ("--all")
    bool literal = false; // the word itself
    // The words the placeholders before it were given on the way there ({"WIN": "Add Profile"}).
    std::map<std::string, std::string> given;
};

// What the word after `typed` may be, by every form that `typed` fits so far.
std::vector<NextWord> NextWords(const std::vector<std::string>& forms, const Words& typed);
