#include "chart/editor/pages/tools/SmallToolEditors.h"

#include "chart/core/ControlRoutines.h"
#include "chart/core/StringsShape.h"
#include "chart/editor/EditorRoutines.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/PropertyBindings.h"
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
    bindings_ = new TPropertyBindings(this);
    bindings_->Bind(CBAllowResize, "AllowResize");
    bindings_->Bind(UDMargin, "Margin");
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
    bindings_->Read(bar());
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
    bindings_ = new TPropertyBindings(this);
    bindings_->Bind(CBAutoHide, "AutoHide");
}

void TComboToolEditor::FormCreate(TObject*)
{
    SetAlign(alClient);
    PageControl1->SetActivePage(TabItems);
}

void TComboToolEditor::FormShow(TObject*)
{
    combo_ = dynamic_cast<TZebCombo*>(reinterpret_cast<TObject*>(Tag()));
    bindings_->Read(combo_, [this] {
        const TScopedValue loading(loading_, true);
        Items->Lines()->Assign(*combo_->Items());
        fillSelection();
    });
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
}

TRepaintMonitorEditor::TRepaintMonitorEditor(TComponent* owner) : TAnnotationToolEdit(owner, nullptr)
{
    InitDerivedPage("TRepaintMonitorEditor");
}

void TRepaintMonitorEditor::Loaded()
{
    TAnnotationToolEdit::Loaded();
    TRepaintMonitorEditorControls::FindControls(*this);
    monitorBindings_ = new TPropertyBindings(this);
    monitorBindings_->Bind(RGMode, "Mode");
    monitorBindings_->Bind(CBShowChart, "ShowChart");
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
    monitorBindings_->Read(monitor_, [this] {
        TBInterval->SetPosition(monitor_->Interval());
        LInterval->SetCaption(IntToStr(monitor_->Interval()) + " msec");
    });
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
    if (monitor_ && !monitorBindings_->Filling()) monitor_->SetInterval(TBInterval->Position());
}

void RegisterSmallToolEditors()
{
    RegisterInControlGroup(TAxisScrollBarEditor::StaticClass());
    RegisterInControlGroup(TComboToolEditor::StaticClass());
    RegisterInControlGroup(TRepaintMonitorEditor::StaticClass());
}
