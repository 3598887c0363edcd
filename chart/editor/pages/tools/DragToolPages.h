#pragma once
// The pages of the dragging tools: the pie slice tool (pie series only, focus or explode), the
// point dragging tool (direction, the series' cursor) and the Gantt bar tool (Gantt series only,
// dragging, resizing and their cursors).
#include "chart/editor/pages/tools/ToolPageBases.h"

class TCheckBox;
class TLabel;
class TDragPointTool;
class TEdit;
class TGanttTool;
class TPageControl;
class TPieTool;
class TRadioGroup;
class TSpeedButton;
class TTabSheet;
class TUpDown;

class TPieToolEditor : public TForm {
    TV_CLASS(TPieToolEditor, TForm)
public:
    explicit TPieToolEditor(TComponent* owner);

    void FormShow(TObject* Sender);
    void CBPieSeriesChange(TObject* Sender);
    void RGStyleClick(TObject* Sender);
    void PageControl1Change(TObject* Sender);

    TPageControl* PageControl1 = nullptr;
    TTabSheet* TabOptions = nullptr;
    TTabSheet* TabBorder = nullptr;
    TLabel* LPie = nullptr;
    TComboFlat* CBPieSeries = nullptr;
    TRadioGroup* RGStyle = nullptr;

protected:
    void Loaded() override;

private:
    TPieTool* tool_ = nullptr;
    bool loading_ = false;
};

class TDragPointToolEdit : public TSeriesToolEditor {
    TV_CLASS(TDragPointToolEdit, TSeriesToolEditor)
public:
    explicit TDragPointToolEdit(TComponent* owner);

    void FormShow(TObject* Sender);
    void RGStyleClick(TObject* Sender);
    void CBCursorChange(TObject* Sender);
    void SpeedButton1Click(TObject* Sender);

    TRadioGroup* RGStyle = nullptr;
    TComboFlat* CBCursor = nullptr;
    TSpeedButton* SpeedButton1 = nullptr;

protected:
    void Loaded() override;
    void SeriesChanged() override;

private:
    TDragPointTool* drag_ = nullptr;
    bool loading_ = false;
};

class TGanttToolEditor : public TSeriesToolEditor {
    TV_CLASS(TGanttToolEditor, TSeriesToolEditor)
public:
    explicit TGanttToolEditor(TComponent* owner);

    void FormShow(TObject* Sender);
    void Edit1Change(TObject* Sender);
    void CBAllowDragClick(TObject* Sender);
    void CBAllowResizeClick(TObject* Sender);
    void CBCursorDragChange(TObject* Sender);
    void CBCursorResizeChange(TObject* Sender);
    void SpeedButton1Click(TObject* Sender);
    void SpeedButton2Click(TObject* Sender);

    TEdit* Edit1 = nullptr;
    TUpDown* UpDown1 = nullptr;
    TCheckBox* CBAllowDrag = nullptr;
    TCheckBox* CBAllowResize = nullptr;
    TComboFlat* CBCursorDrag = nullptr;
    TComboFlat* CBCursorResize = nullptr;
    TSpeedButton* SpeedButton1 = nullptr;
    TSpeedButton* SpeedButton2 = nullptr;

protected:
    void Loaded() override;

private:
    TGanttTool* gantt_ = nullptr;
    bool updating_ = true;  // from creation to the end of the first showing
};

void RegisterDragToolPages();
