#include "chart/editor/pages/tools/SmallToolEditors.h"

#include "chart/core/ControlRoutines.h"
#include "chart/core/StringsShape.h"
#include "chart/editor/EditorRoutines.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/ShapeEditor.h"
#include "chart/editor/pages/tools/ScrollbarEditor.h"
#include "chart/tools/AxisScrollBarTool.h"
#include "chart/tools/ComboTool.h"
#include "chart/tools/RepaintMonitor.h"
#include "chart/editor/EditorResources.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/Label.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/RadioGroup.h"
#include "platform/forms/StdCtrls.h"
#include "platform/rtl/ScopedValue.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Strings.h"

// ---- axis scroll bar ----

TV_PUBLISHED(TAxisScrollBarEditor)
{
    Method("FormCreate", &TAxisScrollBarEditor::FormCreate);
    Method("FormShow", &TAxisScrollBarEditor::FormShow);
    Method("CBAllowResizeClick", &TAxisScrollBarEditor::CBAllowResizeClick);
    Method("EMarginChange", &TAxisScrollBarEditor::EMarginChange);
    Method("PageControl1Change", &TAxisScrollBarEditor::PageControl1Change);
}

TAxisScrollBarEditor::TAxisScrollBarEditor(TComponent* owner) : TAxisToolEditor(owner, nullptr)
{
    InitDerivedPage("TAxisScrollBarEditor");
}

void TAxisScrollBarEditor::Loaded()
{
    TAxisToolEditor::Loaded();
    TAxisScrollBarEditorControls::FindControls(*this);
}

TAxisScrollBarTool* TAxisScrollBarEditor::bar() const { return dynamic_cast<TAxisScrollBarTool*>(tool_); }

TChartAxis* TAxisScrollBarEditor::GetToolAxis() const { return bar() ? bar()->Axis() : nullptr; }

void TAxisScrollBarEditor::SetToolAxis(TChartAxis* axis)
{
    if (TAxisScrollBarTool* tool = bar()) tool->SetAxis(axis);
}

void TAxisScrollBarEditor::FormCreate(TObject* Sender)
{
    TAxisToolEditor::FormCreate(Sender);
    scrollbarPage_ = new TScrollbarEditor(this);
    scrollbarPage_->SetAlign(alClient);
    PageControl1->SetActivePage(TabScrollOptions);
}

void TAxisScrollBarEditor::FormShow(TObject* Sender)
{
    TAxisToolEditor::FormShow(Sender);
    TAxisScrollBarTool* tool = bar();
    if (!tool) return;
    const TScopedValue loading(loading_, true);
    CBAllowResize->SetChecked(tool->AllowResize());
    UDMargin->SetPosition(tool->Margin());
}

void TAxisScrollBarEditor::CBAllowResizeClick(TObject*)
{
    if (TAxisScrollBarTool* tool = bar(); tool && !loading_) tool->SetAllowResize(CBAllowResize->Checked());
}

void TAxisScrollBarEditor::EMarginChange(TObject*)
{
    if (TAxisScrollBarTool* tool = bar(); tool && !loading_) tool->SetMargin(UDMargin->Position());
}

// The bar's thumb follows the axis range here, so its size is not the user's to set.
void TAxisScrollBarEditor::PageControl1Change(TObject*)
{
    if (PageControl1->ActivePage() != TabScrollFormat || embedded_ || !bar()) return;
    embedded_ = true;
    scrollbarPage_->HideThumbSizeControls();
    LocalizeControl(*scrollbarPage_);
    EmbedEditorForm(*scrollbarPage_, *TabScrollFormat, reinterpret_cast<std::int64_t>(bar()));
}

// ---- combo ----

TV_PUBLISHED(TComboToolEditor)
{
    Method("FormCreate", &TComboToolEditor::FormCreate);
    Method("FormShow", &TComboToolEditor::FormShow);
    Method("ItemsChange", &TComboToolEditor::ItemsChange);
    Method("ComboSelectedChange", &TComboToolEditor::ComboSelectedChange);
    Method("CBAutoHideClick", &TComboToolEditor::CBAutoHideClick);
    Method("PageControl1Change", &TComboToolEditor::PageControl1Change);
}

TComboToolEditor::TComboToolEditor(TComponent* owner) : TForm(owner)
{
    InitEditorForm(*this, "TComboToolEditor");
}

void TComboToolEditor::Loaded()
{
    TForm::Loaded();
    TComboToolEditorControls::FindControls(*this);
}

void TComboToolEditor::FormCreate(TObject*)
{
    SetAlign(alClient);
    PageControl1->SetActivePage(TabItems);
}

