/*
 * Edits the mouse, zoom, scroll, font and palette settings of a live chart; changes go straight to
 * the chart, with no separate apply step. The chart arrives through the constructor or the form's
 * Tag and must be known when FormShow runs, which fills the controls while filling_ is set so that
 * the handlers for those settings do not write the values back. The font part borrows the change
 * handler of one chart font at a time and copies each edit to the other selected rows. The palette
 * part works on copies from CurrentColors, stores them with SetColorPalette and keeps baseColors_
 * as the starting point of the colour sliders.
 */
#include "chart/editor/GeneralPage.h"

#include <algorithm>
#include <utility>

#include "chart/canvas/Gradient.h"
#include "chart/canvas/HlsColor.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZebFont.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/AxisShapes.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ChartTitles.h"
#include "chart/core/ChartTools.h"
#include "chart/core/ColorPalette.h"
#include "chart/core/ControlRoutines.h"
#include "chart/core/Legend.h"
#include "chart/core/NamedPalettes.h"
#include "chart/core/PanelZoom.h"
#include "chart/core/SeriesLists.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/TextRoutines.h"
#include "chart/core/ZebSelected.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/ChartPagesUnit.h"
#include "chart/editor/CursorEditor.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/EditorRoutines.h"
#include "chart/editor/FontEditor.h"
#include "chart/editor/PartEditors.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/PropertyBindings.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/classes/TypeInfo.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/FileDialogs.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/GroupBox.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/RadioGroup.h"
#include "platform/forms/SpeedButton.h"
#include "platform/forms/StdCtrls.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/rtl/Convert.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/ScopedValue.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Strings.h"

// Each handler is registered under a string equal to its method name. The compiler does not
// compare the two, so a renamed method needs its string changed by hand.
TV_PUBLISHED(TFormZebGeneral)
{
    Method("FormCreate", &TFormZebGeneral::FormCreate);
    Method("FormShow", &TFormZebGeneral::FormShow);
    Method("PageControl1Change", &TFormZebGeneral::PageControl1Change);
    Method("PageControl2Change", &TFormZebGeneral::PageControl2Change);
    Method("CBLeftButtonChange", &TFormZebGeneral::CBLeftButtonChange);
    Method("CBMidButtonChange", &TFormZebGeneral::CBMidButtonChange);
    Method("CBRightButtonChange", &TFormZebGeneral::CBRightButtonChange);
    Method("RGWheelClick", &TFormZebGeneral::RGWheelClick);
    Method("CBInvWheelClick", &TFormZebGeneral::CBInvWheelClick);
    Method("CBAllowZoomClick", &TFormZebGeneral::CBAllowZoomClick);
    Method("SEAniZoomStepsChange", &TFormZebGeneral::SEAniZoomStepsChange);
    Method("EMinPixChange", &TFormZebGeneral::EMinPixChange);
    Method("RGPanningClick", &TFormZebGeneral::RGPanningClick);
    Method("CBScrollMouseChange", &TFormZebGeneral::CBScrollMouseChange);
    Method("CBAllFontsClick", &TFormZebGeneral::CBAllFontsClick);
    Method("CBZoomTextChange", &TFormZebGeneral::CBZoomTextChange);
    Method("ETextSizeChange", &TFormZebGeneral::ETextSizeChange);
    Method("LBFontsClick", &TFormZebGeneral::LBFontsClick);
    Method("LBFontsKeyDown", &TFormZebGeneral::LBFontsKeyDown);
    Method("PanelColorsResize", &TFormZebGeneral::PanelColorsResize);
    Method("LBPaletteClick", &TFormZebGeneral::LBPaletteClick);
    Method("CBCustomClick", &TFormZebGeneral::CBCustomClick);
    Method("LBColorsClick", &TFormZebGeneral::LBColorsClick);
    Method("LBColorsDrawItem", &TFormZebGeneral::LBColorsDrawItem);
    Method("LBColorsDragOver", &TFormZebGeneral::LBColorsDragOver);
    Method("LBColorsDragDrop", &TFormZebGeneral::LBColorsDragDrop);
    Method("SBAddColorClick", &TFormZebGeneral::SBAddColorClick);
    Method("SBDeleteColorClick", &TFormZebGeneral::SBDeleteColorClick);
    Method("SBEditColorClick", &TFormZebGeneral::SBEditColorClick);
    Method("BMoveUPClick", &TFormZebGeneral::BMoveUPClick);
    Method("BMoveDownClick", &TFormZebGeneral::BMoveDownClick);
    Method("SBLumChange", &TFormZebGeneral::SBLumChange);
    Method("SBLoadClick", &TFormZebGeneral::SBLoadClick);
    Method("SBSaveClick", &TFormZebGeneral::SBSaveClick);
    Method("CBHoverClick", &TFormZebGeneral::CBHoverClick);
}

TFormZebGeneral::TFormZebGeneral(TComponent* owner) : TForm(owner)
{
    RegisterEditorButtons();
    InitEditorForm(*this, "TFormZebGeneral");
}

// FreeNotification makes the chart's removal reach Notification, which is where chart_ is cleared.
// FormShow does the same for a chart taken from the Tag.
TFormZebGeneral::TFormZebGeneral(TComponent* owner, TCustomChart* chart) : TFormZebGeneral(owner)
{
    chart_ = chart;
    if (chart_) chart_->FreeNotification(this);
}

// While a font is being edited its change handler captures this form, so it has to be handed back
// before the form goes away.
TFormZebGeneral::~TFormZebGeneral() { releaseEditedFont(); }

