/*
 * Edits a colour band: its range, look and cursor, and the lines along its two edges. Plain
 * options are bound to properties, while the cursor and the edge lines have handlers, with
 * setLineActive and setLineAnnotation serving both edges. PageControl1Change embeds the contents
 * of the other tabs when they are first opened, and each edge tab gets a whole
 * TColorLineToolEditor from embedLine. Controls reloaded outside ReadTool are set under
 * HoldWrites, so that loading them does not count as an edit.
 */
#include "chart/editor/pages/tools/ColorBandToolEditor.h"

#include "chart/core/ControlRoutines.h"
#include "chart/editor/BackImageEditor.h"
#include "chart/editor/CursorEditor.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/EditorRoutines.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/pages/tools/AxisToolPages.h"
#include "chart/editor/pages/tools/ToolPageRoutines.h"
#include "chart/tools/AnnotationTool.h"
#include "chart/tools/ColorBandTool.h"
#include "chart/tools/ColorLineTool.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/SpeedButton.h"
#include "platform/rtl/Convert.h"
#include "platform/rtl/FloatFormat.h"

TV_PUBLISHED(TColorBandToolEditor)
{
    Method("FormCreate", &TColorBandToolEditor::FormCreate);
    Method("FormShow", &TColorBandToolEditor::FormShow);
    Method("CBCursorChange", &TColorBandToolEditor::CBCursorChange);
    Method("SpeedButton1Click", &TColorBandToolEditor::SpeedButton1Click);
    Method("CBStartActiveClick", &TColorBandToolEditor::CBStartActiveClick);
    Method("CBEndActiveClick", &TColorBandToolEditor::CBEndActiveClick);
    Method("CBStartAnnValueClick", &TColorBandToolEditor::CBStartAnnValueClick);
    Method("CBEndAnnValueClick", &TColorBandToolEditor::CBEndAnnValueClick);
    Method("PageControl1Change", &TColorBandToolEditor::PageControl1Change);
}

TColorBandToolEditor::TColorBandToolEditor(TComponent* owner) : TAxisToolEditor(owner, nullptr)
{
    InitDerivedPage("TColorBandToolEditor");
}

void TColorBandToolEditor::Loaded()
{
    TAxisToolEditor::Loaded();
    TColorBandToolEditorControls::FindControls(*this);
    Bindings().Bind(UDTrans, "Transparency");
    Bindings().Bind(CBDrawBehind, "DrawBehind");
    Bindings().Bind(CBBeforeAxes, "DrawBehindAxes");
    Bindings().Bind(CBStart, "ResizeStart");
    Bindings().Bind(CBEnd, "ResizeEnd");
    Bindings().Bind(CBAllowDrag, "AllowDrag");
    // The range's ends are numbers typed as text.
    Bindings().Bind(EStart, "StartValue", NumberText());
    Bindings().Bind(EEnd, "EndValue", NumberText());
    Bindings().Bind(ButtonColor1, "Color");
}

TColorBandTool* TColorBandToolEditor::band() const { return dynamic_cast<TColorBandTool*>(Tool()); }

void TColorBandToolEditor::FormCreate(TObject* Sender)
{
    TAxisToolEditor::FormCreate(Sender);
    PanelTop->SetHeight(28);
    PageControl1->SetActivePage(TabOptions);
}

void TColorBandToolEditor::FormShow(TObject*)
{
    ReadTool([this] {
        TColorBandTool* tool = band();
        if (!tool) return;
        // Only the active state of the edges is loaded here. Their annotation boxes are read in
        // PageControl1Change, when the tab of the edge opens.
        CBStartActive->SetChecked(tool->StartLine()->Active());
        CBEndActive->SetChecked(tool->EndLine()->Active());
        LoadCursorSelector(*CBCursor, tool->Cursor());
    });
    BPen->SetVisible(false);
}

void TColorBandToolEditor::CBCursorChange(TObject*)
{
    if (TColorBandTool* tool = Writable<TColorBandTool>()) tool->SetCursor(SelectedCursor(*CBCursor, tool->Cursor()));
}

