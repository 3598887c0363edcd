#pragma once
// The link tool's page: the annotation page with a "Link" tab (address, hint and text), on which it
// opens.
#include "chart/editor/pages/tools/AnnotationToolEdit.h"
#include "chart/editor/pages/tools/LinkToolEditor.form.h"

class TPropertyBindings;

class TLinkToolEditor : public TAnnotationToolEdit, public TLinkToolEditorControls {
    TV_CLASS(TLinkToolEditor, TAnnotationToolEdit)
public:
    explicit TLinkToolEditor(TComponent* owner);

    void FormShow(TObject* Sender);


protected:
    void Loaded() override;

private:
    // The link's own settings, read when the page's tool is a link.
    TPropertyBindings* linkBindings_ = nullptr;
};

void RegisterLinkToolEditor();
