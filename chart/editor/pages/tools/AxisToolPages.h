#pragma once
// The pages of the tools drawn along an axis: colour line, axis arrow, grid band and axis scroll.
// Each adds its own controls over the axis selector of the axis-tool page.
#include "chart/editor/pages/tools/AxisArrowToolEditor.form.h"
#include "chart/editor/pages/tools/AxisScrollEditor.form.h"
#include "chart/editor/pages/tools/ColorLineToolEditor.form.h"
#include "chart/editor/pages/tools/GridBandToolEdit.form.h"
#include "chart/editor/pages/tools/ToolPageBases.h"

class TAnnotationToolEdit;
class TAxisArrowTool;
class TAxisScrollTool;
class TColorLineTool;
class TGridBandTool;

class TColorLineToolEditor : public TAxisToolEditor, public TColorLineToolEditorControls {
    TV_CLASS(TColorLineToolEditor, TAxisToolEditor)
public:
    explicit TColorLineToolEditor(TComponent* owner);

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void PageControl1Change(TObject* Sender);
    void Timer1Timer(TObject* Sender);
    // The page as one edge of a colour band: no axis selector, only the border and annotation tabs.
    void PrepareBandLine();


    TColorLineTool* Line() const;
    TAnnotationToolEdit* AnnotationPage() const { return annotationPage_; }

protected:
    void Loaded() override;

private:
    TAnnotationToolEdit* annotationPage_ = nullptr;
};

class TAxisArrowToolEditor : public TAxisToolEditor, public TAxisArrowToolEditorControls {
    TV_CLASS(TAxisArrowToolEditor, TAxisToolEditor)
public:
    explicit TAxisArrowToolEditor(TComponent* owner);

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void PageControl1Change(TObject* Sender);


protected:
    void Loaded() override;
};

class TGridBandToolEdit : public TAxisToolEditor, public TGridBandToolEditControls {
    TV_CLASS(TGridBandToolEdit, TAxisToolEditor)
public:
    explicit TGridBandToolEdit(TComponent* owner);

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void PageControl1Change(TObject* Sender);


protected:
    void Loaded() override;

private:
    TGridBandTool* band() const;
};

class TAxisScrollEditor : public TAxisToolEditor, public TAxisScrollEditorControls {
    TV_CLASS(TAxisScrollEditor, TAxisToolEditor)
public:
    explicit TAxisScrollEditor(TComponent* owner);

    void FormShow(TObject* Sender);


protected:
    void Loaded() override;
};

// These pages' classes with the band and break pages.
void RegisterAxisToolPages();
