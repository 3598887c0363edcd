// The tools through the component streams: every published property, and the value labels that
// travel as child components of their tool.
#include <functional>
#include <memory>
#include <vector>

#include "ToolFixture.h"
#include "chart/canvas/Gradient.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebFont.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/io/ChartFile.h"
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
#include "platform/classes/Filer.h"
#include "platform/rtl/Streams.h"
#include "tests/chart/support/XmlFormText.h"
#include "tests/support/RegistryCheck.h"

namespace {

// CheckStreamedClass takes a class by its metaclass and hands back its faults as texts, so an
// empty list is a pass. Nothing here walks the registry: a new tool class is checked only once it
// is added to a list like this one by hand.
TEST(ToolStreams, EveryPublishedPropertySurvivesAssignAndAStreamRoundTrip)
{
    const testsupport::StreamCheckOptions options = testsupport::DesignStreamCheckOptions();
    for (const TMetaClass* cls :
         {&TAnnotationTool::StaticClass(), &TCursorTool::StaticClass(), &TColorLineTool::StaticClass(),
          &TColorBandTool::StaticClass(), &TRectangleTool::StaticClass(), &TAxisScrollTool::StaticClass(),
          &TAxisScrollBarTool::StaticClass(), &TPageNumTool::StaticClass(), &TAxisArrowTool::StaticClass(),
          &TDragMarksTool::StaticClass(), &TZebCombo::StaticClass(), &TSelectorTool::StaticClass(),
          &TSeriesBandTool::StaticClass(), &TSeriesRegionTool::StaticClass(), &TFibonacciTool::StaticClass(),
          &TSeriesStatsTool::StaticClass()}) {
        // The faults are joined into one message and tested with EXPECT, so a class that fails
        // does not end the loop and one run reports all the classes in the list.
        const std::vector<String> faults = testsupport::CheckStreamedClass(*cls, options);
        String all;
        for (const String& f : faults) all += f + "\n";
        EXPECT_TRUE(faults.empty()) << cls->ClassName() << ":\n" << all;
    }
}

// Writes tool and reads it back into a fresh one of its class.
template <class T>
TOwnedPtr<T> StreamedCopy(T& tool)
{
    TMemoryStream stream;
    WriteComponentToStream(stream, &tool);
    // Writing leaves the position at the end of the stream, so without this step the read would
    // find no data.
    stream.Seek(0, soBeginning);
    // Reading fills this existing object instead of making one. It has no owner, so the TOwnedPtr
    // handed to the caller is what frees it.
    TOwnedPtr<T> copy(new T(nullptr));
    ReadComponentFromStream(stream, copy.get());
    return copy;
}

// Each block streams one tool without a chart around it and compares the copy with what was set.
// The child counts matter as much as the values: they show that reading filled one set of children
// and did not add another beside it.
TEST(ToolStreams, ValueLabelsComeBackAsChildrenOfTheirTool)
{
    TOwnedPtr<TCursorTool> cursor(new TCursorTool(nullptr));
    cursor->AxisAnnotation()->SetText("cursor label");
    cursor->AxisAnnotation()->Shape()->SetVisible(true);
    cursor->SetXValue(4);
    const auto cursorCopy = StreamedCopy(*cursor);
    // A fresh cursor has no label, and AxisAnnotation() makes one when it is first asked.
    // HasAxisAnnotation therefore has to come before that getter, which would otherwise create the
    // very label being looked for.
    ASSERT_TRUE(cursorCopy->HasAxisAnnotation());
    EXPECT_EQ(cursorCopy->AxisAnnotation()->Text(), "cursor label");
    EXPECT_TRUE(cursorCopy->AxisAnnotation()->Shape()->Visible());
    EXPECT_EQ(cursorCopy->ComponentCount(), 1);
    EXPECT_DOUBLE_EQ(cursorCopy->XValue(), 4);

    TOwnedPtr<TColorLineTool> line(new TColorLineTool(nullptr));
    line->Annotation()->SetText("line label");
    line->SetValue(7);
    const auto lineCopy = StreamedCopy(*line);
    EXPECT_EQ(lineCopy->Annotation()->Text(), "line label");
    // A label read in beside one the line already had would make this 2.
    EXPECT_EQ(lineCopy->ComponentCount(), 1);
    EXPECT_DOUBLE_EQ(lineCopy->Value(), 7);

    TOwnedPtr<TColorBandTool> band(new TColorBandTool(nullptr));
    band->SetStartValue(2);
    band->SetEndValue(6);
    band->StartLinePen()->SetWidth(3);
    band->SetResizeEnd(false);
    const auto bandCopy = StreamedCopy(*band);
    // A second pair of children added by reading would make this 4.
    EXPECT_EQ(bandCopy->ComponentCount(), 2);
    EXPECT_EQ(bandCopy->StartLinePen()->Width(), 3);
    EXPECT_FALSE(bandCopy->ResizeEnd());
    // The limits were set through the band, 2 and 6, but are read from its two lines, so this also
    // shows that the loaded lines carry the band's values.
    EXPECT_DOUBLE_EQ(bandCopy->StartLine()->Value(), 2);
    EXPECT_DOUBLE_EQ(bandCopy->EndLine()->Value(), 6);

    // Without a label nothing is written for it, and reading makes none.
    TOwnedPtr<TCursorTool> bare(new TCursorTool(nullptr));
    // The copy is a temporary that lives to the end of this statement, long enough to be asked.
    EXPECT_FALSE(StreamedCopy(*bare)->HasAxisAnnotation());
}

// A chart holding every tool, set away from the defaults, with the tools' children.
TEST(ToolStreams, AChartFileWithEveryToolReadsBackAndWritesTheSame)
{
    // This plain component owns the chart, the series and the tools made below, so the raw
    // pointers are not deleted by hand.
    TOwnedPtr<TComponent> window(new TComponent(nullptr));
    auto* chart = new TChart(window.get());
    auto* series = new TToolSeries(window.get());
    series->SetName("Series1");
    series->SetParentChart(chart);
    // The order of the add calls becomes the index in Tools(), which the checks at the end rely
    // on: Annotation1 is 0, Line1 is 2, Band1 is 3, Bar1 is 4, Marks1 is 7 and Combo1 is 8. A tool
    // put in between shifts those numbers and the count of 9.
    auto add = [&](TZebCustomTool* tool, const char* name) {
        tool->SetName(name);
        tool->SetParentChart(chart);
    };
    auto* annotation = new TAnnotationTool(window.get());
    add(annotation, "Annotation1");
    annotation->SetText("note");
    annotation->SetPosition(ppRightBottom);
    annotation->SetDraw3D(true);
    annotation->Callout()->SetXPosition(40);
    auto* cursor = new TCursorTool(window.get());
    add(cursor, "Cursor1");
    cursor->SetSeries(series);
    cursor->SetStyle(cssVertical);
    cursor->SetXValue(3);
    cursor->AxisAnnotation()->Shape()->SetVisible(true);
    auto* line = new TColorLineTool(window.get());
    add(line, "Line1");
    line->SetAxis(chart->LeftAxis());
    line->SetValue(42);
    line->SetDrawBehind(true);
    line->Annotation()->SetText("line");
    auto* band = new TColorBandTool(window.get());
    add(band, "Band1");
    band->SetAxis(chart->BottomAxis());
    band->SetStartValue(1);
    band->SetEndValue(2);
    band->SetColor(clRed);
    band->SetResizeStart(false);
    auto* bar = new TAxisScrollBarTool(window.get());
    add(bar, "Bar1");
    bar->SetAxis(chart->LeftAxis());
    bar->SetMargin(7);
    bar->Thumb()->SetStyle(stsThumb3);
    auto* pageNum = new TPageNumTool(window.get());
    add(pageNum, "PageNum1");
    pageNum->SetFormat("%d/%d");
    auto* arrows = new TAxisArrowTool(window.get());
    add(arrows, "Arrows1");
    arrows->SetAxis(chart->BottomAxis());
    arrows->SetPosition(aaEnd);
    auto* marks = new TDragMarksTool(window.get());
    add(marks, "Marks1");
    marks->SetSeries(series);
    auto* combo = new TZebCombo(window.get());
    add(combo, "Combo1");
    combo->Items()->Add("first");
    combo->Items()->Add("second");
    // Items count from 0, so 1 picks "second". The index is set after both items exist, and the
    // text check on the loaded combo then covers the list and the index together.
    combo->SetItemIndex(1);

    // The last argument chooses the text form, so a mismatch is printed as something readable.
    auto write = [](TComponent* c) {
        TStringStream stream;
        WriteChartStream(c, stream, false, true);
        return stream.DataString();
    };
    const String text = write(chart);
    // A second owner keeps the loaded components apart from the first set, which carries the same
    // names.
    TOwnedPtr<TComponent> other(new TComponent(nullptr));
    auto* back = new TChart(other.get());
    TStringStream in(text);
    ReadChartStream(back, in);
    // Comparing the whole texts covers every setting that was written, also those without a check
    // of their own. A setting missing from both texts would not show here, so the checks below
    // look at some values directly.
    EXPECT_EQ(write(back), text);
    // A wrong count ends the test here, before tools are fetched by index.
    ASSERT_EQ(back->Tools().Count(), 9) << text;
    auto* backLine = dynamic_cast<TColorLineTool*>(back->Tools().GetTool(2));
    ASSERT_NE(backLine, nullptr);
    // The axis has to be the loaded chart's own. A link that still led to the first chart would
    // fail here, and the same goes for the band's axis and the marks tool's series below.
    EXPECT_EQ(backLine->Axis(), back->LeftAxis());
    EXPECT_EQ(backLine->Annotation()->Text(), "line");
    auto* backBand = dynamic_cast<TColorBandTool*>(back->Tools().GetTool(3));
    ASSERT_NE(backBand, nullptr);
    EXPECT_EQ(backBand->StartLine()->Axis(), back->BottomAxis());
    EXPECT_FALSE(backBand->ResizeStart());
    EXPECT_EQ(backBand->Color(), clRed);
    auto* backBar = dynamic_cast<TAxisScrollBarTool*>(back->Tools().GetTool(4));
    ASSERT_NE(backBar, nullptr);
    EXPECT_EQ(backBar->Axis(), back->LeftAxis());
    // The margin of 7 given to the bar must reach the axis as well: 13 + 7 makes 20. A bar that
    // only stored its margin on loading would leave the axis with another sum.
    EXPECT_EQ(back->LeftAxis()->ToolMargin, 13 + 7);
    auto* backMarks = dynamic_cast<TDragMarksTool*>(back->Tools().GetTool(7));
    ASSERT_NE(backMarks, nullptr);
    EXPECT_EQ(backMarks->Series(), back->SeriesList().GetSeriesAt(0));
    auto* backCombo = dynamic_cast<TZebCombo*>(back->Tools().GetTool(8));
    ASSERT_NE(backCombo, nullptr);
    EXPECT_EQ(backCombo->GetText(), "second");
}

// The box format of a plain annotation is the user's: each setting comes back from a chart file in
// binary and text form, and from its XML form read back as text.
TEST(ToolStreams, AnAnnotationsBoxFormatSurvivesEachFormOfTheChartFile)
{
    // One setting of the box: set changes it, and kept tells whether a shape has it. A new case
    // needs a value other than the default, since with the default kept would hold even if nothing
    // had been written.
    struct Case {
        const char* name;
        std::function<void(TTextShape&)> set;
        std::function<bool(const TTextShape&)> kept;
    };
    const Case cases[] = {
        {"font colour", [](TTextShape& s) { s.Font()->SetColor(clRed); },
         [](const TTextShape& s) { return s.Font()->Color() == clRed; }},
        {"font size and style",
         [](TTextShape& s) {
             s.Font()->SetSize(17);
             s.Font()->SetStyle(TFontStyles{fsBold, fsItalic});
         },
         [](const TTextShape& s) {
             return s.Font()->Size() == 17 && s.Font()->Style() == TFontStyles{fsBold, fsItalic};
         }},
        {"font name", [](TTextShape& s) { s.Font()->SetName("Courier New"); },
         [](const TTextShape& s) { return s.Font()->Name() == "Courier New"; }},
        {"colour", [](TTextShape& s) { s.SetColor(clYellow); }, [](const TTextShape& s) { return s.Color() == clYellow; }},
        {"transparency", [](TTextShape& s) { s.SetTransparency(40); },
         [](const TTextShape& s) { return s.Transparency() == 40; }},
        {"transparent", [](TTextShape& s) { s.SetTransparent(true); }, [](const TTextShape& s) { return s.Transparent(); }},
        {"frame", [](TTextShape& s) { s.Pen()->SetColor(clLime); }, [](const TTextShape& s) { return s.Pen()->Color() == clLime; }},
        {"shadow", [](TTextShape& s) { s.Shadow()->SetSize(9); }, [](const TTextShape& s) { return s.Shadow()->LargestSize() == 9; }},
        {"gradient",
         [](TTextShape& s) {
             s.Gradient()->SetVisible(true);
             s.Gradient()->SetStartColor(clNavy);
         },
         [](const TTextShape& s) {
             // The const is cast away only to call Gradient(); the check itself just reads, and
             // the shapes passed in are not const objects.
             auto& shape = const_cast<TTextShape&>(s);
             return shape.Gradient()->Visible() && shape.Gradient()->StartColor() == clNavy;
         }},
        {"shape style", [](TTextShape& s) { s.SetShapeStyle(fosRoundRectangle); },
         [](const TTextShape& s) { return s.ShapeStyle() == fosRoundRectangle; }},
        {"bevel", [](TTextShape& s) { s.SetBevel(bvRaised); }, [](const TTextShape& s) { return s.Bevel() == bvRaised; }},
    };
    // The 11 cases run in each of the 3 forms, 33 rounds in all. Each round builds its own chart
    // and annotation, so a setting from one case cannot carry over and hide a loss in another.
    enum Form { binary, text, xml };
    for (const Case& c : cases)
        for (const Form form : {binary, text, xml}) {
            SCOPED_TRACE(String(c.name) + (form == binary ? " binary" : form == text ? " text" : " XML"));
            TOwnedPtr<TComponent> window(new TComponent(nullptr));
            auto* chart = new TChart(window.get());
            auto* annotation = new TAnnotationTool(window.get());
            annotation->SetName("Annotation1");
            annotation->SetParentChart(chart);
            c.set(*annotation->Shape());
            // A setter without effect is caught here, where it would otherwise look like a loss in
            // the file.
            ASSERT_TRUE(c.kept(*annotation->Shape())) << "the case sets what it checks";
            TStringStream out;
            if (form == xml)
                WriteChartXmlStream(chart, out, false);
            else
                WriteChartStream(chart, out, false, form == text);
            // ReadChartStream is not told the form and takes the binary and the text bytes as they
            // are. The XML goes through XmlFormToText first and is then read as text.
            const String bytes = form == xml ? String(XmlFormToText(out.DataString())) : out.DataString();
            TOwnedPtr<TComponent> other(new TComponent(nullptr));
            auto* back = new TChart(other.get());
            TStringStream in(bytes);
            ReadChartStream(back, in);
            // A failed ASSERT ends the whole test, with the cases and forms still to come, while
            // the EXPECT on the setting lets the loop go on.
            ASSERT_EQ(back->Tools().Count(), 1);
            auto* loaded = dynamic_cast<TAnnotationTool*>(back->Tools().GetTool(0));
            ASSERT_NE(loaded, nullptr);
            EXPECT_TRUE(c.kept(*loaded->Shape())) << out.DataString();
        }
}

}  // namespace
