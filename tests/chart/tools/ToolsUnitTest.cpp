// The tools unit's registration: its classes in gallery order, once, and the bar base left out.
#include <gtest/gtest.h>

#include "chart/core/SeriesTypes.h"
#include "chart/tools/AnnotationTool.h"
#include "chart/tools/AxisArrowTool.h"
#include "chart/tools/AxisScrollBarTool.h"
#include "chart/tools/AxisScrollTool.h"
#include "chart/tools/ColorBandTool.h"
#include "chart/tools/ColorLineTool.h"
#include "chart/tools/ComboTool.h"
#include "chart/tools/CursorTool.h"
#include "chart/tools/DragMarksTool.h"
#include "chart/tools/FibonacciTool.h"
#include "chart/tools/PageNumTool.h"
#include "chart/tools/RectangleTool.h"
#include "chart/tools/SelectorTool.h"
#include "chart/tools/SeriesBandTool.h"
#include "chart/tools/SeriesStatsTool.h"
#include "chart/tools/ToolsUnit.h"

namespace {

// Only the relative order is checked, so classes of other units may stand between these.
TEST(ToolsUnit, RegistersItsClassesOnceInGalleryOrder)
{
    const TZebToolTypes& types = RegisteredToolTypes();
    const TMetaClass* ordered[] = {&TCursorTool::StaticClass(),        &TDragMarksTool::StaticClass(),
                                   &TAxisArrowTool::StaticClass(),     &TColorBandTool::StaticClass(),
                                   &TColorLineTool::StaticClass(),     &TAnnotationTool::StaticClass(),
                                   &TAxisScrollTool::StaticClass(),    &TRectangleTool::StaticClass(),
                                   &TAxisScrollBarTool::StaticClass(), &TZebCombo::StaticClass(),
                                   &TSelectorTool::StaticClass(),      &TSeriesBandTool::StaticClass(),
                                   &TSeriesRegionTool::StaticClass(),  &TFibonacciTool::StaticClass(),
                                   &TSeriesStatsTool::StaticClass()};
    // types refers to the live registry, so the count is taken before the extra start and asked
    // again after it. The stop then balances that start.
    const int count = types.Count();
    StartToolsUnit();
    EXPECT_EQ(types.Count(), count) << "a second start adds nothing";
    StopToolsUnit();
    // IndexOf gives -1 for a class that is not registered. Starting from -1 makes a missing first
    // class fail as well, since -1 is not greater than -1, and a later one fails against the index
    // before it.
    int previous = -1;
    for (const TMetaClass* cls : ordered) {
        SCOPED_TRACE(cls->ClassName());
        const int index = types.IndexOf(*cls);
        EXPECT_GT(index, previous);
        previous = index;
    }
    EXPECT_EQ(types.IndexOf(TZebScrollBar::StaticClass()), -1);
    // The page number tool is registered by a unit of its own, so only its presence is checked,
    // not its place in the order.
    EXPECT_GE(types.IndexOf(TPageNumTool::StaticClass()), 0);
}

}  // namespace
