// A user's round through the pages: series added from the gallery, set up on their pages, each
// change seen on the chart at once and in the chart's text the export dialog shows.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "chart/core/ChartAxis.h"
#include "chart/editor/ExportForm.h"
#include "chart/editor/Gallery.h"
#include "chart/editor/GalleryPanel.h"
#include "chart/editor/StringsEditor.h"
#include "chart/editor/pages/series/ClockEditor.h"
#include "chart/editor/pages/series/ContourSeriesEditor.h"
#include "chart/editor/pages/series/Grid3DSeriesEditor.h"
#include "chart/editor/pages/series/PolarSeriesEditor.h"
#include "chart/editor/pages/series/SurfaceSeriesEditor.h"
#include "chart/editor/pages/series/TernarySeriesEditor.h"
#include "chart/series_ext/grid3d/ContourSeries.h"
#include "chart/series_ext/grid3d/SurfaceSeries.h"
#include "chart/series_ext/polar/RoseSeries.h"
#include "chart/series_ext/polar/PolarSeries.h"
#include "chart/series_ext/polar/TernarySeries.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/DateTimePicker.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/RadioGroup.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/TabControl.h"
#include "platform/forms/TestKit.h"
#include "platform/forms/VirtualKeys.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Strings.h"
#include "tests/chart/core/IsolatedRegistry.h"
#include "tests/chart/editor/ModalDialogs.h"
#include "tests/chart/editor/pages3d/Grid3DHost.h"

namespace {

class Walkthrough : public Grid3DHost {
protected:
    void SetUp() override
    {
        Grid3DHost::SetUp();
        std::filesystem::create_directories(dir);
    }
    // The series of cls the gallery adds when its miniature on page is picked.
    TChartSeries* FromGallery(const String& page, const TMetaClass& cls)
    {
        OnNextModal<TZebGallery> modal([&](TZebGallery& g) {
            const int tab = g.TabPages->Tabs()->IndexOf(page);
            EXPECT_GE(tab, 0) << page;
            g.TabPages->SetTabIndex(tab);
            g.TabPagesChange(g.TabPages);
            for (TGalleryChart* c : g.ChartGalleryPanel1->Charts())
                if (c->NumSeries() > 0 && &c->GetSeriesAt(0)->ClassType() == &cls) {
                    g.ChartGalleryPanel1->SetSelectedChart(c);
                    return static_cast<int>(mrOk);
                }
            ADD_FAILURE() << cls.ClassName() << " not on " << page;
            return static_cast<int>(mrCancel);
        });
        return AddSeriesGalleryHook(form.get(), chart, nullptr);
    }
    // The open series given random values on the "Data Source" tab, then back to "Format".
    void RandomValues()
    {
        ShowTab(*host->PageSeries, host->TabDataSource);
        Choose(*host->CBDataSourcestyle, "Random");
        const String count = host->ESamples->Text();
        host->ESamples->SetText(String());
        host->ESamples->SetText(count);
        ASSERT_TRUE(host->BApplyRandom->Enabled());
        testkit::Click(*host->BApplyRandom);
        ShowTab(*host->PageSeries, Tab("Format"));
    }
    // Only series shows, so each picture holds one step.
    void ShowOnly(TChartSeries& series)
    {
        for (int i = 0; i < chart->NumSeries(); ++i) chart->GetSeriesAt(i)->SetActive(chart->GetSeriesAt(i) == &series);
    }
    void Picture(const char* name) { EXPECT_TRUE(testkit::RenderToPng(*form, dir + name + ".png")) << name; }
    // The text "View..." shows on the export dialog's native page in text form.
    String NativeText()
    {
        String text;
        OnNextModal<TZebExportForm> modal([&](TZebExportForm& d) {
            d.PageControl1->SetActivePage(d.TabNative);
            d.PageControl1Change(d.PageControl1);
            d.CBNativeFormat->SetItemIndex(1);
            EXPECT_TRUE(d.BViewNative->Enabled());
            OnNextModal<TStringsEditor> view([&](TStringsEditor& memo) {
                text = memo.Memo1->Text();
                return static_cast<int>(mrCancel);
            });
            d.BViewNative->Click();
            return static_cast<int>(mrCancel);
        });
        ShowChartExportDialog(form.get(), chart, ::testing::TempDir());
        return text;
    }

