// The pages of the frame, banner, fader and link tools: what each control writes, what opening
// shows, and the frame page's colour filter and own strip.
#include <gtest/gtest.h>

#include "tests/chart/editor/ToolPageUnits.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "chart/canvas/FilterColor.h"
#include "chart/canvas/ZebPicture.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/FiltersEditor.h"
#include "chart/editor/ToolDemos.h"
#include "chart/editor/ToolsGallery.h"
#include "chart/core/ChartTitles.h"
#include "platform/rtl/StringList.h"
#include "chart/editor/pages/tools/BannerEditor.h"
#include "chart/editor/pages/tools/FaderEditor.h"
#include "chart/editor/pages/tools/FrameToolEditor.h"
#include "chart/editor/pages/tools/LinkToolEditor.h"
#include "chart/tools/BannerTool.h"
#include "chart/tools/FaderTool.h"
#include "chart/tools/FrameTool.h"
#include "chart/tools/LinkTool.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Label.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/RadioGroup.h"
#include "platform/forms/ScrollBar.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Exceptions.h"
#include "tests/support/TempName.h"

namespace {

// Opens the editor page of a frame, banner, link or fader tool, changes its controls and checks
// the tool, then checks the demo chart made for each of these tools. A Row pairs an action on a
// control with a test of the property it should write, and ExpectEachWritten runs the rows in
// order on the same page. Other tests set the tool first and open the page afterwards, to see that
// opening shows the settings without altering them. The demo fixture builds its charts through a
// tools gallery on a form of its own.
struct Row {
    const char* what;
    std::function<void()> act;
    std::function<bool()> written;
};

void ExpectEachWritten(const std::vector<Row>& rows)
{
    // Rows share one page and one tool, so each starts from the state the previous one left. A
    // failed row is reported by name and the rest still run.
    for (const Row& row : rows) {
        row.act();
        EXPECT_TRUE(row.written()) << row.what;
    }
}

using DisplayToolPagesTest = ToolPageHost;

// The size bars have to update their caption as well as the tool. Style 0 is the custom strip and
// the one that enables the browse button, so the last two rows go to style 2 and back to 0.
TEST_F(DisplayToolPagesTest, FramePageControlsWriteTheirProperty)
{
    auto* tool = NewTool<TFrameTool>();
    auto& page = Open<TFrameToolEditor>(tool);
    ExpectEachWritten({
        {"size", [&] { page.SBSize->SetPosition(40); }, [&] { return tool->Size() == 40 && page.LSize->Caption() == "40"; }},
        {"band", [&] { page.SBPasSize->SetPosition(7); },
         [&] { return tool->Paspartou() == 7 && page.LPasSize->Caption() == "7"; }},
        {"resize", [&] { page.CBResize->SetChecked(false); }, [&] { return !tool->ResizeChart(); }},
        {"style", [&] { page.CBStyle->SetItemIndex(2); page.CBStyle->OnChange()(page.CBStyle); },
         [&] { return tool->Style() == 2 && !page.BBrowse->Enabled(); }},
        {"custom", [&] { page.CBStyle->SetItemIndex(0); page.CBStyle->OnChange()(page.CBStyle); },
         [&] { return tool->Style() == 0 && page.BBrowse->Enabled(); }},
    });
}

// Settings that differ from what a new tool would be expected to show are put in place before the
// page opens.
TEST_F(DisplayToolPagesTest, FramePageOpensWithTheToolsSettings)
{
    auto* tool = NewTool<TFrameTool>();
    tool->SetResizeChart(false);
    tool->SetStyle(4);
    tool->SetSize(22);
    auto& page = Open<TFrameToolEditor>(tool);
    EXPECT_FALSE(page.CBResize->Checked());
    EXPECT_EQ(page.CBStyle->ItemIndex(), 4);
    EXPECT_FALSE(page.BBrowse->Enabled());
    EXPECT_EQ(page.SBSize->Position(), 22);
    // No colour filter exists yet, so the box is clear and the bars are locked.
    EXPECT_FALSE(page.CBChangeColor->Checked());
    EXPECT_FALSE(page.SBRed->Enabled());
    // Filling the controls must not write back: the tool still has the style and size it was
    // given.
    EXPECT_EQ(tool->Style(), 4);
    EXPECT_EQ(tool->Size(), 22);
}

TEST_F(DisplayToolPagesTest, ChangeColorAddsAColourFilterThatTheBarsSet)
{
    auto* tool = NewTool<TFrameTool>();
    auto& page = Open<TFrameToolEditor>(tool);
    // Ticking the box creates the filter. It starts with 0 in each channel, so the colours do not
    // shift until a bar moves.
    page.CBChangeColor->SetChecked(true);
    ASSERT_TRUE(tool->Frame()->HasFilters());
    ASSERT_EQ(tool->Frame()->Filters()->Count(), 1);
    auto* filter = dynamic_cast<TColorFilter*>(tool->Frame()->Filters()->Items(0));
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->Red(), 0);
    EXPECT_EQ(filter->Green(), 0);
    EXPECT_EQ(filter->Blue(), 0);
    EXPECT_TRUE(page.SBRed->Enabled());
    page.SBRed->SetPosition(120);
    // The bars run below zero as well, so a channel can be reduced: -40 reaches the filter with
    // its sign.
    page.SBBlue->SetPosition(-40);
    EXPECT_EQ(filter->Red(), 120);
    EXPECT_EQ(filter->Blue(), -40);
    EXPECT_EQ(page.LRed->Caption(), "120");
    // Off again: the filter stays, switched off, and the bars are locked.
    page.CBChangeColor->SetChecked(false);
    EXPECT_FALSE(filter->Enabled());
    EXPECT_FALSE(page.SBGreen->Enabled());
    EXPECT_EQ(tool->Frame()->Filters()->Count(), 1);
}

