#pragma once
// The custom legend tool's page: the annotation page with dragging and resizing options and the
// size of the legend's string grid.
#include "chart/editor/pages/tools/AnnotationToolEdit.h"

class TCustomLegendTool;

class TCustomLegendToolEditor : public TAnnotationToolEdit {
    TV_CLASS(TCustomLegendToolEditor, TAnnotationToolEdit)
public:
    explicit TCustomLegendToolEditor(TComponent* owner);

    void FormShow(TObject* Sender);
    void CBDrag1Click(TObject* Sender);
    void CBResize1Click(TObject* Sender);
    void EColCountChange(TObject* Sender);
    void ERowCountChange(TObject* Sender);
    void EFixedColsChange(TObject* Sender);
    void EFixedRowsChange(TObject* Sender);
    void EGridWidthChange(TObject* Sender);
    void EGridHeightChange(TObject* Sender);

    TTabSheet* TabText = nullptr;
    TCheckBox* CBDrag1 = nullptr;
    TCheckBox* CBResize1 = nullptr;
    TTabSheet* TabGrid = nullptr;
    TEdit* EColCount = nullptr;
    TUpDown* UDColCount = nullptr;
    TEdit* ERowCount = nullptr;
    TUpDown* UDRowCount = nullptr;
    TEdit* EFixedCols = nullptr;
    TUpDown* UDFixedCols = nullptr;
    TEdit* EFixedRows = nullptr;
    TUpDown* UDFixedRows = nullptr;
    TEdit* EGridWidth = nullptr;
    TUpDown* UDGridWidth = nullptr;
    TEdit* EGridHeight = nullptr;
    TUpDown* UDGridHeight = nullptr;

protected:
    void Loaded() override;

private:
    // A grid edit changed: the grid's attribute from the up-down, then the tool repaints.
    template <class Setter>
    void writeGrid(TUpDown& upDown, Setter setter);

    TCustomLegendTool* legend_ = nullptr;
    bool loading_ = false;
};

void RegisterCustomLegendToolEditor();
