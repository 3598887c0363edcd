/*
 * Builds the sample charts that the tool gallery shows on its demo panel. StartToolDemosUnit fills
 * a map from tool class to builder and installs the gallery's demo hook; the hook's CreateDemo
 * passes the selected class to CreateDemoFor, which runs the registered builder or falls back to a
 * plain chart. Builders call NewToolDemo first for the chart, series and tool, then adjust them
 * and may add controls. The chart and controls are created with the gallery as owner, while the
 * demos object holds the end actions and has to be destroyed before them.
 */
#include "chart/editor/ToolDemos.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "chart/core/Chart.h"
#include "chart/core/ChartTitles.h"
#include "chart/core/ChartTools.h"
#include "chart/core/Legend.h"
#include "chart/core/UnitStarts.h"
#include "chart/core/ZebProcs.h"
#include "chart/canvas/Gradient.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/ZebFont.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/AxisPens.h"
#include "chart/themes/ZebThemes.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/SeriesPointer.h"
#include "chart/core/TextShapes.h"
#include "chart/series/CustomSeries.h"
#include "chart/editor/ToolDemoRows.h"
#include "chart/editor/ToolsGallery.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/ResourceBitmaps.h"
#include "chart/tools/AnnotationTool.h"
#include "chart/tools/CursorTool.h"
#include "chart/tools/DragMarksTool.h"
#include "chart/tools/NearestTool.h"
#include "chart/tools/RotateTool.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Label.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Random.h"
#include "platform/rtl/StringList.h"

namespace {

TUnitStarts toolDemosStarts;

}  // namespace

TToolDemosBase::TToolDemosBase(TZebToolsGallery* gallery) : gallery_(gallery)
{
    // The demo charts take a theme's look, whether the demos unit was started or not.
    StartThemesUnit();
}

TToolDemosBase::~TToolDemosBase()
{
    // Reverse order lets an action rely on whatever was set up before it: actions added as A, B, C
    // run as C, B, A. They run in the base destructor, so they must not use members of a derived
    // demos class.
    for (auto action = endActions_.rbegin(); action != endActions_.rend(); ++action) (*action)();
    StopThemesUnit();
}

// The order matters: the theme is applied first and the white colours, hidden legend and title
// font after it, so these settings win over the theme's. Without a gallery the chart gets neither
// owner nor parent, and the caller has to free it.
TChart* TToolDemosBase::NewDemoChart(const String& title, const TMetaClass* seriesClass)
{
    auto* chart = new TChart(gallery_);
    chart->SetAlign(alClient);
    if (gallery_) chart->SetParent(gallery_->PanelDemos);
    ApplyThemeClass(TOperaTheme::StaticClass(), chart, -1);
    chart->Gradient()->SetStartColor(clWhite);
    chart->Gradient()->SetEndColor(clWhite);
    chart->SetColor(clWhite);
    chart->Legend()->SetVisible(false);
    chart->SetAllowZoom(false);
    chart->SetAllowPanning(pmNone);
    chart->Title()->Lines()->Clear();
    // One title line per line of the text.
    for (std::size_t from = 0; from < title.size();) {
        // When no further '\n' exists, find gives npos and min cuts it to the text's length.
        // "ab\ncd" gives "ab" (from 0, end 2) and then "cd" (from 3, end 5); from becomes 6 and
        // the loop ends. An empty title adds no line, and neither does a trailing '\n'.
        const std::size_t end = std::min(title.find('\n', from), title.size());
        chart->Title()->Lines()->Add(title.substr(from, end - from));
        from = end + 1;
    }
    TZebFont* titleFont = chart->Title()->Font();
    titleFont->SetSize(12);
    titleFont->Shadow()->SetVisible(true);
    titleFont->Shadow()->SetSize(1);
    titleFont->Shadow()->SetColor(clSilver);
    titleFont->Shadow()->SetSmoothBlur(2);
    chart->LeftAxis()->Grid()->SetColor(static_cast<TColor>(14540253));
    chart->BottomAxis()->Grid()->SetColor(static_cast<TColor>(14540253));
    auto* series = static_cast<TChartSeries*>(
        (seriesClass ? *seriesClass : TLineSeries::StaticClass()).CreateComponent(gallery_));
    series->SetParentChart(chart);
    series->FillWithSamples();
    return chart;
}