TEST_F(DisplayToolPagesTest, DeletingTheColourFilterInTheFiltersTabClearsChangeColor)
{
    auto* tool = NewTool<TFrameTool>();
    auto& page = Open<TFrameToolEditor>(tool);
    page.CBChangeColor->SetChecked(true);
    page.PageControl1->SetActivePage(page.TabFilters);
    // The tab's change handler is called directly, and the embedded filters page is there
    // afterwards.
    page.PageControl1Change(nullptr);
    ASSERT_NE(page.FiltersPage(), nullptr);
    page.FiltersPage()->SelectFilter(0);
    // The deletion happens on the embedded page, yet the frame page has to notice it and untick
    // its own box.
    page.FiltersPage()->BDeleteClick(nullptr);
    EXPECT_EQ(tool->Frame()->Filters()->Count(), 0);
    EXPECT_FALSE(page.CBChangeColor->Checked());
    EXPECT_FALSE(page.SBRed->Enabled());
}

TEST_F(DisplayToolPagesTest, AnOwnStripFileIsLoadedAndAnUnreadableOneRefused)
{
    auto* tool = NewTool<TFrameTool>();
    tool->SetStyle(2);
    auto& page = Open<TFrameToolEditor>(tool);
    const std::filesystem::path bad = testsupport::UniqueTempPath("tv_frame_strip", ".bmp");
    // Plain text under a .bmp name passes as a file to open but fails as a picture.
    std::ofstream(bad) << "not a picture";
    try {
        page.LoadFrameFile(bad.string());
        ADD_FAILURE() << "loaded";
    } catch (const Exception& e) {
        // The message must contain the full path, so a user can tell which file was refused.
        EXPECT_NE(String(e.Message()).find(bad.string()), String::npos) << e.Message();
    }
    // A refused file leaves the tool as it was, with style 2 and its picture still there.
    EXPECT_EQ(tool->Style(), 2);
    EXPECT_TRUE(tool->Frame()->HasGraphic());

    const std::filesystem::path good = testsupport::UniqueTempPath("tv_frame_strip_own", ".bmp");
    // The height of 60 serves as the mark by which the loaded strip is recognised below.
    TBitmap strip(6, 60);
    strip.SaveToFile(good.string());
    page.LoadFrameFile(good.string());
    // Loading an own strip moves the tool to style 0, and the page's combo box and browse button
    // follow without being touched.
    EXPECT_EQ(tool->Style(), 0);
    EXPECT_EQ(tool->Frame()->Graphic()->Height(), 60);
    EXPECT_EQ(page.CBStyle->ItemIndex(), 0);
    EXPECT_TRUE(page.BBrowse->Enabled());
    std::filesystem::remove(bad);
    std::filesystem::remove(good);
}

TEST_F(DisplayToolPagesTest, BannerPageIsFirstAndItsControlsWriteTheirProperty)
{
    auto* tool = NewTool<TBannerTool>();
    // Set before the page opens, so the checks below cover both that 300 is shown and that opening
    // did not overwrite it.
    tool->SetBlinkDelayOff(300);
    auto& page = Open<TBannerEditor>(tool);
    EXPECT_EQ(page.PageControl1->Pages(0), page.TabBanner);
    EXPECT_EQ(page.PageControl1->ActivePage(), page.TabBanner);
    EXPECT_EQ(page.UDBlinkOff->Position(), 300);
    EXPECT_EQ(tool->BlinkDelayOff(), 300);
    ExpectEachWritten({
        {"scroll", [&] { page.CBScroll->SetChecked(false); }, [&] { return !tool->Scroll(); }},
        {"blink", [&] { page.CBBlink->SetChecked(true); }, [&] { return tool->Blink(); }},
        {"direction", [&] { page.CBDirection->SetItemIndex(1); page.CBDirection->OnChange()(page.CBDirection); },
         [&] { return tool->ScrollDirection() == sdLeftRight; }},
        {"delay", [&] { page.UDDelay->SetPosition(120); }, [&] { return tool->ScrollDelay() == 120; }},
        {"step", [&] { page.UDStep->SetPosition(9); }, [&] { return tool->ScrollStep() == 9; }},
        {"blink on", [&] { page.UDBlinkOn->SetPosition(700); }, [&] { return tool->BlinkDelayOn() == 700; }},
        {"blink off", [&] { page.UDBlinkOff->SetPosition(250); }, [&] { return tool->BlinkDelayOff() == 250; }},
    });
}

