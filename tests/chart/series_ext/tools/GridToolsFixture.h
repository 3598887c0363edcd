#pragma once
// A 400 x 300 flat chart on a shown form with the grid tools, the grid and polar series and the
// chart files started once for the program.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "chart/core/Chart.h"
#include "platform/forms/Forms.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"
#include "tests/support/Golden.h"
#include "tests/support/SourceDir.h"

class GridToolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form->SetBounds(0, 0, 500, 400);
        chart.SetParent(form.get());
        chart.SetBounds(0, 0, 400, 300);
        chart.SetView3D(false);
        form->Show();
        testkit::Pump();
    }
    void Frame()
    {
        chart.Invalidate();
        chart.Repaint();
    }
    // The chart drawn by its own canvas compared with golden/<name>.png.
    void ExpectPicture(const String& name)
    {
        const std::unique_ptr<TBitmap> picture(chart.MakeBitmap(chart.Color(), chart.GetPanelRect(), pf24bit));
        testsupport::ExpectMatchesGolden(*picture, TV_SOURCE_DIR + "/tests/chart/series_ext/tools/golden", name);
    }
    // Nodes x = 1..nx, z = 1..nz with Y from value(x, z).
    template <class S>
    static void FillGrid(S& s, int nx, int nz, const std::function<double(int, int)>& value)
    {
        for (int z = 1; z <= nz; ++z)
            for (int x = 1; x <= nx; ++x) s.InsertXYZ(x, value(x, z), z);
    }

    TOwnedPtr<TForm> form{new TForm(nullptr)};
    TChart& chart = *new TChart(form.get());
};
