/*
 * Edits a frame tool by three routes: style and resizing go through property bindings, sizes and
 * colour parts through scroll bar handlers, and the pen, brush and filters through editors
 * embedded when their tab is opened. The tint controls have no state of their own; they stand for
 * the first colour filter in the frame picture's filter list, which the filters tab edits too. For
 * that reason loadColors reads them again after a style change, after a tint is added and when the
 * filters editor reports a change. Handlers that write fetch the tool anew each time and do
 * nothing without one.
 */
#include "chart/editor/pages/tools/FrameToolEditor.h"

#include "chart/canvas/FilterColor.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebPen.h"
#include "chart/canvas/ZebPicture.h"
#include "chart/core/ControlRoutines.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/FiltersEditor.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/pages/tools/DisplayToolPages.h"
#include "chart/editor/pages/tools/ToolPageRoutines.h"
#include "chart/tools/FrameTool.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/GroupBox.h"
#include "platform/forms/Label.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/ScrollBar.h"
#include "platform/forms/StdCtrls.h"
#include "platform/rtl/Strings.h"

TV_PUBLISHED(TFrameToolEditor)
{
    Method("FormShow", &TFrameToolEditor::FormShow);
    Method("SBSizeChange", &TFrameToolEditor::SBSizeChange);
    Method("BBrowseClick", &TFrameToolEditor::BBrowseClick);
    Method("SBPasSizeChange", &TFrameToolEditor::SBPasSizeChange);
    Method("CBChangeColorClick", &TFrameToolEditor::CBChangeColorClick);
    Method("SBRedChange", &TFrameToolEditor::SBRedChange);
    Method("SBGreenChange", &TFrameToolEditor::SBGreenChange);
    Method("SBBlueChange", &TFrameToolEditor::SBBlueChange);
    Method("PageControl1Change", &TFrameToolEditor::PageControl1Change);
    Method("PagePaspartouChange", &TFrameToolEditor::PagePaspartouChange);
}

TFrameToolEditor::TFrameToolEditor(TComponent* owner) : TSubjectPage(owner)
{
    InitEditorForm(*this, "TFrameToolEditor");
}

void TFrameToolEditor::Loaded()
{
    TSubjectPage::Loaded();
    // Finds the controls that the Bind calls below are given, so it has to come before them.
    TFrameToolEditorControls::FindControls(*this);
    Bindings().Bind(CBResize, "ResizeChart");
    // Only the first style is a picture of the user's; each style has colours of its own.
    Bindings().Bind(CBStyle, "Style", {.AfterWrite = [this] {
                        // Browsing belongs to style 0 alone, and the tint is read again because
                        // the filters of the new style differ.
                        BBrowse->SetEnabled(CBStyle->ItemIndex() == 0);
                        loadColors();
                    }});
}

TFrameTool* TFrameToolEditor::tool() const { return dynamic_cast<TFrameTool*>(Subject()); }

void TFrameToolEditor::FormShow(TObject*)
{
    auto* tool = TaggedSubject<TFrameTool>();
    // The sizes by hand: scroll bars, each with a caption of its own.
    ReadSubject(tool, [&] {
        SBSize->SetPosition(tool->Size());
        // The caption is set here as well as in SBSizeChange, so it is right even if setting the
        // bar to the position it already has raises no change.
        LSize->SetCaption(IntToStr(tool->Size()));
        SBPasSize->SetPosition(tool->Paspartou());
        LPasSize->SetCaption(IntToStr(tool->Paspartou()));
    });
}

// Walks the filters in list order and returns the first TColorFilter, switched on or not; a second
// one further down is out of reach of the tint controls. Null covers no tool, no filters and no
// colour filter alike. The result is looked up on every use, since the filters editor works on the
// same picture.
TColorFilter* TFrameToolEditor::colorFilter() const
{
    TFrameTool* tool = this->tool();
    if (!tool || !tool->Frame()->HasFilters()) return nullptr;
    TFilterItems& items = *tool->Frame()->Filters();
    for (int i = 0; i < items.Count(); ++i)
        if (auto* filter = dynamic_cast<TColorFilter*>(items.Items(i))) return filter;
    return nullptr;
}

// A filter that is missing or switched off shows as an unticked box with all three bars disabled
// at 0, whatever parts it still holds: with Red at 40 and Enabled false, the red bar and its label
// read 0.
void TFrameToolEditor::loadColors()
{
    // Held to the end of the method, because the ticks and positions set below come from the
    // filter and must not be taken for edits to it.
    const auto hold = HoldWrites();
    TColorFilter* filter = colorFilter();
    const bool on = filter && filter->Enabled();
    CBChangeColor->SetChecked(on);
    const std::pair<TScrollBar*, TLabel*> controls[] = {{SBRed, LRed}, {SBGreen, LGreen}, {SBBlue, LBlue}};
    const int values[] = {on ? filter->Red() : 0, on ? filter->Green() : 0, on ? filter->Blue() : 0};
    for (int i = 0; i < 3; ++i) {
        controls[i].first->SetEnabled(on);
        controls[i].first->SetPosition(values[i]);
        controls[i].second->SetCaption(IntToStr(values[i]));
    }
}

