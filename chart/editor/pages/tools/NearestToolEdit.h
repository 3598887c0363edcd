#pragma once
// The nearest-point tool's page: size, style, repaint, distance, hint and its pens and brush.
#include "chart/editor/pages/tools/NearestToolEdit.form.h"
#include "chart/editor/pages/tools/ToolPageBases.h"

class TNearestTool;

class TNearestToolEdit : public TSeriesToolEditor, public TNearestToolEditControls {
    TV_CLASS(TNearestToolEdit, TSeriesToolEditor)
public:
    explicit TNearestToolEdit(TComponent* owner);

    void FormShow(TObject* Sender);
    void PageControl1Change(TObject* Sender);


protected:
    void Loaded() override;

};

void RegisterNearestToolEdit();
