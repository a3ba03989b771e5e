// Every label of TessarynUI's dialog templates holds its text at the dialog font.

#include "tests/support/TemplateLabels.h"
#include "resources/TessarynUI/TessarynUIResources.h"

#include <gtest/gtest.h>

TEST(ClientTemplateLabels, EveryLabelFitsItsControl)
{
    RegisterTessarynUIResources();
    testing_support::ExpectTemplateLabelsFit(22);
}
