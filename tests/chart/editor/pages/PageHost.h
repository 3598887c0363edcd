#pragma once
// A chart and the editor's series form on a shown window, for the suites of the per-class pages:
// the form opens a series on the page its class names, as the chart editor does.
#include <gtest/gtest.h>

#include "chart/core/Chart.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/EngineStartup.h"
#include "chart/editor/SeriesPage.h"
#include "chart/editor/pages/functions/ZebFuncEditor.h"
#include "chart/editor/pages/series/SeriesPagesUnit.h"
#include "platform/classes/ObjectText.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/PageControl.h"
#include "tests/chart/editor/GalleryUnits.h"

class PageHost : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        StartChartEngine();
        StartGalleryUnits();
        StartSeriesPagesUnit();
        StartFunctionPagesUnit();
    }
    static void TearDownTestSuite()
    {
        StopFunctionPagesUnit();
        StopSeriesPagesUnit();
        StopGalleryUnits();
        StopChartEngine();
    }

protected:
    void SetUp() override
    {
        form->SetBounds(0, 0, 480, 560);
        chart->SetParent(form.get());
        chart->SetBounds(0, 330, 400, 200);
        host->SetParent(form.get());
        host->SetBounds(0, 0, 470, 320);
        form->Show();
        host->Show();
    }
    // A series of class S in the chart with a few points.
    template <class S>
    S& Add(int points = 4)
    {
        auto* s = new S(form.get());
        s->SetName("Series" + std::to_string(chart->NumSeries() + 1));
        s->SetParentChart(chart);
        for (int i = 0; i < points; ++i) s->AppendValue(10 + 7 * i);
        return *s;
    }
    // The series opened in the series form; its class page (nullptr when none, or not a P).
    template <class P>
    P* Open(TChartSeries& series)
    {
        host->CBSeries->Items()->Clear();
        for (int i = 0; i < chart->NumSeries(); ++i)
            host->CBSeries->Items()->AddObject(chart->GetSeriesAt(i)->Name(), chart->GetSeriesAt(i));
        host->SetCurrentSeries(&series);
        host->SelectCurrentSeries();
        return dynamic_cast<P*>(host->ClassEditor());
    }
    // The series opened on its Data Source tab set to "Function": the function page embedded there
    // (nullptr when none).
    TZebFuncEditor* OpenFunctionPage(TChartSeries& series)
    {
        Open<TCustomForm>(series);
        host->PageSeries->SetActivePage(host->TabDataSource);
        host->PageSeriesChange(host->PageSeries);
        host->CBDataSourcestyle->SetItemIndex(3);
        host->CBDataSourcestyleChange(host->CBDataSourcestyle);
        return dynamic_cast<TZebFuncEditor*>(host->DataSourceEditor());
    }
    // The series form's tab captioned caption (nullptr when none).
    TTabSheet* Tab(const String& caption) const
    {
        for (int i = 0; i < host->PageSeries->PageCount(); ++i)
            if (host->PageSeries->Pages(i)->Caption() == caption) return host->PageSeries->Pages(i);
        return nullptr;
    }
    // The page of class P embedded in tab (nullptr when none).
    template <class P>
    static P* PageIn(TWinControl* tab)
    {
        for (int i = 0; tab && i < tab->ControlCount(); ++i)
            if (auto* page = dynamic_cast<P*>(tab->Controls(i))) return page;
        return nullptr;
    }
    static void Choose(TComboBox& combo, int row)
    {
        combo.SetItemIndex(row);
        combo.OnChange()(&combo);
    }
    static void Choose(TComboBox& combo, const String& row) { Choose(combo, combo.Items()->IndexOf(row)); }
    static void ShowTab(TPageControl& pages, TTabSheet* tab)
    {
        pages.SetActivePage(tab);
        if (pages.OnChange()) pages.OnChange()(&pages);
    }
    // Everything the series stores: equal texts mean nothing was written.
    static String Stored(TComponent& component) { return ComponentToText(&component); }

    TOwnedPtr<TForm> form{new TForm(nullptr)};
    TChart* chart = new TChart(form.get());
    TFormZebSeries* host = new TFormZebSeries(form.get());
};