// FindControls has to come before the bindings, because Bind is given the control pointers it
// sets. A binding only pairs a control with a property name here; the object that has the property
// is supplied by Read in FormShow.
void TFormZebGeneral::Loaded()
{
    TForm::Loaded();
    TFormZebGeneralControls::FindControls(*this);
    panning_ = new TPropertyBindings(this);
    panning_->Bind(CBInsideBounds, "InsideBounds");
    zoom_ = new TPropertyBindings(this);
    zoom_->Bind(CBAnimatedZoom, "Animated");
    zoom_->Bind(CBDir, "Direction");
    zoom_->Bind(CBZoomMouse, "MouseButton");
    zoom_->Bind(CBUpLeft, "UpLeftZooms");
    zoom_->Bind(CBHistory, "History");
    zoom_->Bind(CBZoomAspect, "KeepAspectRatio");
    zoom_->Bind(CBFullRepaint, "FullRepaint");
}

// When the chart goes, the ties into it are undone together: the borrowed font handler, the
// pointer and the part editors. Handlers that test chart_ then do nothing. Clearing an embedded
// editor's pointer lets the next use create a new one.
void TFormZebGeneral::Notification(TComponent* component, TOperation operation)
{
    TForm::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == chart_) {
        releaseEditedFont();
        chart_ = nullptr;
        LetGoPartEditors(*this);
    }
    if (component == fontEditor_) fontEditor_ = nullptr;
    if (component == cursorEditor_) cursorEditor_ = nullptr;
}

void TFormZebGeneral::FormCreate(TObject*)
{
    // Stays set until FormShow has filled the page, so change events raised before that do not
    // reach the chart.
    filling_ = true;
    SetAlign(alClient);
    PageControl1->SetActivePage(TabMouse);
}

void TFormZebGeneral::FormShow(TObject*)
{
    // A form made without the chart argument finds its chart in Tag, stored as an object pointer.
    // The dynamic cast leaves chart_ null when that object is of another class.
    if (!chart_)
        if (auto* chart = dynamic_cast<TCustomChart*>(reinterpret_cast<TObject*>(Tag()))) {
            chart_ = chart;
            chart_->FreeNotification(this);
        }
    if (!chart_) return;
    // Set again because the page can be shown more than once, and after the first fill the flag is
    // false. It may drop only at the end, since the calls below set controls whose handlers write
    // to the chart.
    filling_ = true;
    LoadArrowBitmaps(*BMoveUP->Glyph(), *BMoveDown->Glyph());
    RGPanning->SetItemIndex(chart_->AllowPanning());
    panning_->Read(chart_->Panning());
    CBHover->SetChecked(chart_->Hover()->Visible());
    fillWheel();
    // The combos start at 2, no action, then the zoom button's combo gets 0 and the scroll
    // button's gets 1. With zoom on the left and scrolling on the right the three read 0, 2, 1. If
    // both use the same button, the scroll entry is written last and is the one shown.
    for (TComboBox* combo : {CBLeftButton, CBMidButton, CBRightButton}) combo->SetItemIndex(2);
    TZebZoom& zoom = *chart_->Zoom();
    CBAllowZoom->SetChecked(zoom.Allow());
    // The number of animation steps is not among the bound properties, so the function passed to
    // Read sets it.
    zoom_->Read(&zoom, [&] { UDAniZoomSteps->SetPosition(zoom.AnimatedSteps()); });
    enableZoomControls();
    UDMinPix->SetPosition(zoom.MinimumPixels());
    if (zoom.Allow()) comboOf(zoom.MouseButton()).SetItemIndex(0);
    CBScrollMouse->SetItemIndex(chart_->ScrollMouseButton());
    CBScrollMouse->SetEnabled(chart_->AllowPanning() != pmNone);
    if (CBScrollMouse->Enabled()) comboOf(chart_->ScrollMouseButton()).SetItemIndex(1);
    CBZoomText->SetItemIndex(chart_->View3DOptions()->ZoomText());
    // Called directly for its enabling of the size controls; with filling_ set it writes nothing
    // to the chart.
    CBZoomTextChange(CBZoomText);
    UDTextSize->SetPosition(chart_->View3DOptions()->FontZoom());
    fillPaletteList();
    fillColorRows();
    updateCustomState();
    filling_ = false;
}

// ---- mouse ----

TComboBox& TFormZebGeneral::comboOf(TMouseButton button)
{
    // A value other than mbLeft or mbMiddle ends at the right button's combo.
    return button == mbLeft ? *CBLeftButton : button == mbMiddle ? *CBMidButton : *CBRightButton;
}

// The wheel setting lives in three places, and the first that is not pmwNone wins: panning, then
// zoom, then the chart's own. With panning at pmwNone and zoom at pmwInverted, RGWheelData and
// CBInvWheel are checked and the chart's own value is not looked at.
void TFormZebGeneral::fillWheel()
{
    TMouseWheelStyle style = pmwNone;
    if (chart_->Panning()->MouseWheel() != pmwNone) {
        RGWheelScroll->SetChecked(true);
        style = chart_->Panning()->MouseWheel();
    } else if (chart_->Zoom()->MouseWheel() != pmwNone) {
        RGWheelData->SetChecked(true);
        style = chart_->Zoom()->MouseWheel();
    } else if (chart_->ZoomWheel() == pmwNone) {
        RBWheelNone->SetChecked(true);
    } else {
        RGWheelChart->SetChecked(true);
        style = chart_->ZoomWheel();
    }
    CBInvWheel->SetChecked(style == pmwInverted);
    CBInvWheel->SetEnabled(!RBWheelNone->Checked());
}

