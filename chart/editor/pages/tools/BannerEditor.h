#pragma once
// The banner's page: the annotation page with a "Banner" tab (scrolling and blinking), first among
// the tabs and the one it opens on.
#include "chart/editor/pages/tools/AnnotationToolEdit.h"
#include "chart/editor/pages/tools/BannerEditor.form.h"

class TBannerEditor : public TAnnotationToolEdit, public TBannerEditorControls {
    TV_CLASS(TBannerEditor, TAnnotationToolEdit)
public:
    explicit TBannerEditor(TComponent* owner);

    void FormShow(TObject* Sender);


protected:
    void Loaded() override;
};

void RegisterBannerEditor();
