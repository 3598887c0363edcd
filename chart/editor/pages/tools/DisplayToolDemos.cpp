// The tool gallery's demo rows of the frame, banner, fader and link tools.
#include "chart/canvas/ZebFont.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartTitles.h"
#include "chart/core/StringsShape.h"
#include "chart/editor/ToolDemos.h"
#include "chart/editor/pages/tools/DisplayToolPages.h"
#include "chart/tools/BannerTool.h"
#include "chart/tools/FaderTool.h"
#include "chart/tools/FrameTool.h"
#include "chart/tools/LinkTool.h"
#include "platform/rtl/StringList.h"

namespace {


// NewToolDemo returns a chart whose tool 0 is of the class passed in; the cast to TFrameTool
// relies on that, as do the casts in the other builders.
TChart* frameDemo(TToolDemosBase& demos, const TMetaClass& cls)
{
    TChart* chart = demos.NewToolDemo(&cls, "Displays a frame around Chart", nullptr);
    auto* frame = static_cast<TFrameTool*>(chart->Tools().GetTool(0));
    frame->SetResizeChart(true);
    frame->SetSize(30);
    return chart;
}

// Shows two banners on one chart: the tool that came with the demo scrolls, while a second one,
// added here, blinks in place at the left bottom. Scrolling is turned off for the second so that
// blinking is its sole effect.
TChart* bannerDemo(TToolDemosBase& demos, const TMetaClass& cls)
{
    TChart* chart = demos.NewToolDemo(&cls, "Text scrolling and blinking", nullptr);
    chart->GetSeriesAt(0)->SetSeriesColor(clSilver);
    static_cast<TBannerTool*>(chart->Tools().GetTool(0))->SetText("Scrolling text");
    auto* blinking = static_cast<TBannerTool*>(chart->Tools().AddNewTool(TBannerTool::StaticClass()));
    blinking->SetText("Blinking Text");
    blinking->SetBlink(true);
    blinking->SetScroll(false);
    blinking->SetBlinkDelayOff(300);
    blinking->SetPosition(ppLeftBottom);
    return chart;
}

TChart* faderDemo(TToolDemosBase& demos, const TMetaClass& cls)
{
    TChart* chart = demos.NewToolDemo(&cls, "Fade in/out a Chart", nullptr);
    auto* fader = static_cast<TFaderTool*>(chart->Tools().GetTool(0));
    // Fades in the colour behind the chart: the parent's colour when the chart follows it and has
    // a parent, otherwise the chart's own. The parent test also guards the call on Parent().
    fader->SetColor(chart->ParentColor() && chart->Parent() ? chart->Parent()->Color() : chart->Color());
    fader->SetSpeed(2.0);
    fader->SetInitialDelay(750);
    // The lambda keeps a bare pointer to the fader, so the tool must live as long as the button
    // can be clicked.
    demos.AddDemoButton(*chart, "&Fade !", 0, TNotifyEvent([fader](TObject*) { fader->StartFading(); }));
    return chart;
}

// Shows a centred link whose text repeats its URL, in bold underlined type.
TChart* linkDemo(TToolDemosBase& demos, const TMetaClass& cls)
{
    TChart* chart = demos.NewToolDemo(&cls, "Clickable links to navigate to", nullptr);
    chart->Title()->Lines()->Add("Internet URLs or local files");
    auto* link = static_cast<TLinkTool*>(chart->Tools().GetTool(0));
    link->SetPosition(ppCenter);
    link->SetURL("https://example.org");
    link->SetText("https://example.org");
    link->SetHint("Visit our web site !");
    link->Shape()->Font()->SetStyle(TFontStyles{fsBold, fsUnderline});
    return chart;
}

// Pairs each tool class with its builder. The builders cast tool 0 without a check, so a row must
// name the class its builder expects. Starting and stopping both walk this table, which keeps the
// two in step when a row is added.
const std::pair<const TMetaClass*, TToolDemoBuilder> rows[] = {
    {&TFrameTool::StaticClass(), frameDemo},
    {&TBannerTool::StaticClass(), bannerDemo},
    {&TFaderTool::StaticClass(), faderDemo},
    {&TLinkTool::StaticClass(), linkDemo},
};

}  // namespace

void StartDisplayToolDemos()
{
    for (const auto& [cls, builder] : rows) RegisterToolDemo(*cls, builder);
}

// Undoes StartDisplayToolDemos; the class alone identifies a row here, so the builder goes unused.
void StopDisplayToolDemos()
{
    for (const auto& [cls, builder] : rows) UnregisterToolDemo(*cls);
}
