#pragma once
// The extra legend tool's page: the series selector and the chart editor's legend page bound to
// the tool's own legend. The legend page is made once and bound again at each showing.
#include "chart/editor/pages/tools/ToolPageBases.h"

class TFormZebLegend;

class TExtraLegendEditor : public TSeriesToolEditor {
    TV_CLASS(TExtraLegendEditor, TSeriesToolEditor)
public:
    explicit TExtraLegendEditor(TComponent* owner);

    void FormShow(TObject* Sender);

    TFormZebLegend* LegendPage() const { return legendPage_; }

private:
    TFormZebLegend* legendPage_ = nullptr;
};

void RegisterExtraLegendEditor();
