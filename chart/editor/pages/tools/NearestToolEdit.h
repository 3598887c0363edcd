#pragma once
// The nearest-point tool's page: size, style, repaint, distance, hint and its pens and brush.
#include "chart/editor/pages/tools/ToolPageBases.h"

class TCheckBox;
class TEdit;
class TNearestTool;
class TPageControl;
class TTabSheet;
class TUpDown;

class TNearestToolEdit : public TSeriesToolEditor {
    TV_CLASS(TNearestToolEdit, TSeriesToolEditor)
public:
    explicit TNearestToolEdit(TComponent* owner);

    void FormShow(TObject* Sender);
    void Edit1Change(TObject* Sender);
    void CBStyleChange(TObject* Sender);
    void CBFullClick(TObject* Sender);
    void Edit2Change(TObject* Sender);
    void CBShowHintClick(TObject* Sender);
    void CBHintStyleChange(TObject* Sender);
    void PageControl1Change(TObject* Sender);

    TPageControl* PageControl1 = nullptr;
    TTabSheet* TabSheet1 = nullptr;
    TTabSheet* TabBorder = nullptr;
    TTabSheet* TabLine = nullptr;
    TTabSheet* TabPattern = nullptr;
    TEdit* Edit1 = nullptr;
    TUpDown* UDSize = nullptr;
    TComboFlat* CBStyle = nullptr;
    TCheckBox* CBFull = nullptr;
    TEdit* Edit2 = nullptr;
    TUpDown* UDDistance = nullptr;
    TCheckBox* CBShowHint = nullptr;
    TComboFlat* CBHintStyle = nullptr;

protected:
    void Loaded() override;

private:
    TNearestTool* nearest_ = nullptr;
    bool loading_ = false;
};

void RegisterNearestToolEdit();
