/*
 * Runs the print preview form: the user picks a printer, orientation, margins and resolution, sees
 * the page and prints it. FormCreate builds the preview panel, and FormShow gives it the chart
 * passed in Tag and fills the controls from that chart and the global printer. The handlers then
 * write each change straight to the chart or printer and repaint, so closing the form undoes
 * nothing. Margin changes meet in marginsChanged, which brings the margin controls and the reset
 * button in line with the chart. openingMargins_ holds what reset goes back to.
 */
#include "chart/editor/ChartPreview.h"

#include "chart/canvas/Gradient.h"
#include "chart/canvas/Shadow.h"
#include "chart/core/ControlRoutines.h"
#include "chart/core/EditorRegistry.h"
#include "chart/core/HourGlass.h"
#include "chart/core/ZebPanel.h"
#include "chart/editor/ChartPagesUnit.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/EditorRoutines.h"
#include "chart/editor/PreviewPanel.h"
#include "chart/editor/PreviewPanelEditor.h"
#include "chart/editor/PropertyBindings.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/GroupBox.h"
#include "platform/forms/PrintDialogs.h"
#include "platform/forms/Printers.h"
#include "platform/forms/RadioGroup.h"
#include "platform/forms/StdCtrls.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Graphic.h"
#include "platform/rtl/ScopedValue.h"
#include "platform/rtl/StringList.h"

// Older versions kept the placement directly under the maker's key.
const char* const OldPrintPreviewRegistryKey = "SOFTWARE\\Norvik Software\\PrintPreview";

namespace {
// The printer turns landscape when the dialog first opens in a run; later openings keep the
// orientation the user chose.
bool landscapeAtFirstOpening = true;
}  // namespace

TV_PUBLISHED(TChartPreview)
{
    Method("FormCreate", &TChartPreview::FormCreate);
    Method("FormShow", &TChartPreview::FormShow);
    Method("FormClose", &TChartPreview::FormClose);
    Method("CBPrintersChange", &TChartPreview::CBPrintersChange);
    Method("BSetupPrinterClick", &TChartPreview::BSetupPrinterClick);
    Method("BPrintClick", &TChartPreview::BPrintClick);
    Method("OrientationClick", &TChartPreview::OrientationClick);
    Method("ResolutionChange", &TChartPreview::ResolutionChange);
    Method("ShowMarginsClick", &TChartPreview::ShowMarginsClick);
    Method("BResetClick", &TChartPreview::BResetClick);
    Method("CBPropClick", &TChartPreview::CBPropClick);
    Method("CBPrintPanelClick", &TChartPreview::CBPrintPanelClick);
    Method("Button1Click", &TChartPreview::Button1Click);
    Method("TriUpClick", &TChartPreview::TriUpClick);
}

TChartPreview::TChartPreview(TComponent* owner) : TForm(owner)
{
    InitEditorForm(*this, "TChartPreview");
}

// The controls must be found first, because the binding and the margin group below take their
// pointers. The array order left, top, right, bottom fixes the side numbers 0 to 3 that
// changeMargin receives.
void TChartPreview::Loaded()
{
    TForm::Loaded();
    TChartPreviewControls::FindControls(*this);
    page_ = new TPropertyBindings(this);
    page_->Bind(CBBitmap, "AsBitmap");
    margins_ = std::make_unique<TMarginControls>(std::array{UDLeftMa, UDTopMa, UDRightMa, UDBotMa});
    margins_->OnChange = [this](int side, int value) { changeMargin(side, value); };
}

// Null until FormCreate has made the preview panel, and afterwards while that panel has no chart,
// so handlers test the result before using it.
TCustomZebPanel* TChartPreview::Chart() const { return ZebPreviewPanel1 ? ZebPreviewPanel1->Panel() : nullptr; }

void TChartPreview::FormCreate(TObject*)
{
    setupDialog_ = new TPrinterSetupDialog(this);
    TBitmap up, down;
    LoadArrowBitmaps(up, down);
    TriUp->Picture()->Assign(&up);
    TriDown->Picture()->Assign(&down);
    // Both arrows share one left edge; TriUpClick shows one and hides the other.
    TriDown->SetLeft(TriUp->Left());
    // Run once by hand so that the group's height, its controls and the arrows agree before the
    // form is seen.
    TriUpClick(TriUp);
    ZebPreviewPanel1 = new TZebPreviewPanel(this);
    ZebPreviewPanel1->SetName("ZebPreviewPanel1");
    ZebPreviewPanel1->PaperShadow()->SetColor(static_cast<TColor>(0x818181));
    ZebPreviewPanel1->PaperShadow()->SetSize(4);
    TZebGradient& back = *ZebPreviewPanel1->Gradient();
    back.SetDirection(gdFromTopLeft);
    back.SetEndColor(clGray);
    back.SetVisible(true);
    ZebPreviewPanel1->SetAlign(alClient);
    ZebPreviewPanel1->SetParent(this);
    ZebPreviewPanel1->SetOnChangeMargins(
        [this](TObject* sender, bool disable, TRect& margins) { marginsChanged(sender, disable, margins); });
    // The move has to come before the load, which reads only the new key; otherwise a placement
    // saved under the old key would be missed.
    MoveRegistryKey(OldPrintPreviewRegistryKey, PrintPreviewRegistryKey);
    LoadFormPlacement(*this, PrintPreviewRegistryKey, true, true);
}

