#pragma once
// The pages of the light, surface nearest, transpose and palette legend tools.
#include "chart/editor/pages/tools/GridTransposeToolEdit.form.h"
#include "chart/editor/pages/tools/SurfaceNearest.form.h"
#include "chart/editor/pages/tools/ToolPageBases.h"
#include "chart/editor/pages/tools/TransposeSeriesToolEdit.form.h"

class TGridTransposeTool;
class TSurfaceNearestTool;

// Every page class of the set, by name.
void RegisterGridToolPages();

class TSurfaceNearest : public TSeriesToolEditor, public TSurfaceNearestControls {
    TV_CLASS(TSurfaceNearest, TSeriesToolEditor)
public:
    explicit TSurfaceNearest(TComponent* owner);

    void FormShow(TObject* Sender);
    void CheckDefaultClick(TObject* Sender);
    void CheckNoneClick(TObject* Sender);

protected:
    void Loaded() override;

private:
    // The row (0 cell, 1 row, 2 column) a control belongs to; -1 for none.
    int rowOf(TObject* control) const;
    TColor colorOf(int row) const;
    void setColor(int row, TColor color);
    // A row's boxes show whether its colour is the default one, or none.
    void showColorKind(int row);
    TSurfaceNearestTool* nearest() const;
};

class TGridTransposeToolEdit : public TSubjectPage, public TGridTransposeToolEditControls {
    TV_CLASS(TGridTransposeToolEdit, TSubjectPage)
public:
    explicit TGridTransposeToolEdit(TComponent* owner);

    void FormShow(TObject* Sender);
    void CBSeriesChange(TObject* Sender);
    void BTransposeClick(TObject* Sender);


protected:
    void Loaded() override;

private:
    TGridTransposeTool* tool() const;
};

class TTransposeSeriesToolEdit : public TSubjectPage, public TTransposeSeriesToolEditControls {
    TV_CLASS(TTransposeSeriesToolEdit, TSubjectPage)
public:
    explicit TTransposeSeriesToolEdit(TComponent* owner);

    void BTransposeClick(TObject* Sender);


protected:
    void Loaded() override;
};
