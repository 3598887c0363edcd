#pragma once
// The arrow tool's page: the two points, head and body size, angle, depth, transparency and the
// border and fill.
#include "chart/editor/pages/tools/ArrowToolEditor.form.h"
#include "platform/forms/Forms.h"

class TArrowTool;

class TArrowToolEditor : public TForm, public TArrowToolEditorControls {
    TV_CLASS(TArrowToolEditor, TForm)
public:
    explicit TArrowToolEditor(TComponent* owner);

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void EFromXChange(TObject* Sender);
    void EFromYChange(TObject* Sender);
    void EToXChange(TObject* Sender);
    void EToYChange(TObject* Sender);
    void TBWidthChange(TObject* Sender);
    void TBHeightChange(TObject* Sender);
    void TBPercentChange(TObject* Sender);
    void TBAngleChange(TObject* Sender);
    void TBZChange(TObject* Sender);
    void TBTranspChange(TObject* Sender);
    void CBDraw2DClick(TObject* Sender);
    void CBFilledClick(TObject* Sender);
    void CBRotateGradientClick(TObject* Sender);
    void PageControl1Change(TObject* Sender);


    TArrowTool* Tool() const { return tool_; }

protected:
    void Loaded() override;

private:
    TArrowTool* tool_ = nullptr;
    bool loading_ = false;
};