// Gives one mouse button the action picked in its combo: 0 zooms, 1 scrolls, 2 does neither. The
// fallback is the button that takes over an action this one displaces, and partner must be that
// button's combo, because the moved action is shown there.
void TFormZebGeneral::buttonChange(TComboBox& combo, TMouseButton button, TMouseButton fallback, TComboBox& partner)
{
    if (filling_ || !chart_) return;
    TZebZoom& zoom = *chart_->Zoom();
    switch (combo.ItemIndex()) {
    case 0:
        zoom.SetAllow(true);
        zoom.SetMouseButton(button);
        // One button cannot carry both actions. Choosing zoom for the left button while it scrolls
        // moves scrolling to the right button, and the right combo changes to 1, but only if
        // panning is on, as otherwise there is no active scrolling to show.
        if (chart_->ScrollMouseButton() == button) {
            chart_->SetScrollMouseButton(fallback);
            if (chart_->AllowPanning() != pmNone) partner.SetItemIndex(1);
        }
        break;
    case 1:
        // Scrolling needs a panning mode, so picking it while panning is off turns on both
        // directions. A mode already limited to one direction is kept.
        if (chart_->AllowPanning() == pmNone) chart_->SetAllowPanning(pmBoth);
        chart_->SetScrollMouseButton(button);
        if (zoom.MouseButton() == button) {
            zoom.SetMouseButton(fallback);
            if (zoom.Allow()) partner.SetItemIndex(0);
        }
        break;
    case 2:
        // Switches off only what this button carries now. Setting the middle button to no action
        // leaves a zoom on the left button alone.
        if (zoom.Allow() && zoom.MouseButton() == button) zoom.SetAllow(false);
        if (chart_->ScrollMouseButton() == button && chart_->AllowPanning() != pmNone) chart_->SetAllowPanning(pmNone);
        break;
    default: break;
    }
}

void TFormZebGeneral::CBLeftButtonChange(TObject*) { buttonChange(*CBLeftButton, mbLeft, mbRight, *CBRightButton); }
void TFormZebGeneral::CBMidButtonChange(TObject*) { buttonChange(*CBMidButton, mbMiddle, mbRight, *CBRightButton); }
void TFormZebGeneral::CBRightButtonChange(TObject*) { buttonChange(*CBRightButton, mbRight, mbLeft, *CBLeftButton); }

void TFormZebGeneral::RGWheelClick(TObject* Sender)
{
    if (filling_ || !chart_) return;
    {
        // The radio buttons are made exclusive by hand. The guard must end with this block:
        // CBInvWheelClick, called below, returns at once while filling_ is set and the new choice
        // would not be stored.
        const TScopedValue guard(filling_, true);
        for (TRadioButton* radio : {RGWheelScroll, RGWheelData, RGWheelChart, RBWheelNone})
            radio->SetChecked(radio == Sender);
    }
    // The three settings are cleared before the chosen one is written. A value left in panning,
    // for example, would win over the new choice the next time fillWheel reads them. With
    // RBWheelNone checked they stay at pmwNone.
    chart_->Panning()->SetMouseWheel(pmwNone);
    chart_->Zoom()->SetMouseWheel(pmwNone);
    chart_->SetZoomWheel(pmwNone);
    CBInvWheel->SetEnabled(!RBWheelNone->Checked());
    CBInvWheelClick(CBInvWheel);
}

void TFormZebGeneral::CBInvWheelClick(TObject*)
{
    if (filling_ || !chart_) return;
    const TMouseWheelStyle style = CBInvWheel->Checked() ? pmwInverted : pmwNormal;
    if (RGWheelScroll->Checked()) chart_->Panning()->SetMouseWheel(style);
    else if (RGWheelData->Checked()) chart_->Zoom()->SetMouseWheel(style);
    else if (RGWheelChart->Checked()) chart_->SetZoomWheel(style);
}

// ---- zoom and scroll ----

void TFormZebGeneral::enableZoomControls()
{
    // FormShow calls this directly as well, since CBAllowZoomClick returns early while the page is
    // being filled.
    const bool allow = chart_->Zoom()->Allow();
    for (TControl* control : std::initializer_list<TControl*>{CBAnimatedZoom, UDAniZoomSteps, SEAniZoomSteps, EMinPix,
                                                              UDMinPix, CBDir, CBZoomMouse, CBUpLeft})
        control->SetEnabled(allow);
}

void TFormZebGeneral::CBAllowZoomClick(TObject*)
{
    if (filling_ || !chart_) return;
    chart_->Zoom()->SetAllow(CBAllowZoom->Checked());
    enableZoomControls();
}

void TFormZebGeneral::SEAniZoomStepsChange(TObject*)
{
    // The value comes from the up-down control, not from the edit's text. Changes that arrive
    // while the form is not showing are ignored, in addition to those made during filling.
    if (!filling_ && chart_ && Showing()) chart_->Zoom()->SetAnimatedSteps(UDAniZoomSteps->Position());
}

void TFormZebGeneral::EMinPixChange(TObject*)
{
    if (!filling_ && chart_ && Showing()) chart_->Zoom()->SetMinimumPixels(UDMinPix->Position());
}