void TColorBandToolEditor::SpeedButton1Click(TObject*)
{
    TColorBandTool* tool = band();
    if (!tool) return;
    tool->SetCursor(EditCursor(tool, tool->Cursor()));
    // The tool already has the new cursor, and the selector is now brought into line with it. The
    // hold keeps CBCursorChange from writing it back.
    const auto hold = HoldWrites();
    LoadCursorSelector(*CBCursor, tool->Cursor());
}

void TColorBandToolEditor::setLineActive(TColorLineTool* line, bool active)
{
    TColorBandTool* tool = Writable<TColorBandTool>();
    // An unchanged state ends here, so setting a check box to the value the line already has
    // neither writes nor repaints.
    if (!tool || line->Active() == active) return;
    line->SetActive(active);
    tool->InvalidateChart();
}

void TColorBandToolEditor::setLineAnnotation(TColorLineTool* line, bool shown)
{
    // The band itself is not needed; Writable is asked only whether a write may go ahead.
    if (!Writable<TColorBandTool>()) return;
    line->SetAnnotationValue(shown);
    if (shown) line->Annotation()->InvalidateChart();
}

void TColorBandToolEditor::CBStartActiveClick(TObject*)
{
    // band() serves only to find the line. Whether it may be written is left to setLineActive.
    if (TColorBandTool* tool = band()) setLineActive(tool->StartLine(), CBStartActive->Checked());
}

void TColorBandToolEditor::CBEndActiveClick(TObject*)
{
    if (TColorBandTool* tool = band()) setLineActive(tool->EndLine(), CBEndActive->Checked());
}

void TColorBandToolEditor::CBStartAnnValueClick(TObject*)
{
    if (TColorBandTool* tool = band()) setLineAnnotation(tool->StartLine(), CBStartAnnValue->Checked());
}

void TColorBandToolEditor::CBEndAnnValueClick(TObject*)
{
    if (TColorBandTool* tool = band()) setLineAnnotation(tool->EndLine(), CBEndAnnValue->Checked());
}

TColorLineToolEditor* TColorBandToolEditor::embedLine(TTabSheet& tab, TColorLineTool* line)
{
    // Passing this as owner ties the page's lifetime to this editor, so there is no delete here.
    auto* page = new TColorLineToolEditor(this);
    page->SetAlign(alClient);
    LocalizeControl(*page);
    // The line is handed over as its address in a 64-bit integer. The page thus works on the
    // band's own line, not on a copy, and the line must live as long as the page uses it.
    EmbedEditorForm(*page, tab, reinterpret_cast<std::int64_t>(line));
    page->PrepareBandLine();
    return page;
}

void TColorBandToolEditor::PageControl1Change(TObject*)
{
    TColorBandTool* tool = band();
    if (!tool) return;
    TTabSheet* tab = PageControl1->ActivePage();
    if (tab == TabBorder) EmbedPenTabOnce(*TabBorder, tool->Pen());
    if (tab == TabPattern) EmbedBrushTabOnce(*TabPattern, tool->Brush());
    // The count test does for the picture tab what the "Once" calls do for the pen and brush tabs:
    // a second visit adds nothing.
    if (tab == TabPicture && TabPicture->ControlCount() == 0) EmbedBackImageEditor(*TabPicture, tool->Picture());
    if (tab == TabStart) {
        if (!startPage_) startPage_ = embedLine(*TabStart, tool->StartLine());
        // Runs at every visit and not just the first, so the box follows changes made to the line
        // since. The hold keeps SetChecked from reaching the line through CBStartAnnValueClick.
        const auto hold = HoldWrites();
        CBStartAnnValue->SetChecked(tool->StartLine()->AnnotationValue());
    }
    if (tab == TabEnd) {
        if (!endPage_) endPage_ = embedLine(*TabEnd, tool->EndLine());
        const auto hold = HoldWrites();
        CBEndAnnValue->SetChecked(tool->EndLine()->AnnotationValue());
    }
}

void RegisterColorBandToolEditor() { RegisterInControlGroup(TColorBandToolEditor::StaticClass()); }
