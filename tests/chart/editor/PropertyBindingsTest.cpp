// Every page's bound controls: each, changed as the user changes it, writes its property of the
// page's subject; filling the page writes nothing. The pages' own suites keep what their handlers do.
#include <gtest/gtest.h>

#include "tests/chart/core/IsolatedRegistry.h"
#include "tests/chart/editor/BindingsCheck.h"
#include "tests/chart/editor/LayoutCheck.h"
#include "tests/chart/editor/ToolPageUnits.h"

#include <functional>
#include <vector>

#include "chart/core/ChartSeries.h"
#include "chart/core/ChartTools.h"
#include "chart/canvas/CanvasServices.h"
#include "chart/core/EditorRegistry.h"
#include "chart/core/SeriesTypes.h"
#include "chart/editor/ChartEditor.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/SeriesPage.h"
#include "chart/editor/pages/tools/CursorToolEditor.h"
#include "chart/series/LineSeries.h"
#include "chart/tools/CursorTool.h"
#include "platform/classes/TypeInfo.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/TestKit.h"
#include "platform/rtl/Strings.h"

namespace {

// The subject's simple published values as the text form writes them.
std::vector<String> ValuesOf(TObject& subject)
{
    std::vector<String> values;
    for (const TPropInfo* p : subject.ClassType().Properties())
        if (p->Kind != pkClass && p->Kind != pkComponent && p->Kind != pkEvent && p->Kind != pkStrings)
            values.push_back(p->Name + "=" + GetPropValue(&subject, p->Name));
    return values;
}

using PropertyBindingsTest = ToolPageHost;

// Every registered tool with a page: opening the page leaves the tool as it was.
TEST_F(PropertyBindingsTest, OpeningAToolPageWritesNothing)
{
    auto* series = new TLineSeries(form.get());
    series->SetParentChart(chart);
    for (int i = 0; i < 5; ++i) series->AppendValue(i);
    int pages = 0;
    for (int i = 0; i < RegisteredToolTypes().Count(); ++i) {
        const TMetaClass& cls = *RegisteredToolTypes().GetItem(i);
        const TMetaClass* pageClass = FindControlGroupClass(EditorFormClassNameOf(cls));
        if (!pageClass) continue;
        SCOPED_TRACE(cls.ClassName());
        auto* tool = dynamic_cast<TZebCustomTool*>(cls.CreateInstance(form.get()));
        ASSERT_NE(tool, nullptr);
        tool->SetParentChart(chart);
        if (auto* seriesTool = dynamic_cast<TZebCustomToolSeries*>(tool)) seriesTool->SetSeries(series);
        const std::vector<String> before = ValuesOf(*tool);
        auto* page = dynamic_cast<TCustomForm*>(pageClass->CreateInstance(form.get()));
        ASSERT_NE(page, nullptr);
        page->SetAlign(alNone);
        page->SetParent(form.get());
        page->SetBounds(300, 0, 400, 300);
        page->SetTag(reinterpret_cast<std::int64_t>(tool));
        page->Show();
        EXPECT_EQ(ValuesOf(*tool), before);
        bindingscheck::CheckBindings(*page);
        page->Free();
        tool->Free();
        ++pages;
    }
    EXPECT_GT(pages, 0);
}

TEST_F(PropertyBindingsTest, ToolPages)
{
    auto* series = new TLineSeries(form.get());
    series->SetParentChart(chart);
    for (int i = 0; i < 5; ++i) series->AppendValue(i);
    auto* cursor = NewTool<TCursorTool>();
    cursor->SetSeries(series);
    auto& page = Open<TCursorToolEditor>(cursor);
    ASSERT_EQ(bindingscheck::BindingsUnder(page).size(), 1u);
    EXPECT_EQ(bindingscheck::BindingsUnder(page)[0]->Subject(), cursor);
    EXPECT_EQ(bindingscheck::CheckBindings(page), 11);
}

// The editor dialog's chart tabs and the page of a series, every tab opened as the user opens it;
// the tabs in parts, so that the test's shards share them, the series page's (an editor for each
// part of the series) among four of them.
constexpr int EditorTabParts = 8;
class EditorDialogTabs : public PropertyBindingsTest, public ::testing::WithParamInterface<int> {};

TEST_P(EditorDialogTabs, BindingsWriteAndShow)
{
    IsolatedRegistry registry;
    WriteEditorBool("TreeMode", false);
    auto* series = new TLineSeries(form.get());
    series->SetParentChart(chart);
    series->FillWithSamples(8);
    TOwnedPtr<TChartEditForm> editor(new TChartEditForm(form.get()));
    editor->SetChart(chart);
    editor->Show();
    testkit::Pump(20);
    const layoutcheck::TabPart part(*editor, GetParam(), EditorTabParts, {{"TabSeries", 4}});
    ASSERT_GT(part.Tabs(), 0);
    layoutcheck::OpenEveryTab(*editor, &part);
    if (part.Opens(*editor->TabSeries)) {
        editor->SelectTreeNode(series);
        testkit::Pump(20);
        ASSERT_NE(editor->SeriesPage(), nullptr);
        layoutcheck::OpenEveryTab(*editor->SeriesPage(), &part);
    }
    const int checked = bindingscheck::CheckBindings(*editor, [&](const TPropertyBindings& bindings) {
        const auto* page = dynamic_cast<const TControl*>(bindings.Owner());
        return page ? part.Holds(*page) : GetParam() == 0;
    });
    EXPECT_GT(checked, 0);
}

INSTANTIATE_TEST_SUITE_P(Part, EditorDialogTabs, ::testing::Range(0, EditorTabParts));

}  // namespace

namespace {

// A table lets go of a subject that is freed while its page is open: the controls, changed
// afterwards, write to nothing (under AddressSanitizer a write would be to freed memory).
TEST_F(PropertyBindingsTest, AFreedSubjectIsLetGo)
{
    auto* series = new TLineSeries(form.get());
    series->SetParentChart(chart);
    auto* cursor = NewTool<TCursorTool>();
    cursor->SetSeries(series);
    auto& page = Open<TCursorToolEditor>(cursor);
    TPropertyBindings& bindings = *bindingscheck::BindingsUnder(page)[0];
    cursor->Free();
    EXPECT_EQ(bindings.Subject(), nullptr);
    page.CBFollow->Toggle();
    page.UDHorizSize->SetPosition(page.UDHorizSize->Position() + 1);
}

}  // namespace
