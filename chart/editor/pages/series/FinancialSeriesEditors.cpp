/*
 * Connects form pages to candle, high-low and point and figure series. The candle and high-low
 * pages bind their plain properties in Loaded; style, depth, auto size and the point and figure
 * numbers are read in FormShow and written by handlers instead. Pen, brush and gradient editors
 * are embedded when their tab is opened, and page controls nested in a tab are filled by calling
 * their handler from the outer one. The point and figure page adds two pointer tabs to its parent
 * and keeps track of them until it is destroyed.
 */
#include "chart/editor/pages/series/FinancialSeriesEditors.h"

#include "chart/canvas/Gradient.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/ControlRoutines.h"
#include "chart/core/SeriesPointer.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/GradientEditor.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/pages/series/PageText.h"
#include "chart/editor/pages/series/PointerEditor.h"
#include "chart/series/CandleSeries.h"
#include "chart/series/HighLowSeries.h"
#include "chart/series/PointFigureSeries.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/Label.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/RadioGroup.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/ScopedValue.h"
#include "platform/rtl/Strings.h"

// Each string must stay equal to the handler name used in the stored description, whatever the
// method itself is called.
TV_PUBLISHED(TCandleEditor)
{
    Method("FormCreate", &TCandleEditor::FormCreate);
    Method("FormShow", &TCandleEditor::FormShow);
    Method("RGStyleClick", &TCandleEditor::RGStyleClick);
    Method("SEDepthChange", &TCandleEditor::SEDepthChange);
    Method("CBAutoSizeClick", &TCandleEditor::CBAutoSizeClick);
    Method("PageControl1Change", &TCandleEditor::PageControl1Change);
    Method("PageControl2Change", &TCandleEditor::PageControl2Change);
    Method("PageControl3Change", &TCandleEditor::PageControl3Change);
}

TV_PUBLISHED(THighLowEditor)
{
    Method("FormCreate", &THighLowEditor::FormCreate);
    Method("FormShow", &THighLowEditor::FormShow);
    Method("PageControl1Change", &THighLowEditor::PageControl1Change);
    Method("PageHighChange", &THighLowEditor::PageHighChange);
    Method("PageLowChange", &THighLowEditor::PageLowChange);
}

TV_PUBLISHED(TPointFigureEditor)
{
    Method("FormShow", &TPointFigureEditor::FormShow);
    Method("FormDestroy", &TPointFigureEditor::FormDestroy);
    Method("EBoxSizeChange", &TPointFigureEditor::EBoxSizeChange);
    Method("EReversalChange", &TPointFigureEditor::EReversalChange);
}

// ---- candle ----

TCandleEditor::TCandleEditor(TComponent* owner) : TSubjectPage(owner) { InitEditorForm(*this, "TCandleEditor"); }

// Gives null without a subject or with one of another class. It doesn't look at whether the page
// is showing or being read, so handlers that write must check that separately or use writable().
TCandleSeries* TCandleEditor::edited() const { return dynamic_cast<TCandleSeries*>(Subject()); }

TCandleSeries* TCandleEditor::writable() const { return Showing() ? Writable<TCandleSeries>() : nullptr; }

// FindControls has to come before the bindings, which take the control members as arguments.
// Style, depth and auto size are missing here because FormShow and their own handlers deal with
// them.
void TCandleEditor::Loaded()
{
    TSubjectPage::Loaded();
    TCandleEditorControls::FindControls(*this);
    Bindings().Bind(UDWidth, "CandleWidth");
    Bindings().Bind(CBShowOpen, "ShowOpenTick");
    Bindings().Bind(CBShowClose, "ShowCloseTick");
    Bindings().Bind(CBDraw3D, "Draw3D");
    Bindings().Bind(CBDark3D, "Dark3D");
    Bindings().Bind(CBHighLowColor, "HighLowColor");
    Bindings().Bind(CBBorderColor, "BorderColor");
    Bindings().Bind(CBColorStyle, "ColorStyle");
    Bindings().Bind(TBTransp, "Transparency");
    Bindings().Bind(CBRemoveGaps, "RemoveGaps");
    Bindings().Bind(CBInflate, "Pointer.InflateMargins");
    Bindings().Bind(BUpClose, "UpCloseColor");
    Bindings().Bind(BDownClose, "DownCloseColor");
}

void TCandleEditor::FormCreate(TObject*)
{
    SetAlign(alClient);
    PageControl1->SetActivePage(TabOptions);
}

void TCandleEditor::FormShow(TObject*)
{
    auto* series = TaggedSubject<TCandleSeries>();
    if (!series) return;
    // Held in a local until the method returns, so the hold also spans refreshEnabling and
    // LocalizeControl, which run after ReadSubject has finished.
    const auto hold = HoldWrites();
    TCandleSeries& s = *series;
    ReadSubject(series, [&] {
        RGStyle->SetItemIndex(static_cast<int>(s.CandleStyle()));
        UDDepth->SetPosition(s.CandleDepth());
        CBAutoSize->SetChecked(s.AutoSize());
    });
    // Comes after the reading, and works from the series, not from the controls just filled.
    refreshEnabling();
    LocalizeControl(*this);
}

