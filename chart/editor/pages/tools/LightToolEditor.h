#pragma once
// The light tool's page: following the mouse, style, light point, strength and drawing stage.
#include "chart/editor/pages/tools/LightToolEditor.form.h"
#include "platform/forms/Forms.h"

class TLightTool;
class TPropertyBindings;

class TLightToolEditor : public TForm, public TLightToolEditorControls {
    TV_CLASS(TLightToolEditor, TForm)
public:
    explicit TLightToolEditor(TComponent* owner);

    void FormShow(TObject* Sender);
    void TBLeftChange(TObject* Sender);
    void TBTopChange(TObject* Sender);


protected:
    void Loaded() override;

private:
    TLightTool* tool_ = nullptr;
    TPropertyBindings* bindings_ = nullptr;
};

void RegisterLightToolEditor();
