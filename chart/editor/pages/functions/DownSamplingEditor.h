#pragma once
// The down-sampling function's page: method and tolerance, written at Apply, and how many points
// the function made of its source.
#include "chart/editor/pages/functions/BaseFunctionEditor.h"
#include "chart/editor/pages/functions/DownSamplingEditor.form.h"


class TDownSamplingEditor : public TBaseFunctionEditor, public TDownSamplingEditorControls {
    TV_CLASS(TDownSamplingEditor, TBaseFunctionEditor)
public:
    explicit TDownSamplingEditor(TComponent* owner);

    void FormCloseQuery(TObject* Sender, bool& CanClose);
    void RGMethodClick(TObject* Sender);
    void EToleranceChange(TObject* Sender);


protected:
    void Loaded() override;
    void ApplyControls() override;
    void FillControls() override;

private:
    void showReduced();
};

void RegisterDownSamplingEditor();
