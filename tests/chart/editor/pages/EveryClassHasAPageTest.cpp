// Every page name the registered standard series and function classes answer finds its page,
// and opening a series (which writes nothing to it) or choosing a function shows that page.
#include <gtest/gtest.h>

#include <set>

#include "chart/canvas/CanvasServices.h"
#include "chart/core/SeriesCloning.h"
#include "chart/core/SeriesTypes.h"
#include "chart/core/ZebFunction.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/pages/functions/ZebFuncEditor.h"
#include "chart/series/CustomBarSeries.h"
#include "chart/series/LineSeries.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/PageControl.h"
#include "tests/chart/editor/pages/PageHost.h"

namespace {

using EveryClass = PageHost;

// Pages that come with later work: the down-sampling options.
const std::set<String> Later = {"TDownSamplingEditor"};

TEST_F(EveryClass, EveryNameAnsweredFindsAPage)
{
    std::set<String> names;
    for (const auto& type : RegisteredSeriesTypes()) {
        const TMetaClass* cls = type->FunctionClass ? type->FunctionClass : type->SeriesClass;
        if (!cls) continue;
        const String name = type->FunctionClass ? EditorFormClassNameOfFunction(*cls) : EditorFormClassNameOf(*cls);
        // A function may have no options at all (its page hides "Options"); every series has a page.
        if (type->FunctionClass && name.empty()) continue;
        EXPECT_FALSE(name.empty()) << cls->ClassName();
        names.insert(name);
    }
    names.insert(EditorFormClassNameOf(TCustomBarSeries::StaticClass()));
    EXPECT_EQ(names.count("TBarSeriesEditor"), 1u);
    EXPECT_GT(names.size(), 30u);
    for (const String& name : names) {
        if (Later.count(name)) continue;
        EXPECT_NE(FindControlGroupClass(name), nullptr) << name;
    }
}

TEST_F(EveryClass, EachStandardSeriesOpensOnItsOwnPage)
{
    for (const auto& type : RegisteredSeriesTypes()) {
        if (type->FunctionClass || !type->SeriesClass) continue;
        TChartSeries* series = MakeSeriesOfClass(form.get(), chart, *type->SeriesClass);
        series->FillWithSamples(5);
        const String before = Stored(*series);
        TCustomForm* page = Open<TCustomForm>(*series);
        ASSERT_NE(page, nullptr) << type->SeriesClass->ClassName();
        EXPECT_EQ(Stored(*series), before) << "opening the page wrote to " << type->SeriesClass->ClassName();
        EXPECT_EQ(page->ClassName(), EditorFormClassNameOf(*type->SeriesClass)) << type->SeriesClass->ClassName();
        EXPECT_TRUE(host->TheTabSheet->TabVisible());
        series->Free();
    }
}

TEST_F(EveryClass, EachFunctionShowsItsOptionPage)
{
    Add<TLineSeries>(10);
    TLineSeries& output = Add<TLineSeries>(0);
    TZebFuncEditor* page = OpenFunctionPage(output);
    ASSERT_NE(page, nullptr);
    for (int row = 1; row < page->CBSources->Items()->Count(); ++row) {
        Choose(*page->CBSources, row);
        const TMetaClass* cls = page->ChosenFunctionClass();
        ASSERT_NE(cls, nullptr);
        const String name = EditorFormClassNameOfFunction(*cls);
        if (Later.count(name)) continue;
        if (name.empty()) {
            EXPECT_EQ(page->OptionPage(), nullptr);
            EXPECT_FALSE(page->TabOptions->TabVisible());
            continue;
        }
        ASSERT_NE(page->OptionPage(), nullptr) << name << " " << cls->ClassName();
        EXPECT_EQ(page->OptionPage()->ClassName(), name);
        EXPECT_EQ(page->OptionPage()->Tag(), reinterpret_cast<std::int64_t>(output.FunctionObject())) << name;
        // Showing loads the controls, whose change events enable "&Apply"; the load disables it.
        page->OptionPage()->Hide();
        page->BApply->SetEnabled(true);
        page->OptionPage()->Show();
        EXPECT_FALSE(page->BApply->Enabled()) << name;
    }
}

}  // namespace
