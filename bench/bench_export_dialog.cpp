// "Data Save" opening the export dialog on a desktop whose xdg-mime takes a second to answer (a fake
// one first on the search path): the dialog must not wait for it (goal: under 50 ms of wall time).
// Each opening finds the tool changed, so the desktop's kept answers do not count.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ChartBench.h"
#include "chart/core/Chart.h"
#include "chart/editor/ExportForm.h"
#include "chart/io/ZebExport.h"
#include "chart/series/LineSeries.h"
#include "chart/series/StandardSeriesUnit.h"

namespace fs = std::filesystem;

namespace {

// A folder holding a slow xdg-mime, put first on the search path for the benchmark's run.
class SlowDesktop {
public:
    SlowDesktop() : dir_(fs::temp_directory_path() / "tv-bench-export")
    {
        fs::create_directories(dir_);
        tool_ = dir_ / "xdg-mime";
        std::ofstream(tool_) << "#!/bin/sh\nsleep 1\necho viewer.desktop\n";
        fs::permissions(tool_, fs::perms::owner_all);
        oldPath_ = std::getenv("PATH");
        setenv("PATH", (dir_.string() + ":" + oldPath_).c_str(), 1);
    }
    ~SlowDesktop()
    {
        setenv("PATH", oldPath_.c_str(), 1);
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    SlowDesktop(const SlowDesktop&) = delete;
    SlowDesktop& operator=(const SlowDesktop&) = delete;
    // A new time stamp on the tool: the answers kept for the old one are forgotten.
    void Change() { fs::last_write_time(tool_, fs::last_write_time(tool_) + std::chrono::seconds(1)); }

private:
    fs::path dir_;
    fs::path tool_;
    std::string oldPath_;
};

void BM_DataSaveDialogOpens(benchmark::State& state)
{
    StartChartBench();
    static const bool units = (StartStandardSeriesUnits(), StartPictureExportUnits(), true);
    (void)units;
    SlowDesktop desktop;
    TOwnedPtr<TComponent> root(new TComponent(nullptr));
    auto* chart = new TChart(root.get());
    chart->SetBounds(0, 0, 697, 376);
    for (int k = 0; k < 2; ++k) {
        auto* series = new TLineSeries(root.get());
        series->SetParentChart(chart);
        for (int i = 0; i < 579; ++i) series->AppendValue(std::sin(i * 0.01) * 45 + k);
    }
    for (auto _ : state) {
        state.PauseTiming();
        desktop.Change();
        state.ResumeTiming();
        TOwnedPtr<TZebExportForm> dialog(new TZebExportForm(root.get()));
        dialog->SetChart(chart);
        dialog->Show();
        dialog->Close();
    }
}

}  // namespace

BENCHMARK(BM_DataSaveDialogOpens)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
