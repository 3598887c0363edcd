#pragma once
// The pages of the gauge family, one chain each adding the controls of the next gauge class:
// numeric (value, palette, digital font, markers, frame and face), linear (scale axis, ranges,
// value area, maximum indicator and hand), circular (angles, clock, centre, face and several
// hands) and knob (axis inside, active centre and highlight). The markers of a numeric gauge are
// listed on a tools page of their own.
#include "chart/editor/ToolsPage.h"
#include "platform/forms/Forms.h"

class TButton;
class TCheckBox;
class TComboBox;
class TCustomGauge;
class TCustomGaugeMinMax;
class TCircularGauge;
class TEdit;
class TFormZebAxis;
class TFormZebShape;
class TKnobGauge;
class TLabel;
class TLinearGauge;
class TListBox;
class TNumericGauge;
class TNumericMarkers;
class TPageControl;
class TPanel;
class TRadioGroup;
class TSeriesPointerEditor;
class TSpeedButton;
class TTabSheet;
class TUpDown;

// The tools page on the marker list of a numeric gauge: "add" makes a "Marker", "clone" copies
// the selected marker onto the same gauge.
class TMarkersEditor : public TFormZebTools {
    TV_CLASS(TMarkersEditor, TFormZebTools)
public:
    explicit TMarkersEditor(TComponent* owner);

    TNumericMarkers* Markers() const { return markers_; }
    void SetMarkers(TNumericMarkers* value);

    TZebCustomTool* CloneTool(TZebCustomTool* tool) override;
    TZebCustomTool* AddNewTool() override;

private:
    TNumericMarkers* markers_ = nullptr;
};

class TNumericGaugeEditor : public TForm {
    TV_CLASS(TNumericGaugeEditor, TForm)
public:
    explicit TNumericGaugeEditor(TComponent* owner);

    TCustomGauge* Gauge() const { return gauge_; }
    TMarkersEditor* MarkersPage() const { return markersPage_; }

    void FormShow(TObject* Sender);
    void EValueChange(TObject* Sender);
    void SpeedButton1Click(TObject* Sender);
    void SpeedButton2Click(TObject* Sender);
    void CBPaletteChange(TObject* Sender);
    void RGFontClick(TObject* Sender);
    void BBrushClick(TObject* Sender);
    void PageControl1Change(TObject* Sender);

    TPageControl* PageControl1 = nullptr;
    TTabSheet* TabOptions = nullptr;
    TPageControl* PageControl2 = nullptr;
    TTabSheet* TabValue = nullptr;
    TEdit* EValue = nullptr;
    TSpeedButton* SpeedButton1 = nullptr;
    TSpeedButton* SpeedButton2 = nullptr;
    TComboBox* CBPalette = nullptr;
    TRadioGroup* RGFont = nullptr;
    TButton* BBrush = nullptr;
    TTabSheet* TabMarkers = nullptr;
    TTabSheet* TabFrame = nullptr;
    TTabSheet* TabBack = nullptr;

protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    // Writes only while showing and not loading.
    bool Writing() const { return gauge_ && Showing() && !updating_; }
    void step(double delta);

    TCustomGauge* gauge_ = nullptr;
    bool updating_ = false;

private:
    TMarkersEditor* markersPage_ = nullptr;  // owned by its tab's form, with free notification
};

class TLinearGaugeEditor : public TNumericGaugeEditor {
    TV_CLASS(TLinearGaugeEditor, TNumericGaugeEditor)
public:
    explicit TLinearGaugeEditor(TComponent* owner);
    void BeforeDestruction() override;

    TCustomGaugeMinMax* MinMax() const;
    TSeriesPointerEditor* RangeEditor() const { return rangeEditor_; }
    TFormZebAxis* AxisPage() const { return axisPage_; }

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void EMaxChange(TObject* Sender);
    void EMinChange(TObject* Sender);
    void EIncrChange(TObject* Sender);
    void EFormatChange(TObject* Sender);
    void CBLabelsClick(TObject* Sender);
    void Button3Click(TObject* Sender);
    void ETicksChange(TObject* Sender);
    void ETicksDistChange(TObject* Sender);
    void EMinorChange(TObject* Sender);
    void EMinLengthChange(TObject* Sender);
    void EAxisTitleChange(TObject* Sender);
    void CBUseColorPaletteClick(TObject* Sender);
    void PageControl2Change(TObject* Sender);
    void PageControl3Change(TObject* Sender);
    void LBRangesClick(TObject* Sender);
    void SBAddRangeClick(TObject* Sender);
    void BDeleteRangeClick(TObject* Sender);
    void EStartRangeChange(TObject* Sender);
    void EEndRangeChange(TObject* Sender);
    void CBSpiralledClick(TObject* Sender);
    void ERangePosChange(TObject* Sender);