void TFrameToolEditor::SBSizeChange(TObject*)
{
    TFrameTool* tool = Writable<TFrameTool>();
    if (!tool) return;
    tool->SetSize(SBSize->Position());
    // Reads the size back from the tool instead of the bar, so the caption shows what the tool
    // holds after its setter ran.
    LSize->SetCaption(IntToStr(tool->Size()));
}

void TFrameToolEditor::SBPasSizeChange(TObject*)
{
    TFrameTool* tool = Writable<TFrameTool>();
    if (!tool) return;
    tool->SetPaspartou(SBPasSize->Position());
    LPasSize->SetCaption(IntToStr(tool->Paspartou()));
}

void TFrameToolEditor::BBrowseClick(TObject*)
{
    // Asked before the dialog opens, so nobody picks a file that has no tool to go to.
    if (!tool()) return;
    if (const String file = SelectPictureFile(this); !file.empty()) LoadFrameFile(file);
}

void TFrameToolEditor::LoadFrameFile(const String& fileName)
{
    TFrameTool* tool = this->tool();
    if (!tool) return;
    // Loading comes first: an unreadable file raises an error here, and the style, combo box and
    // button below stay as they were.
    LoadPictureFile(*tool->Frame(), fileName);
    tool->SetStyle(0);
    {
        // The tool already has style 0, so the combo box merely catches up and need not write it
        // again.
        const auto hold = HoldWrites();
        CBStyle->SetItemIndex(0);
    }
    BBrowse->SetEnabled(true);
    tool->InvalidateChart();
}

// Ticking the box adds a colour filter if there is none; otherwise the existing one is switched on
// or off and never removed, so its red, green and blue survive an untick. Unticking without a
// filter just disables the bars and redraws.
void TFrameToolEditor::CBChangeColorClick(TObject*)
{
    TFrameTool* tool = Writable<TFrameTool>();
    if (!tool) return;
    const bool on = CBChangeColor->Checked();
    for (TScrollBar* bar : {SBRed, SBGreen, SBBlue}) bar->SetEnabled(on);
    TColorFilter* filter = colorFilter();
    if (on && !filter) {
        tool->Frame()->Filters()->Add(TColorFilter::StaticClass());
        // The local filter pointer is still null after the Add, so loadColors looks the new filter
        // up and shows its starting values.
        loadColors();
    } else if (filter) {
        filter->SetEnabled(on);
    }
    tool->InvalidateChart();
}

// Shared by the three colour bars; the member pointer picks the part to write, so red, green and
// blue differ in their arguments alone.
void TFrameToolEditor::colorChanged(TScrollBar& bar, TLabel& label, void (TColorFilter::*write)(int))
{
    // Set ahead of the Writable check, so the label follows the bar even when nothing may be
    // written.
    label.SetCaption(IntToStr(bar.Position()));
    TFrameTool* tool = Writable<TFrameTool>();
    if (!tool) return;
    if (TColorFilter* filter = colorFilter()) {
        (filter->*write)(bar.Position());
        // The value went straight into a filter inside the picture, so the picture is told of the
        // change before the chart is redrawn.
        tool->Frame()->SignalChange();
        tool->InvalidateChart();
    }
}

void TFrameToolEditor::SBRedChange(TObject*) { colorChanged(*SBRed, *LRed, &TColorFilter::SetRed); }
void TFrameToolEditor::SBGreenChange(TObject*) { colorChanged(*SBGreen, *LGreen, &TColorFilter::SetGreen); }
void TFrameToolEditor::SBBlueChange(TObject*) { colorChanged(*SBBlue, *LBlue, &TColorFilter::SetBlue); }

void TFrameToolEditor::PageControl1Change(TObject*)
{
    TFrameTool* tool = this->tool();
    if (!tool) return;
    TTabSheet* tab = PageControl1->ActivePage();
    // Opening the outer tab is no change of the inner page control, so its active tab is filled
    // from here.
    if (tab == TabPaspartou) PagePaspartouChange(PagePaspartou);
    // The kept pointer makes this happen once; a second visit to the tab finds the editor in
    // place.
    if (tab == TabFilters && !filters_) {
        filters_ = EmbedFiltersEditor(tool->Frame(), *TabFilters);
        filters_->SetOnChange(TNotifyEvent(this, &TFrameToolEditor::filtersChanged));
    }
}

// The filters editor may have added, removed or altered the colour filter, so the tint controls
// are read again after the redraw.
void TFrameToolEditor::filtersChanged(TObject*)
{
    if (TFrameTool* tool = this->tool()) tool->InvalidateChart();
    loadColors();
}

void TFrameToolEditor::PagePaspartouChange(TObject*)
{
    TFrameTool* tool = this->tool();
    if (!tool) return;
    TTabSheet* tab = PagePaspartou->ActivePage();
    if (tab == TabBorder) EmbedPenTabOnce(*TabBorder, tool->Pen());
    if (tab == TabPattern) EmbedBrushTabOnce(*TabPattern, tool->Brush());
}

void RegisterFrameToolEditor() { RegisterInControlGroup(TFrameToolEditor::StaticClass()); }
