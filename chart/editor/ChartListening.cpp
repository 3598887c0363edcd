/*
 * Moves a listener by leaving the old chart before joining the new one.
 */
#include "chart/editor/ChartListening.h"

#include "chart/core/AxisPanel.h"

void ListenToChart(TComponent& owner, IChartEventListener& listener, TCustomAxisPanel*& heard,
                   TCustomAxisPanel* chart)
{
    // The same chart again, or null twice, leaves the registrations untouched.
    if (chart == heard) return;
    if (heard) {
        heard->Listeners().RemoveListener(&listener);
        heard->RemoveFreeNotification(&owner);
    }
    heard = chart;
    if (heard) {
        heard->FreeNotification(&owner);
        heard->Listeners().Add(&listener);
    }
}
