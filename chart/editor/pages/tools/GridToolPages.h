#pragma once
// The pages of the light, surface nearest, transpose and palette legend tools.
#include "chart/editor/pages/tools/ToolPageBases.h"

class TButton;
class TButtonColor;
class TCheckBox;
class TGridTransposeTool;
class TSurfaceNearestTool;
class TTransposeSeriesTool;

// Every page class of the set, by name.
void RegisterGridToolPages();

class TSurfaceNearest : public TSeriesToolEditor {
    TV_CLASS(TSurfaceNearest, TSeriesToolEditor)
public:
    explicit TSurfaceNearest(TComponent* owner);

    void FormShow(TObject* Sender);
    void ButtonColorClick(TObject* Sender);
    void CheckDefaultClick(TObject* Sender);
    void CheckNoneClick(TObject* Sender);

    TButtonColor* ButtonColor1 = nullptr;
    TButtonColor* ButtonColor2 = nullptr;
    TButtonColor* ButtonColor3 = nullptr;
    // "Default" of cell, row and column, then "None" of the same.
    TCheckBox* CheckBox1 = nullptr;
    TCheckBox* CheckBox2 = nullptr;
    TCheckBox* CheckBox3 = nullptr;
    TCheckBox* CheckBox4 = nullptr;
    TCheckBox* CheckBox5 = nullptr;
    TCheckBox* CheckBox6 = nullptr;

protected:
    void Loaded() override;

private:
    // The row (0 cell, 1 row, 2 column) a control belongs to; -1 for none.
    int rowOf(TObject* control) const;
    TColor colorOf(int row) const;
    void setColor(int row, TColor color);

    TSurfaceNearestTool* nearest_ = nullptr;
    bool loading_ = false;
};

class TGridTransposeToolEdit : public TForm {
    TV_CLASS(TGridTransposeToolEdit, TForm)
public:
    explicit TGridTransposeToolEdit(TComponent* owner);

    void FormShow(TObject* Sender);
    void CBSeriesChange(TObject* Sender);
    void BTransposeClick(TObject* Sender);

    TComboFlat* CBSeries = nullptr;
    TButton* BTranspose = nullptr;

protected:
    void Loaded() override;

private:
    TGridTransposeTool* tool_ = nullptr;
};

class TTransposeSeriesToolEdit : public TForm {
    TV_CLASS(TTransposeSeriesToolEdit, TForm)
public:
    explicit TTransposeSeriesToolEdit(TComponent* owner);

    void BTransposeClick(TObject* Sender);

    TButton* BTranspose = nullptr;

protected:
    void Loaded() override;
};
