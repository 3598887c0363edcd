#pragma once
// The 3-D text tool's page: the text, font, position, extra rotation of the view, and the font's
// fill and outline.
#include "chart/editor/pages/tools/Text3DEditor.form.h"
#include "chart/editor/SubjectPage.h"

class TText3DTool;

class TText3DEditor : public TSubjectPage, public TText3DEditorControls {
    TV_CLASS(TText3DEditor, TSubjectPage)
public:
    explicit TText3DEditor(TComponent* owner);

    void FormShow(TObject* Sender);
    void MemoTextChange(TObject* Sender);
    void Button2Click(TObject* Sender);
    void PageControl1Change(TObject* Sender);


protected:
    void Loaded() override;

private:
    TText3DTool* tool() const;
};