TChart* TToolDemosBase::NewToolDemo(const TMetaClass* toolClass, const String& title, const TMetaClass* seriesClass)
{
    TChart* chart = NewDemoChart(title, seriesClass);
    // Builders fetch this tool with GetTool(0), so it has to be added before any other tool of the
    // demo.
    if (toolClass) chart->Tools().AddNewTool(*toolClass);
    return chart;
}

TControl* TToolDemosBase::AddDemoControl(const TMetaClass& controlClass, TChart& chart, std::int64_t tag,
                                         const String& text)
{
    auto* control = static_cast<TControl*>(controlClass.CreateComponent(gallery_));
    control->SetParent(&chart);
    control->SetLeft(20);
    // Taken from the chart's height at this moment: a height of 300 puts the control at 250. The
    // chart must therefore have its parent and size before controls are added.
    control->SetTop(chart.Height() - 50);
    control->SetCaption(text);
    // Only widens: 20 characters ask for 120 pixels, so a control 75 wide grows to 120, while 10
    // characters ask for 60 and leave it at 75.
    control->SetWidth(std::max(control->Width(), 6 * static_cast<int>(text.size())));
    control->SetTag(tag);
    return control;
}

TControl* TToolDemosBase::AddDemoButton(TChart& chart, const String& text, std::int64_t tag, const TNotifyEvent& onClick)
{
    TControl* button = AddDemoControl(TButton::StaticClass(), chart, tag, text);
    button->SetOnClick(onClick);
    return button;
}

TControl* TToolDemosBase::AddDemoBitmapButton(TChart& chart, const TObject& tool, std::int64_t tag,
                                              const TNotifyEvent& onClick, const String& text)
{
    auto* button = static_cast<TBitBtn*>(AddDemoControl(TBitBtn::StaticClass(), chart, tag, text));
    TBitmap glyph;
    // Without a picture the button keeps just its text. With one, the picture's width plus 2 is
    // added to the width already reserved for the text: 120 and a 24 pixel picture give 146.
    if (LoadClassIcon(tool, glyph)) {
        button->SetGlyph(&glyph);
        button->SetWidth(button->Width() + glyph.Width() + 2);
    }
    button->SetOnClick(onClick);
    return button;
}

TControl* TToolDemosBase::AddDemoCheckBox(TChart& chart, const String& text, std::int64_t tag,
                                          const TNotifyEvent& onClick, bool checked)
{
    // The box is created with no text because the caption goes into the separate label; without a
    // gallery the text is not shown at all.
    auto* box = static_cast<TCheckBox*>(AddDemoControl(TCheckBox::StaticClass(), chart, tag, String()));
    box->SetWidth(16);
    // Set before the click handler is attached, so giving the box its first state cannot run the
    // caller's handler.
    box->SetChecked(checked);
    box->SetOnClick(onClick);
    if (gallery_) {
        auto* label = new TLabel(gallery_);
        label->SetParent(&chart);
        label->SetTransparent(true);
        label->Font()->SetStyle(TFontStyles{fsBold});
        label->SetCaption(text);
        label->SetFocusControl(box);
        // Computed once from the box's place, by default 20 + 16 + 2 = 38. Moving the box
        // afterwards does not move the label.
        label->SetLeft(box->Left() + box->Width() + 2);
        label->SetTop(box->Top() + 2);
    }
    return box;
}

String TToolDemosBase::DemoText(String text)
{
    // Lets builders write '\n' in multi-line texts and hand over the separator the chart's texts
    // use. NewDemoChart splits at '\n' itself, so its titles don't go through here.
    std::replace(text.begin(), text.end(), '\n', LineBreakChar);
    return text;
}

TColor TToolDemosBase::RandomColor()
{
    // Each byte runs from 0 to 254, so pure white cannot come out. The bytes are red, green and
    // blue from the lowest up: 16, 32 and 48 give 16 + 8192 + 3145728 = 3153936.
    return static_cast<TColor>(Random(255) | (Random(255) << 8) | (Random(255) << 16));
}