// Enables only what the current style uses. With csCandleBar and auto size off, the tick boxes and
// the width are enabled and the 3-D boxes are not; csCandleStick swaps ticks for 3-D. csLine
// disables the width even when auto size is off.
void TCandleEditor::refreshEnabling()
{
    if (!edited()) return;
    const TCandleStyle style = edited()->CandleStyle();
    CBShowOpen->SetEnabled(style == csCandleBar);
    CBShowClose->SetEnabled(style == csCandleBar);
    CBDraw3D->SetEnabled(style == csCandleStick || style == csOpenClose);
    // Follows whether CBDraw3D is enabled, not whether it is checked.
    CBDark3D->SetEnabled(CBDraw3D->Enabled());
    const bool width = !edited()->AutoSize() && style != csLine;
    SEWidth->SetEnabled(width);
    UDWidth->SetEnabled(width);
}

void TCandleEditor::RGStyleClick(TObject*)
{
    // Tests Reading() rather than calling writable(), so a change of style counts even while the
    // page isn't showing. An index of -1 means no row is selected and must not be cast to a style.
    if (!edited() || Reading() || RGStyle->ItemIndex() < 0) return;
    edited()->SetCandleStyle(static_cast<TCandleStyle>(RGStyle->ItemIndex()));
    refreshEnabling();
}

void TCandleEditor::SEDepthChange(TObject*)
{
    // The number comes from the up-down, not from the text of the edit.
    if (auto* s = writable()) s->SetCandleDepth(UDDepth->Position());
}

void TCandleEditor::CBAutoSizeClick(TObject*)
{
    auto* s = writable();
    if (!s) return;
    s->SetAutoSize(CBAutoSize->Checked());
    // The width controls depend on auto size, so they have to be refreshed after the series has
    // its new value.
    refreshEnabling();
}

// The "Border" and "High-Low" tabs hold their colour panel: one control means not filled yet.
void TCandleEditor::PageControl1Change(TObject*)
{
    if (!edited()) return;
    TTabSheet* page = PageControl1->ActivePage();
    // The test relies on the stored tab holding exactly one control. A second one added to the
    // description would make the count 2 and keep the pen editor from being embedded.
    if (page == TabBorder && TabBorder->ControlCount() == 1)
        EmbedPenEditor(edited()->Pen(), *TabBorder);
    else if (page == TabHighLow && TabHighLow->ControlCount() == 1)
        EmbedPenEditor(edited()->HighLowPen(), *TabHighLow);
}

// These two tabs start out empty, so here the test is for 0 controls, unlike the tabs of
// PageControl1.
void TCandleEditor::PageControl2Change(TObject*)
{
    if (!edited()) return;
    TTabSheet* page = PageControl2->ActivePage();
    if (page == TabUpGradient && TabUpGradient->ControlCount() == 0)
        EmbedGradientEditor(edited()->UpCloseGradient(), *TabUpGradient);
    else if (page == TabDownGradient && TabDownGradient->ControlCount() == 0)
        EmbedGradientEditor(edited()->DownCloseGradient(), *TabDownGradient);
}

void TCandleEditor::PageControl3Change(TObject*)
{
    // Opening the outer tab doesn't change the active page of the inner control, so its handler is
    // called directly. Otherwise the gradient tab already in front would stay empty until the user
    // switched tabs.
    if (PageControl3->ActivePage() == TabGradients) PageControl2Change(PageControl2);
}

// ---- high-low ----

THighLowEditor::THighLowEditor(TComponent* owner) : TSubjectPage(owner) { InitEditorForm(*this, "THighLowEditor"); }

THighLowSeries* THighLowEditor::edited() const { return dynamic_cast<THighLowSeries*>(Subject()); }

void THighLowEditor::Loaded()
{
    TSubjectPage::Loaded();
    THighLowEditorControls::FindControls(*this);
    Bindings().Bind(CBColorEach, "ColorEachPoint");
    Bindings().Bind(TBTransp, "Transparency", {.ValueLabel = LTransp, .OnlyWhileShowing = true});
    Bindings().Bind(BColor, "SeriesColor");
}

void THighLowEditor::FormCreate(TObject*) { SetAlign(alClient); }

// No callback is passed to ReadSubject: the controls this page reads from the series are all bound
// in Loaded.
void THighLowEditor::FormShow(TObject*)
{
    auto* series = TaggedSubject<THighLowSeries>();
    if (!series) return;
    ReadSubject(series);
    LocalizeControl(*this);
}

