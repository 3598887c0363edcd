#pragma once
// The frame tool's page: size, built-in or own strip, the passe-partout band, a colour tint of the
// strip and the strip's filters.
#include "chart/editor/pages/tools/FrameToolEditor.form.h"
#include "chart/editor/SubjectPage.h"

class TColorFilter;
class TFiltersEditor;
class TFrameTool;
class TLabel;
class TScrollBar;

class TFrameToolEditor : public TSubjectPage, public TFrameToolEditorControls {
    TV_CLASS(TFrameToolEditor, TSubjectPage)
public:
    explicit TFrameToolEditor(TComponent* owner);

    void FormShow(TObject* Sender);
    void SBSizeChange(TObject* Sender);
    void BBrowseClick(TObject* Sender);
    void SBPasSizeChange(TObject* Sender);
    void CBChangeColorClick(TObject* Sender);
    void SBRedChange(TObject* Sender);
    void SBGreenChange(TObject* Sender);
    void SBBlueChange(TObject* Sender);
    void PageControl1Change(TObject* Sender);
    void PagePaspartouChange(TObject* Sender);

    // Loads a picture file as the tool's own strip (what "&Browse..." does once a file is chosen);
    // a file that cannot be read raises an error naming it and changes nothing.
    void LoadFrameFile(const String& fileName);


    TFiltersEditor* FiltersPage() const { return filters_; }

protected:
    void Loaded() override;

private:
    // The first colour filter of the strip; nil when it has none.
    TColorFilter* colorFilter() const;
    void loadColors();
    void filtersChanged(TObject* Sender);
    void colorChanged(TScrollBar& bar, TLabel& label, void (TColorFilter::*write)(int));

    TFrameTool* tool() const;

    TFiltersEditor* filters_ = nullptr;
};

void RegisterFrameToolEditor();
