#pragma once
// The palette legend's page: axes, transparency, smoothing, direction, position and size, and the
// inner chart's axis, panel, titles, the cell and border pens and the value marker on tabs built
// when first shown.
#include "chart/editor/pages/tools/LegendPaletteEditor.form.h"
#include "chart/editor/pages/tools/ToolPageBases.h"

class TFormZebAxis;
class TFormZebPanel;
class TLegendPaletteTool;

class TLegendPaletteEditor : public TSeriesToolEditor, public TLegendPaletteEditorControls {
    TV_CLASS(TLegendPaletteEditor, TSeriesToolEditor)
public:
    explicit TLegendPaletteEditor(TComponent* owner);

    void FormShow(TObject* Sender);
    void CBUnitsChange(TObject* Sender);
    void PageControl1Change(TObject* Sender);


    TFormZebAxis* AxisPage() const { return axisPage_; }
    TFormZebPanel* PanelPage() const { return panelPage_; }

protected:
    void Loaded() override;

private:
    TLegendPaletteTool* palette() const;
    TFormZebAxis* axisPage_ = nullptr;
    TFormZebPanel* panelPage_ = nullptr;
};
