#pragma once
// The drawn-lines tool's page: mouse button, drawing and selecting, click tolerance, the style of
// new lines, repainting and the lines' pen.
#include "chart/editor/pages/tools/DrawLineEdit.form.h"
#include "chart/editor/pages/tools/ToolPageBases.h"

class TDrawLineTool;

class TDrawLineEdit : public TSeriesToolEditor, public TDrawLineEditControls {
    TV_CLASS(TDrawLineEdit, TSeriesToolEditor)
public:
    explicit TDrawLineEdit(TComponent* owner);

    void FormShow(TObject* Sender);
    void PageControl1Change(TObject* Sender);


protected:
    void Loaded() override;

private:
    TDrawLineTool* draw() const;
};

void RegisterDrawLineEdit();