void TFormZebGeneral::PageControl2Change(TObject*)
{
    if (!chart_) return;
    TTabSheet* tab = PageControl2->ActivePage();
    // The pen and brush editors are embedded on the first visit to their tabs. An empty tab is the
    // sign that this has not happened yet, so a control placed there beforehand would keep the
    // editor from appearing.
    if (tab == TabZoomBorder && TabZoomBorder->ControlCount() == 0)
        EmbedPenEditor(chart_->Zoom()->Pen(), *TabZoomBorder);
    else if (tab == TabZoomPattern && TabZoomPattern->ControlCount() == 0)
        EmbedBrushEditor(chart_->Zoom()->Brush(), *TabZoomPattern);
}

void TFormZebGeneral::RGPanningClick(TObject*)
{
    const int index = RGPanning->ItemIndex();
    // The group's rows must stand in the order of TPanningMode, since the index is cast to it. The
    // range test also drops the -1 of a group with no row chosen.
    if (filling_ || !chart_ || index < pmNone || index > pmBoth) return;
    chart_->SetAllowPanning(static_cast<TPanningMode>(index));
    CBScrollMouse->SetEnabled(index != pmNone);
}

void TFormZebGeneral::CBScrollMouseChange(TObject*)
{
    // The rows are cast to TMouseButton by position, so they must follow that enumeration from
    // mbLeft to mbMiddle.
    const int index = CBScrollMouse->ItemIndex();
    if (!filling_ && chart_ && index >= mbLeft && index <= mbMiddle)
        chart_->SetScrollMouseButton(static_cast<TMouseButton>(index));
}

void TFormZebGeneral::CBHoverClick(TObject*)
{
    if (!filling_ && chart_) chart_->Hover()->SetVisible(CBHover->Checked());
}

// ---- tabs ----

void TFormZebGeneral::PageControl1Change(TObject*)
{
    if (!chart_) return;
    TTabSheet* tab = PageControl1->ActivePage();
    // The cursor editor is made on the first visit and then kept. Its OnChange is attached after
    // the chart's cursor has been loaded, so loading cannot write back to the chart. The handler
    // tests chart_ again because the editor can outlive the chart.
    if (tab == TabCursor && !cursorEditor_) {
        cursorEditor_ = new TMouseCursorEdit(this);
        cursorEditor_->FreeNotification(this);
        cursorEditor_->SetCursor(chart_->Cursor());
        cursorEditor_->EditedObject = chart_;
        cursorEditor_->OnChange = [this](TMouseCursorEdit& editor) {
            if (!chart_) return;
            chart_->SetCursor(editor.Cursor());
            chart_->SetOwnCursor(editor.Cursor());
        };
        EmbedForm(*cursorEditor_, *TabCursor);
    } else if (tab == TabFont) {
        if (LBFonts->Items()->Count() == 0) {
            fillFonts();
            // Translation has to wait until fillFonts is done, because that ends by looking up the
            // row with the untranslated text "Title".
            LocalizeControl(*LBFonts);
        }
        if (LBFonts->CanFocus()) LBFonts->SetFocus();
    } else if (tab != TabFont) {
        releaseEditedFont();
    }
}

// ---- fonts ----

namespace {

// The first font among the published sub-objects, depth first in property order; components are
// references to other parts of the chart, not parts of this object, so the walk does not enter them.
// A series' marks have a row of their own; reading the property would also create them.
TZebFont* firstPublishedFont(TObject& object)
{
    for (const TPropInfo* info : object.ClassType().Properties()) {
        // Because the walk goes into each object before moving on, a font nested in an earlier
        // property wins over a direct font property that comes later. With a title object listed
        // before Font, the title's font is returned.
        if (info->Kind != pkClass || !info->Access) continue;
        if (info->ClassType && info->ClassType->InheritsFrom(TSeriesMarks::StaticClass())) continue;
        TObject* value = info->Access->GetObj(&object);
        if (!value || dynamic_cast<TComponent*>(value)) continue;
        if (auto* font = dynamic_cast<TZebFont*>(value)) return font;
        if (TZebFont* font = firstPublishedFont(*value)) return font;
    }
    return nullptr;
}

String toolRowText(const TZebCustomTool& tool)
{
    // A tool without a name is listed under its gallery name, and under an empty text if its class
    // has no chart element registration.
    if (!tool.Name().empty()) return tool.Name();
    const TChartElementClass* cls = ChartElementClassOf(tool.ClassType());
    return cls ? cls->GalleryName() : String();
}

}  // namespace

// Each row carries its font as the attached object, and the other font methods cast that object
// back without a check, so nothing but a TZebFont may be attached. A part without a font gets no
// row.
void TFormZebGeneral::fillFonts()
{
    TStrings& rows = *LBFonts->Items();
    rows.Clear();
    auto add = [&rows](const String& text, TZebFont* font) {
        if (font) rows.AddObject(text, font);
    };
    TChartLegend* legend = chart_->Legend();
    add("Legend", legend->Font());
    add("Legend title", legend->Title()->Font());
    add("Title", chart_->Title()->Font());
    add("Footer", chart_->Foot()->Font());
    add("SubTitle", chart_->SubTitle()->Font());
    add("SubFoot", chart_->SubFoot()->Font());
    const TChartSeriesList& series = chart_->SeriesList();
    for (int i = 0; i < series.Count(); ++i) {
        TChartSeries& one = *series.GetSeriesAt(i);
        const String text = one.GetTitleOrName(false);
        add(text, firstPublishedFont(one));
        // MarksOrNull lets the list leave out marks that do not exist. A series can thus give two
        // rows, its own first font and its marks' font.
        if (TSeriesMarks* marks = one.MarksOrNull()) add(text + " (Marks)", marks->Font());
    }
    for (TZebCustomTool* tool : chart_->Tools()) add(toolRowText(*tool), firstPublishedFont(*tool));
    const std::pair<const char*, TChartAxis*> axes[] = {
        {"Left Axis", chart_->LeftAxis()},     {"Right Axis", chart_->RightAxis()},
        {"Top Axis", chart_->TopAxis()},       {"Bottom Axis", chart_->BottomAxis()},
        {"Depth Top", chart_->DepthTopAxis()}, {"Depth Right", chart_->DepthAxis()}};
    auto addAxis = [&](const String& name, TChartAxis* axis) {
        if (!axis) return;
        add(name, axis->LabelsFont());
        add(name + " (Axis Title)", axis->Title()->Font());
    };
    for (const auto& [name, axis] : axes) addAxis(name, axis);
    // Custom axes are numbered from 0, so the first is listed with the number 0. A chart without a
    // custom axis list skips the loop.
    for (int i = 0; chart_->CustomAxes() && i < chart_->CustomAxes()->Count(); ++i)
        addAxis(LocalizeText("Custom axis") + " " + IntToStr(i), chart_->CustomAxes()->GetAxisAt(i));
    selectTitleRowOnly();
}

