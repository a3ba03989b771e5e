#pragma once
// The labels of every dialog template the process has entered, measured as the machine tool's
// pictures draw them (its own measuring code and font): each template is made into a hidden
// dialog of its own, without any program code, so that its controls hold the template's texts
// at the template's rectangles; hidden controls are measured too, as a program may show them.
// Only for test programs that link the tool's picture library.

#include "platform/Windows.h"
#include "platform/ui/automation/Describe.h"
#include "platform/ui/automation/WindowJson.h"
#include "tools/vnmachine/LabelFit.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace testing_support
{

struct TemplateLabels
{
    int templates = 0;
    // "template ID "CAPTION": KIND ID "TEXT": WHY" for each label that does not fit.
    std::vector<std::string> faults;
};

inline TemplateLabels MeasureTemplateLabels()
{
    TemplateLabels result;
    for (UINT id = 1; id < 0x8000; ++id)
    {
        auto t = platform::FindDialogTemplate(id);
        if (!t)
            continue;
        ++result.templates;
        t->style = (t->style & ~(WS_CHILD | WS_VISIBLE | WS_DISABLED)) | WS_POPUP;
        const HWND dlg = platform::CreateDialogFromTemplate(*t, 0, 0);
        if (dlg == 0)
        {
            result.faults.push_back("template " + std::to_string(id) + ": cannot be made");
            continue;
        }
        const auto node = platform::automation::Describe(dlg);
        DestroyWindow(dlg);
        const auto tree = nlohmann::json::parse(platform::automation::WindowJson(*node));
        for (const std::string& fault : LabelsThatDoNotFit(tree, true))
            result.faults.push_back("template " + std::to_string(id) + " \"" + t->caption +
                                    "\": " + fault);
    }
    return result;
}

// A failure for each label that does not fit; at least `atLeast` templates are looked at.
inline void ExpectTemplateLabelsFit(int atLeast)
{
    const TemplateLabels measured = MeasureTemplateLabels();
    EXPECT_GE(measured.templates, atLeast);
    for (const std::string& fault : measured.faults)
        ADD_FAILURE() << fault;
}

} // namespace testing_support
