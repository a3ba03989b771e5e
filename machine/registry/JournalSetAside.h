#pragma once
// Journal text the registry could not apply is never dropped with the journal. Before a fold or
// the removal of a journal would take it, it is written beside the hive into a file of its own,
//
//   <root>/registry.journal.damaged, then registry.journal.damaged.2, .3, ...
//
// in the hive's text form, each piece after a comment that says where it stood and why it was not
// applied, so that a person can read it and import what should stay. A file stays until a person
// removes it; the registry reports it for as long as it is there (HiveLoadWarnings).

#include "machine/Machine.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace machine::registry
{

struct SetAsidePiece
{
    std::string_view text;
    std::size_t line = 0; // where it started in the journal
    std::string why;
};

// Writes the pieces into a new file, unless one holds the same already (a process that died
// after setting them aside left the journal for the next). False when they could not be written.
bool SetAsideJournalText(const Machine& machine, const std::vector<SetAsidePiece>& pieces);

// The files holding journal text set aside, in the order they were made.
std::vector<std::filesystem::path> SetAsideJournalFiles(const Machine& machine);

} // namespace machine::registry