void TFormZebGeneral::selectTitleRowOnly()
{
    const int title = LBFonts->Items()->IndexOf("Title");
    for (int i = 0; i < LBFonts->Items()->Count(); ++i) LBFonts->SetSelected(i, i == title);
    LBFonts->SetItemIndex(title);
    LBFontsClick(LBFonts);
}

// Gives the borrowed font its own handler back and drops the snapshot. The exchange empties
// savedFontHandler_, and with no font borrowed the call changes nothing on the chart, so it can be
// repeated freely.
void TFormZebGeneral::releaseEditedFont()
{
    if (editedFont_) editedFont_->SetOnChange(std::exchange(savedFontHandler_, {}));
    editedFont_ = nullptr;
    appliedCopy_.reset();
}

void TFormZebGeneral::LBFontsClick(TObject*)
{
    // Must come before another handler is taken. Clicking the same row again would otherwise save
    // the form's own handler as the original, and fontChanged would call itself without end;
    // clicking another row would lose the first font's handler.
    releaseEditedFont();
    const int row = LBFonts->ItemIndex();
    if (row < 0) return;
    editedFont_ = static_cast<TZebFont*>(LBFonts->Items()->Objects(row));
    // A snapshot of the font before the edit. fontChanged compares against it to find out which
    // attributes have changed.
    appliedCopy_ = std::make_unique<TZebFont>();
    appliedCopy_->Assign(editedFont_);
    if (!fontEditor_) {
        fontEditor_ = new TZebFontEditor(this);
        fontEditor_->FreeNotification(this);
        fontEditor_->SetAlign(alClient);
        EmbedForm(*fontEditor_, *PanelFont);
    }
    fontEditor_->BindFont(editedFont_);
    // The handler is swapped after BindFont, so nothing the binding does to the font passes
    // through fontChanged.
    savedFontHandler_ = editedFont_->TakeOnChange();
    editedFont_->SetOnChange([this](TObject* sender) { fontChanged(sender); });
}

// Copies to every other selected font only the attributes the edit changed.
void TFormZebGeneral::fontChanged(TObject* sender)
{
    if (!editedFont_ || !appliedCopy_) return;
    // A change that comes while the page is not showing is not an edit made here. The font is
    // given back, and its own handler gets this one event. That handler is copied first because
    // releaseEditedFont empties savedFontHandler_.
    if (!Showing()) {
        TNotifyEvent handler = savedFontHandler_;
        releaseEditedFont();
        if (handler) handler(sender);
        return;
    }
    TZebFont& now = *editedFont_;
    TZebFont& before = *appliedCopy_;
    // The other fonts keep what the edit did not touch. If the edited font goes from size 10 to
    // 14, a selected red font of size 8 becomes size 14 and stays red with its own name and style.
    for (int i = 0; i < LBFonts->Items()->Count(); ++i) {
        auto* font = static_cast<TZebFont*>(LBFonts->Items()->Objects(i));
        if (!LBFonts->Selected(i) || font == editedFont_) continue;
        if (now.Name() != before.Name()) font->SetName(now.Name());
        if (now.Size() != before.Size()) font->SetSize(now.Size());
        if (now.Style() != before.Style()) font->SetStyle(now.Style());
        if (now.Color() != before.Color()) font->SetColor(now.Color());
        if (now.InterCharSize() != before.InterCharSize()) font->SetInterCharSize(now.InterCharSize());
        // Shadows are compared if either the font or its snapshot has one, so a shadow that
        // appears or disappears during the edit is looked at too.
        if (now.HasShadow() || before.HasShadow()) {
            TZebShadow& a = *now.Shadow();
            TZebShadow& b = *before.Shadow();
            TZebShadow& to = *font->Shadow();
            if (a.HorizSize() != b.HorizSize()) to.SetHorizSize(a.HorizSize());
            if (a.VertSize() != b.VertSize()) to.SetVertSize(a.VertSize());
            if (a.Color() != b.Color()) to.SetColor(a.Color());
            if (a.Visible() != b.Visible()) to.SetVisible(a.Visible());
            if (a.Transparency() != b.Transparency()) to.SetTransparency(a.Transparency());
            if (a.Smooth() != b.Smooth()) to.SetSmooth(a.Smooth());
        }
        if (now.Gradient()->Visible() != before.Gradient()->Visible())
            font->Gradient()->SetVisible(now.Gradient()->Visible());
    }
    // Renewing the snapshot limits the next event to what changes after this one. Without it, a
    // size copied once would be copied again with each later edit.
    before.Assign(&now);
    // The font's own handler still has to run, since it was taken off the font in LBFontsClick. It
    // runs after the other fonts have received their values.
    if (savedFontHandler_) savedFontHandler_(sender);
}

