#pragma once
// Reading a window's tree (see platform/ui/automation/WindowJson.h for the fields): a node's
// fields, with what an absent or mistyped one reads as.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

std::string TreeText(const nlohmann::json& node, const char* key);
long TreeNumber(const nlohmann::json& node, const char* key, long otherwise = 0);
bool TreeFlag(const nlohmann::json& node, const char* key);
std::uint32_t TreeStyle(const nlohmann::json& node);
// A list of texts (items, columns, pages, a row's cells).
std::vector<std::string> TreeTexts(const nlohmann::json& node, const char* key);
// The node's children, or an empty array.
const nlohmann::json& TreeChildren(const nlohmann::json& node);
