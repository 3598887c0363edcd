/*
 * Edits how a chart is split into pages, with the navigator on the form holding the one reference
 * to the chart that the page uses. FormShow takes the chart from the Tag if the navigator has
 * none, then fills the controls while filling_ is set, so that the handlers ignore those changes.
 * Later edits go from the handlers to the chart's pages or its page-number tool, and the Refresh
 * methods bring the dependent controls back in line.
 */
#include "chart/editor/PagingPage.h"

#include "chart/core/Chart.h"
#include "chart/core/ChartPage.h"
#include "chart/core/ChartTools.h"
#include "chart/core/ControlRoutines.h"
#include "chart/core/Legend.h"
#include "chart/core/TextRoutines.h"
#include "chart/editor/ChartPagesUnit.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/PageNavigator.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/ToolsPage.h"
#include "chart/tools/PageNumTool.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/Label.h"
#include "platform/forms/StdCtrls.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/ScopedValue.h"
#include "platform/rtl/Strings.h"

TV_PUBLISHED(TFormZebPage)
{
    Method("FormShow", &TFormZebPage::FormShow);
    Method("SEPointsPerPageChange", &TFormZebPage::SEPointsPerPageChange);
    Method("CBNoPagesClick", &TFormZebPage::CBNoPagesClick);
    Method("ChartPageNavigator1ButtonClicked", &TFormZebPage::ChartPageNavigator1ButtonClicked);
    Method("CBPageNumClick", &TFormZebPage::CBPageNumClick);
    Method("BEditToolClick", &TFormZebPage::BEditToolClick);
}

TFormZebPage::TFormZebPage(TComponent* owner) : TForm(owner)
{
    // The navigator's class has to be registered before the description is loaded, because the
    // description creates one by class name.
    RegisterPageNavigator();
    // Loading sets control values and can fire their change handlers; the flag makes those
    // handlers return early.
    filling_ = true;
    InitEditorForm(*this, "TFormZebPage");
    filling_ = false;
}

TFormZebPage::TFormZebPage(TComponent* owner, TCustomChart* chart) : TFormZebPage(owner)
{
    ChartPageNavigator1->SetChart(chart);
}

void TFormZebPage::Loaded()
{
    TForm::Loaded();
    // The control pointers must be found before the bindings below use them.
    TFormZebPageControls::FindControls(*this);
    pages_ = new TPropertyBindings(this);
    pages_->Bind(CBScaleLast, "ScaleLastPage");
    pages_->Bind(CBAutoScale, "AutoScale");
    // The legend needs its own set of bindings because each set is read from one object, and the
    // first is read from the chart's pages.
    legend_ = new TPropertyBindings(this);
    legend_->Bind(CBPageLegend, "CurrentPage");
}

TCustomChart* TFormZebPage::Chart() const { return ChartPageNavigator1->Chart(); }

void TFormZebPage::FormShow(TObject*)
{
    // A chart given to the constructor wins over the one in the Tag.
    if (!Chart())
        if (auto* chart = dynamic_cast<TCustomChart*>(reinterpret_cast<TObject*>(Tag())))
            ChartPageNavigator1->SetChart(chart);
    TCustomChart* chart = Chart();
    if (chart) {
        const TScopedValue guard(filling_, true);
        pages_->Read(chart->Pages(), [&] { UDPointsPerPage->SetPosition(chart->Pages()->MaxPointsPerPage()); });
        legend_->Read(chart->Legend());
        RefreshNoPages();
        RefreshPageLabel();
    }
    // The class pointer is null when no page-number tool is available; the check box is then
    // hidden as well as disabled.
    const bool toolAvailable = PageNumToolClass != nullptr;
    CBPageNum->SetEnabled(toolAvailable);
    CBPageNum->SetVisible(toolAvailable);
    if (chart && toolAvailable) {
        const TScopedValue guard(filling_, true);
        // Looking without creating keeps the mere showing of the page from adding a tool to the
        // chart.
        TZebCustomTool* tool = FindPageNumTool(false);
        CBPageNum->SetChecked(tool && tool->Active());
    }
    // Comes last because it copies the visibility just given to the check box.
    refreshToolButton();
}

