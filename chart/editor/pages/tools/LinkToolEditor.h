#pragma once
// The link tool's page: the annotation page with a "Link" tab (address, hint and text), on which it
// opens.
#include "chart/editor/pages/tools/AnnotationToolEdit.h"
#include "chart/editor/pages/tools/LinkToolEditor.form.h"

class TLinkToolEditor : public TAnnotationToolEdit, public TLinkToolEditorControls {
    TV_CLASS(TLinkToolEditor, TAnnotationToolEdit)
public:
    explicit TLinkToolEditor(TComponent* owner);

protected:
    void Loaded() override;
};

void RegisterLinkToolEditor();
