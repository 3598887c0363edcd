#pragma once
// What the series page benchmarks share: the editor and the shape series started offscreen, a form
// with a 600 x 300 chart below a 480 x 340 panel that hosts the page, as the series form hosts it.
#include <cstdint>

#include "ChartBench.h"
#include "chart/core/Chart.h"
#include "chart/editor/ChartEditor.h"
#include "chart/editor/EditorRoutines.h"
#include "chart/editor/pages/series/SeriesPagesUnit.h"
#include "chart/series/StandardSeriesUnit.h"
#include "chart/series_ext/shapes/ShapesUnits.h"
#include "platform/forms/ExtCtrls.h"

struct SeriesPageScene {
    TOwnedPtr<TForm> form;
    TChart* chart = nullptr;
    TPanel* host = nullptr;

    SeriesPageScene()
    {
        StartChartBench();
        StartStandardSeriesUnits();
        StartChartEditorUnit();
        StartShapesUnits();
        StartSeriesPagesUnit();
        // After the start: the form's window needs the offscreen application.
        form.reset(new TForm(nullptr));
        form->SetBounds(0, 0, 700, 700);
        chart = new TChart(form.get());
        chart->SetParent(form.get());
        chart->SetBounds(0, 360, 600, 300);
        host = new TPanel(form.get());
        host->SetParent(form.get());
        host->SetBounds(0, 0, 480, 340);
    }
    // A page P embedded in the host on series.
    template <class P>
    P* open(TObject* series) const
    {
        auto* page = new P(form.get());
        EmbedEditorForm(*page, *host, reinterpret_cast<std::int64_t>(series));
        return page;
    }
};