void TFormZebPage::RefreshNoPages()
{
    TCustomChart* chart = Chart();
    if (!chart) return;
    {
        const TScopedValue guard(filling_, true);
        // Zero points per page means the chart is not paged.
        CBNoPages->SetChecked(chart->Pages()->MaxPointsPerPage() == 0);
    }
    // The box can be ticked but not cleared by hand. With 20 points per page it is clear and
    // enabled; at 0 it is ticked and disabled until a points value is entered.
    CBNoPages->SetEnabled(!CBNoPages->Checked());
}

void TFormZebPage::RefreshPageLabel()
{
    if (TCustomChart* chart = Chart())
        LabelPages->SetCaption(Format(LocalizeText("Page %d of %d"), {chart->Pages()->Current(), chart->GetPageCount()}));
}

void TFormZebPage::SEPointsPerPageChange(TObject*)
{
    TCustomChart* chart = Chart();
    if (filling_ || !chart || !Showing()) return;
    // An emptied edit box counts as 0, which turns paging off, whatever position the up-down still
    // holds.
    chart->Pages()->SetMaxPointsPerPage(SEPointsPerPage->Text().empty() ? 0 : UDPointsPerPage->Position());
    RefreshNoPages();
    RefreshPageLabel();
}

void TFormZebPage::CBNoPagesClick(TObject*)
{
    // Clearing the box has no meaning of its own, since it would not say how many points a page
    // should have.
    if (filling_ || !Chart() || !CBNoPages->Checked()) return;
    UDPointsPerPage->SetPosition(0);
    Chart()->Pages()->SetMaxPointsPerPage(0);
    RefreshNoPages();
    RefreshPageLabel();
}

// The navigator has already moved the chart when this runs, so the label shows the new page.
void TFormZebPage::ChartPageNavigator1ButtonClicked(TObject*, int) { RefreshPageLabel(); }

TZebCustomTool* TFormZebPage::FindPageNumTool(bool create)
{
    TCustomChart* chart = Chart();
    if (!chart || !PageNumToolClass) return nullptr;
    for (TZebCustomTool* tool : chart->Tools())
        if (tool->ClassType().InheritsFrom(*PageNumToolClass)) return tool;
    if (!create) return nullptr;
    // The new tool belongs to the chart's owner, usually the form, and takes a name unused there;
    // a chart without an owner owns the tool itself.
    TComponent* owner = chart->Owner() ? chart->Owner() : chart;
    auto* tool = static_cast<TZebCustomTool*>(PageNumToolClass->CreateComponent(owner));
    tool->SetName(UniqueComponentName(owner, "ChartTool"));
    chart->Tools().AddTool(tool);
    return tool;
}

void TFormZebPage::CBPageNumClick(TObject*)
{
    if (filling_) return;
    // The first click adds the tool. Unticking later makes it inactive but leaves it in the chart,
    // so its settings survive and the edit button stays enabled.
    if (TZebCustomTool* tool = FindPageNumTool(true)) tool->SetActive(CBPageNum->Checked());
    refreshToolButton();
}

void TFormZebPage::refreshToolButton()
{
    BEditTool->SetVisible(CBPageNum->Visible());
    BEditTool->SetEnabled(FindPageNumTool(false) != nullptr);
}

void TFormZebPage::BEditToolClick(TObject*)
{
    // The hook is null when no tool editor has been installed, and the button then does nothing.
    if (!EditToolModalHook) return;
    if (TZebCustomTool* tool = FindPageNumTool(false)) {
        TCustomForm* owner = GetParentForm(this);
        EditToolModalHook(owner ? owner : this, tool);
    }
}

void RegisterPagingPage() { RegisterInControlGroup(TFormZebPage::StaticClass()); }
