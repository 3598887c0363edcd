// Charts: one per registered series and function type, with sample points, and one per registered
// class a chart file holds (series, function, tool), in the binary and the text form; workbooks:
// .xlsx by the workbook writer, .xls by the BIFF2 export.
#include "fuzz/Seeds.h"

#include <fstream>

#include "chart/core/Chart.h"
#include "chart/core/ChartTitles.h"
#include "chart/core/ChartTools.h"
#include "chart/core/ZebFunction.h"
#include "chart/core/SeriesCloning.h"
#include "chart/core/SeriesTypes.h"
#include "chart/io/ChartFile.h"
#include "chart/io/SeriesDataExport.h"
#include "chart/series/LineSeries.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/rtl/Random.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/StringList.h"
#include "platform/system/Workbook.h"

namespace {

void save(const std::filesystem::path& file, const String& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

// The chart is written once: its text form is the binary one converted, as the writer makes it.
void saveChart(const std::filesystem::path& folder, int& n, TChart& chart)
{
    TStringStream binary, text;
    WriteChartStream(&chart, binary, true, false);
    save(folder / (std::to_string(n++) + ".zeb"), binary.DataString());
    binary.SetPosition(0);
    ChartStreamToText(binary, text);
    save(folder / (std::to_string(n++) + ".txt"), text.DataString());
}

// A chart of each registered class a chart file holds, beside a line series with points: a series
// with points of its own, a function fed by the line, a tool on the line. Each class's settings
// and children reach the reader, not only the gallery's types.
void classSeeds(const std::filesystem::path& folder, int& n)
{
    for (const TClass cls : RegisteredClasses()) {
        const bool series = cls->InheritsFrom(TChartSeries::StaticClass());
        const bool function = cls->InheritsFrom(TZebFunction::StaticClass());
        const bool tool = cls->InheritsFrom(TZebCustomTool::StaticClass());
        if (!cls->CanCreate() || !(series || function || tool)) continue;
        TOwnedPtr<TChart> chart(new TChart(nullptr));
        auto* line = new TLineSeries(chart.get());
        line->SetName("Line");
        line->SetParentChart(chart.get());
        line->AddRandomPoints(6, false);
        try {
            TComponent* made = cls->CreateComponent(chart.get());
            made->SetName("Made");
            if (auto* s = dynamic_cast<TChartSeries*>(made)) {
                s->SetParentChart(chart.get());
                s->AddRandomPoints(6, false);
            } else if (auto* f = dynamic_cast<TZebFunction*>(made)) {
                auto* output = new TLineSeries(chart.get());
                output->SetName("Output");
                output->SetParentChart(chart.get());
                output->AttachFunction(f);
                output->SetDataSource(line);
            } else if (auto* t = dynamic_cast<TZebCustomTool*>(made)) {
                t->SetParentChart(chart.get());
                if (auto* ts = dynamic_cast<TZebCustomToolSeries*>(t)) ts->SetSeries(line);
            }
            saveChart(folder, n, *chart);
        } catch (const std::exception&) {
            // a class that refuses this setting (a function that wants another source) seeds nothing
        }
    }
}

void chartSeeds(const std::filesystem::path& folder)
{
    RandSeed = 20261211;  // the same seeds every time
    int n = 0;
    for (const auto& type : RegisteredSeriesTypes()) {
        if (!type->SeriesClass || type->SubIndex != 0) continue;
        TOwnedPtr<TChart> chart(new TChart(nullptr));
        chart->Title()->Lines()->SetText("Seed " + type->SeriesClass->ClassName() +
                                         " with a title longer than a line of text");
        TChartSeries* series = MakeSeriesOfClass(chart.get(), chart.get(), *type->SeriesClass, type->FunctionClass);
        if (type->FunctionClass) {
            TChartSeries* source = MakeSeriesOfClass(chart.get(), chart.get(), TLineSeries::StaticClass());
            source->AddRandomPoints(6, false);
            series->SetDataSource(source);
        } else {
            series->AddRandomPoints(6, false);
        }
        saveChart(folder, n, *chart);
    }
    classSeeds(folder, n);
}

void workbookSeeds(const std::filesystem::path& folder, bool xlsx)
{
    if (xlsx) {
        TWorkbookWriter writer((folder / "numbers.xlsx").string(), "Readings");
        writer.WriteText(1, 1, "Index");
        writer.WriteText(1, 2, "Tilt X\r\nline two");
        for (int row = 2; row <= 12; ++row) {
            writer.WriteNumber(row, 1, row - 2);
            writer.WriteNumber(row, 2, (row - 7) * 0.3);
        }
        writer.Save();
        return;
    }
    TOwnedPtr<TChart> chart(new TChart(nullptr));
    auto* series = new TLineSeries(chart.get());
    series->SetParentChart(chart.get());
    for (int i = 0; i < 8; ++i) series->AppendValue(i * 1.5, i % 2 ? "odd" : "");
    TSeriesDataXLS exporter(chart.get(), series);
    exporter.SetIncludeHeader(true);
    exporter.SetIncludeIndex(true);
    exporter.WriteToFile((folder / "export.xls").string());
}

}  // namespace

namespace tv_fuzz {

const std::vector<std::string>& FuzzTargets()
{
    static const std::vector<std::string> targets{"chart_file", "xls", "xlsx"};
    return targets;
}

void WriteSeeds(const std::string& target, const std::filesystem::path& folder)
{
    std::filesystem::create_directories(folder);
    if (target == "chart_file")
        chartSeeds(folder);
    else
        workbookSeeds(folder, target == "xlsx");
}

}  // namespace tv_fuzz
