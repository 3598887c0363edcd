// Draws the 24 x 24 class pictures the series lists show, for every registered series class that
// has no picture of its own: the class's gallery miniature, flat, without title or walls, drawn at
// four times the size and reduced. Run by hand when a series class is added; its output is kept
// with the editor's pictures.
// usage: seriesicons <pictures directory>
#include <cstdio>
#include <set>

#include "app/ChartUnits.h"
#include "chart/canvas/BitmapRoutines.h"
#include "chart/core/ChartTitles.h"
#include "chart/core/ChartWalls.h"
#include "chart/core/SeriesTypes.h"
#include "chart/editor/GalleryPanel.h"
#include "platform/forms/Forms.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Images.h"
#include "platform/graphics/Resources.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Strings.h"

namespace {

constexpr int IconSize = 24;
constexpr int DrawScale = 4;

void drawIcon(TChartGalleryPanel& panel, const TZebSeriesType& type, const String& file)
{
    TGalleryChart* chart = panel.AddGalleryChart(type);
    chart->Title()->SetVisible(false);
    chart->SetView3D(false);
    chart->SetBevelWidth(0);
    chart->LeftWall()->SetVisible(false);
    chart->BottomWall()->SetVisible(false);
    chart->LeftAxis()->SetVisible(false);
    chart->BottomAxis()->SetVisible(false);
    chart->SetMarginLeft(2);
    chart->SetMarginTop(2);
    chart->SetMarginRight(2);
    chart->SetMarginBottom(2);
    TBitmap big;
    big.SetPixelFormat(pf24bit);
    big.SetSize(IconSize * DrawScale, IconSize * DrawScale);
    chart->DrawUnbuffered(big.Canvas(), Rect(0, 0, big.Width(), big.Height()));
    TBitmap icon;
    icon.SetPixelFormat(pf24bit);
    icon.SetSize(IconSize, IconSize);
    ResampleBitmap(big, icon);
    TPngImage png;
    png.Assign(&icon);
    png.SaveToFile(file);
    chart->Free();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: seriesicons <pictures directory>\n");
        return 2;
    }
    Application->Initialize();
    StartChartUnits();
    int written = 0;
    try {
        TOwnedPtr<TForm> form(new TForm(nullptr));
        auto* panel = new TChartGalleryPanel(form.get());
        panel->SetParent(form.get());
        std::set<String> done;
        for (const auto& type : RegisteredSeriesTypes()) {
            if (type->FunctionClass || !type->SeriesClass) continue;
            const String name = UpperCase(type->SeriesClass->ClassName());
            if (FindResource(name) || !done.insert(name).second) continue;
            drawIcon(*panel, *type, String(argv[1]) + "/" + name + ".png");
            ++written;
        }
    } catch (const Exception& e) {
        std::fprintf(stderr, "seriesicons: %s\n", e.Message().c_str());
        StopChartUnits();
        return 1;
    }
    StopChartUnits();
    std::printf("%d pictures written\n", written);
    return 0;
}
