// The tool unit: which classes it registers, in which order, once, with gallery texts from the
// message table; and every published property of those classes through Assign and the streams.
#include <algorithm>
#include <iterator>
#include <vector>

#include "ToolFixture.h"
#include "chart/core/SeriesTypes.h"
#include "chart/core/ZebProCo.h"
#include "chart/tools/AnnotationTool.h"
#include "chart/tools/AxisArrowTool.h"
#include "chart/tools/AxisScrollBarTool.h"
#include "chart/tools/AxisScrollTool.h"
#include "chart/tools/ColorBandTool.h"
#include "chart/tools/ColorLineTool.h"
#include "chart/tools/ComboTool.h"
#include "chart/tools/CursorTool.h"
#include "chart/tools/DragMarksTool.h"
#include "chart/tools/DrawLineTool.h"
#include "chart/tools/FullScreenTool.h"
#include "chart/tools/GridBandTool.h"
#include "chart/tools/NearestTool.h"
#include "chart/tools/RectangleTool.h"
#include "chart/tools/RepaintMonitor.h"
#include "chart/tools/RotateTool.h"
#include "chart/tools/SeriesAreaTools.h"
#include "chart/tools/ToolsUnit.h"
#include "tests/support/RegistryCheck.h"

namespace {

// These nine classes are the ones the list in ToolStreamTest.cpp leaves out. Between them the two
// lists hold all 19 classes of the gallery below, so a class added to the gallery belongs in one
// of them too.
TEST(ToolUnit, EveryPublishedPropertyOfTheNewerToolsSurvivesAssignAndAStreamRoundTrip)
{
    const testsupport::StreamCheckOptions options = testsupport::DesignStreamCheckOptions();
    for (const TMetaClass* cls : {&TDrawLineTool::StaticClass(), &TNearestTool::StaticClass(), &TMarksTipTool::StaticClass(),
                                     &TRotateTool::StaticClass(), &TGridBandTool::StaticClass(), &TChartImageTool::StaticClass(),
          &TClipSeriesTool::StaticClass(), &TFullScreenTool::StaticClass(), &TRepaintMonitor::StaticClass()}) {
        const std::vector<String> faults = testsupport::CheckStreamedClass(*cls, options);
        String all;
        for (const String& f : faults) all += f + "\n";
        EXPECT_TRUE(faults.empty()) << cls->ClassName() << ":\n" << all;
    }
}

// The registry may also hold classes of other units, so only the names found in the gallery list
// are compared with it. The start and stop check further down uses the full registry.
TEST(ToolUnit, ToolsRegisterOnceInGalleryOrder)
{
    const char* const gallery[] = {
        "TCursorTool",      "TDragMarksTool",  "TAxisArrowTool",  "TDrawLineTool",      "TNearestTool",
        "TColorBandTool",   "TColorLineTool",  "TRotateTool",     "TChartImageTool",    "TMarksTipTool",
        "TAnnotationTool",  "TGridBandTool",   "TAxisScrollTool", "TRectangleTool",     "TClipSeriesTool",
        "TFullScreenTool",  "TRepaintMonitor", "TAxisScrollBarTool", "TZebCombo"};
    // The names are copied out, so a list taken earlier stays as it was when the registry changes.
    auto registered = [] {
        std::vector<String> names;
        const TZebToolTypes& types = RegisteredToolTypes();
        for (int i = 0; i < types.Count(); ++i) names.push_back(types.GetItem(i)->ClassName());
        return names;
    };
    const std::vector<String> before = registered();
    // All of the unit's classes, in the gallery's order, each once.
    std::vector<String> listed;
    // The filter walks the registry, not the gallery, and so keeps its order and any repeats: a
    // class registered twice appears twice in listed and the comparison fails.
    for (const String& name : before)
        if (std::find(std::begin(gallery), std::end(gallery), name) != std::end(gallery)) listed.push_back(name);
    EXPECT_EQ(listed, std::vector<String>(std::begin(gallery), std::end(gallery)));
    // The test environment has already started the unit, so this is a second start. It must add
    // nothing, and the stop that pairs with it must not take away the classes the first start
    // still needs.
    StartToolsUnit();
    EXPECT_EQ(registered(), before);
    StopToolsUnit();
    EXPECT_EQ(registered(), before);
}

// The gallery names and hints of the unit's first 18 classes are texts of the engine's message
// table, so a translated table renames them; the combo's stay fixed.
TEST(ToolUnit, GalleryTextsComeFromTheMessageTable)
{
    // The name and hint are pointers to the message table's own strings, so the test can change a
    // text in place and see whether the class follows. The last field is the name expected before
    // any change.
    struct Row {
        const TMetaClass* cls;
        String* name;
        String* hint;
        const char* nameText;
    };
    const Row rows[] = {
        {&TCursorTool::StaticClass(), &TxtCursor, &TxtDisplaysDraggableCursorLinesOn, "Cursor"},
        {&TDragMarksTool::StaticClass(), &TxtDragMarks, &TxtMovesSeriesMarksWhenDragging, "Drag Marks"},
        {&TAxisArrowTool::StaticClass(), &TxtAxisArrows, &TxtDisplaysClickableArrowsAtAxis, "Axis Arrows"},
        {&TDrawLineTool::StaticClass(), &TxtDrawLine, &TxtAllowsDrawingCustomLinesBy, "Draw Line"},
        {&TNearestTool::StaticClass(), &TxtNearestPoint, &TxtDisplaysAGraphicalSignalWhen, "Nearest Point"},
        {&TColorBandTool::StaticClass(), &TxtColorBand, &TxtDisplaysAColouredRectangleBand, "Color Band"},
        {&TColorLineTool::StaticClass(), &TxtColorLine, &TxtDisplaysADraggableLineAcross, "Color Line"},
        {&TRotateTool::StaticClass(), &TxtRotate2, &TxtAllowsRotatingChartDraggingWith, "Rotate"},
        {&TChartImageTool::StaticClass(), &TxtImage2, &TxtDisplaysAPictureUsingThe, "Image"},
        {&TMarksTipTool::StaticClass(), &TxtMarkTips, &TxtDisplaysTipsOrHintsWhen, "Mark Tips"},
        {&TAnnotationTool::StaticClass(), &TxtAnnotation, &TxtDisplaysCustomTextAtAny, "Annotation"},
        {&TGridBandTool::StaticClass(), &TxtGridBand, &TxtGridBandToolUseIt, "Grid Band"},
        {&TAxisScrollTool::StaticClass(), &TxtAxisScroll, &TxtAllowsTheScrollingOfAxes, "Axis Scroll"},
        {&TRectangleTool::StaticClass(), &TxtRectangle2, &TxtDisplaysCustomTextAtAny2, "Rectangle"},
        {&TClipSeriesTool::StaticClass(), &TxtClipSeries, &TxtRestrictsSeriesPaintingOutsideSeries, "Clip Series"},
        {&TFullScreenTool::StaticClass(), &TxtFullScreen, &TxtShowChartMaximizedToFull, "Full Screen"},
        {&TRepaintMonitor::StaticClass(), &TxtRepaintMonitor, &TxtDisplaysCurrentRepaintSpeedIn, "Repaint Monitor"},
        {&TAxisScrollBarTool::StaticClass(), &TxtAxisScrollBar, &TxtScrollsAnAxis, "Axis ScrollBar"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.cls->ClassName());
        const TChartElementClass* element = ChartElementClassOf(*row.cls);
        // The element is used right after this, so a class without one ends the test here.
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->GalleryName(), row.nameText);
        EXPECT_FALSE(element->GalleryHint().empty());
        // The table is shared by the whole program, so both texts are kept and put back at the end
        // of the round. Only EXPECT may stand in between: a failing ASSERT would return early and
        // leave the changed texts to the tests that follow.
        const String name = *row.name, hint = *row.hint;
        *row.name = "name in another language";
        *row.hint = "hint in another language";
        // The element was fetched before the change, so it passes only if it looks the text up on
        // each call. A copy made at registration would still give the old name.
        EXPECT_EQ(element->GalleryName(), "name in another language");
        EXPECT_EQ(element->GalleryHint(), "hint in another language");
        *row.name = name;
        *row.hint = hint;
    }
    // The combo has no row above because its name and hint are one fixed text, not entries of the
    // table.
    const TChartElementClass* combo = ChartElementClassOf(TZebCombo::StaticClass());
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->GalleryName(), "ComboBox");
    EXPECT_EQ(combo->GalleryHint(), "ComboBox");
}

}  // namespace
