#pragma once
// The link tool's page: the annotation page with a "Link" tab (address, hint and text), on which it
// opens.
#include "chart/editor/pages/tools/AnnotationToolEdit.h"

class TLinkTool;

class TLinkToolEditor : public TAnnotationToolEdit {
    TV_CLASS(TLinkToolEditor, TAnnotationToolEdit)
public:
    explicit TLinkToolEditor(TComponent* owner);

    void FormShow(TObject* Sender);
    void EURLChange(TObject* Sender);
    void EHintChange(TObject* Sender);
    void ETextChange(TObject* Sender);

    TTabSheet* TabLink = nullptr;
    TEdit* EURL = nullptr;
    TEdit* EHint = nullptr;
    TEdit* EText = nullptr;

protected:
    void Loaded() override;

private:
    TLinkTool* link_ = nullptr;
    bool loading_ = false;
};

void RegisterLinkToolEditor();