// Rows keep the order of the printer list, so a row number is also a printer index;
// CBPrintersChange relies on this.
void TChartPreview::fillPrinters()
{
    CBPrinters->Items()->Clear();
    for (const String& name : Printer()->Printers()) CBPrinters->Items()->Add(name);
    CBPrinters->SetItemIndex(Printer()->PrinterIndex());
}

void TChartPreview::FormShow(TObject*)
{
    // Tag carries the chart as a TObject pointer in integer form, so the caller must store it
    // converted to TObject*. With a zero Tag or an object of another class the cast gives null and
    // the panel keeps the chart it has.
    if (auto* chart = dynamic_cast<TCustomZebPanel*>(reinterpret_cast<TObject*>(Tag())))
        ZebPreviewPanel1->SetPanel(chart);
    fillPrinters();
    const bool printers = CBPrinters->Items()->Count() > 0;
    // Headless runs print into a file: that counts as a printer for printing.
    const bool printable = printers || !Printer()->OutputFileName().empty();
    BPrint->SetEnabled(printable);
    // The setup dialog needs a real printer; an output file alone enables printing and orientation
    // but not this button.
    BSetupPrinter->SetEnabled(printers);
    Orientation->SetEnabled(printable);
    if (printable && !Printer()->Printing()) {
        if (landscapeAtFirstOpening) {
            Printer()->SetOrientation(poLandscape);
            landscapeAtFirstOpening = false;
        }
        Orientation->SetItemIndex(Printer()->Orientation() == poLandscape ? 1 : 0);
    }
    TCustomZebPanel* chart = Chart();
    if (chart) {
        {
            // The guard makes CBPropClick return at once, so showing the chart's setting does not
            // count as the user changing it.
            const TScopedValue guard(settingProportional_, true);
            CBProp->SetChecked(chart->PrintProportional());
        }
        // The control's position is the chart's resolution shifted by 100: -30 shows as 70, and
        // ResolutionChange turns 70 back into -30.
        Resolution->SetPosition(chart->PrintResolution() + 100);
        // Taken before RefreshMargins, which may replace the margins with proportional ones; reset
        // must return to those the chart came with.
        openingMargins_ = chart->PrintMargins();
        RefreshMargins();
    } else {
        for (TControl* c : std::initializer_list<TControl*>{CBProp, Resolution, GroupMargins, BPrint})
            c->SetEnabled(false);
    }
    // Comes after RefreshMargins, whose comparison may have enabled the button although the user
    // has changed nothing yet.
    BReset->SetEnabled(false);
    page_->Read(ZebPreviewPanel1);
    CBPrintPanel->SetChecked(PrintPanelBackground);
    LocalizeControl(*this);
}

void TChartPreview::FormClose(TObject*, TCloseAction&) { SaveFormPlacement(*this, PrintPreviewRegistryKey, true, true); }

void TChartPreview::repaintPage() { ZebPreviewPanel1->Invalidate(); }

// With proportional printing on and a printer listed, the margins are first recomputed to keep the
// chart's aspect; otherwise the chart's own are shown. Called after a change of printer,
// orientation or the proportional check, since each can alter the result.
void TChartPreview::RefreshMargins()
{
    TCustomZebPanel* chart = Chart();
    if (!chart) return;
    if (chart->PrintProportional() && CBPrinters->Items()->Count() > 0) {
        try {
            chart->SetPrintMargins(chart->AspectKeepingMargins());
        } catch (const EPrinter&) {
            // The margins stay as they are.
        }
    }
    TRect margins = chart->PrintMargins();
    marginsChanged(this, false, margins);
    repaintPage();
}

// Serves both the preview panel's margin event and this form's own calls. The panel can ask for
// proportional printing to end; the form passes false to leave it as it is.
void TChartPreview::marginsChanged(TObject*, bool disableProportional, TRect& margins)
{
    margins_->Show({margins.Left, margins.Top, margins.Right, margins.Bottom});
    if (disableProportional && Chart()) {
        Chart()->SetPrintProportional(false);
        // The chart is already switched off above, so the check box is only brought in line,
        // without CBPropClick running a second refresh.
        const TScopedValue guard(settingProportional_, true);
        CBProp->SetChecked(false);
    }
    if (Chart()) BReset->SetEnabled(Chart()->PrintMargins() != openingMargins_);
}

