#pragma once
// The transform animation's page: its movement settings, the part it moves (with the series or
// axis), and a gallery of moving samples whose style a click copies.
#include "chart/editor/pages/tools/TransformEditor.form.h"
#include "platform/classes/Object.h"
#include "chart/editor/SubjectPage.h"

class TTransformAnimation;
class TZebAnimate;

class TTransformEditor : public TSubjectPage, public TTransformEditorControls {
    TV_CLASS(TTransformEditor, TSubjectPage)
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
    void SBMaxZoomChange(TObject* Sender);
    void CBRotateClick(TObject* Sender);
    void CBSeriesChange(TObject* Sender);
    void CBAxesChange(TObject* Sender);


protected:
    void Loaded() override;

private:
    TTransformAnimation* animation() const;
    // The series and axes the animation may move, and its options.
    void fillTargets(TTransformAnimation& animation);
    void readOptions(TTransformAnimation& animation);
    void enableTargets();
    void fillGallery();
    TTransformAnimation* addSample(int translate, const String& caption);

    TOwnedPtr<TZebAnimate> player_;
};

void RegisterTransformEditor();
