#pragma once
// A gallery sample drawn on a titled 480 x 300 chart, flat or turned in 3-D, and compared with the
// golden picture of that name in a module's golden folder.
#include <functional>
#include <string>

#include "chart/canvas/View3DOptions.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartTitles.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Random.h"
#include "tests/support/Golden.h"

namespace testsupport {

// fill adds the series to the chart, owned by root.
inline void ExpectSamplePicture(const std::string& goldenFolder, const std::string& name, bool view3D,
                                const std::function<void(TComponent&, TChart&)>& fill)
{
    SCOPED_TRACE(name);
    RandSeed = 1;
    TOwnedPtr<TComponent> root(new TComponent(nullptr));
    auto* chart = new TChart(root.get());
    chart->SetBounds(0, 0, 480, 300);
    chart->SetColorPaletteIndex(0);
    chart->SetView3D(view3D);
    chart->View3DOptions()->SetOrthogonal(false);
    chart->View3DOptions()->SetRotation(345);
    chart->View3DOptions()->SetElevation(340);
    chart->View3DOptions()->SetPerspective(0);
    chart->Title()->Lines()->Clear();
    chart->Title()->Lines()->Add(name);
    fill(*root, *chart);
    TBitmap bitmap;
    testkit::RenderToBitmap(*chart, bitmap);
    ExpectMatchesGolden(bitmap, goldenFolder, name);
}

}  // namespace testsupport
