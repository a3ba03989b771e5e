// Every label of UplinkPick's dialog templates holds its text at the dialog font.

#include "tests/support/TemplateLabels.h"
#include "resources/UplinkPick/UplinkPickResources.h"

#include <gtest/gtest.h>

TEST(UplinkPickTemplateLabels, EveryLabelFitsItsControl)
{
    RegisterUplinkPickResources();
    testing_support::ExpectTemplateLabelsFit(2);
}
