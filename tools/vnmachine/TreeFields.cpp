#include "tools/vnmachine/TreeFields.h"

std::string TreeText(const nlohmann::json& node, const char* key)
{
    auto it = node.find(key);
    return it != node.end() && it->is_string() ? it->get<std::string>() : std::string();
}

long TreeNumber(const nlohmann::json& node, const char* key, long otherwise)
{
    auto it = node.find(key);
    return it != node.end() && it->is_number() ? it->get<long>() : otherwise;
}

bool TreeFlag(const nlohmann::json& node, const char* key)
{
    auto it = node.find(key);
    return it != node.end() && it->is_boolean() && it->get<bool>();
}

std::uint32_t TreeStyle(const nlohmann::json& node)
{
    return static_cast<std::uint32_t>(TreeNumber(node, "style"));
}

std::vector<std::string> TreeTexts(const nlohmann::json& node, const char* key)
{
    std::vector<std::string> texts;
    auto it = node.find(key);
    if (it != node.end() && it->is_array())
        for (const auto& t : *it)
            texts.push_back(t.is_string() ? t.get<std::string>() : std::string());
    return texts;
}

const nlohmann::json& TreeChildren(const nlohmann::json& node)
{
    static const nlohmann::json none = nlohmann::json::array();
    auto it = node.find("children");
    return it != node.end() && it->is_array() ? *it : none;
}
