#pragma once
// The palette legend's page: axes, transparency, smoothing, direction, position and size, and the
// inner chart's axis, panel, titles, the cell and border pens and the value marker on tabs built
// when first shown.
#include "chart/editor/pages/tools/ToolPageBases.h"

class TCheckBox;
class TEdit;
class TFormZebAxis;
class TFormZebPanel;
class TFormZebTitle;
class TLegendPaletteTool;
class TPageControl;
class TRadioGroup;
class TTabSheet;
class TUpDown;

class TLegendPaletteEditor : public TSeriesToolEditor {
    TV_CLASS(TLegendPaletteEditor, TSeriesToolEditor)
public:
    explicit TLegendPaletteEditor(TComponent* owner);

    void FormShow(TObject* Sender);
    void RGAxisClick(TObject* Sender);
    void CBTranspClick(TObject* Sender);
    void CBSmoothClick(TObject* Sender);
    void CBVerticalClick(TObject* Sender);
    void CBInvertedClick(TObject* Sender);
    void ECustLeftChange(TObject* Sender);
    void ECustTopChange(TObject* Sender);
    void ECustWidthChange(TObject* Sender);
    void ECustHeightChange(TObject* Sender);
    void CBUnitsChange(TObject* Sender);
    void PageControl1Change(TObject* Sender);

    TPageControl* PageControl1 = nullptr;
    TTabSheet* TabSheet1 = nullptr;
    TTabSheet* TabSheet4 = nullptr;
    TTabSheet* TabSheet5 = nullptr;
    TTabSheet* TabPanel = nullptr;
    TTabSheet* TabAxes = nullptr;
    TTabSheet* TabLines = nullptr;
    TTabSheet* TabBorder = nullptr;
    TTabSheet* TabPointer = nullptr;
    TTabSheet* TabTitles = nullptr;
    TRadioGroup* RGAxis = nullptr;
    TCheckBox* CBTransp = nullptr;
    TCheckBox* CBSmooth = nullptr;
    TCheckBox* CBVertical = nullptr;
    TCheckBox* CBInverted = nullptr;
    TEdit* ECustLeft = nullptr;
    TUpDown* UDLeft = nullptr;
    TEdit* ECustTop = nullptr;
    TUpDown* UDTop = nullptr;
    TComboFlat* CBUnits = nullptr;
    TEdit* ECustWidth = nullptr;
    TUpDown* UDWidth = nullptr;
    TEdit* ECustHeight = nullptr;
    TUpDown* UDHeight = nullptr;

    TFormZebAxis* AxisPage() const { return axisPage_; }
    TFormZebPanel* PanelPage() const { return panelPage_; }

protected:
    void Loaded() override;

private:
    bool ready() const { return palette_ && !updating_; }

    TLegendPaletteTool* palette_ = nullptr;
    bool updating_ = true;
    TFormZebAxis* axisPage_ = nullptr;
    TFormZebPanel* panelPage_ = nullptr;
};
