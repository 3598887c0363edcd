// Every page's bound controls: each, changed as the user changes it, writes its property of the
// page's subject; filling the page writes nothing. The pages' own suites keep what their handlers do.
#include <gtest/gtest.h>

#include "tests/chart/editor/ToolPageUnits.h"

#include <functional>
#include <vector>

#include "chart/core/ChartSeries.h"
#include "chart/core/ChartTools.h"
#include "chart/canvas/CanvasServices.h"
#include "chart/core/SeriesTypes.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/pages/tools/CursorToolEditor.h"
#include "chart/series/LineSeries.h"
#include "chart/tools/CursorTool.h"
#include "platform/classes/TypeInfo.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ComboBox.h"
#include "platform/rtl/Strings.h"

namespace {

TPropertyBindings* BindingsOf(TComponent& page)
{
    for (int i = 0; i < page.ComponentCount(); ++i)
        if (auto* b = dynamic_cast<TPropertyBindings*>(page.Components(i))) return b;
    return nullptr;
}

// Another value the control can show than `value`.
Int64 OtherValue(const TControl& control, Int64 value)
{
    if (dynamic_cast<const TCheckBox*>(&control)) return value ? 0 : 1;
    if (auto* combo = dynamic_cast<const TComboBox*>(&control)) return (value + 1) % combo->Items()->Count();
    auto& upDown = dynamic_cast<const TUpDown&>(control);
    return value < upDown.Max() ? value + 1 : value - 1;
}

// The value the control shows.
Int64 Shown(const TControl& control)
{
    if (auto* box = dynamic_cast<const TCheckBox*>(&control)) return box->Checked() ? 1 : 0;
    if (auto* combo = dynamic_cast<const TComboBox*>(&control)) return combo->ItemIndex();
    return dynamic_cast<const TUpDown&>(control).Position();
}

// Changes the control to another value as the user would.
void ChangeLikeUser(TControl& control)
{
    if (auto* box = dynamic_cast<TCheckBox*>(&control)) return box->Toggle();
    if (auto* combo = dynamic_cast<TComboBox*>(&control)) {
        combo->SetItemIndex(static_cast<int>(OtherValue(*combo, combo->ItemIndex())));
        if (combo->OnChange()) combo->OnChange()(combo);
        return;
    }
    auto& upDown = dynamic_cast<TUpDown&>(control);
    upDown.SetPosition(static_cast<int>(OtherValue(upDown, upDown.Position())));
}

// The subject's simple published values as the text form writes them.
std::vector<String> ValuesOf(TObject& subject)
{
    std::vector<String> values;
    for (const TPropInfo* p : subject.ClassType().Properties())
        if (p->Kind != pkClass && p->Kind != pkComponent && p->Kind != pkEvent && p->Kind != pkStrings)
            values.push_back(p->Name + "=" + GetPropValue(&subject, p->Name));
    return values;
}

class PropertyBindingsTest : public ToolPageHost {
protected:
    // Opens the page on subject and checks its bindings.
    template <class P>
    void CheckPage(TObject* subject)
    {
        auto& page = Open<P>(subject);
        TPropertyBindings* bindings = BindingsOf(page);
        ASSERT_NE(bindings, nullptr) << page.ClassName();
        ASSERT_FALSE(bindings->Bindings().empty());
        EXPECT_EQ(bindings->Subject(), subject);

        int writes = 0;
        bindings->OnWritten = [&writes] { ++writes; };
        // Filling with values other than those shown: the controls change, and write nothing back.
        for (const TPropertyBindings::Binding& b : bindings->Bindings())
            SetOrdProp(subject, b.Property, OtherValue(*b.Control, GetOrdProp(subject, b.Property)));
        bindings->Read(subject);
        EXPECT_EQ(writes, 0) << page.ClassName() << ": filling wrote";
        for (const TPropertyBindings::Binding& b : bindings->Bindings())
            EXPECT_EQ(Shown(*b.Control), GetOrdProp(subject, b.Property)) << b.Control->Name().c_str();

        for (const TPropertyBindings::Binding& b : bindings->Bindings()) {
            SCOPED_TRACE(String(page.ClassName()) + "." + b.Control->Name() + " -> " + b.Property);
            b.Control->SetEnabled(true);
            const int before = writes;
            ChangeLikeUser(*b.Control);
            EXPECT_EQ(GetOrdProp(subject, b.Property), Shown(*b.Control));
            EXPECT_GT(writes, before);
        }
    }
};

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
    CheckPage<TCursorToolEditor>(cursor);
}

}  // namespace
