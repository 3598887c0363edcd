#pragma once
// The light tool's page: following the mouse, style, light point, strength and drawing stage.
#include "chart/editor/pages/tools/LightToolEditor.form.h"
#include "platform/forms/Forms.h"

class TLightTool;

class TLightToolEditor : public TForm, public TLightToolEditorControls {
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


protected:
    void Loaded() override;

private:
    TLightTool* tool_ = nullptr;
    bool loading_ = false;
};

void RegisterLightToolEditor();
