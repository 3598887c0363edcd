#pragma once
// The drag-marks tool's page: the series whose marks drag ("(all)": every series) and a button
// that puts their marks back where the series places them.
#include "chart/editor/pages/tools/DragMarksToolEditor.form.h"
#include "chart/editor/pages/tools/ToolPageBases.h"


class TDragMarksToolEditor : public TSeriesToolEditor, public TDragMarksToolEditorControls {
    TV_CLASS(TDragMarksToolEditor, TSeriesToolEditor)
public:
    explicit TDragMarksToolEditor(TComponent* owner);

    void FormShow(TObject* Sender);
    void Button1Click(TObject* Sender);


protected:
    void Loaded() override;
};

void RegisterDragMarksToolEditor();