// The line pen is embedded here, while the high and low tabs hold page controls of their own.
// Their handlers are called so that the inner tab in front is filled as soon as the outer one
// opens.
void THighLowEditor::PageControl1Change(TObject*)
{
    if (!edited()) return;
    TTabSheet* page = PageControl1->ActivePage();
    if (page == TabLines && TabLines->ControlCount() == 0)
        EmbedPenEditor(edited()->Pen(), *TabLines);
    else if (page == TabHigh)
        PageHighChange(PageHigh);
    else if (page == TabLow)
        PageLowChange(PageLow);
}

// Runs both as an event handler and by a call from PageControl1Change. The test for 0 controls
// makes repeated calls harmless: an editor already embedded isn't added again.
void THighLowEditor::PageHighChange(TObject*)
{
    if (!edited()) return;
    TTabSheet* page = PageHigh->ActivePage();
    if (page == TabHighBorder && TabHighBorder->ControlCount() == 0)
        EmbedPenEditor(edited()->HighPen(), *TabHighBorder);
    else if (page == TabHighPattern && TabHighPattern->ControlCount() == 0)
        EmbedBrushEditor(edited()->HighBrush(), *TabHighPattern);
}

void THighLowEditor::PageLowChange(TObject*)
{
    if (!edited()) return;
    TTabSheet* page = PageLow->ActivePage();
    if (page == TabLowBorder && TabLowBorder->ControlCount() == 0)
        EmbedPenEditor(edited()->LowPen(), *TabLowBorder);
    else if (page == TabLowPattern && TabLowPattern->ControlCount() == 0)
        EmbedBrushEditor(edited()->LowBrush(), *TabLowPattern);
}

// ---- point and figure ----

TPointFigureEditor::TPointFigureEditor(TComponent* owner) : TSubjectPage(owner)
{
    InitEditorForm(*this, "TPointFigureEditor");
}

TPointFigureSeries* TPointFigureEditor::edited() const { return dynamic_cast<TPointFigureSeries*>(Subject()); }

TPointFigureSeries* TPointFigureEditor::writable() const { return Showing() ? Writable<TPointFigureSeries>() : nullptr; }

// There are no bindings on this page; FormShow fills both edits as text and their change handlers
// parse it.
void TPointFigureEditor::Loaded()
{
    TSubjectPage::Loaded();
    TPointFigureEditorControls::FindControls(*this);
}

// The parent may free either tab on its own, so the two members are compared and cleared
// separately. A stale pointer would otherwise be freed again in FormDestroy.
void TPointFigureEditor::Notification(TComponent* component, TOperation operation)
{
    TSubjectPage::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == upPage_) upPage_ = nullptr;
    if (component == downPage_) downPage_ = nullptr;
}

void TPointFigureEditor::FormShow(TObject*)
{
    auto* series = TaggedSubject<TPointFigureSeries>();
    if (!series) return;
    ReadSubject(series, [&] {
        EReversal->SetText(FloatToStr(series->ReversalAmount()));
        EBoxSize->SetText(FloatToStr(series->BoxSize()));
    });
    // The edits are filled by now, so a page without a parent still works, just without the two
    // symbol tabs.
    if (!Parent()) return;
    // Each at index 1: "Down", added last, stands before "Up".
    if (!upPage_ && (upPage_ = AddPointerEditorTab(Parent(), series->UpSymbol(), "Up"))) upPage_->FreeNotification(this);
    // The assignment inside the condition both stores and tests the new page. If no page results,
    // the member stays null and the next FormShow tries again; otherwise showing again adds
    // nothing.
    if (!downPage_ && (downPage_ = AddPointerEditorTab(Parent(), series->DownSymbol(), "Down")))
        downPage_->FreeNotification(this);
}

// Each member is set to null before its page is freed, so Notification finds nothing left to
// clear.
void TPointFigureEditor::FormDestroy(TObject*)
{
    if (upPage_) std::exchange(upPage_, nullptr)->Free();
    if (downPage_) std::exchange(downPage_, nullptr)->Free();
}

void TPointFigureEditor::EBoxSizeChange(TObject*)
{
    double value;
    // The order of the tests matters: the series is checked before BoxSize() is read through it,
    // and value is used only after TypedNumber has returned true.
    if (auto* s = writable(); s && TypedNumber(*EBoxSize, FloatToStr(s->BoxSize()), value)) s->SetBoxSize(value);
}

void TPointFigureEditor::EReversalChange(TObject*)
{
    double value;
    if (auto* s = writable(); s && TypedNumber(*EReversal, FloatToStr(s->ReversalAmount()), value))
        s->SetReversalAmount(value);
}

// Makes the three page classes available by name.
void StartFinancialSeriesEditorsUnit()
{
    RegisterClass(TCandleEditor::StaticClass());
    RegisterClass(THighLowEditor::StaticClass());
    RegisterClass(TPointFigureEditor::StaticClass());
}
