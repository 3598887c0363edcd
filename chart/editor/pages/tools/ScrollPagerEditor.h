#pragma once
// The scroll pager's page: the overview's share and alignment, the pointers' highlight and the
// band's drag limit; the overview's sub-chart page, the band's page and both pointers' pages are
// built the first time their tab shows.
#include "chart/editor/pages/tools/ScrollPagerEditor.form.h"
#include "chart/editor/pages/tools/ToolPageBases.h"
#include "platform/forms/ComCtrls.h"

class TColorBandToolEditor;
class TPropertyBindings;
class TScrollPagerTool;
class TSubChartEditor;

class TScrollPagerEditor : public TSeriesToolEditor, public TScrollPagerEditorControls {
    TV_CLASS(TScrollPagerEditor, TSeriesToolEditor)
public:
    explicit TScrollPagerEditor(TComponent* owner);

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void PageControl1Change(TObject* Sender);
    void PagePointersChange(TObject* Sender);


    TSubChartEditor* SubChartPage() const { return subChartPage_; }
    TColorBandToolEditor* BandPage() const { return bandPage_; }

protected:
    void Loaded() override;

private:
    TScrollPagerTool* pager_ = nullptr;
    TSubChartEditor* subChartPage_ = nullptr;
    TColorBandToolEditor* bandPage_ = nullptr;
    TPropertyBindings* bindings_ = nullptr;
};

void RegisterScrollPagerEditor();
