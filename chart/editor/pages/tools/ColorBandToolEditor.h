/*
 * Declares the editor of a colour band, an axis-tool page that embeds another editor for each
 * edge. The two page pointers start as null, are filled as the tabs are opened, and can be read
 * from outside.
 */
#pragma once
// The colour band's page: its options, and one colour-line page for each edge of the band, built
// the first time its tab shows.
#include "chart/editor/pages/tools/ColorBandToolEditor.form.h"
#include "chart/editor/pages/tools/ToolPageBases.h"

class TColorBandTool;
class TColorLineTool;
class TColorLineToolEditor;
class TTabSheet;

class TColorBandToolEditor : public TAxisToolEditor, public TColorBandToolEditorControls {
    TV_CLASS(TColorBandToolEditor, TAxisToolEditor)
public:
    explicit TColorBandToolEditor(TComponent* owner);

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void CBCursorChange(TObject* Sender);
    void SpeedButton1Click(TObject* Sender);
    void CBStartActiveClick(TObject* Sender);
    void CBEndActiveClick(TObject* Sender);
    void CBStartAnnValueClick(TObject* Sender);
    void CBEndAnnValueClick(TObject* Sender);
    void PageControl1Change(TObject* Sender);


    // Null until the start tab has been opened, so callers must test the result.
    TColorLineToolEditor* StartLinePage() const { return startPage_; }
    TColorLineToolEditor* EndLinePage() const { return endPage_; }

protected:
    void Loaded() override;

private:
    // Makes a new page at each call; the caller's null test on startPage_ or endPage_ keeps it to
    // one per edge.
    TColorLineToolEditor* embedLine(TTabSheet& tab, TColorLineTool* line);
    void setLineActive(TColorLineTool* line, bool active);
    void setLineAnnotation(TColorLineTool* line, bool shown);

    TColorBandTool* band() const;

    TColorLineToolEditor* startPage_ = nullptr;
    TColorLineToolEditor* endPage_ = nullptr;
};

void RegisterColorBandToolEditor();
