// The map page: series-wide settings and the shapes one by one, added, deleted, recoloured and
// reshaped by dragging a point of the "Polygon" chart.
#include <gtest/gtest.h>

#include "chart/canvas/FloatPoints.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ValueList.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/ChartListBox.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/pages/series/MapSeriesEditor.h"
#include "chart/io/ChartFile.h"
#include "chart/series/LineSeries.h"
#include "chart/series_ext/shapes/MapSeries.h"
#include "chart/tools/DragTools.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Label.h"
#include "platform/forms/RadioGroup.h"
#include "platform/forms/SpeedButton.h"
#include "platform/forms/TestKit.h"
#include "platform/rtl/Streams.h"
#include "tests/chart/editor/NumberRefusals.h"
#include "tests/chart/editor/pages_ext/ExtPageHost.h"

namespace {

// AddMap puts a map of small triangles on the fixture's chart, and each test opens the map editor
// on it and compares the page with the map. The page edits one selected shape at a time: the first
// is selected on opening, and the tests pick another by setting the row of ChartListBox1 and
// calling its click handler. Text boxes, colour controls, pen and brush editors and the polygon
// points all follow that selection, so adding or deleting a shape must rebind them, down to the
// state where no shape is left.
class MapPage : public ExtPageHost {
protected:
    // Shape i is a triangle with corners at x = 10i, 10i + 8 and 10i + 4, so neighbours do not
    // overlap: shape 0 covers 0 to 8 and shape 1 covers 10 to 18. Its Z is its index. Zero shapes
    // gives an empty map.
    TMapSeries& AddMap(int shapes)
    {
        auto* map = new TMapSeries(form.get());
        map->SetName("Map1");
        map->SetParentChart(chart);
        for (int i = 0; i < shapes; ++i) {
            TZebPolygon* shape = map->Shapes()->AddPolygon();
            // Shape 1 gets no label, so a list row for it has to fall back on the shape's index.
            shape->SetText(i == 1 ? String() : "Shape" + std::to_string(i));
            shape->AddPoint(10 * i, 0);
            shape->AddPoint(10 * i + 8, 0);
            shape->AddPoint(10 * i + 4, 6);
            shape->SetZ(i);
        }
        return *map;
    }
    static void Check(TCheckBox& box, bool checked)
    {
        box.SetChecked(checked);
        if (box.OnClick()) box.OnClick()(&box);
    }
    // True only when all five controls are enabled. A false result means that at least one is
    // disabled, not that all are.
    static bool ShapeTabsEnabled(const TMapSeriesEditor& page)
    {
        return page.TabValues->Enabled() && page.TabFormat->Enabled() && page.TabData->Enabled() &&
               page.EText->Enabled() && page.CBClosed->Enabled();
    }
};

TEST_F(MapPage, ShapesListedByLabelElseIndex)
{
    auto& map = AddMap(3);
    const String before = Stored(map);
    auto* page = Open<TMapSeriesEditor>(map);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Stored(map), before);
    ASSERT_EQ(page->ChartListBox1->Count(), 3);
    EXPECT_EQ(page->ChartListBox1->Items()->Strings(0), "Shape0");
    EXPECT_EQ(page->ChartListBox1->Items()->Strings(1), "1");
    EXPECT_EQ(page->LShapeCount->Caption(), "3");
    EXPECT_EQ(page->SelectedShape(), map.Shape(0));
    EXPECT_EQ(page->EText->Text(), "Shape0");
    EXPECT_TRUE(ShapeTabsEnabled(*page));
    // The three here are the corners of the selected shape 0, not the number of shapes, which
    // happens to be the same.
    EXPECT_EQ(page->Series1->Count(), 3);
    EXPECT_NE(Tab("Grid 3D"), nullptr);
}

