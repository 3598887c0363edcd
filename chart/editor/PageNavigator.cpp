/*
 * Drives a chart's current page from a row of buttons and keeps the enabled buttons in step with
 * it. A click goes through BtnClick, which moves the chart's TChartPage, refreshes the buttons and
 * then passes the click to the base class. Page changes made elsewhere arrive through
 * HandleChartEvent and end in the same EnableButtons. The navigator stores no page number of its
 * own; it asks the attached panel each time.
 */
#include "chart/editor/PageNavigator.h"

#include "chart/core/AxisPanel.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartPage.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/PrintDialogs.h"

TV_PUBLISHED(TChartPageNavigator)
{
    Prop("Chart", &TChartPageNavigator::Chart, &TChartPageNavigator::SetChart);
    Prop("OnButtonClicked", &TCustomZebNavigator::OnButtonClicked, &TCustomZebNavigator::SetOnButtonClicked);
}

TChartPageNavigator::TChartPageNavigator(TComponent* owner) : TCustomZebNavigator(owner) {}

TCustomChart* TChartPageNavigator::Chart() const { return dynamic_cast<TCustomChart*>(Panel()); }

void TChartPageNavigator::SetChart(TCustomChart* chart) { SetPanel(chart); }

void TChartPageNavigator::SetPanel(TCustomZebPanel* value)
{
    // A panel that is not an axis panel becomes null here, which detaches the navigator.
    TCustomZebNavigator::SetPanel(dynamic_cast<TCustomAxisPanel*>(value));
}

namespace {

TChartPage* pagesOf(TCustomZebPanel* panel)
{
    auto* chart = dynamic_cast<TCustomAxisPanel*>(panel);
    return chart ? chart->Pages() : nullptr;
}

}  // namespace

void TChartPageNavigator::EnableButtons()
{
    TCustomZebNavigator::EnableButtons();
    TChartPage* pages = pagesOf(Panel());
    // Without an axis panel the buttons stay as the base class left them.
    if (!pages) return;
    const int current = pages->Current();
    const int count = GetPageCount();
    // On page 1 of 3 the first two are off and the last two on; with a single page the four are
    // off.
    Buttons(nbFirst)->SetEnabled(current > 1);
    Buttons(nbPrior)->SetEnabled(current > 1);
    Buttons(nbNext)->SetEnabled(current < count);
    Buttons(nbLast)->SetEnabled(current < count);
}

void TChartPageNavigator::HandleChartEvent(TZebEvent& event)
{
    if (dynamic_cast<TChartChangePage*>(&event)) return EnableButtons();
    // New values can change the number of pages, so the last page may no longer be the last.
    if (auto* series = dynamic_cast<TZebSeriesEvent*>(&event); series && series->Kind == seValuesChanged)
        EnableButtons();
}

int TChartPageNavigator::GetPageCount()
{
    auto* chart = dynamic_cast<TCustomAxisPanel*>(Panel());
    return chart ? chart->GetPageCount() : 1;
}

void TChartPageNavigator::PrintPages()
{
    auto* chart = dynamic_cast<TCustomAxisPanel*>(Panel());
    if (!chart) return;
    const int count = GetPageCount();
    // A single page needs no choice, so the dialog is skipped.
    if (count < 2) return chart->PrintPageRange(1, 1);
    TOwnedPtr<TPrintDialog> dialog(new TPrintDialog(this));
    dialog->SetAllowPageNums(true);
    dialog->SetPrintRange(prPageNums);
    dialog->SetFromPage(1);
    dialog->SetMinPage(1);
    // With 5 pages the dialog opens on 1 to 5 and accepts nothing outside it; cancelling prints
    // nothing.
    dialog->SetToPage(count);
    dialog->SetMaxPage(count);
    if (dialog->Execute()) chart->PrintPageRange(dialog->FromPage(), dialog->ToPage());
}

void TChartPageNavigator::BtnClick(int index)
{
    if (TChartPage* pages = pagesOf(Panel())) {
        switch (index) {
        case nbFirst: pages->SetCurrent(1); break;
        case nbPrior: pages->PreviousPage(); break;
        case nbNext: pages->NextPage(); break;
        case nbLast: pages->SetCurrent(GetPageCount()); break;
        default: break;
        }
    }
    EnableButtons();
    // The base class gets the click after the page has moved, so what it triggers reads the new
    // page.
    TCustomZebNavigator::BtnClick(index);
}

void RegisterPageNavigator() { RegisterClass(TChartPageNavigator::StaticClass()); }
