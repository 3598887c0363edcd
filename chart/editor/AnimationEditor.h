#pragma once
// The settings every animation shares (duration, start time, switches, title) and its timing curve,
// chosen among miniatures of the eight curves along which a dot runs while the "Timing" tab shows.
#include <functional>

#include "chart/editor/AnimationEditor.form.h"
#include "chart/editor/SubjectPage.h"
#include "platform/classes/Object.h"

class TZebAnimation;

class TAnimationEditor : public TSubjectPage, public TAnimationEditorControls {
    TV_CLASS(TAnimationEditor, TSubjectPage)
public:
    explicit TAnimationEditor(TComponent* owner);
    ~TAnimationEditor() override;

    void LoadAnimation(TZebAnimation* animation);
    TZebAnimation* Animation() const;
    // Told after a duration, start time or title edit.
    std::function<void(TZebAnimation*)> OnChangeNotify;
    // The dot's animation (nullptr until "Timing" was first shown).
    TZebAnimation* Preview() const { return preview_.get(); }

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void PageControl1Change(TObject* Sender);
    void EDurationChange(TObject* Sender);
    void EStartTimeChange(TObject* Sender);
    void ETitleChange(TObject* Sender);
    void CBTimingChange(TObject* Sender);
    void CBEasingChange(TObject* Sender);
    void GalleryChangeChart(TObject* Sender);


protected:
    void Loaded() override;

private:
    void fillGallery();
    void moveMarker(float fraction);
    void setMarker(int index, bool active);
    void changed();

    TOwnedPtr<TZebAnimation> preview_;
};

void RegisterAnimationEditor();
