#pragma once
// The magnify tool's page: following the mouse, enlargement, round lens, drag and resize, wheel
// step, cursor and border; the annotation page's "Position" and "Size" tabs are lent to it.
#include "chart/editor/pages/tools/MagnifyToolEditor.form.h"
#include "chart/editor/SubjectPage.h"

class TAnnotationToolEdit;
class TMagnifyTool;

class TMagnifyToolEditor : public TSubjectPage, public TMagnifyToolEditorControls {
    TV_CLASS(TMagnifyToolEditor, TSubjectPage)
public:
    explicit TMagnifyToolEditor(TComponent* owner);

    void FormShow(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void CBCursorChange(TObject* Sender);
    void SpeedButton2Click(TObject* Sender);
    void PageControl1Change(TObject* Sender);


    TMagnifyTool* Tool() const;
    // The annotation page whose position and size tabs this page shows; made on first showing.
    TAnnotationToolEdit* AnnotationEditor() const { return annotationEditor_; }

protected:
    void Loaded() override;

private:
    TAnnotationToolEdit* annotationEditor_ = nullptr;
    bool cursorsFilled_ = false;
};
