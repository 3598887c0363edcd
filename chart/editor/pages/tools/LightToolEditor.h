#pragma once
// The light tool's page: following the mouse, style, light point, strength and drawing stage.
#include "chart/editor/pages/tools/LightToolEditor.form.h"
#include "chart/editor/SubjectPage.h"

class TLightTool;

class TLightToolEditor : public TSubjectPage, public TLightToolEditorControls {
    TV_CLASS(TLightToolEditor, TSubjectPage)
public:
    explicit TLightToolEditor(TComponent* owner);

    void FormShow(TObject* Sender);


protected:
    void Loaded() override;
};

void RegisterLightToolEditor();
