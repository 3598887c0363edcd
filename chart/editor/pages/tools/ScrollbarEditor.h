#pragma once
// The painted scroll bar's page (also the legend scroll bar's): repeat, size, delay and arrows, the
// bar's pens and brushes, and its thumb.
#include "chart/editor/pages/tools/ScrollbarEditor.form.h"
#include "chart/editor/SubjectPage.h"

class TZebScrollBar;

class TScrollbarEditor : public TSubjectPage, public TScrollbarEditorControls {
    TV_CLASS(TScrollbarEditor, TSubjectPage)
public:
    explicit TScrollbarEditor(TComponent* owner);

    // For a page that embeds this one for a bar whose thumb size it manages itself.
    void HideThumbSizeControls();

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void PageControl1Change(TObject* Sender);
    void PageControl2Change(TObject* Sender);
    void PageThumbChange(TObject* Sender);


protected:
    void Loaded() override;

private:
    TZebScrollBar* bar() const;
};

void RegisterScrollbarEditor();
