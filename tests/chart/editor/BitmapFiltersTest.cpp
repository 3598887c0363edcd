// The bitmap export's "&Filters..." button: the editor's filter dialog on the format's filters, seen
// in the saved picture.
#include <gtest/gtest.h>

#include <fstream>

#include "chart/canvas/FilterColor.h"
#include "chart/canvas/Filters.h"
#include "chart/core/Chart.h"
#include "chart/editor/ChartEditor.h"
#include "chart/editor/FiltersEditor.h"
#include "chart/io/ZebBmpOptions.h"
#include "chart/series/LineSeries.h"
#include "chart/series/StandardSeriesUnit.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/TestKit.h"
#include "platform/rtl/Streams.h"
#include "tests/chart/editor/ModalDialogs.h"
#include "tests/support/Python.h"
#include "tests/support/TempName.h"

namespace {

// Follows one filter from the dialog to the file: the dialog adds it to the format's filters,
// WriteToStream saves the chart with them, and a reader outside the program checks the pixels.
TEST(BitmapFilters, AGreyScaleFilterChosenInTheOptionsGivesAGreyPicture)
{
    StartStandardSeriesUnits();
    StartChartEditorUnit();
    TOwnedPtr<TForm> form(new TForm(nullptr));
    form->SetBounds(0, 0, 300, 200);
    auto* chart = new TChart(form.get());
    chart->SetParent(form.get());
    chart->SetBounds(0, 0, 240, 160);
    // Yellow and the red of the line have unequal red, green and blue parts, so a picture saved
    // without the filter fails the grey check.
    chart->SetColor(clYellow);
    auto* line = new TLineSeries(form.get());
    line->SetSeriesColor(clRed);
    line->SetParentChart(chart);
    for (double v : {1.0, 3.0, 2.0}) line->AppendValue(v);
    form->Show();

    TBMPExportFormat format;
    format.SetPanel(chart);
    auto* options = format.EnsureOptionsForm();
    options->Show();
    ASSERT_TRUE(options->BFilters->Visible());
    {
        // The handler has to be in place before the click, because the dialog is modal and is
        // answered while Click is still running.
        OnNextModal<TFiltersEditor> modal([](TFiltersEditor& e) {
            // The editor previews the unfiltered picture of the format.
            EXPECT_NE(e.Graphic(), nullptr);
            e.AddFilter(TGrayScaleFilter::StaticClass());
            return mrOk;
        });
        options->BFilters->Click();
    }
    ASSERT_EQ(format.Filters()->Count(), 1);
    const String file = testsupport::UniqueTempPath("grey_export", ".bmp").string();
    {
        // The inner block ends the stream's life, so the file is closed before Python opens it.
        TFileStream out(file, fmCreate);
        format.WriteToStream(out);
    }
    // The script prints two answers: whether every pixel has equal channels, and whether there is
    // more than one colour. The second keeps a blank picture of a single grey from passing.
    const std::string answer = testsupport::RunPython(
        "/usr/bin/python3",
        "import sys\nfrom PIL import Image\nim = Image.open(sys.argv[1]).convert('RGB')\n"
        "px = list(im.getdata())\n"
        "print(len(px) > 0 and all(r == g == b for r, g, b in px), len(set(px)) > 1)\n",
        {file});
    // Removed before the skip below, which leaves the test at once.
    std::remove(file.c_str());
    if (answer.empty()) GTEST_SKIP() << "no python3 with PIL";
    EXPECT_EQ(answer, "True True\n");
    StopChartEditorUnit();
    StopStandardSeriesUnits();
}

}  // namespace
