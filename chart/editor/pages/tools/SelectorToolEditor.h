#pragma once
// The selector tool's page: handle pen and colour, handle size, dragging, resizing and cursor.
#include "platform/forms/Forms.h"

class TButtonColor;
class TButtonPen;
class TCheckBox;
class TComboFlat;
class TEdit;
class TSelectorTool;
class TSpeedButton;
class TUpDown;

class TSelectorToolEditor : public TForm {
    TV_CLASS(TSelectorToolEditor, TForm)
public:
    explicit TSelectorToolEditor(TComponent* owner);

    void FormShow(TObject* Sender);
    void Edit1Change(TObject* Sender);
    void CBAllowDragClick(TObject* Sender);
    void CBResizeChartClick(TObject* Sender);
    void CBCursorChange(TObject* Sender);
    void SpeedButton1Click(TObject* Sender);

    TButtonPen* ButtonPen1 = nullptr;
    TButtonColor* ButtonColor1 = nullptr;
    TEdit* Edit1 = nullptr;
    TUpDown* UDSize = nullptr;
    TCheckBox* CBAllowDrag = nullptr;
    TCheckBox* CBResizeChart = nullptr;
    TComboFlat* CBCursor = nullptr;
    TSpeedButton* SpeedButton1 = nullptr;

protected:
    void Loaded() override;

private:
    TSelectorTool* tool_ = nullptr;
    bool loading_ = false;
};

void RegisterSelectorToolEditor();
