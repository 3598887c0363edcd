// Series and tools added to the viewer's live chart through the editor: what the window's chart
// shows of them while readings come in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "chart/core/AxisShapes.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartAxis.h"
#include "chart/editor/ChartEditor.h"
#include "chart/editor/ToolsGallery.h"
#include "chart/editor/ToolsPage.h"
#include "chart/series_ext/polar/PolarSeries.h"
#include "chart/tools/AxisScrollBarTool.h"
#include "chart/tools/AxisScrollTool.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/TabControl.h"
#include "platform/forms/TestKit.h"
#include "platform/rtl/Convert.h"
#include "tests/app/ViewerFixture.h"
#include "tests/chart/support/RecordingCanvas.h"

namespace {

class MainChartToolsTest : public ViewerTest {
protected:
    // Readings of both axes, as the sensor sends them, and a frame of the chart after every
    // `frameEvery` of them (none for 0).
    static void Feed(TfKAVRO_IN_D_485_Viewer& w, int lines, int frameEvery = 5)
    {
        for (int i = 0; i < lines; ++i) {
            if (frameEvery > 0 && i % frameEvery == 0) w.Chart1->Repaint();
            char line[32];
            std::snprintf(line, sizeof line, "%.2f %.2f", 10.0 + i % 7, 20.0 - i % 5);
            w.ProcessLine(line);
        }
        if (frameEvery > 0) w.Chart1->Repaint();
    }
    // The index of the newest reading on the chart.
    static double Newest(TfKAVRO_IN_D_485_Viewer& w) { return w.Chart1->GetSeriesAt(0)->Count() - 1; }
    // The bottom axis' labels a frame of the chart draws, in ascending order.
    static std::vector<double> BottomLabels(TCustomChart& chart)
    {
        std::vector<double> labels;
        for (const TRecordedText& text : Texts(chart)) {
            Extended value = 0;
            if (text.y >= chart.ChartRect().Bottom && TryStrToFloat(text.text, value))
                labels.push_back(static_cast<double>(value));
        }
        std::sort(labels.begin(), labels.end());
        return labels;
    }
    struct TRecordedText {
        int x, y;
        String text;
    };
    // The texts a frame of the chart draws, where it draws them.
    static std::vector<TRecordedText> Texts(TCustomChart& chart)
    {
        TRecordingCanvas recording(chart.Width(), chart.Height());
        TCanvas3D* own = chart.ExchangeCanvas(&recording);
        chart.RenderTo(recording.Bitmap().Canvas(), {0, 0, chart.Width(), chart.Height()});
        chart.ExchangeCanvas(own);
        std::vector<TRecordedText> texts;
        for (const std::string& line : recording.Log()) {
            TRecordedText t{};
            char quoted[256] = {};
            // TextOut(x,y,"text"...), RotatedTextOut(x,y,"text",...) or TextOutXYZ(x,y,z,"text",...).
            if (std::sscanf(line.c_str(), "%*[A-Za-z](%d,%d,\"%255[^\"]\"", &t.x, &t.y, quoted) == 3 ||
                std::sscanf(line.c_str(), "%*[A-Za-z](%d,%d,%*d,\"%255[^\"]\"", &t.x, &t.y, quoted) == 3) {
                t.text = quoted;
                texts.push_back(t);
            }
        }
        return texts;
    }
    // How often a frame of the chart draws text.
    static int TimesDrawn(TCustomChart& chart, const String& text)
    {
        int times = 0;
        for (const TRecordedText& t : Texts(chart)) times += t.text == text;
        return times;
    }
};

// Mend: a polar series drew each of its radius scales with the axis' title, so the live chart
// showed its left and bottom axis titles twice.
TEST_F(MainChartToolsTest, APolarSeriesLeavesEachAxisTitleOnce)
{
    auto& w = CreateWindow();
    Feed(w, 50);
    TCustomChart& chart = *w.Chart1;
    chart.LeftAxis()->Title()->SetCaption("Tilt deg");
    chart.BottomAxis()->Title()->SetCaption("Reading");
    auto* polar = new TPolarSeries(&w);  // as the editor's gallery adds it
    polar->SetParentChart(&chart);
    for (int i = 0; i < 12; ++i) polar->AddPolar(i * 30, 5 + i);
    Feed(w, 10);
    EXPECT_EQ(TimesDrawn(chart, "Tilt deg"), 1);
    EXPECT_EQ(TimesDrawn(chart, "Reading"), 1);
    if (const char* dir = std::getenv("TV_MAIN_WINDOW_PNG"))
        testkit::RenderToPng(w, String(dir) + "/polar_on_main_chart.png");
}

// Double-click on the chart, and on the editor's Tools tab: edit(page), then Close.
void OnToolsTab(TfKAVRO_IN_D_485_Viewer& w, const std::function<void(TFormZebTools&)>& edit)
{
    TModalHandler old = SetModalHandler([&](TCustomForm& form) {
        auto& d = dynamic_cast<TChartEditForm&>(form);
        d.Show();
        d.MainPage->SetActivePage(d.TabTools);
        d.MainPageChange(d.MainPage);
        edit(dynamic_cast<TFormZebTools&>(*d.TabTools->Controls(0)));
        d.Hide();
        return mrCancel;
    });
    testkit::DblClick(*w.Chart1, 300, 200);
    SetModalHandler(old);
}

// Tools > Add > the gallery's row of that name, on whichever tab lists it > Add.
void AddTool(TFormZebTools& page, const String& galleryName)
{
    TModalHandler old = SetModalHandler([&](TCustomForm& form) {
        auto& g = dynamic_cast<TZebToolsGallery&>(form);
        g.Show();
        int row = -1;
        for (int tab = 0; tab < g.TabControl1->Tabs()->Count() && row < 0; ++tab) {
            g.TabControl1->SetTabIndex(tab);
            g.TabControl1Change(g.TabControl1);
            row = g.LBTool->Items()->IndexOf(galleryName);
        }
        EXPECT_GE(row, 0) << galleryName;
        g.LBTool->SetItemIndex(row);
        g.LBToolClick(g.LBTool);
        g.Hide();
        return mrOk;
    });
    testkit::Click(*page.BAdd);
    SetModalHandler(old);
}

// What the user does with a tool that fixes the live chart's view (adding a pager does).
void UseTool(TfKAVRO_IN_D_485_Viewer& w, TZebCustomTool& tool)
{
    if (auto* bar = dynamic_cast<TAxisScrollBarTool*>(&tool)) {
        // A click on the arrow towards the older readings.
        const TRect r = bar->DecreaseRect();
        testkit::MouseDown(*w.Chart1, mbLeft, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
        testkit::MouseUp(*w.Chart1, mbLeft, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    } else if (dynamic_cast<TAxisScrollTool*>(&tool)) {
        // A drag to the right along the axis, by a third of its length.
        const TRect area = w.Chart1->BottomAxis()->GetLabelsArea();
        const int y = (area.Top + area.Bottom) / 2;
        testkit::MouseDown(*w.Chart1, mbLeft, 300, y);
        testkit::MouseMove(*w.Chart1, 500, y);
        testkit::MouseUp(*w.Chart1, mbLeft, 500, y);
    }
}

// The gallery rows of the tools added together, in the order the Tools tab lists them.
using ToolRows = std::vector<String>;
class ToolsHoldingTheView : public MainChartToolsTest, public ::testing::WithParamInterface<ToolRows> {};

// Tools that fixed the live chart's bottom axis for their own work give it back when switched off
// or deleted (in the order the Tools tab lists them, whichever took it first), and Chart Clear
// starts the view anew whatever holds it: the bottom labels follow the newest readings again.
// Mend: the view stayed where a tool had put it, and after Chart Clear at 0 with nothing shown.
TEST_P(ToolsHoldingTheView, GiveItBackSwitchedOffDeletedOrCleared)
{
    const ToolRows& rows = GetParam();
    const char* const endings[] = {"switched off", "deleted", "chart cleared"};
    for (const char* ending : endings) {
        SCOPED_TRACE(ending);
        auto& w = CreateWindow();
        Feed(w, 150);
        std::vector<TZebCustomTool*> added;
        OnToolsTab(w, [&](TFormZebTools& page) {
            for (const String& row : rows) {
                AddTool(page, row);
                added.push_back(page.SelectedTool());
            }
        });
        ASSERT_EQ(added.size(), rows.size());
        w.Chart1->Repaint();
        for (TZebCustomTool* tool : added) UseTool(w, *tool);
        Feed(w, 20);
        ASSERT_LT(BottomLabels(*w.Chart1).back(), Newest(w) - 15) << "the tools hold the view";
        if (ending == endings[2]) {
            testkit::Click(w, "btChart1Clear");
            Feed(w, 5, 0);  // readings before the next frame
            Feed(w, 25);
        } else {
            OnToolsTab(w, [&](TFormZebTools& page) {
                for (std::size_t i = 0; i < rows.size(); ++i) {
                    if (ending == endings[0]) {
                        page.LBTools->SetItemIndex(static_cast<int>(i));
                        page.LBToolsClick(page.LBTools);
                        testkit::Click(*page.CBActive);
                    } else {
                        page.LBTools->SetItemIndex(0);
                        page.LBToolsClick(page.LBTools);
                        testkit::Click(*page.BDelete);
                    }
                }
            });
            Feed(w, 100);
        }
        const std::vector<double> labels = BottomLabels(*w.Chart1);
        ASSERT_FALSE(labels.empty());
        EXPECT_GE(labels.back(), Newest(w) - 10) << "the view follows the readings";
        EXPECT_GE(labels.front(), Newest(w) - w.ViewDataQuantity() - 10);
        EXPECT_LT(labels.front(), labels.back());
        window_.reset();
    }
}

INSTANTIATE_TEST_SUITE_P(Tools, ToolsHoldingTheView,
                         ::testing::Values(ToolRows{"ScrollPager"}, ToolRows{"Axis ScrollBar"}, ToolRows{"Axis Scroll"},
                                           ToolRows{"ScrollPager", "Axis ScrollBar"}),
                         [](const auto& info) {
                             String name;
                             for (const String& row : info.param)
                                 for (char c : row)
                                     if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             return name;
                         });

}  // namespace
