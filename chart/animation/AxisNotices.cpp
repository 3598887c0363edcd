/*
 * Ties an animation to the charts whose axes it keeps: Listen signs up for a chart's events and
 * its removal, a freed axis is passed on to the animation, and charts_ holds what the destructor
 * must undo.
 */
#include "chart/animation/AxisNotices.h"

#include <algorithm>

#include "chart/animation/AnimationPlayer.h"
#include "chart/core/AxisPanel.h"

TAxisNotices::~TAxisNotices()
{
    for (TCustomAxisPanel* chart : charts_) {
        chart->RemoveListener(this);
        chart->RemoveFreeNotification(this);
    }
}

void TAxisNotices::Listen(TCustomAxisPanel* chart)
{
    // Repeated calls for one chart do nothing.
    if (!chart || chart->IsDestroying() || std::ranges::find(charts_, chart) != charts_.end()) return;
    charts_.push_back(chart);
    chart->FreeNotification(this);
    chart->AddListener(this);
}

void TAxisNotices::HandleChartEvent(TZebEvent& event)
{
    if (auto* freed = dynamic_cast<TAxisFreedEvent*>(&event)) animation_.AxisFreed(freed->Axis);
}

void TAxisNotices::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    // The going chart's listeners go with it: nothing to take this one off.
    if (operation == opRemove) std::erase(charts_, component);
}
