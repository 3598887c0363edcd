#pragma once
// Editor controls that follow the events of one chart at a time.
class IChartEventListener;
class TComponent;
class TCustomAxisPanel;

// Moves listener from heard (the chart followed so far, or nullptr) to chart (or none), with owner
// free-notified of the chart it follows. The owner's Notification must set heard to nullptr when
// that chart is freed first, so that the next move never touches it.
void ListenToChart(TComponent& owner, IChartEventListener& listener, TCustomAxisPanel*& heard,
                   TCustomAxisPanel* chart);