    IsolatedRegistry registry;
    const std::string dir = ::testing::TempDir() + "walkthrough/";
};

bool Has(const String& text, const String& part) { return text.find(part) != String::npos; }

TEST_F(Walkthrough, EveryChangeShowsOnTheChartAndInItsText)
{
    form->SetBounds(0, 0, 480, 760);
    chart->SetBounds(0, 330, 470, 420);

    // A wire-frame surface with a rainbow palette of 20 intervals.
    auto* surface = dynamic_cast<TSurfaceSeries*>(FromGallery("3D", TSurfaceSeries::StaticClass()));
    ASSERT_NE(surface, nullptr);
    ShowOnly(*surface);
    auto* surfacePage = Open<TSurfaceSeriesEditor>(*surface);
    ASSERT_NE(surfacePage, nullptr);
    RandomValues();
    surfacePage->RadioGroup1->SetItemIndex(1);
    surfacePage->RadioGroup1->OnClick()(surfacePage->RadioGroup1);
    ShowTab(*host->PageSeries, Tab("Grid 3D"));
    TGrid3DSeriesEditor& grid = *surfacePage->GridPage();
    ShowTab(*grid.PageControl1, grid.TabPalette);
    Choose(*grid.CBPalStyle, "Rainbow");
    grid.UDPalette->SetPosition(20);
    EXPECT_TRUE(surface->WireFrame());
    EXPECT_TRUE(surface->UsePalette());
    EXPECT_EQ(surface->PaletteStyle(), psRainbow);
    EXPECT_EQ(surface->PaletteSteps(), 20);
    Picture("1-surface");

    // A contour whose fourth level is recoloured through the colour dialog.
    auto* contour = dynamic_cast<TContourSeries*>(FromGallery("3D", TContourSeries::StaticClass()));
    ASSERT_NE(contour, nullptr);
    ShowOnly(*contour);
    auto* contourPage = Open<TContourSeriesEditor>(*contour);
    ASSERT_NE(contourPage, nullptr);
    RandomValues();
    Picture("2-contour-added");  // drawn once, the contour has made its levels
    // The page loaded before the values came: the levels show once the contour is chosen again.
    Open<TSurfaceSeriesEditor>(*surface);
    contourPage = Open<TContourSeriesEditor>(*contour);
    ASSERT_NE(contourPage, nullptr);
    ShowTab(*contourPage->PageControl1, contourPage->PageControl1->Pages(1));
    contourPage->UDLevel->SetPosition(3);
    const TDialogHandler previous = SetDialogHandler([](const TDialogRequest& r) {
        if (r.Kind != dkColorDialog) return IDCANCEL;
        *r.Value = IntToStr(static_cast<int>(clFuchsia));
        return IDOK;
    });
    testkit::Click(*contourPage->SHColor);
    SetDialogHandler(previous);
    ASSERT_GT(contour->Levels()->Count(), 3);
    EXPECT_EQ(contour->Levels()->GetLevel(3)->Color(), clFuchsia);
    EXPECT_FALSE(contour->AutomaticLevels());
    Picture("2-contour");

    // A polar series with rotated angle labels.
    auto* polar = dynamic_cast<TPolarSeries*>(FromGallery("Extended", TPolarSeries::StaticClass()));
    ASSERT_NE(polar, nullptr);
    ShowOnly(*polar);
    auto* polarPage = Open<TPolarSeriesEditor>(*polar);
    ASSERT_NE(polarPage, nullptr);
    RandomValues();
    ShowTab(*polarPage->PageControl1, polarPage->TabSheet2);
    EXPECT_FALSE(polarPage->CBLabelsRot->Enabled());  // the labels are hidden at first
    polarPage->CBAngleLabels->SetChecked(true);
    ASSERT_TRUE(polarPage->CBLabelsRot->Enabled());
    polarPage->CBLabelsRot->SetChecked(true);
    EXPECT_TRUE(polar->AngleLabels()->Visible());
    EXPECT_TRUE(polar->AngleLabels()->Rotated());
    Picture("3-polar");

    // A clock (known by name only, not on the gallery) with roman figures and a custom time.
    const TMetaClass* clockClass = GetClass("TClockSeries");
    ASSERT_NE(clockClass, nullptr);
    auto* clock = dynamic_cast<TClockSeries*>(clockClass->CreateInstance(form.get()));
    ASSERT_NE(clock, nullptr);
    clock->SetName("Clock1");
    clock->SetParentChart(chart);
    ShowOnly(*clock);
    auto* clockPage = Open<TClockEditor>(*clock);
    ASSERT_NE(clockPage, nullptr);
    // Roman is the clock's default: the box goes off and on again.
    clockPage->CBRoman->SetChecked(false);
    EXPECT_EQ(clock->Style(), cssDecimal);
    clockPage->CBRoman->SetChecked(true);
    const TDateTime before = clock->Time();
    clockPage->CBCustom->SetChecked(true);
    EXPECT_EQ(clock->Time(), before);  // it stays at the time it showed
    TDateTimePicker& picker = *clockPage->TimePicker();
    picker.SetFocus();
    testkit::KeyPress(picker, VK_UP);
    EXPECT_EQ(clock->Style(), cssRoman);
    EXPECT_TRUE(clock->CustomTime());
    EXPECT_NEAR(clock->Time() - std::trunc(clock->Time()), picker.Time(), 1e-8);
    Picture("4-clock");

    // A ternary series whose scales step by 20.
    auto* ternary = dynamic_cast<TTernarySeries*>(FromGallery("Stats", TTernarySeries::StaticClass()));
    ASSERT_NE(ternary, nullptr);
    ShowOnly(*ternary);
    auto* ternaryPage = Open<TTernarySeriesEditor>(*ternary);
    ASSERT_NE(ternaryPage, nullptr);
    RandomValues();
    ternaryPage->CBAxisIncr->SetText("20");
    ternaryPage->CBAxisIncr->OnChange()(ternaryPage->CBAxisIncr);
    EXPECT_DOUBLE_EQ(chart->BottomAxis()->Increment(), 20);
    Picture("5-ternary");

    const String text = NativeText();
    ASSERT_FALSE(text.empty());
    for (const char* setting : {"WireFrame = True", "PaletteStyle = psRainbow", "PaletteSteps = 20",
                                "AngleLabels.Rotated = True", "CustomTime = True", "Increment = 20"})
        EXPECT_TRUE(Has(text, setting)) << setting;
    EXPECT_FALSE(Has(text, "cssDecimal"));
    EXPECT_TRUE(Has(text, "Color = " + IntToStr(static_cast<int>(clFuchsia)))) << "the contour's fourth level";
    std::ofstream(dir + "chart.txt") << text;
}

}  // namespace
