#pragma once
// The pages of the series-values animation and the expand animation: plain forms whose controls
// write the animation (the form's Tag) at once; the values take effect at the animation's next run.
#include "chart/editor/pages/tools/ExpandAnimationEdit.form.h"
#include "chart/editor/pages/tools/SeriesAnimationEditor.form.h"
#include "chart/editor/SubjectPage.h"

class TCustomExpandAnimation;
class TSeriesAnimation;

class TSeriesAnimationEditor : public TSubjectPage, public TSeriesAnimationEditorControls {
    TV_CLASS(TSeriesAnimationEditor, TSubjectPage)
public:
    explicit TSeriesAnimationEditor(TComponent* owner);

    void FormShow(TObject* Sender);
    void CBSeriesChange(TObject* Sender);


protected:
    void Loaded() override;
};

class TExpandAnimationEdit : public TSubjectPage, public TExpandAnimationEditControls {
    TV_CLASS(TExpandAnimationEdit, TSubjectPage)
public:
    explicit TExpandAnimationEdit(TComponent* owner);

    void FormShow(TObject* Sender);


protected:
    void Loaded() override;
};

void RegisterSeriesAnimationPages();
