// Every shape, statistical and gauge series class opens on the page its class names, and opening
// writes nothing to the series; every series class has its own picture in the series lists.
#include <gtest/gtest.h>

#include <set>

#include "chart/canvas/CanvasServices.h"
#include "chart/core/SeriesCloning.h"
#include "chart/core/SeriesTypes.h"
#include "platform/forms/PageControl.h"
#include "platform/graphics/Resources.h"
#include "platform/rtl/Strings.h"
#include "tests/chart/editor/pages_ext/ExtPageHost.h"

namespace {

using EveryExtSeries = ExtPageHost;

// Pages that make the part they edit on first reading it: the volume pointer, the peak markers,
// the left half of a double horizontal bar.
const std::set<String> MakesWhatItEdits = {"TEquiVolumeEditor", "TEqualizerSeriesEditor", "TDoubleHorizBarEditor"};

TEST_F(EveryExtSeries, OpensOnItsPageWritingNothing)
{
    int opened = 0;
    for (const auto& type : RegisteredSeriesTypes()) {
        if (type->FunctionClass || !type->SeriesClass) continue;
        const String name = EditorFormClassNameOf(*type->SeriesClass);
        EXPECT_NE(FindControlGroupClass(name), nullptr) << name;
        TChartSeries* series = MakeSeriesOfClass(form.get(), chart, *type->SeriesClass);
        series->FillWithSamples(5);
        // A first store settles what the series makes on first read (a circular gauge's hands,
        // which bring the colour scheme onto its ranges).
        Stored(*series);
        const String before = Stored(*series);
        TCustomForm* page = Open<TCustomForm>(*series);
        ASSERT_NE(page, nullptr) << type->SeriesClass->ClassName();
        EXPECT_EQ(page->ClassName(), name) << type->SeriesClass->ClassName();
        if (!MakesWhatItEdits.count(name)) {
            EXPECT_EQ(Stored(*series), before) << "opening the page wrote to " << type->SeriesClass->ClassName();
        }
        ++opened;
        series->Free();
    }
    EXPECT_GT(opened, 15);
}

// The series lists draw each class's own 24 x 24 picture, not an ancestor's (tools/seriesicons
// draws the missing ones from the gallery's miniatures).
TEST_F(EveryExtSeries, EverySeriesClassHasItsOwnListPicture)
{
    for (const auto& type : RegisteredSeriesTypes()) {
        if (type->FunctionClass || !type->SeriesClass) continue;
        EXPECT_TRUE(FindResource(UpperCase(type->SeriesClass->ClassName()))) << type->SeriesClass->ClassName();
    }
}

}  // namespace
