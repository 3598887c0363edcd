#pragma once
// The arrow tool's page: the two points, head and body size, angle, depth, transparency and the
// border and fill.
#include "chart/editor/pages/tools/ArrowToolEditor.form.h"
#include "chart/editor/SubjectPage.h"

class TArrowTool;

class TArrowToolEditor : public TSubjectPage, public TArrowToolEditorControls {
    TV_CLASS(TArrowToolEditor, TSubjectPage)
public:
    explicit TArrowToolEditor(TComponent* owner);

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void PageControl1Change(TObject* Sender);


    TArrowTool* Tool() const;

protected:
    void Loaded() override;
};
