// Editors embedded in a page to edit a part of the page's subject (a pen, brush, gradient, shadow,
// picture, filters, font, text shape, shape, symbol, pointer, framed border): with every tab of
// the page visited, the subject is freed under the open page; every part editor lets go with the
// page, and its controls, used afterwards, write nowhere. The pages chosen embed every kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "chart/core/Chart.h"
#include "chart/core/SeriesMarks.h"
#include "chart/editor/MarksPage.h"
#include "chart/editor/PanelPage.h"
#include "chart/editor/PartEditors.h"
#include "chart/editor/SubjectPage.h"
#include "chart/editor/pages/series/PieSeriesEditor.h"
#include "chart/editor/pages/tools/AnnotationToolEdit.h"
#include "chart/editor/pages/tools/DataTableEditor.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PieSeries.h"
#include "chart/tools/AnnotationTool.h"
#include "chart/tools/DataTableTool.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/StdCtrls.h"
#include "tests/chart/editor/ToolPageUnits.h"

namespace {

class EmbeddedPartEditorsTest : public ToolUnitsSuite {};

void eachOwned(TComponent& owner, const std::function<void(TComponent&)>& action)
{
    std::vector<TComponent*> owned;
    for (int i = 0; i < owner.ComponentCount(); ++i) owned.push_back(owner.Components(i));
    for (TComponent* c : owned) {
        action(*c);
        eachOwned(*c, action);
    }
}

int ownedCount(TComponent& owner)
{
    int count = 0;
    eachOwned(owner, [&](TComponent&) { ++count; });
    return count;
}

std::vector<TPageControl*> pageControls(TComponent& page)
{
    std::vector<TPageControl*> controls;
    eachOwned(page, [&](TComponent& c) {
        if (auto* pages = dynamic_cast<TPageControl*>(&c)) controls.push_back(pages);
    });
    return controls;
}

// Every tab of every page control in the page and in the editors it embeds, until showing a tab
// makes no more editors. Showing a tab may free what another made (a page made anew).
void visitEveryTab(TComponent& page)
{
    for (int pass = 0, before = -1; pass < 5 && ownedCount(page) != before; ++pass) {
        before = ownedCount(page);
        const auto alive = [&page](TPageControl* pages) { return std::ranges::count(pageControls(page), pages) > 0; };
        for (TPageControl* pages : pageControls(page))
            for (int i = 0; alive(pages) && i < pages->PageCount(); ++i) {
                if (!pages->Pages(i)->TabVisible()) continue;
                pages->SetActivePage(pages->Pages(i));
                if (pages->OnChange()) pages->OnChange()(pages);
            }
    }
}

// The part editors the page holds, at any depth.
std::vector<TPartEditor*> partEditors(TComponent& page)
{
    std::vector<TPartEditor*> editors;
    eachOwned(page, [&](TComponent& c) {
        if (auto* editor = dynamic_cast<TPartEditor*>(&c)) editors.push_back(editor);
    });
    return editors;
}

// What a user does to the controls of the part editors: every box ticked over, every bar moved,
// every edit typed into.
void useEveryControl(TComponent& page)
{
    eachOwned(page, [&](TComponent& c) {
        if (c.Owner() == &page || !dynamic_cast<TPartEditor*>(c.Owner())) return;
        if (auto* box = dynamic_cast<TCheckBox*>(&c)) box->SetChecked(!box->Checked());
        if (auto* bar = dynamic_cast<TTrackBar*>(&c)) bar->SetPosition(bar->Position() == bar->Min() ? bar->Max() : bar->Min());
        if (auto* edit = dynamic_cast<TEdit*>(&c)) edit->SetText("3");
    });
}

// The page beside the chart on the host, shown.
TForm* shownOn(TForm& host, TForm* page)
{
    page->SetAlign(alNone);
    page->SetParent(&host);
    page->SetBounds(300, 0, 460, 420);
    page->Show();
    return page;
}

// A page that takes its subject from Tag.
template <class P>
TForm* tagged(TForm& host, TObject* subject)
{
    auto* page = new P(&host);
    page->SetTag(reinterpret_cast<std::int64_t>(subject));
    return shownOn(host, page);
}

template <class T>
T* toolOn(TChart& chart)
{
    auto* tool = new T(chart.Owner());
    tool->SetParentChart(&chart);
    return tool;
}

TEST_F(EmbeddedPartEditorsTest, PartEditorsLetGoWithTheirPage)
{
    struct Case {
        const char* name;
        // Opens the page on the host, for something of chart; answers the page and what is freed.
        std::function<std::pair<TForm*, TComponent*>(TForm& host, TChart& chart)> open;
    };
    const std::vector<Case> cases = {
        {"the panel page, the chart freed",
         [](TForm& host, TChart& chart) -> std::pair<TForm*, TComponent*> {
             return {shownOn(host, new TFormZebPanel(&host, &chart)), &chart};
         }},
        {"the marks page, the series freed",
         [](TForm& host, TChart& chart) -> std::pair<TForm*, TComponent*> {
             auto* series = new TLineSeries(&host);
             series->SetParentChart(&chart);
             series->Marks().Callout()->SetVisible(true);
             auto* page = new TSeriesMarksPage(&host);
             page->SetSeries(series);
             return {shownOn(host, page), series};
         }},
        {"the pie series page, the series freed",
         [](TForm& host, TChart& chart) -> std::pair<TForm*, TComponent*> {
             auto* pie = new TPieSeries(&host);
             pie->SetParentChart(&chart);
             return {tagged<TPieSeriesEditor>(host, pie), pie};
         }},
        {"the annotation tool page, the tool freed",
         [](TForm& host, TChart& chart) -> std::pair<TForm*, TComponent*> {
             auto* tool = toolOn<TAnnotationTool>(chart);
             return {tagged<TAnnotationToolEdit>(host, tool), tool};
         }},
        {"the data table tool page, the tool freed",
         [](TForm& host, TChart& chart) -> std::pair<TForm*, TComponent*> {
             auto* tool = toolOn<TDataTableTool>(chart);
             return {tagged<TDataTableEditor>(host, tool), tool};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TOwnedPtr<TForm> host(new TForm(nullptr));
        host->SetBounds(0, 0, 780, 440);
        auto* chart = new TChart(host.get());
        chart->SetParent(host.get());
        chart->SetBounds(0, 0, 300, 300);
        host->Show();
        const auto [page, subject] = c.open(*host, *chart);
        visitEveryTab(*page);
        ASSERT_FALSE(partEditors(*page).empty());

        subject->Free();
        for (TPartEditor* editor : partEditors(*page))
            if (auto* subjectPage = dynamic_cast<TSubjectPage*>(editor)) {
                EXPECT_EQ(subjectPage->Subject(), nullptr) << subjectPage->ClassName();
                EXPECT_EQ(subjectPage->Tag(), 0) << subjectPage->ClassName();
            }
        useEveryControl(*page);
    }
}

}  // namespace