TChart* TToolDemos::CreateDemo() { return CreateDemoFor(gallery_ ? gallery_->SelectedToolClass() : nullptr); }

TChart* TToolDemos::CreateDemoFor(const TMetaClass* toolClass)
{
    if (!toolClass) return nullptr;
    // The row points into the map, so a builder must not replace or unregister its own class while
    // it runs.
    if (const TToolDemoBuilder* row = FindToolDemo(*toolClass)) return (*row)(*this, *toolClass);
    return NewToolDemo(toolClass, String(), &TFastLineSeries::StaticClass());
}

namespace {

std::map<const TMetaClass*, TToolDemoBuilder>& demoRows()
{
    // Created at the first call, so other units can register rows whatever the order of static
    // initialisation. The key is the class's address: a derived tool class does not find its
    // parent's row.
    static std::map<const TMetaClass*, TToolDemoBuilder> rows;
    return rows;
}

// As in the other builders, the cast of tool 0 holds because the row is registered for this very
// class and NewToolDemo has just created the tool from it.
TChart* cursorDemo(TToolDemosBase& demos, const TMetaClass& cls)
{
    TChart* chart = demos.NewToolDemo(&cls, "Click and drag cursor lines", nullptr);
    auto* cursor = static_cast<TCursorTool*>(chart->Tools().GetTool(0));
    cursor->SetScopeSize(20);
    cursor->SetStyle(cssScope);
    return chart;
}

TChart* rotateDemo(TToolDemosBase& demos, const TMetaClass& cls)
{
    TChart* chart = demos.NewToolDemo(&cls, "Click and drag to rotate", nullptr);
    auto* rotate = static_cast<TRotateTool*>(chart->Tools().GetTool(0));
    rotate->SetInertia(75);
    chart->View3DOptions()->SetOrthogonal(false);
    chart->View3DOptions()->SetPerspective(100);
    chart->SetChart3DPercent(75);
    // "Outline" shows or hides the rotating outline.
    TControl* box = demos.AddDemoCheckBox(*chart, "Outline", reinterpret_cast<std::int64_t>(rotate), TNotifyEvent(),
                                          rotate->Pen()->Visible());
    box->SetLeft(4);
    // The handler needs the box it belongs to, so the box is created with an empty handler and
    // gets the real one here. The box's tag carries the tool's address, which the handler casts
    // back to reach the pen.
    box->SetOnClick(TNotifyEvent([box](TObject*) {
        reinterpret_cast<TRotateTool*>(box->Tag())->Pen()->SetVisible(static_cast<TCheckBox*>(box)->Checked());
    }));
    return chart;
}

TChart* annotationDemo(TToolDemosBase& demos, const TMetaClass& cls)
{
    TChart* chart = demos.NewToolDemo(&cls, String(), nullptr);
    static_cast<TAnnotationTool*>(chart->Tools().GetTool(0))->SetText("This is an Annotation tool");
    // Becomes the chart's second tool; the gallery's edit button works on tool 0, the first
    // annotation.
    auto* second = static_cast<TAnnotationTool*>(chart->Tools().AddNewTool(TAnnotationTool::StaticClass()));
    second->SetText(TToolDemosBase::DemoText("Another Annotation\nmulti-line"));
    second->SetLeft(150);
    second->SetTop(80);
    second->Shape()->Font()->SetSize(18);
    second->Shape()->Gradient()->SetVisible(true);
    return chart;
}

TChart* nearestDemo(TToolDemosBase& demos, const TMetaClass& cls)
{
    TChart* chart = demos.NewToolDemo(&cls, "Move the mouse over Series points", nullptr);
    auto* nearest = static_cast<TNearestTool*>(chart->Tools().GetTool(0));
    // The cast relies on the nullptr series class above, for which NewDemoChart creates a
    // TLineSeries. Passing another class there would need a change here.
    auto* series = static_cast<TLineSeries*>(chart->GetSeriesAt(0));
    series->FillWithSamples(8);
    series->Pointer()->SetVisible(true);
    series->Pointer()->Shadow()->SetVisible(true);
    series->Pointer()->Shadow()->SetColor(clGray);
    series->Pointer()->Shadow()->SetHorizSize(8);
    series->Pointer()->Shadow()->SetVertSize(4);
    nearest->SetSeries(series);
    nearest->Pen()->SetColor(clBlue);
    nearest->Pen()->SetWidth(2);
    return chart;
}

TChart* dragMarksDemo(TToolDemosBase& demos, const TMetaClass& cls)
{
    TChart* chart = demos.NewToolDemo(&cls, "Click Series Marks to drag", nullptr);
    TChartSeries* series = chart->GetSeriesAt(0);
    series->FillWithSamples(5);
    series->Marks().SetVisible(true);
    series->Marks().Font()->SetSize(14);
    series->Marks().Arrow()->SetColor(clBlack);
    static_cast<TDragMarksTool*>(chart->Tools().GetTool(0))->SetSeries(series);
    // Both axes get an offset of 20 at either end, which leaves room around the outer points for
    // their marks.
    for (TChartAxis* axis : {chart->LeftAxis(), chart->BottomAxis()}) {
        axis->SetMinimumOffset(20);
        axis->SetMaximumOffset(20);
    }
    return chart;
}

const TToolDemoRows& ownRows()
{
    // Built once and used by both start and stop, so the stop unregisters exactly the classes that
    // the start registered.
    static const TToolDemoRows rows = [] {
        TToolDemoRows all = {
            {&TCursorTool::StaticClass(), cursorDemo},
            {&TRotateTool::StaticClass(), rotateDemo},
            {&TAnnotationTool::StaticClass(), annotationDemo},
            {&TNearestTool::StaticClass(), nearestDemo},
            {&TDragMarksTool::StaticClass(), dragMarksDemo},
        };
        // These rows come after the ones above and are registered in this order, so on a repeated
        // class the later row wins.
        for (TToolDemoRows more : {AxisToolDemoRows(), SeriesToolDemoRows()})
            all.insert(all.end(), more.begin(), more.end());
        return all;
    }();
    return rows;
}

}  // namespace

