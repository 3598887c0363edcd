#pragma once
// The light tool's page: following the mouse, style, light point, strength and drawing stage.
#include "platform/forms/Forms.h"

class TCheckBox;
class TComboFlat;
class TLightTool;
class TTrackBar;

class TLightToolEditor : public TForm {
    TV_CLASS(TLightToolEditor, TForm)
public:
    explicit TLightToolEditor(TComponent* owner);

    void FormShow(TObject* Sender);
    void CBFollowMouseClick(TObject* Sender);
    void CBStyleChange(TObject* Sender);
    void TBLeftChange(TObject* Sender);
    void TBTopChange(TObject* Sender);
    void TBFactorChange(TObject* Sender);
    void CBDrawStyleChange(TObject* Sender);

    TCheckBox* CBFollowMouse = nullptr;
    TComboFlat* CBStyle = nullptr;
    TTrackBar* TBLeft = nullptr;
    TTrackBar* TBTop = nullptr;
    TTrackBar* TBFactor = nullptr;
    TComboFlat* CBDrawStyle = nullptr;

protected:
    void Loaded() override;

private:
    TLightTool* tool_ = nullptr;
    bool loading_ = false;
};

void RegisterLightToolEditor();