TEST_F(MapPage, AddToAnEmptyMapThenDeleteTheOnlyShape)
{
    auto& map = AddMap(0);
    auto* page = Open<TMapSeriesEditor>(map);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(ShapeTabsEnabled(*page));
    EXPECT_FALSE(page->SBDelete->Enabled());
    page->SBAddClick(page->SBAdd);
    ASSERT_EQ(map.ShapeCount(), 1);
    // The new shape is given a label of its own, counted from one. A row falling back on the index
    // would read "0".
    EXPECT_EQ(map.Shape(0)->Text(), "1");
    EXPECT_EQ(page->ChartListBox1->Items()->Strings(0), "1");
    EXPECT_TRUE(ShapeTabsEnabled(*page));
    EXPECT_TRUE(page->SBDelete->Enabled());

    // Typing straight after the add reaches the new shape, which shows that adding also selected
    // it.
    page->EditZ->SetText("7");
    EXPECT_DOUBLE_EQ(map.Shape(0)->Z(), 7);
    page->SBDeleteClick(page->SBDelete);
    EXPECT_EQ(map.ShapeCount(), 0);
    EXPECT_FALSE(page->SBDelete->Enabled());
    EXPECT_EQ(page->EText->Text(), "");
    // With no shape selected the boxes go back to their empty state, so the 7 typed for the
    // deleted shape does not linger.
    EXPECT_EQ(page->EditZ->Text(), "0");
    EXPECT_FALSE(ShapeTabsEnabled(*page));
}

// Shapes added after the page opened: the Shapes tab lists them with their count, each row's
// swatch in its own shape's colour.
TEST_F(MapPage, ShapeListShowsTheCountAndEachShapesColour)
{
    auto& map = AddMap(0);
    auto* page = Open<TMapSeriesEditor>(map);
    ASSERT_NE(page, nullptr);
    for (int i = 0; i < 3; ++i) {
        TZebPolygon* shape = map.Shapes()->AddPolygon();
        shape->AddPoint(10 * i, 0);
        shape->AddPoint(10 * i + 8, 0);
        shape->AddPoint(10 * i + 4, 6);
    }
    // One colour given to the map's point, one to the shape, one left to the map.
    map.SetPointColor(0, static_cast<TColor>(0x0000FF));
    map.Shape(1)->SetColor(static_cast<TColor>(0x00C000));
    // Shown after the shapes and colours are set on the map directly, since the page was opened
    // while the map was still empty.
    ShowTab(*page->PageControl2, page->TabShapes);
    TChartListBox& list = *page->ChartListBox1;
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(page->LShapeCount->Caption(), "3");
    // The middle of the colour column. Together with the middle of the row it samples the inside
    // of the swatch, away from its border.
    const int x = list.SectionLeft(clsColor) + TChartListBox::SectionWidths[clsColor] / 2;
    for (int row = 0; row < 3; ++row) {
        const TRect r = list.ItemRect(row);
        EXPECT_EQ(testkit::PixelAt(list, x, (r.Top + r.Bottom) / 2), ColorToRGB(map.Shape(row)->Color()))
            << "row " << row;
    }
}

// Deleting the last shape unbinds the shape's border and pattern editors and disables their tabs;
// opening them afterwards touches no freed pen or brush (run under AddressSanitizer to see it).
TEST_F(MapPage, DeletingTheLastShapeUnbindsItsBorderAndPattern)
{
    auto& map = AddMap(2);
    auto* page = Open<TMapSeriesEditor>(map);
    ASSERT_NE(page, nullptr);
    ShowTab(*page->PageControl2, page->TabShapes);
    page->ChartListBox1->SetItemIndex(1);
    page->ChartListBox1Click(page->ChartListBox1);
    // Both tabs are shown once so that their editors exist and are bound to shape 1 before
    // anything is deleted.
    ShowTab(*page->PageControl1, page->TabShapeBorder);
    ShowTab(*page->PageControl1, page->TabShapePattern);
    ASSERT_NE(page->ShapePenEditor(), nullptr);
    ASSERT_NE(page->ShapeBrushEditor(), nullptr);
    EXPECT_EQ(page->ShapePenEditor()->Pen(), map.Shape(1)->Pen());

    page->SBDeleteClick(page->SBDelete);
    EXPECT_EQ(page->SelectedShape(), map.Shape(0));
    // The pen editor has to move to shape 0 at once, even though the pattern tab is the one
    // showing now.
    EXPECT_EQ(page->ShapePenEditor()->Pen(), map.Shape(0)->Pen());
    page->SBDeleteClick(page->SBDelete);
    EXPECT_EQ(map.ShapeCount(), 0);
    EXPECT_EQ(page->ShapePenEditor()->Pen(), nullptr);
    EXPECT_EQ(page->ShapeBrushEditor()->Brush(), nullptr);
    EXPECT_FALSE(page->TabShapeBorder->Enabled());
    EXPECT_FALSE(page->TabShapePattern->Enabled());
    // With no pen or brush bound, both tabs are shown again and painted, which is when an editor
    // would use a stale pointer.
    ShowTab(*page->PageControl1, page->TabShapeBorder);
    page->ShapePenEditor()->Repaint();
    ShowTab(*page->PageControl1, page->TabShapePattern);
    EXPECT_TRUE(testkit::RenderToPng(*host, ::testing::TempDir() + "map-page-no-shapes.png"));
}

