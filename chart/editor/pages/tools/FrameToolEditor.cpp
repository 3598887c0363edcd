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
#include "platform/rtl/ScopedValue.h"
#include "platform/rtl/Strings.h"

TV_PUBLISHED(TFrameToolEditor)
{
    Method("FormShow", &TFrameToolEditor::FormShow);
    Method("SBSizeChange", &TFrameToolEditor::SBSizeChange);
    Method("CBStyleChange", &TFrameToolEditor::CBStyleChange);
    Method("BBrowseClick", &TFrameToolEditor::BBrowseClick);
    Method("SBPasSizeChange", &TFrameToolEditor::SBPasSizeChange);
    Method("CBChangeColorClick", &TFrameToolEditor::CBChangeColorClick);
    Method("SBRedChange", &TFrameToolEditor::SBRedChange);
    Method("SBGreenChange", &TFrameToolEditor::SBGreenChange);
    Method("SBBlueChange", &TFrameToolEditor::SBBlueChange);
    Method("PageControl1Change", &TFrameToolEditor::PageControl1Change);
    Method("PagePaspartouChange", &TFrameToolEditor::PagePaspartouChange);
}

TFrameToolEditor::TFrameToolEditor(TComponent* owner) : TForm(owner)
{
    InitEditorForm(*this, "TFrameToolEditor");
}

void TFrameToolEditor::Loaded()
{
    TForm::Loaded();
    TFrameToolEditorControls::FindControls(*this);
    bindings_ = new TPropertyBindings(this);
    bindings_->Bind(CBResize, "ResizeChart");
}

void TFrameToolEditor::FormShow(TObject*)
{
    tool_ = dynamic_cast<TFrameTool*>(reinterpret_cast<TObject*>(Tag()));
    const TScopedValue loading(loading_, true);
    // Style and sizes by hand: each has a caption or enabling of its own.
    bindings_->Read(tool_, [this] {
        CBStyle->SetItemIndex(tool_->Style());
        BBrowse->SetEnabled(tool_->Style() == 0);
        SBSize->SetPosition(tool_->Size());
        LSize->SetCaption(IntToStr(tool_->Size()));
        SBPasSize->SetPosition(tool_->Paspartou());
        LPasSize->SetCaption(IntToStr(tool_->Paspartou()));
    });
    if (!tool_) return;
    loadColors();
}

TColorFilter* TFrameToolEditor::colorFilter() const
{
    if (!tool_ || !tool_->Frame()->HasFilters()) return nullptr;
    TFilterItems& items = *tool_->Frame()->Filters();
    for (int i = 0; i < items.Count(); ++i)
        if (auto* filter = dynamic_cast<TColorFilter*>(items.Items(i))) return filter;
    return nullptr;
}

void TFrameToolEditor::loadColors()
{
    const TScopedValue loading(loading_, true);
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
    if (!tool_ || loading_) return;
    tool_->SetSize(SBSize->Position());
    LSize->SetCaption(IntToStr(tool_->Size()));
}

void TFrameToolEditor::SBPasSizeChange(TObject*)
{
    if (!tool_ || loading_) return;
    tool_->SetPaspartou(SBPasSize->Position());
    LPasSize->SetCaption(IntToStr(tool_->Paspartou()));
}

void TFrameToolEditor::CBStyleChange(TObject*)
{
    if (!tool_ || loading_ || CBStyle->ItemIndex() < 0) return;
    tool_->SetStyle(CBStyle->ItemIndex());
    BBrowse->SetEnabled(CBStyle->ItemIndex() == 0);
    loadColors();
}

void TFrameToolEditor::BBrowseClick(TObject*)
{
    if (!tool_) return;
    if (const String file = SelectPictureFile(this); !file.empty()) LoadFrameFile(file);
}

void TFrameToolEditor::LoadFrameFile(const String& fileName)
{
    if (!tool_) return;
    LoadPictureFile(*tool_->Frame(), fileName);
    tool_->SetStyle(0);
    {
        const TScopedValue loading(loading_, true);
        CBStyle->SetItemIndex(0);
    }
    BBrowse->SetEnabled(true);
    tool_->InvalidateChart();
}

void TFrameToolEditor::CBChangeColorClick(TObject*)
{
    if (!tool_ || loading_) return;
    const bool on = CBChangeColor->Checked();
    for (TScrollBar* bar : {SBRed, SBGreen, SBBlue}) bar->SetEnabled(on);
    TColorFilter* filter = colorFilter();
    if (on && !filter) {
        tool_->Frame()->Filters()->Add(TColorFilter::StaticClass());
        loadColors();
    } else if (filter) {
        filter->SetEnabled(on);
    }
    tool_->InvalidateChart();
}

void TFrameToolEditor::colorChanged(TScrollBar& bar, TLabel& label, void (TColorFilter::*write)(int))
{
    label.SetCaption(IntToStr(bar.Position()));
    if (loading_) return;
    if (TColorFilter* filter = colorFilter()) {
        (filter->*write)(bar.Position());
        tool_->Frame()->SignalChange();
        tool_->InvalidateChart();
    }
}

void TFrameToolEditor::SBRedChange(TObject*) { colorChanged(*SBRed, *LRed, &TColorFilter::SetRed); }
void TFrameToolEditor::SBGreenChange(TObject*) { colorChanged(*SBGreen, *LGreen, &TColorFilter::SetGreen); }
void TFrameToolEditor::SBBlueChange(TObject*) { colorChanged(*SBBlue, *LBlue, &TColorFilter::SetBlue); }

void TFrameToolEditor::PageControl1Change(TObject*)
{
    if (!tool_) return;
    TTabSheet* tab = PageControl1->ActivePage();
    if (tab == TabPaspartou) PagePaspartouChange(PagePaspartou);
    if (tab == TabFilters && !filters_) {
        filters_ = EmbedFiltersEditor(tool_->Frame(), *TabFilters);
        filters_->SetOnChange(TNotifyEvent(this, &TFrameToolEditor::filtersChanged));
    }
}

void TFrameToolEditor::filtersChanged(TObject*)
{
    if (tool_) tool_->InvalidateChart();
    loadColors();
}

void TFrameToolEditor::PagePaspartouChange(TObject*)
{
    if (!tool_) return;
    TTabSheet* tab = PagePaspartou->ActivePage();
    if (tab == TabBorder) EmbedPenTabOnce(*TabBorder, tool_->Pen());
    if (tab == TabPattern) EmbedBrushTabOnce(*TabPattern, tool_->Brush());
}

void RegisterFrameToolEditor() { RegisterInControlGroup(TFrameToolEditor::StaticClass()); }