void TComboToolEditor::FormShow(TObject*)
{
    combo_ = dynamic_cast<TZebCombo*>(reinterpret_cast<TObject*>(Tag()));
    if (!combo_) return;
    const TScopedValue loading(loading_, true);
    Items->Lines()->Assign(*combo_->Items());
    fillSelection();
    CBAutoHide->SetChecked(combo_->AutoHide());
}

void TComboToolEditor::fillSelection()
{
    const TScopedValue loading(loading_, true);
    ComboSelected->Items()->Assign(*combo_->Items());
    ComboSelected->SetItemIndex(combo_->ItemIndex());
}

void TComboToolEditor::ItemsChange(TObject*)
{
    if (!combo_ || loading_) return;
    combo_->SetItems(Items->Lines());
    fillSelection();
}

void TComboToolEditor::ComboSelectedChange(TObject*)
{
    if (combo_ && !loading_) combo_->SetItemIndex(ComboSelected->ItemIndex());
}

void TComboToolEditor::CBAutoHideClick(TObject*)
{
    if (combo_ && !loading_) combo_->SetAutoHide(CBAutoHide->Checked());
}

void TComboToolEditor::PageControl1Change(TObject*)
{
    if (combo_ && PageControl1->ActivePage() == TabFormat && TabFormat->ControlCount() == 0)
        CreateShapeEditor(this, combo_->Shape(), TabFormat);
}

// ---- repaint monitor ----

TV_PUBLISHED(TRepaintMonitorEditor)
{
    Method("FormCreate", &TRepaintMonitorEditor::FormCreate);
    Method("FormShow", &TRepaintMonitorEditor::FormShow);
    Method("Timer1Timer", &TRepaintMonitorEditor::Timer1Timer);
    Method("TBIntervalChange", &TRepaintMonitorEditor::TBIntervalChange);
    Method("RGModeClick", &TRepaintMonitorEditor::RGModeClick);
    Method("CBShowChartClick", &TRepaintMonitorEditor::CBShowChartClick);
}

TRepaintMonitorEditor::TRepaintMonitorEditor(TComponent* owner) : TAnnotationToolEdit(owner, nullptr)
{
    InitDerivedPage("TRepaintMonitorEditor");
}

void TRepaintMonitorEditor::Loaded()
{
    TAnnotationToolEdit::Loaded();
    TRepaintMonitorEditorControls::FindControls(*this);
}

void TRepaintMonitorEditor::FormCreate(TObject* Sender)
{
    TAnnotationToolEdit::FormCreate(Sender);
    HideTextTab = true;
}

void TRepaintMonitorEditor::FormShow(TObject* Sender)
{
    TAnnotationToolEdit::FormShow(Sender);
    monitor_ = dynamic_cast<TRepaintMonitor*>(reinterpret_cast<TObject*>(Tag()));
    if (monitor_) {
        const TScopedValue loading(loading_, true);
        TBInterval->SetPosition(monitor_->Interval());
        LInterval->SetCaption(IntToStr(monitor_->Interval()) + " msec");
        RGMode->SetItemIndex(static_cast<int>(monitor_->Mode()));
        CBShowChart->SetChecked(monitor_->ShowChart());
    }
    TabMonitor->SetPageIndex(0);
    PageControl1->SetActivePage(TabMonitor);
}

// The base builds its text tab; this page still opens on "Monitor".
void TRepaintMonitorEditor::Timer1Timer(TObject* Sender)
{
    TAnnotationToolEdit::Timer1Timer(Sender);
    PageControl1->SetActivePage(TabMonitor);
}

void TRepaintMonitorEditor::TBIntervalChange(TObject*)
{
    LInterval->SetCaption(IntToStr(TBInterval->Position()) + " msec");
    if (monitor_ && !loading_) monitor_->SetInterval(TBInterval->Position());
}

void TRepaintMonitorEditor::RGModeClick(TObject*)
{
    if (monitor_ && !loading_ && RGMode->ItemIndex() >= 0)
        monitor_->SetMode(static_cast<TRepaintMonitorMode>(RGMode->ItemIndex()));
}

void TRepaintMonitorEditor::CBShowChartClick(TObject*)
{
    if (monitor_ && !loading_) monitor_->SetShowChart(CBShowChart->Checked());
}

void RegisterSmallToolEditors()
{
    RegisterInControlGroup(TAxisScrollBarEditor::StaticClass());
    RegisterInControlGroup(TComboToolEditor::StaticClass());
    RegisterInControlGroup(TRepaintMonitorEditor::StaticClass());
}