void TFormZebGeneral::LBFontsKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    if (Key != 'A' || !Shift.Contains(ssCtrl)) return;
    for (int i = 0; i < LBFonts->Items()->Count(); ++i) LBFonts->SetSelected(i, true);
    // Zeroing the key marks Ctrl+A as handled. Selecting the rows only widens the set fontChanged
    // copies to; the edited font stays the same.
    Key = 0;
}

void TFormZebGeneral::CBAllFontsClick(TObject*)
{
    if (CBAllFonts->Checked())
        for (int i = 0; i < LBFonts->Items()->Count(); ++i) LBFonts->SetSelected(i, true);
    else
        selectTitleRowOnly();
}

void TFormZebGeneral::CBZoomTextChange(TObject*)
{
    const int index = CBZoomText->ItemIndex();
    // A size of one's own applies only to the manual mode, so the edit and its up-down control are
    // enabled for that row alone. This part also runs during filling.
    ETextSize->SetEnabled(index == ztManual);
    UDTextSize->SetEnabled(index == ztManual);
    if (!filling_ && chart_ && index >= ztManual && index <= ztAuto)
        chart_->View3DOptions()->SetZoomText(static_cast<TCanvasZoomText>(index));
}

void TFormZebGeneral::ETextSizeChange(TObject*)
{
    if (!filling_ && chart_ && Showing()) chart_->View3DOptions()->SetFontZoom(UDTextSize->Position());
}

// ---- palette ----

std::vector<TColor> TFormZebGeneral::CurrentColors() const
{
    // An empty palette in the chart stands for the default colours. The result is a copy, so a
    // caller has to hand its changes back through SetColorPalette.
    if (chart_ && !chart_->ColorPalette().empty()) return chart_->ColorPalette();
    const auto colors = DefaultPaletteColors();
    return {colors.begin(), colors.end()};
}

void TFormZebGeneral::fillPaletteList()
{
    const TScopedValue guard(filling_, true);
    LBPalette->Items()->Clear();
    GetNamedPalettes()->ListNames(*LBPalette->Items(), true);
    // Row 0 is the default palette and index n from 1 on sits in row n + 1: index 3 selects row 4,
    // and LBPaletteClick turns row 4 back into 3. In a list of 10 rows the highest index accepted
    // is 8, which is row 9.
    const int index = chart_->ColorPaletteIndex();
    // A named palette's row follows the default's; an index beyond the list (a damaged file's)
    // selects none.
    if (index == 0 || index == DefaultPaletteIndex) LBPalette->SetItemIndex(0);
    else if (index >= 1 && index < LBPalette->Items()->Count() - 1) LBPalette->SetItemIndex(index + 1);
    else LBPalette->SetItemIndex(-1);
}

// The rows are empty strings because LBColorsDrawItem paints each from the palette by its index.
// What matters is their number, which must match the number of colours. The selected row is kept
// if it still exists.
void TFormZebGeneral::fillColorRows()
{
    const int selected = LBColors->ItemIndex();
    TStrings& rows = *LBColors->Items();
    rows.Clear();
    for (std::size_t i = 0; i < CurrentColors().size(); ++i) rows.Add(String());
    if (selected >= 0 && selected < rows.Count()) LBColors->SetItemIndex(selected);
    updateColorButtons();
}

void TFormZebGeneral::updateCustomState()
{
    const bool custom = chart_->ColorPaletteIndex() == CustomPaletteIndex;
    {
        const TScopedValue guard(filling_, true);
        CBCustom->SetChecked(custom);
        // The sliders are offsets from baseColors_, which is taken anew below, so they must return
        // to zero with it. Without the guard, SetPosition would reach SBLumChange and could
        // rewrite the palette from the old base.
        for (TTrackBar* bar : {SBLum, SBHue, SBSat}) {
            bar->SetPosition(0);
            bar->SetEnabled(custom);
        }
    }
    LBPalette->SetEnabled(!custom);
    GroupColors->SetEnabled(custom);
    if (custom) baseColors_ = CurrentColors();
    updateColorButtons();
}

// Deleting and editing need only a selected row, as their handlers switch to the custom palette
// themselves. The move handlers do not, so their buttons also require that the palette is already
// custom, and that there is a row to move to.
void TFormZebGeneral::updateColorButtons()
{
    const int row = LBColors->ItemIndex();
    const bool custom = chart_ && chart_->ColorPaletteIndex() == CustomPaletteIndex;
    SBDeleteColor->SetEnabled(row >= 0);
    SBEditColor->SetEnabled(row >= 0);
    BMoveUP->SetEnabled(custom && row > 0);
    BMoveDown->SetEnabled(custom && row >= 0 && row < LBColors->Items()->Count() - 1);
}

// Drop, add, delete and edit call this before they read the colours they change. The state update
// runs even when the palette is already custom, which zeroes the sliders and makes the current
// colours their base.
void TFormZebGeneral::switchToCustom()
{
    // The chart keeps the colours of its palette as its own.
    if (chart_->ColorPaletteIndex() != CustomPaletteIndex) chart_->SetColorPaletteIndex(CustomPaletteIndex);
    updateCustomState();
}

