/*
 * Edits the axis scroll bar, the combo tool and the repaint monitor. Loaded binds the simple
 * properties by name, and the handlers deal with what needs more: embedded sub-pages, the combo's
 * item list and the monitor's interval with its caption. The scroll bar and combo pages build the
 * contents of their format tab when it is first opened. Reads from a tool run with writes held, so
 * that filling a control does not write back to the tool.
 */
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
    Bindings().Bind(CBAllowResize, "AllowResize");
    Bindings().Bind(UDMargin, "Margin");
}

TAxisScrollBarTool* TAxisScrollBarEditor::bar() const { return dynamic_cast<TAxisScrollBarTool*>(Tool()); }

// This pair connects the axis choice of the base page to the bar's axis; without a bar the getter
// gives null and the setter does nothing.
TChartAxis* TAxisScrollBarEditor::GetToolAxis() const { return bar() ? bar()->Axis() : nullptr; }

void TAxisScrollBarEditor::SetToolAxis(TChartAxis* axis)
{
    if (TAxisScrollBarTool* tool = bar()) tool->SetAxis(axis);
}

void TAxisScrollBarEditor::FormCreate(TObject* Sender)
{
    TAxisToolEditor::FormCreate(Sender);
    // Created here but not yet placed: PageControl1Change embeds it when its tab is first opened.
    // This form is its owner and so frees it.
    scrollbarPage_ = new TScrollbarEditor(this);
    scrollbarPage_->SetAlign(alClient);
    PageControl1->SetActivePage(TabScrollOptions);
}

void TAxisScrollBarEditor::FormShow(TObject*) { ReadTool(); }

// The bar's thumb follows the axis range here, so its size is not the user's to set.
void TAxisScrollBarEditor::PageControl1Change(TObject*)
{
    // A missing bar returns before embedded_ is set, so a later visit to the tab can still embed
    // the page.
    if (PageControl1->ActivePage() != TabScrollFormat || embedded_ || !bar()) return;
    embedded_ = true;
    scrollbarPage_->HideThumbSizeControls();
    LocalizeControl(*scrollbarPage_);
    // The bar travels as an integer holding its address, and it must outlive the use the embedded
    // page makes of it.
    EmbedEditorForm(*scrollbarPage_, *TabScrollFormat, reinterpret_cast<std::int64_t>(bar()));
}

// ---- combo ----

TV_PUBLISHED(TComboToolEditor)
{
    Method("FormCreate", &TComboToolEditor::FormCreate);
    Method("FormShow", &TComboToolEditor::FormShow);
    Method("ItemsChange", &TComboToolEditor::ItemsChange);
    Method("PageControl1Change", &TComboToolEditor::PageControl1Change);
}

TComboToolEditor::TComboToolEditor(TComponent* owner) : TSubjectPage(owner)
{
    InitEditorForm(*this, "TComboToolEditor");
}

void TComboToolEditor::Loaded()
{
    TSubjectPage::Loaded();
    TComboToolEditorControls::FindControls(*this);
    Bindings().Bind(CBAutoHide, "AutoHide");
    Bindings().Bind(ComboSelected, "ItemIndex");
}

TZebCombo* TComboToolEditor::combo() const { return dynamic_cast<TZebCombo*>(Subject()); }

void TComboToolEditor::FormCreate(TObject*)
{
    SetAlign(alClient);
    PageControl1->SetActivePage(TabItems);
}

void TComboToolEditor::FormShow(TObject*)
{
    auto* tool = TaggedSubject<TZebCombo>();
    // Filling the memo inside the read keeps ItemsChange from sending the same lines back to the
    // tool.
    ReadSubject(tool, [&] {
        Items->Lines()->Assign(*tool->Items());
        fillSelection();
    });
}

// The selection lists the tool's items.
void TComboToolEditor::fillSelection()
{
    // Needs a tool, since combo() is used without a test. Both callers reach this only with one at
    // hand.
    const auto hold = HoldWrites();
    ComboSelected->Items()->Assign(*combo()->Items());
    // Set after the list, because the index refers to one of its lines.
    ComboSelected->SetItemIndex(combo()->ItemIndex());
}

void TComboToolEditor::ItemsChange(TObject*)
{
    TZebCombo* tool = Writable<TZebCombo>();
    if (!tool) return;
    tool->SetItems(Items->Lines());
    // The selection list is a copy of the items, so it has to be filled again after each edit of
    // the memo.
    fillSelection();
}

void TComboToolEditor::PageControl1Change(TObject*)
{
    // An empty tab is the sign that the shape editor was not built yet. Any control placed on
    // TabFormat beforehand would therefore keep it from being created.
    if (TZebCombo* tool = combo(); tool && PageControl1->ActivePage() == TabFormat && TabFormat->ControlCount() == 0)
        CreateShapeEditor(this, tool->Shape(), TabFormat);
}

// ---- repaint monitor ----

TV_PUBLISHED(TRepaintMonitorEditor)
{
    Method("FormCreate", &TRepaintMonitorEditor::FormCreate);
    Method("FormShow", &TRepaintMonitorEditor::FormShow);
    Method("Timer1Timer", &TRepaintMonitorEditor::Timer1Timer);
    Method("TBIntervalChange", &TRepaintMonitorEditor::TBIntervalChange);
}

TRepaintMonitor* TRepaintMonitorEditor::monitor() const { return dynamic_cast<TRepaintMonitor*>(Tool()); }

TRepaintMonitorEditor::TRepaintMonitorEditor(TComponent* owner)
    : TAnnotationToolEdit(owner, TRepaintMonitor::StaticClass())
{
    // The base is given the monitor's class as well, unlike the scroll bar page above, which
    // passes nullptr.
    InitDerivedPage("TRepaintMonitorEditor");
}

void TRepaintMonitorEditor::Loaded()
{
    TAnnotationToolEdit::Loaded();
    TRepaintMonitorEditorControls::FindControls(*this);
    Bindings().Bind(RGMode, "Mode");
    Bindings().Bind(CBShowChart, "ShowChart");
}

void TRepaintMonitorEditor::FormCreate(TObject* Sender)
{
    TAnnotationToolEdit::FormCreate(Sender);
    HideTextTab = true;
}

void TRepaintMonitorEditor::FormShow(TObject* Sender)
{
    TAnnotationToolEdit::FormShow(Sender);
    if (TRepaintMonitor* monitor = this->monitor()) {
        // Held because moving the bar can run TBIntervalChange, which would set the interval
        // again. The caption is written here too, as no change is reported when the bar already
        // stands at that position.
        const auto hold = HoldWrites();
        TBInterval->SetPosition(monitor->Interval());
        LInterval->SetCaption(IntToStr(monitor->Interval()) + " msec");
    }
    // Done after the base's FormShow, so that its own choice of tab does not win.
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
    // The caption follows the bar even while writes are held; only the interval depends on
    // Writable. Position 50 shows as "50 msec".
    LInterval->SetCaption(IntToStr(TBInterval->Position()) + " msec");
    if (auto* monitor = Writable<TRepaintMonitor>()) monitor->SetInterval(TBInterval->Position());
}

void RegisterSmallToolEditors()
{
    RegisterInControlGroup(TAxisScrollBarEditor::StaticClass());
    RegisterInControlGroup(TComboToolEditor::StaticClass());
    RegisterInControlGroup(TRepaintMonitorEditor::StaticClass());
}
