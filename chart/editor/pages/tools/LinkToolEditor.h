#pragma once
// The link tool's page: the annotation page with a "Link" tab (address, hint and text), on which it
// opens.
#include "chart/editor/pages/tools/AnnotationToolEdit.h"
#include "chart/editor/pages/tools/LinkToolEditor.form.h"

class TLinkTool;

class TLinkToolEditor : public TAnnotationToolEdit, public TLinkToolEditorControls {
    TV_CLASS(TLinkToolEditor, TAnnotationToolEdit)
public:
    explicit TLinkToolEditor(TComponent* owner);

    void FormShow(TObject* Sender);
    void EURLChange(TObject* Sender);
    void EHintChange(TObject* Sender);
    void ETextChange(TObject* Sender);


protected:
    void Loaded() override;

private:
    TLinkTool* link_ = nullptr;
    bool loading_ = false;
};

void RegisterLinkToolEditor();
