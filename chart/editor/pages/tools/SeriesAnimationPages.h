#pragma once
// The pages of the series-values animation and the expand animation: plain forms whose controls
// write the animation (the form's Tag) at once; the values take effect at the animation's next run.
#include "chart/editor/pages/tools/ExpandAnimationEdit.form.h"
#include "chart/editor/pages/tools/SeriesAnimationEditor.form.h"
#include "platform/forms/Forms.h"

class TCustomExpandAnimation;
class TPropertyBindings;
class TSeriesAnimation;

class TSeriesAnimationEditor : public TForm, public TSeriesAnimationEditorControls {
    TV_CLASS(TSeriesAnimationEditor, TForm)
public:
    explicit TSeriesAnimationEditor(TComponent* owner);

    void FormShow(TObject* Sender);
    void CBSeriesChange(TObject* Sender);
    void CBStartMinClick(TObject* Sender);
    void EStartChange(TObject* Sender);


protected:
    void Loaded() override;

private:
    TSeriesAnimation* animation_ = nullptr;
    TPropertyBindings* bindings_ = nullptr;
};

class TExpandAnimationEdit : public TForm, public TExpandAnimationEditControls {
    TV_CLASS(TExpandAnimationEdit, TForm)
public:
    explicit TExpandAnimationEdit(TComponent* owner);

    void FormShow(TObject* Sender);


protected:
    void Loaded() override;

private:
    TCustomExpandAnimation* animation_ = nullptr;
    TPropertyBindings* bindings_ = nullptr;
};

void RegisterSeriesAnimationPages();
