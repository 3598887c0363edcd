#pragma once
// The arrow tool's page: the two points, head and body size, angle, depth, transparency and the
// border and fill.
#include "chart/editor/pages/tools/ArrowToolEditor.form.h"
#include "platform/forms/Forms.h"

class TArrowTool;
class TPropertyBindings;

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
    void TBPercentChange(TObject* Sender);
    void TBAngleChange(TObject* Sender);
    void PageControl1Change(TObject* Sender);


    TArrowTool* Tool() const { return tool_; }

protected:
    void Loaded() override;

private:
    TArrowTool* tool_ = nullptr;
    TPropertyBindings* bindings_ = nullptr;
};
