#pragma once
// The axes a tool fixes for its own work (a pager's or a scroll bar's range, an axis dragged
// along). The first tool to hold an axis keeps how it was; when the last one lets go (switched
// off, removed, or its series emptied) the axis gets that back and follows its series again as
// it did, in whatever order the tools went.
#include <vector>

class TChartAxis;
class TCustomAxisPanel;

class THeldAxes {
public:
    // Called before the tool changes axis; nothing when this tool holds it already.
    void Hold(TChartAxis& axis);
    bool Holds(const TChartAxis* axis) const;
    // Lets go of the held axes still among chart's (none while chart is torn down); each the last
    // tool lets go of gets its automatic switches back and, withRange, the limits it had.
    void Release(TCustomAxisPanel* chart, bool withRange);
    // A freed axis is not touched again.
    void Forget(const TChartAxis* axis);

private:
    std::vector<TChartAxis*> held_;
};