void TChartPreview::changeMargin(int side, int value)
{
    TCustomZebPanel* chart = Chart();
    // Values set while the form is not showing are not edits by the user and must not reach the
    // chart.
    if (!chart || !Showing()) return;
    TRect margins = chart->PrintMargins();
    const TMarginControls::TValues sides{margins.Left, margins.Top, margins.Right, margins.Bottom};
    // A value that does not fit with the other three sides is refused: the control gets the
    // chart's current value back and the chart stays untouched.
    if (!TMarginControls::FitsPercent(sides, side, value)) {
        margins_->PutBack(side, sides[side]);
        return;
    }
    (side == 0 ? margins.Left : side == 1 ? margins.Top : side == 2 ? margins.Right : margins.Bottom) = value;
    chart->SetPrintMargins(margins);
    repaintPage();
    CBProp->SetChecked(false);  // its click turns proportional printing off
    // Must follow the uncheck, because CBPropClick enables the button outright; the comparison
    // here has the last word. Typing the opening value again therefore disables it.
    BReset->SetEnabled(chart->PrintMargins() != openingMargins_);
}

void TChartPreview::CBPropClick(TObject*)
{
    if (settingProportional_ || !Chart()) return;
    Chart()->SetPrintProportional(CBProp->Checked());
    RefreshMargins();
    BReset->SetEnabled(!CBProp->Checked());
}

void TChartPreview::BResetClick(TObject*)
{
    if (!Chart()) return;
    Chart()->SetPrintMargins(openingMargins_);
    // marginsChanged takes a modifiable reference, so it gets a copy and the stored opening
    // margins stay intact.
    TRect margins = openingMargins_;
    marginsChanged(this, false, margins);
    repaintPage();
    BReset->SetEnabled(false);
}

void TChartPreview::CBPrintersChange(TObject*)
{
    const int index = CBPrinters->ItemIndex();
    if (index < 0 || Printer()->Printing()) return;
    Printer()->SetPrinterIndex(index);
    // The newly chosen printer may have another orientation, so the radio group is read from it
    // first; OrientationClick then writes the same value back and refreshes the margins for that
    // printer.
    Orientation->SetItemIndex(Printer()->Orientation() == poLandscape ? 1 : 0);
    OrientationClick(Orientation);
}

// Toggles the margins group, with the height as its only state: exactly 168 means expanded and
// collapses, any other height expands. Another expanded height would have to be changed in this
// constant.
void TChartPreview::TriUpClick(TObject*)
{
    constexpr int expanded = 168;
    const bool collapse = GroupMargins->Height() == expanded;
    GroupMargins->SetHeight(collapse ? ShowMargins->Top() - 2 : expanded);
    // Collapsed, the section would show the tops of its controls under its caption: they hide.
    for (int i = 0; i < GroupMargins->ControlCount(); ++i)
        if (TControl* c = GroupMargins->Controls(i); c != TriUp && c != TriDown) c->SetVisible(!collapse);
    TriDown->SetVisible(collapse);
    TriUp->SetVisible(!collapse);
}

void TChartPreview::BSetupPrinterClick(TObject*)
{
    // A cancelled dialog changes nothing. An accepted one may have switched printer or
    // orientation, so the list, radio group and margins are all read again.
    if (!setupDialog_->Execute()) return;
    fillPrinters();
    Orientation->SetItemIndex(Printer()->Orientation() == poLandscape ? 1 : 0);
    RefreshMargins();
}

void TChartPreview::OrientationClick(TObject*)
{
    const int index = Orientation->ItemIndex();
    // No choice, or a job in progress, leaves the printer's orientation alone.
    if (index < 0 || Printer()->Printing()) return;
    Printer()->SetOrientation(index == 1 ? poLandscape : poPortrait);
    RefreshMargins();
}

void TChartPreview::ResolutionChange(TObject*)
{
    if (!Chart()) return;
    Chart()->SetPrintResolution(Resolution->Position() - 100);
    repaintPage();
}

void TChartPreview::ShowMarginsClick(TObject*)
{
    ZebPreviewPanel1->Margins()->SetVisible(ShowMargins->Checked());
    repaintPage();
}

void TChartPreview::CBPrintPanelClick(TObject*)
{
    // The setting is a variable outside the form, so it outlives this dialog and is not tied to
    // one chart.
    PrintPanelBackground = CBPrintPanel->Checked();
    repaintPage();
}

void TChartPreview::BPrintClick(TObject*)
{
    // Lives until the handler returns, which keeps the wait cursor up for the whole print call.
    HourGlass wait;
    ZebPreviewPanel1->Print();
}

void TChartPreview::Button1Click(TObject*)
{
    // The editor works on the live preview panel, and the owning pointer frees it once the modal
    // loop ends.
    TOwnedPtr<TFormPreviewPanelEditor> editor(new TFormPreviewPanelEditor(this, ZebPreviewPanel1));
    editor->ShowModal();
}

void RegisterChartPreview() { RegisterInControlGroup(TChartPreview::StaticClass()); }
