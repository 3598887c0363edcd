#pragma once
// The pages of the dragging tools: the pie slice tool (pie series only, focus or explode), the
// point dragging tool (direction, the series' cursor) and the Gantt bar tool (Gantt series only,
// dragging, resizing and their cursors).
#include "chart/editor/pages/tools/DragPointToolEdit.form.h"
#include "chart/editor/pages/tools/GanttToolEditor.form.h"
#include "chart/editor/pages/tools/PieToolEditor.form.h"
#include "chart/editor/pages/tools/ToolPageBases.h"

class TDragPointTool;
class TGanttTool;
class TPieTool;

class TPieToolEditor : public TSubjectPage, public TPieToolEditorControls {
    TV_CLASS(TPieToolEditor, TSubjectPage)
public:
    explicit TPieToolEditor(TComponent* owner);

    void FormShow(TObject* Sender);
    void CBPieSeriesChange(TObject* Sender);
    void PageControl1Change(TObject* Sender);


protected:
    void Loaded() override;

private:
    TPieTool* tool() const;
};

class TDragPointToolEdit : public TSeriesToolEditor, public TDragPointToolEditControls {
    TV_CLASS(TDragPointToolEdit, TSeriesToolEditor)
public:
    explicit TDragPointToolEdit(TComponent* owner);

    void FormShow(TObject* Sender);
    void CBCursorChange(TObject* Sender);
    void SpeedButton1Click(TObject* Sender);


protected:
    void Loaded() override;
    void SeriesChanged() override;
};

class TGanttToolEditor : public TSeriesToolEditor, public TGanttToolEditorControls {
    TV_CLASS(TGanttToolEditor, TSeriesToolEditor)
public:
    explicit TGanttToolEditor(TComponent* owner);

    void FormShow(TObject* Sender);
    void CBCursorDragChange(TObject* Sender);
    void CBCursorResizeChange(TObject* Sender);
    void SpeedButton1Click(TObject* Sender);
    void SpeedButton2Click(TObject* Sender);


protected:
    void Loaded() override;

private:
    TGanttTool* gantt() const;
};

void RegisterDragToolPages();
