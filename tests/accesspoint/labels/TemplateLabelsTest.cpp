// Every label of TessarynAp's dialog templates holds its text at the dialog font.

#include "tests/support/TemplateLabels.h"
#include "resources/TessarynAp/TessarynApResources.h"

#include <gtest/gtest.h>

TEST(ApTemplateLabels, EveryLabelFitsItsControl)
{
    RegisterTessarynApResources();
    testing_support::ExpectTemplateLabelsFit(15);
}