void TFormZebGeneral::applyColors()
{
    // The sliders compute from this list. Without the refresh, the next slider move would rebuild
    // the palette from the colours before the edit and undo it.
    baseColors_ = CurrentColors();
    chart_->ReassignAutoColors();
    chart_->Invalidate();
}

void TFormZebGeneral::showColor()
{
    const int row = LBColors->ItemIndex();
    const std::vector<TColor> colors = CurrentColors();
    // The caption is the colour value in hexadecimal, padded to six digits: 16 gives 000010. With
    // no row selected it is empty.
    LColor->SetCaption(row >= 0 && row < static_cast<int>(colors.size())
                           ? Format("%.6x", {static_cast<int>(colors[static_cast<std::size_t>(row)])})
                           : String());
}

void TFormZebGeneral::LBPaletteClick(TObject*)
{
    if (filling_ || !chart_) return;
    // Row 0 gives -1 and each later row one less than its position, the reverse of the mapping in
    // fillPaletteList.
    chart_->SetColorPaletteIndex(LBPalette->ItemIndex() - 1);
    fillColorRows();
    LBColors->Invalidate();
}

void TFormZebGeneral::CBCustomClick(TObject*)
{
    if (filling_ || !chart_) return;
    if (CBCustom->Checked()) {
        switchToCustom();
        fillColorRows();
        return;
    }
    // Leaving the custom palette returns to the highlighted named one. If no row is highlighted,
    // the first is chosen before the index is computed from it. The state update comes last
    // because it reads the new index from the chart.
    if (LBPalette->ItemIndex() < 0) LBPalette->SetItemIndex(0);
    chart_->SetColorPaletteIndex(LBPalette->ItemIndex() - 1);
    fillColorRows();
    LBColors->Invalidate();
    chart_->Invalidate();
    updateCustomState();
}

void TFormZebGeneral::LBColorsClick(TObject*)
{
    updateColorButtons();
    showColor();
}

void TFormZebGeneral::LBColorsDrawItem(TWinControl*, int Index, TRect Rect, TOwnerDrawState)
{
    const std::vector<TColor> colors = CurrentColors();
    TCanvas* canvas = LBColors->Canvas();
    if (!canvas) return;
    canvas->Brush()->SetColor(clWindow);
    // The background is painted before the range test, so a row without a colour comes out blank
    // instead of keeping old pixels. The swatch is inset by 2 on each side, which makes it 16 high
    // in a row of 20.
    canvas->FillRect(Rect);
    if (Index < 0 || Index >= static_cast<int>(colors.size())) return;
    canvas->Brush()->SetColor(colors[static_cast<std::size_t>(Index)]);
    canvas->Pen()->SetColor(clBlack);
    canvas->Rectangle(Rect.Left + 2, Rect.Top + 2, Rect.Right - 2, Rect.Bottom - 2);
}

void TFormZebGeneral::LBColorsDragOver(TObject*, TObject* Source, int, int, TDragState, bool& Accept)
{
    Accept = Source == LBColors && LBColors->ItemIndex() >= 0;
}

void TFormZebGeneral::LBColorsDragDrop(TObject*, TObject* Source, int X, int Y)
{
    const int from = LBColors->ItemIndex();
    // ItemAtPos with true gives -1 below the last row, so a drop on the empty area does nothing.
    // The two colours trade places and the rows between stay put: dragging the first of A B C D
    // onto the last gives D B C A.
    const int to = LBColors->ItemAtPos(TPoint{X, Y}, true);
    if (Source != LBColors || from < 0 || to < 0 || from == to) return;
    switchToCustom();
    std::vector<TColor> colors = CurrentColors();
    std::swap(colors[static_cast<std::size_t>(from)], colors[static_cast<std::size_t>(to)]);
    chart_->SetColorPalette(std::move(colors));
    LBColors->SetItemIndex(to);
    LBColors->Invalidate();
    applyColors();
}

void TFormZebGeneral::SBAddColorClick(TObject*)
{
    if (!chart_) return;
    TColor color = clWhite;
    // The dialog comes before the switch to custom, so cancelling leaves a named palette in use.
    if (!PickColor(this, color)) return;
    switchToCustom();
    std::vector<TColor> colors = CurrentColors();
    colors.push_back(color);
    chart_->SetColorPalette(std::move(colors));
    // The row is added by hand to keep the list as long as the palette, and selecting it marks the
    // new colour.
    LBColors->Items()->Add(String());
    LBColors->SetItemIndex(LBColors->Items()->Count() - 1);
    applyColors();
    updateColorButtons();
}

void TFormZebGeneral::SBDeleteColorClick(TObject*)
{
    const int row = LBColors->ItemIndex();
    if (!chart_ || row < 0) return;
    switchToCustom();
    std::vector<TColor> colors = CurrentColors();
    if (row < static_cast<int>(colors.size())) colors.erase(colors.begin() + row);
    chart_->SetColorPalette(std::move(colors));
    LBColors->Items()->Delete(row);
    // If the list has lost its selection, the row that moved up into the gap is selected, or the
    // last one. Deleting row 4 of five leaves four rows, and min(4, 3) selects row 3.
    if (LBColors->ItemIndex() < 0 && LBColors->Items()->Count() > 0)
        LBColors->SetItemIndex(std::min(row, LBColors->Items()->Count() - 1));
    applyColors();
    updateColorButtons();
}

