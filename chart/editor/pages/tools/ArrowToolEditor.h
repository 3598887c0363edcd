#pragma once
// The arrow tool's page: the two points, head and body size, angle, depth, transparency and the
// border and fill.
#include "platform/forms/Forms.h"

class TArrowTool;
class TCheckBox;
class TEdit;
class TPageControl;
class TTabSheet;
class TTrackBar;
class TUpDown;

class TArrowToolEditor : public TForm {
    TV_CLASS(TArrowToolEditor, TForm)
public:
    explicit TArrowToolEditor(TComponent* owner);

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void EFromXChange(TObject* Sender);
    void EFromYChange(TObject* Sender);
    void EToXChange(TObject* Sender);
    void EToYChange(TObject* Sender);
    void TBWidthChange(TObject* Sender);
    void TBHeightChange(TObject* Sender);
    void TBPercentChange(TObject* Sender);
    void TBAngleChange(TObject* Sender);
    void TBZChange(TObject* Sender);
    void TBTranspChange(TObject* Sender);
    void CBDraw2DClick(TObject* Sender);
    void CBFilledClick(TObject* Sender);
    void CBRotateGradientClick(TObject* Sender);
    void PageControl1Change(TObject* Sender);

    TPageControl* PageControl1 = nullptr;
    TTabSheet* TabPosition = nullptr;
    TTabSheet* TabSheet2 = nullptr;
    TTabSheet* TabSheet3 = nullptr;
    TTabSheet* TabBorder = nullptr;
    TTabSheet* TabPattern = nullptr;
    TEdit* EFromX = nullptr;
    TEdit* EFromY = nullptr;
    TEdit* EToX = nullptr;
    TEdit* EToY = nullptr;
    TUpDown* UDFromX = nullptr;
    TUpDown* UDFromY = nullptr;
    TUpDown* UDToX = nullptr;
    TUpDown* UDToY = nullptr;
    TTrackBar* TBWidth = nullptr;
    TTrackBar* TBHeight = nullptr;
    TTrackBar* TBPercent = nullptr;
    TTrackBar* TBAngle = nullptr;
    TTrackBar* TBZ = nullptr;
    TTrackBar* TBTransp = nullptr;
    TCheckBox* CBDraw2D = nullptr;
    TCheckBox* CBFilled = nullptr;
    TCheckBox* CBRotateGradient = nullptr;

    TArrowTool* Tool() const { return tool_; }

protected:
    void Loaded() override;

private:
    TArrowTool* tool_ = nullptr;
    bool loading_ = false;
};
