#pragma once
// A window's tree as its program describes it (the automation's "tree" request): one JSON
// document of the window and its controls, with the state of each (see
// platform/ui/automation/WindowJson.h for the fields), and what reading it takes.

#include "tools/vnmachine/TreeFields.h"

#include <nlohmann/json.hpp>

#include <iosfwd>
#include <optional>
#include <string>

// The tree of the window `which` (a handle or a title); nullopt with the reason on err when
// there is no such window or its program does not answer.
std::optional<nlohmann::json> AskWindowTree(const std::string& which, std::ostream& err);

// vnmachine ui show WIN --json: the tree on standard output; 1 when there is none.
int PrintWindowTree(const std::string& which, std::ostream& err);