TEST_F(DisplayToolPagesTest, LinkPageControlsWriteTheirProperty)
{
    auto* tool = NewTool<TLinkTool>();
    tool->SetURL("https://example.org");
    auto& page = Open<TLinkToolEditor>(tool);
    EXPECT_EQ(page.EURL->Text(), "https://example.org");
    // No text was set, so the text box shows the URL in its place.
    EXPECT_EQ(page.EText->Text(), "https://example.org");
    ExpectEachWritten({
        {"url", [&] { page.EURL->SetText("https://example.org/docs"); },
         [&] { return tool->URL() == "https://example.org/docs"; }},
        {"hint", [&] { page.EHint->SetText("Docs"); }, [&] { return tool->Hint() == "Docs"; }},
        {"text", [&] { page.EText->SetText("Read the docs"); }, [&] { return tool->Text() == "Read the docs"; }},
    });
    // The timer's handler is run by hand, so the test does not have to wait for a real tick before
    // it looks at the active page.
    page.Timer1Timer(page.Timer1);
    EXPECT_EQ(page.PageControl1->ActivePage(), page.TabLink);
}

TEST_F(DisplayToolPagesTest, FaderPageControlsWriteTheirProperty)
{
    auto* tool = NewTool<TFaderTool>();
    auto& page = Open<TFaderEditor>(tool);
    // The bar counts in tenths: position 30 stands for speed 3.0 and 55 for 5.5.
    EXPECT_EQ(page.SBSpeed->Position(), 30);
    EXPECT_EQ(page.Label2->Caption(), "3.0");
    ExpectEachWritten({
        {"speed", [&] { page.SBSpeed->SetPosition(55); },
         [&] { return tool->Speed() == 5.5 && page.Label2->Caption() == "5.5"; }},
        {"parent colour", [&] { page.CBParent->SetChecked(true); }, [&] { return tool->ParentColor(); }},
        {"style", [&] { page.RGStyle->SetItemIndex(1); },
         [&] { return tool->Style() == fsFadeOut; }},
        {"delay", [&] { page.UDDelay->SetPosition(400); }, [&] { return tool->InitialDelay() == 400; }},
        {"colour", [&] { page.ButtonColor1->SetSymbolColor(clRed); }, [&] { return tool->Color() == clRed; }},
    });
}

// The page puts itself before the tool's stop handler while it lives, and gives it back.
TEST_F(DisplayToolPagesTest, FaderPageChainsTheStopHandlerAndGivesItBack)
{
    auto* tool = NewTool<TFaderTool>();
    int own = 0;
    // The handler is set before the page opens, so the page finds it there and has to pass the
    // stop event on to it.
    tool->SetOnStop([&](TObject*) { ++own; });
    // Held as a pointer because the test frees the page itself further down.
    auto* page = &Open<TFaderEditor>(tool);
    tool->SetSpeed(100);
    page->BStart->Click();
    // Both buttons are locked while the fade runs and come back when the stop event arrives.
    EXPECT_FALSE(page->BStart->Enabled());
    EXPECT_FALSE(page->BReset->Enabled());
    while (tool->Fading()) tool->Timer()->OnTimer()(tool->Timer());
    EXPECT_TRUE(page->BStart->Enabled());
    EXPECT_TRUE(page->BReset->Enabled());
    EXPECT_EQ(own, 1);
    // With the page gone, the tool must call the test's handler directly; a handler still pointing
    // into the page would use freed memory.
    page->Free();
    tool->StartFading();
    while (tool->Fading()) tool->Timer()->OnTimer()(tool->Timer());
    // The count rises by exactly one per fade, so the handler was neither lost nor called twice.
    EXPECT_EQ(own, 2);
}

