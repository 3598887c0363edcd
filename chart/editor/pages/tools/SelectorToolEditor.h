#pragma once
// The selector tool's page: handle pen and colour, handle size, dragging, resizing and cursor.
#include "chart/editor/pages/tools/SelectorToolEditor.form.h"
#include "chart/editor/SubjectPage.h"

class TSelectorTool;

class TSelectorToolEditor : public TSubjectPage, public TSelectorToolEditorControls {
    TV_CLASS(TSelectorToolEditor, TSubjectPage)
public:
    explicit TSelectorToolEditor(TComponent* owner);

    void FormShow(TObject* Sender);
    void CBCursorChange(TObject* Sender);
    void SpeedButton1Click(TObject* Sender);


protected:
    void Loaded() override;

private:
    TSelectorTool* tool() const;
};

void RegisterSelectorToolEditor();
