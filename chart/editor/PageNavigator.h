#pragma once
// The button bar that moves a paged chart between its pages (first, previous, next, last) and
// prints a range of them.
#include "chart/editor/ZebNavigator.h"

class TCustomChart;

class TChartPageNavigator : public TCustomZebNavigator {
    TV_CLASS(TChartPageNavigator, TCustomZebNavigator)
public:
    explicit TChartPageNavigator(TComponent* owner);

    TCustomChart* Chart() const;
    void SetChart(TCustomChart* chart);
    // Only axis charts page.
    void SetPanel(TCustomZebPanel* value) override;
    void HandleChartEvent(TZebEvent& event) override;
    // First and previous enabled above page 1, next and last below the page count.
    void EnableButtons() override;
    int GetPageCount() override;
    // One page prints at once; more ask the print dialog which ones.
    void PrintPages() override;
    void BtnClick(int index) override;
};

void RegisterPageNavigator();