    TTabSheet* TabArea = nullptr;
    TTabSheet* TabMaxIndicator = nullptr;
    TTabSheet* TabHand = nullptr;
    TPanel* PanelAxisTitle = nullptr;
    TEdit* EAxisTitle = nullptr;
    TCheckBox* CBUseColorPalette = nullptr;
    TTabSheet* TabAxis = nullptr;
    TPageControl* PageControl3 = nullptr;
    TTabSheet* TabScale = nullptr;
    TEdit* EMax = nullptr;
    TEdit* EMin = nullptr;
    TEdit* EIncr = nullptr;
    TEdit* EFormat = nullptr;
    TTabSheet* TabLabels = nullptr;
    TCheckBox* CBLabels = nullptr;
    TButton* Button3 = nullptr;
    TTabSheet* TabTitle = nullptr;
    TTabSheet* TabAxisLine = nullptr;
    TTabSheet* TabTicks = nullptr;
    TEdit* ETicks = nullptr;
    TUpDown* UDTicks = nullptr;
    TEdit* ETicksDist = nullptr;
    TUpDown* UDTicksDist = nullptr;
    TTabSheet* TabMinor = nullptr;
    TEdit* EMinor = nullptr;
    TUpDown* UDMinorCount = nullptr;
    TEdit* EMinLength = nullptr;
    TUpDown* UDMinorSize = nullptr;
    TTabSheet* TabRanges = nullptr;
    TListBox* LBRanges = nullptr;
    TSpeedButton* SBAddRange = nullptr;
    TButton* BDeleteRange = nullptr;
    TPanel* PanelRangeValues = nullptr;
    TEdit* EStartRange = nullptr;
    TUpDown* UDStartRange = nullptr;
    TEdit* EEndRange = nullptr;
    TUpDown* UDEndRange = nullptr;
    TCheckBox* CBSpiralled = nullptr;
    TEdit* ERangePos = nullptr;
    TUpDown* UDRangePos = nullptr;
    TPanel* PanelRange = nullptr;

protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    void fillRanges(int select);

    TSeriesPointerEditor* rangeEditor_ = nullptr;  // with free notification
    TFormZebAxis* axisPage_ = nullptr;             // with free notification; its title pages moved here
};

class TCircularGaugeEditor : public TLinearGaugeEditor {
    TV_CLASS(TCircularGaugeEditor, TLinearGaugeEditor)
public:
    explicit TCircularGaugeEditor(TComponent* owner);

    TCircularGauge* Circular() const;
    TSeriesPointerEditor* HandEditor() const { return handEditor_; }

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void ETotalAngleChange(TObject* Sender);
    void Edit4Change(TObject* Sender);
    void CBLabelsInsideClick(TObject* Sender);
    void CBRotateLabelsClick(TObject* Sender);
    void CBCircledClick(TObject* Sender);
    void EDisplayRotationAngleChange(TObject* Sender);
    void EDisplayTotalAngleChange(TObject* Sender);
    void ComboClockChange(TObject* Sender);
    void CBSnapClick(TObject* Sender);
    void PageControl2Change(TObject* Sender);
    void LBHandsClick(TObject* Sender);
    void BAddHandClick(TObject* Sender);
    void BDeleteHandClick(TObject* Sender);
    void EHandValueChange(TObject* Sender);
    void EHandDistanceChange(TObject* Sender);
    void EHandOffsetChange(TObject* Sender);
    void CBHandStyleChange(TObject* Sender);
    // The page's colour hook: the face colour.
    void SetColor(TColor color);

    TCheckBox* CBCircled = nullptr;
    TCheckBox* CBRotateLabels = nullptr;
    TCheckBox* CBLabelsInside = nullptr;
    TPanel* PanelAngles = nullptr;
    TEdit* Edit4 = nullptr;
    TUpDown* UDRotAngle = nullptr;
    TEdit* ETotalAngle = nullptr;
    TUpDown* UDTotalAngle = nullptr;
    TEdit* EDisplayRotationAngle = nullptr;
    TUpDown* UDDisplayRotationAngle = nullptr;
    TEdit* EDisplayTotalAngle = nullptr;
    TUpDown* UDDisplayTotalAngle = nullptr;
    TPanel* PanelClock = nullptr;
    TComboBox* ComboClock = nullptr;
    TCheckBox* CBSnap = nullptr;
    TTabSheet* TabCenter = nullptr;
    TTabSheet* TabEndPoint = nullptr;
    TTabSheet* TabFace = nullptr;
    TListBox* LBHands = nullptr;
    TButton* BAddHand = nullptr;
    TButton* BDeleteHand = nullptr;
    TPanel* PanelHand = nullptr;
    TEdit* EHandValue = nullptr;
    TEdit* EHandDistance = nullptr;
    TUpDown* UDHandDistance = nullptr;
    TEdit* EHandOffset = nullptr;
    TUpDown* UDHandOffset = nullptr;
    TComboBox* CBHandStyle = nullptr;
    TPanel* PanelHands = nullptr;

protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    void fillHands(int select);

    TSeriesPointerEditor* handEditor_ = nullptr;  // with free notification
};

class TKnobGaugeEditor : public TCircularGaugeEditor {
    TV_CLASS(TKnobGaugeEditor, TCircularGaugeEditor)
public:
    explicit TKnobGaugeEditor(TComponent* owner);

    void FormShow(TObject* Sender);
    void CBAxisInsideClick(TObject* Sender);
    void CBActiveCenterClick(TObject* Sender);
    void PageControl4Change(TObject* Sender);

    TTabSheet* TabKnob = nullptr;
    TPageControl* PageControl4 = nullptr;
    TTabSheet* TabGeneral = nullptr;
    TCheckBox* CBAxisInside = nullptr;
    TCheckBox* CBActiveCenter = nullptr;
    TTabSheet* TabHighlight = nullptr;

protected:
    void Loaded() override;

private:
    TKnobGauge* knob() const;
};

void StartGaugeEditorsUnit();
