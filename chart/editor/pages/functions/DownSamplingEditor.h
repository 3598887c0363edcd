#pragma once
// The down-sampling function's page: method and tolerance, written at Apply, and how many points
// the function made of its source.
#include "chart/editor/pages/functions/BaseFunctionEditor.h"

class TRadioGroup;
class TUpDown;

class TDownSamplingEditor : public TBaseFunctionEditor {
    TV_CLASS(TDownSamplingEditor, TBaseFunctionEditor)
public:
    explicit TDownSamplingEditor(TComponent* owner);

    void FormCloseQuery(TObject* Sender, bool& CanClose);
    void RGMethodClick(TObject* Sender);
    void EToleranceChange(TObject* Sender);

    TRadioGroup* RGMethod = nullptr;
    TEdit* ETolerance = nullptr;
    TUpDown* UDTolerance = nullptr;
    TLabel* LReduced = nullptr;

protected:
    void Loaded() override;
    void ApplyControls() override;
    void FillControls() override;

private:
    void showReduced();
};

void RegisterDownSamplingEditor();
