#pragma once
// The rotate tool's page: direction, style, mouse button, speed, inertia, cursor and outline pen.
#include "chart/editor/pages/tools/RotateToolEditor.form.h"
#include "chart/editor/SubjectPage.h"

class TRotateTool;

class TRotateToolEditor : public TSubjectPage, public TRotateToolEditorControls {
    TV_CLASS(TRotateToolEditor, TSubjectPage)
public:
    explicit TRotateToolEditor(TComponent* owner);

    void FormShow(TObject* Sender);
    void SBInertiaChange(TObject* Sender);
    void CBCursorChange(TObject* Sender);
    void SpeedButton1Click(TObject* Sender);
    void PageControl1Change(TObject* Sender);


protected:
    void Loaded() override;

private:
    void showCursor();
    TRotateTool* tool() const;
};

void RegisterRotateToolEditor();
