#pragma once
// The banner's page: the annotation page with a "Banner" tab (scrolling and blinking), first among
// the tabs and the one it opens on.
#include "chart/editor/pages/tools/AnnotationToolEdit.h"
#include "chart/editor/pages/tools/BannerEditor.form.h"

class TBannerTool;
class TPropertyBindings;

class TBannerEditor : public TAnnotationToolEdit, public TBannerEditorControls {
    TV_CLASS(TBannerEditor, TAnnotationToolEdit)
public:
    explicit TBannerEditor(TComponent* owner);

    void FormShow(TObject* Sender);
    void Edit2Change(TObject* Sender);
    void EStepChange(TObject* Sender);
    void Edit3Change(TObject* Sender);
    void Edit4Change(TObject* Sender);


protected:
    void Loaded() override;

private:
    // Whether an edit's change is the user's (the page shows a banner and is not loading).
    bool editing() const;

    TBannerTool* banner_ = nullptr;
    TPropertyBindings* bannerBindings_ = nullptr;
};

void RegisterBannerEditor();