// The page hears of its tool's end: its controls, changed afterwards, write to no freed tool.
TEST_F(DisplayToolPagesTest, FaderPageLeavesItsFreedToolAlone)
{
    auto* tool = NewTool<TFaderTool>();
    auto& page = Open<TFaderEditor>(tool);
    tool->Free();
    // Each of these changes would normally be written to the tool, which no longer exists at this
    // point.
    page.CBParent->Toggle();
    page.RGStyle->SetItemIndex(1);
    page.SBSpeed->SetPosition(55);
    page.UDDelay->SetPosition(400);
    EXPECT_EQ(page.Label2->Caption(), "3.0") << "the speed, no longer the tool's, is not shown";
}

// Gives each demo test a form, a gallery on that form and the demo builder that works with the
// gallery.
class DisplayToolDemosTest : public ToolUnitsSuite {
protected:
    void SetUp() override
    {
        form.reset(new TForm(nullptr));
        form->SetBounds(0, 0, 600, 400);
        gallery.reset(new TZebToolsGallery(form.get()));
        demos = std::make_unique<TToolDemos>(gallery.get());
    }
    void TearDown() override
    {
        // Released in the reverse order of creation, since the demos were given the gallery and
        // the gallery was given the form.
        demos.reset();
        gallery.reset();
        form.reset();
    }
    TChart& Demo(const TMetaClass& cls)
    {
        TChart* chart = demos->CreateDemoFor(&cls);
        EXPECT_NE(chart, nullptr);
        // Compares the addresses of the class objects, so a tool of a derived class would not
        // pass. The static casts in the test below depend on this match.
        EXPECT_EQ(&chart->Tools().GetTool(0)->ClassType(), &cls);
        return *chart;
    }
    static String Title(TChart& chart)
    {
        String all;
        // Lines are joined with a bar between them, so two lines "a" and "b" give "a|b" and a
        // single line comes back unchanged.
        for (int i = 0; i < chart.Title()->Lines()->Count(); ++i) all += (i ? "|" : "") + chart.Title()->Lines()->Get(i);
        return all;
    }

    TOwnedPtr<TForm> form;
    TOwnedPtr<TZebToolsGallery> gallery;
    std::unique_ptr<TToolDemos> demos;
};

TEST_F(DisplayToolDemosTest, EachToolHasItsDemo)
{
    TChart& frame = Demo(TFrameTool::StaticClass());
    EXPECT_EQ(Title(frame), "Displays a frame around Chart");
    EXPECT_EQ(static_cast<TFrameTool*>(frame.Tools().GetTool(0))->Size(), 30);
    // The left margin equals the frame's size of 30, which keeps the chart's contents clear of the
    // frame.
    EXPECT_EQ(frame.MarginLeft(), 30);

    TChart& banner = Demo(TBannerTool::StaticClass());
    // The count is asserted before the second tool is fetched, as Demo checks the class of the
    // first tool alone.
    ASSERT_EQ(banner.Tools().Count(), 2);
    auto* blinking = static_cast<TBannerTool*>(banner.Tools().GetTool(1));
    EXPECT_EQ(blinking->Text(), "Blinking Text");
    EXPECT_TRUE(blinking->Blink());
    EXPECT_FALSE(blinking->Scroll());
    EXPECT_EQ(blinking->BlinkDelayOff(), 300);
    EXPECT_EQ(blinking->Position(), ppLeftBottom);

    TChart& fader = Demo(TFaderTool::StaticClass());
    auto* tool = static_cast<TFaderTool*>(fader.Tools().GetTool(0));
    EXPECT_EQ(tool->InitialDelay(), 750);
    // The fader has the chart's own background colour, so fading blends the contents into the
    // background.
    EXPECT_EQ(tool->Color(), fader.Color());
    ASSERT_EQ(fader.ControlCount(), 1);
    EXPECT_FALSE(tool->Fading());
    // The demo's single control is its start button. The fade must not run before the click.
    static_cast<TButton*>(fader.Controls(0))->Click();
    EXPECT_TRUE(tool->Fading());

    TChart& link = Demo(TLinkTool::StaticClass());
    EXPECT_EQ(Title(link), "Clickable links to navigate to|Internet URLs or local files");
    auto* linkTool = static_cast<TLinkTool*>(link.Tools().GetTool(0));
    EXPECT_EQ(linkTool->URL(), "https://example.org");
    EXPECT_EQ(linkTool->Position(), ppCenter);
    EXPECT_EQ(linkTool->Hint(), "Visit our web site !");

    // Pictures are written when this variable names a folder; otherwise the test ends with the
    // checks above.
    if (const char* dir = std::getenv("TV_TOOL_PAGES_PNG")) {
        for (TChart* chart : {&frame, &banner, &fader, &link}) {
            // Each chart is brought to the front before it is drawn, since four demos exist at the
            // same time by now.
            chart->BringToFront();
            testkit::RenderToPng(*chart, String(dir) + "/demo_" + chart->Tools().GetTool(0)->ClassName() + ".png");
        }
    }
}

}  // namespace