void RegisterToolDemo(const TMetaClass& toolClass, TToolDemoBuilder builder)
{
    demoRows()[&toolClass] = std::move(builder);
}

// Removes whatever builder the class has now, even one that replaced an earlier row, and does not
// bring the earlier one back. A class without a row is ignored.
void UnregisterToolDemo(const TMetaClass& toolClass) { demoRows().erase(&toolClass); }

const TToolDemoBuilder* FindToolDemo(const TMetaClass& toolClass)
{
    const auto& rows = demoRows();
    const auto found = rows.find(&toolClass);
    // A row with an empty builder counts as none, so CreateDemoFor falls back to the plain chart
    // instead of calling an empty function, which would throw.
    return found == rows.end() || !found->second ? nullptr : &found->second;
}

void StartToolDemosUnit()
{
    if (!toolDemosStarts.First()) return;
    // Every demo chart takes the theme's look.
    StartThemesUnit();
    for (const auto& [cls, builder] : ownRows()) RegisterToolDemo(*cls, builder);
    // The chart CreateDemo returns is not needed here, since the gallery finds it on its panel.
    // What goes back is the demos object, whose destruction runs the end actions; the gallery has
    // to keep it as long as the demo is shown.
    ToolsGalleryDemoHook = [](TZebToolsGallery& gallery) -> std::unique_ptr<TObject> {
        auto demos = std::make_unique<TToolDemos>(&gallery);
        demos->CreateDemo();
        return demos;
    };
}

void StopToolDemosUnit()
{
    // Only the last stop undoes the start. The hook goes before the rows, so a gallery created
    // from then on has no demos; one created earlier keeps its own copy of the hook.
    if (!toolDemosStarts.Last()) return;
    ToolsGalleryDemoHook = nullptr;
    for (const auto& row : ownRows()) UnregisterToolDemo(*row.first);
    StopThemesUnit();
}
