#pragma once
// The transform animation's page: its movement settings, the part it moves (with the series or
// axis), and a gallery of moving samples whose style a click copies.
#include "chart/editor/pages/tools/TransformEditor.form.h"
#include "platform/classes/Object.h"
#include "platform/forms/Forms.h"

class TPropertyBindings;
class TTransformAnimation;
class TZebAnimate;

class TTransformEditor : public TForm, public TTransformEditorControls {
    TV_CLASS(TTransformEditor, TForm)
public:
    explicit TTransformEditor(TComponent* owner);
    ~TTransformEditor() override;

    // The samples' player (nullptr before the first showing).
    TZebAnimate* PreviewPlayer() const { return player_.get(); }
    // The sample animation of gallery chart index.
    TTransformAnimation* Sample(int index) const;

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void PageControl1Change(TObject* Sender);
    void GalleryChangeChart(TObject* Sender);
    void CBZoomChange(TObject* Sender);
    void SBMaxZoomChange(TObject* Sender);
    void CBRotateClick(TObject* Sender);
    void CBTargetChange(TObject* Sender);
    void CBSeriesChange(TObject* Sender);
    void CBAxesChange(TObject* Sender);


protected:
    void Loaded() override;

private:
    void loadOptions();
    void enableTargets();
    void fillGallery();
    TTransformAnimation* addSample(int translate, const String& caption);

    TTransformAnimation* animation_ = nullptr;
    TOwnedPtr<TZebAnimate> player_;
    TPropertyBindings* bindings_ = nullptr;
    // Set while the series, axes and options are filled from the animation.
    bool loading_ = false;
};

void RegisterTransformEditor();