void TFormZebGeneral::SBEditColorClick(TObject*)
{
    const int row = LBColors->ItemIndex();
    std::vector<TColor> colors = CurrentColors();
    if (!chart_ || row < 0 || row >= static_cast<int>(colors.size())) return;
    TColor color = colors[static_cast<std::size_t>(row)];
    // Cancelling, or picking the same colour again, returns before the switch to custom, so the
    // chart keeps its named palette.
    if (!PickColor(this, color) || color == colors[static_cast<std::size_t>(row)]) return;
    switchToCustom();
    // Read again because the switch may have changed which list the chart holds; the first copy
    // served the range test and the dialog.
    colors = CurrentColors();
    colors[static_cast<std::size_t>(row)] = color;
    chart_->SetColorPalette(std::move(colors));
    showColor();
    LBColors->Invalidate();
    applyColors();
}

namespace {

// Swaps two colours in its own copy of the list, stores it and lets the selection follow the moved
// colour. It does not test the indices, so both move handlers rule out the first or the last row
// before calling it.
void exchangeRows(TCustomChart& chart, TListBox& list, std::vector<TColor> colors, int from, int to)
{
    std::swap(colors[static_cast<std::size_t>(from)], colors[static_cast<std::size_t>(to)]);
    chart.SetColorPalette(std::move(colors));
    list.SetItemIndex(to);
}

}  // namespace

void TFormZebGeneral::BMoveUPClick(TObject*)
{
    const int row = LBColors->ItemIndex();
    if (!chart_ || row <= 0) return;
    exchangeRows(*chart_, *LBColors, CurrentColors(), row, row - 1);
    // The moved row may now be at the top, where the up button has to be disabled.
    updateColorButtons();
    chart_->ReassignAutoColors();
    chart_->Invalidate();
    LBColors->Invalidate();
}

void TFormZebGeneral::BMoveDownClick(TObject*)
{
    const int row = LBColors->ItemIndex();
    if (!chart_ || row < 0 || row >= LBColors->Items()->Count() - 1) return;
    exchangeRows(*chart_, *LBColors, CurrentColors(), row, row + 1);
    updateColorButtons();
    chart_->ReassignAutoColors();
    chart_->Invalidate();
    LBColors->Invalidate();
}

void TFormZebGeneral::SBLumChange(TObject*)
{
    if (filling_ || !chart_ || baseColors_.empty()) return;
    // The offsets are added as int, so a negative slider value can go below zero before the limit
    // applies: 20 - 50 becomes 0 and 200 + 60 becomes 240. Hue is limited in the same way and does
    // not wrap round.
    auto clamp = [](int v) { return std::clamp(v, 0, 240); };
    std::vector<TColor> colors;
    colors.reserve(baseColors_.size());
    // Starting from baseColors_ and not from the current palette keeps slider moves from adding
    // up: going to 30 and then to 10 shifts the base by 10, not 40.
    for (TColor base : baseColors_) {
        Word hue = 0, luminance = 0, saturation = 0;
        ColorToHLS(base, hue, luminance, saturation);
        colors.push_back(HLSToColor(clamp(hue + SBHue->Position()), clamp(luminance + SBLum->Position()),
                                    clamp(saturation + SBSat->Position())));
    }
    chart_->SetColorPalette(std::move(colors));
    LBColors->Invalidate();
    showColor();
    // applyColors is not used here because it would make the shifted colours the new base, and the
    // next move would shift them a second time.
    chart_->ReassignAutoColors();
    chart_->Invalidate();
}

void TFormZebGeneral::LoadPalette(const String& fileName)
{
    TStringList lines;
    lines.LoadFromFile(fileName);
    // The whole file is read into this list before the chart is touched, so a line that is not a
    // number throws and leaves the palette as it was. Blank lines and lines starting with // are
    // skipped, but still count in the line number of the message, which starts at 1.
    std::vector<TColor> colors;
    for (int i = 0; i < lines.Count(); ++i) {
        const String text = Trim(lines.Strings(i));
        if (text.empty() || StartsStr("//", text)) continue;
        int value = 0;
        if (!TryStrToInt(text, value))
            throw EConvertError(Format("Line %d of the palette file is not a color: '%s'", {i + 1, text}));
        colors.push_back(static_cast<TColor>(value));
    }
    // The switch comes first so that the loaded colours replace the chart's own list. applyColors
    // then makes them the slider base.
    switchToCustom();
    chart_->SetColorPalette(std::move(colors));
    fillColorRows();
    applyColors();
    updateCustomState();
}

void TFormZebGeneral::SavePalette(const String& fileName) const
{
    TStringList lines;
    // One colour to a line, as a dollar sign and eight hexadecimal digits: 16 is written as
    // $00000010. TryStrToInt in LoadPalette reads this notation back.
    for (TColor color : CurrentColors()) lines.Add(Format("%s%.8x", {String("$"), static_cast<int>(color)}));
    lines.SaveToFile(fileName);
}

void TFormZebGeneral::SBLoadClick(TObject*)
{
    if (chart_ && OpenDialog1->Execute()) LoadPalette(OpenDialog1->FileName());
}

void TFormZebGeneral::SBSaveClick(TObject*)
{
    // Saving needs no chart, since CurrentColors supplies the default colours without one.
    if (SaveDialog1->Execute()) SavePalette(SaveDialog1->FileName());
}

void TFormZebGeneral::PanelColorsResize(TObject*)
{
    // Both lists are kept 30 pixels shorter than the panel: a height of 200 gives 170. A panel
    // lower than 30 gives 0 and not a negative height.
    const int height = std::max(0, PanelColors->Height() - 30);
    LBPalette->SetHeight(height);
    LBColors->SetHeight(height);
}

void RegisterGeneralPage() { RegisterInControlGroup(TFormZebGeneral::StaticClass()); }
