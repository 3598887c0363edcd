#pragma once
// The custom legend tool's page: the annotation page with dragging and resizing options and the
// size of the legend's string grid.
#include "chart/editor/pages/tools/AnnotationToolEdit.h"
#include "chart/editor/pages/tools/CustomLegendToolEditor.form.h"

class TCustomLegendTool;

class TCustomLegendToolEditor : public TAnnotationToolEdit, public TCustomLegendToolEditorControls {
    TV_CLASS(TCustomLegendToolEditor, TAnnotationToolEdit)
public:
    explicit TCustomLegendToolEditor(TComponent* owner);

    void FormShow(TObject* Sender);
    void EColCountChange(TObject* Sender);
    void ERowCountChange(TObject* Sender);
    void EFixedColsChange(TObject* Sender);
    void EFixedRowsChange(TObject* Sender);
    void EGridWidthChange(TObject* Sender);
    void EGridHeightChange(TObject* Sender);


protected:
    void Loaded() override;

private:
    // A grid edit changed: the grid's attribute from the up-down, then the tool repaints.
    template <class Setter>
    void writeGrid(TUpDown& upDown, Setter setter);

    TCustomLegendTool* legend() const;
};

void RegisterCustomLegendToolEditor();
