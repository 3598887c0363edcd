#pragma once
// How an animation hears that an axis it keeps is freed, wherever the animation is held (a tool's
// player, a player of its own, none): it listens to the axis' chart.
#include <vector>

#include "chart/core/ChartEvents.h"
#include "platform/classes/Component.h"

class TCustomAxisPanel;
class TZebAnimation;

// One of each chart's listeners, handing axis notices to the animation; a chart that goes is
// forgotten. A component of its own, so that its free notifications never mix with the
// animation's.
class TAxisNotices : public TComponent, public IChartEventListener {
public:
    explicit TAxisNotices(TZebAnimation& animation) : TComponent(nullptr), animation_(animation) {}
    ~TAxisNotices() override;
    TAxisNotices(const TAxisNotices&) = delete;
    TAxisNotices& operator=(const TAxisNotices&) = delete;

    void Listen(TCustomAxisPanel* chart);
    void HandleChartEvent(TZebEvent& event) override;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    TZebAnimation& animation_;
    std::vector<TCustomAxisPanel*> charts_;
};