TEST_F(MapPage, SeriesSettingsAndTypedNumbers)
{
    auto& map = AddMap(2);
    map.SetPointSize(3);
    auto* page = Open<TMapSeriesEditor>(map);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->EPointSize->Text(), "3");
    // The texts go into the same box one after another. Only "4.5" is a number, so the size must
    // still be 4.5 after the other three.
    for (const char* text : {"4.5", "", "-", "x"}) page->EPointSize->SetText(text);
    EXPECT_FLOAT_EQ(map.PointSize(), 4.5f);
    // "1e" is an exponent without digits, as seen halfway through typing, and is refused like the
    // rest. The box writes to shape 0, selected on opening.
    for (const char* text : {"2", "", "-", "1e"}) page->EditZ->SetText(text);
    EXPECT_DOUBLE_EQ(map.Shape(0)->Z(), 2);

    Choose(*page->CBLegendStyle, "Texts");
    EXPECT_EQ(map.MapLegend()->Style(), lsTexts);
    // The sort order can be chosen while the legend lists texts and is disabled for the colour
    // palette.
    EXPECT_TRUE(page->RGLegendSort->Enabled());
    Choose(*page->CBLegendStyle, "Color Palette");
    EXPECT_FALSE(page->RGLegendSort->Enabled());
    Choose(*page->CBRenderMode, "2D");
    EXPECT_EQ(map.RenderMode(), rm2D);
    Choose(*page->CBMarksStyle, "Codes");
    EXPECT_EQ(map.MapMarks()->TextStyle(), mtCode);
    // The track bar's position is the offset itself, without scaling: -40 gives -40 on the
    // selected shape.
    page->TBHorizOffset->SetPosition(-40);
    EXPECT_FLOAT_EQ(map.Shape(0)->Offset()->X(), -40.0f);
}

// The point size is kept as a float: before, the box took 1e308, kept as +inf, and the chart's
// file was then refused ("an infinite value has no text form"). It takes what a float holds.
TEST_F(MapPage, PointSizeTakesWhatTheFileKeeps)
{
    auto& map = AddMap(2);
    map.SetPointSize(3);
    auto* page = Open<TMapSeriesEditor>(map);
    ASSERT_NE(page, nullptr);
    // Both are valid doubles but lie outside a float's range, which ends near 3.4e38. Each attempt
    // must give exactly one message and put the old 3 back in the box.
    for (const char* text : {"1e308", "-1e39"}) {
        EXPECT_EQ(RefusedTyping(*page->EPointSize, text), std::vector<String>{"Point size must be between -1E38 and 1E38"})
            << text;
        EXPECT_EQ(page->EPointSize->Text(), "3");
        EXPECT_FLOAT_EQ(map.PointSize(), 3.0f);
    }
    // The limit itself is accepted, so the range includes its ends.
    EXPECT_TRUE(RefusedTyping(*page->EPointSize, "1e38").empty());
    EXPECT_FLOAT_EQ(map.PointSize(), 1e38f);
    // The largest accepted size goes through both file forms, binary first and then text, each
    // into a fresh chart.
    for (const bool asText : {false, true}) {
        TMemoryStream file;
        WriteChartStream(chart, file, false, asText);
        // Writing leaves the position at the end of the stream, so reading has to start from the
        // beginning again.
        file.SetPosition(0);
        TOwnedPtr<TChart> read(new TChart(nullptr));
        ReadChartStream(read.get(), file);
        ASSERT_EQ(read->SeriesList().Count(), 1);
        // Casting to a reference throws if the series read back is not a map, so the test fails
        // there instead of using a null pointer.
        EXPECT_FLOAT_EQ(dynamic_cast<TMapSeries&>(*read->SeriesList().GetSeriesAt(0)).PointSize(), 1e38f);
    }
}

