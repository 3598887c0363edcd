// A tool page finds its tool in its Tag: an object of another kind there is left alone, never read
// or written as the page's tool.
#include <gtest/gtest.h>

#include <functional>

#include "chart/core/ChartTools.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/pages/tools/AnnotationToolEdit.h"
#include "chart/editor/pages/tools/ArrowToolEditor.h"
#include "chart/editor/pages/tools/DragToolPages.h"
#include "chart/editor/pages/tools/GridToolPages.h"
#include "chart/editor/pages/tools/LightToolEditor.h"
#include "chart/editor/pages/tools/MagnifyToolEditor.h"
#include "chart/editor/pages/tools/RotateToolEditor.h"
#include "chart/editor/pages/tools/SelectorToolEditor.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/StdCtrls.h"
#include "tests/chart/editor/ToolPageUnits.h"

namespace {

class ToolPageTag : public ToolPageHost {};

// Mend: the pages took any Tag for their own tool class and wrote into whatever it pointed at.
TEST_F(ToolPageTag, AnObjectOfAnotherKindIsLeftAlone)
{
    struct Case {
        const char* page;
        std::function<void()> openAndUse;  // with the chart as the Tag
    };
    const Case cases[] = {
        {"light",
         [&] {
             auto& page = Open<TLightToolEditor>(chart);
             page.TBLeft->SetPosition(70);
             page.TBFactor->SetPosition(90);
             page.CBStyle->SetItemIndex(0);
             page.CBStyle->OnChange()(page.CBStyle);
             page.CBFollowMouse->SetChecked(true);
         }},
        {"annotation", [&] { Open<TAnnotationToolEdit>(chart); }},
        {"arrow", [&] { Open<TArrowToolEditor>(chart); }},
        {"pie", [&] { Open<TPieToolEditor>(chart); }},
        {"grid transpose", [&] { Open<TGridTransposeToolEdit>(chart); }},
        {"transpose series",
         [&] {
             auto& page = Open<TTransposeSeriesToolEdit>(chart);
             page.BTransposeClick(nullptr);
         }},
        {"magnify", [&] { Open<TMagnifyToolEditor>(chart); }},
        {"rotate", [&] { Open<TRotateToolEditor>(chart); }},
        {"selector", [&] { Open<TSelectorToolEditor>(chart); }},
    };
    const TColor color = chart->Color();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        c.openAndUse();
        EXPECT_EQ(chart->Width(), 300);
        EXPECT_EQ(chart->Color(), color);
        EXPECT_EQ(chart->Tools().Count(), 0);
    }
}

}  // namespace