// The globe fills the plot of a chart whose axes are automatic, and leaves them automatic when the
// map is flat again.
TEST_F(MapPage, TheGlobeChosenOnThePageFillsThePlot)
{
    auto& map = AddMap(2);
    auto* page = Open<TMapSeriesEditor>(map);
    ASSERT_NE(page, nullptr);
    TChartAxis& bottom = *chart->BottomAxis();
    TChartAxis& left = *chart->LeftAxis();
    Choose(*page->CBRenderMode, "3D");
    ASSERT_EQ(map.RenderMode(), rm3D);
    // The globe is centred on zero, so the bottom axis runs from minus to plus half its width.
    EXPECT_DOUBLE_EQ(bottom.Minimum(), -GlobeHalfWidth);
    EXPECT_DOUBLE_EQ(bottom.Maximum(), GlobeHalfWidth);
    EXPECT_DOUBLE_EQ(left.Maximum(), GlobeHalfHeight);
    Choose(*page->CBRenderMode, "Default");
    EXPECT_EQ(map.RenderMode(), rmDefault);
    // Leaving the globe must also release the axes. If the fixed bounds stayed, the flat map would
    // be drawn within the globe's range.
    EXPECT_TRUE(bottom.Automatic());
    EXPECT_TRUE(left.Automatic());
}

TEST_F(MapPage, DefaultColourReturnsTheShapeToThePalette)
{
    auto& map = AddMap(2);
    map.Shape(0)->SetColor(static_cast<TColor>(0x0000FF));
    auto* page = Open<TMapSeriesEditor>(map);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->CBDefaultColor->Checked());
    EXPECT_TRUE(page->CBDefaultColor->Enabled());
    EXPECT_EQ(page->ButtonColor1->LinkedObject(), map.Shape(0));
    Check(*page->CBDefaultColor, true);
    // Checking the box drops the shape's own colour instead of storing the palette's colour in it,
    // so the shape goes on following the map. With nothing left to drop, the box is disabled.
    EXPECT_FALSE(map.Shape(0)->IsColorStored());
    EXPECT_FALSE(page->CBDefaultColor->Enabled());
    page->ChartListBox1->SetItemIndex(1);
    page->ChartListBox1Click(page->ChartListBox1);
    // Shape 1 never had a colour of its own, so selecting it shows the box already checked.
    EXPECT_TRUE(page->CBDefaultColor->Checked());
}

TEST_F(MapPage, DraggedPolygonPointLandsInTheShape)
{
    auto& map = AddMap(2);
    auto* page = Open<TMapSeriesEditor>(map);
    ASSERT_NE(page, nullptr);
    page->ChartListBox1->SetItemIndex(1);
    page->ChartListBox1Click(page->ChartListBox1);
    ASSERT_EQ(page->Series1->Count(), 3);
    // Imitates a drag in two steps: the point moves in the page's own series, then the tool's
    // event reports index 2, and its handler carries the position over to the shape. Shape 1's
    // third corner goes from (14, 6) to (30.5, 9).
    page->Series1->XValues()->SetValueAt(2, 30.5);
    page->Series1->YValues()->SetValueAt(2, 9);
    page->ChartTool2->OnDragPoint(page->ChartTool2, 2);
    TPolygonSeries& points = *map.Shape(1)->Points();
    EXPECT_DOUBLE_EQ(points.XValues()->ValueAt(2), 30.5);
    EXPECT_DOUBLE_EQ(points.YValues()->ValueAt(2), 9);
    // A corner that was not dragged keeps its place: the first one of shape 1 stays at 10.
    EXPECT_DOUBLE_EQ(points.XValues()->ValueAt(0), 10);
    ShowTab(*page->PageControl2, page->TabShapes);
    ShowTab(*page->PageControl1, page->TabData);
    EXPECT_TRUE(testkit::RenderToPng(*host, ::testing::TempDir() + "map-page-polygon.png"));
}

}  // namespace
