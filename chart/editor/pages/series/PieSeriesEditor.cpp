#include "chart/editor/pages/series/PieSeriesEditor.h"

#include "chart/canvas/Gradient.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/Chart.h"
#include "chart/core/ControlRoutines.h"
#include "chart/core/Legend.h"
#include "chart/core/NamedPalettes.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/EditorRoutines.h"
#include "chart/editor/GradientEditor.h"
#include "chart/editor/LegendPage.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/SeriesPage.h"
#include "chart/editor/pages/series/CircledSeriesEditor.h"
#include "chart/editor/pages/series/FramedBorderEditor.h"
#include "chart/editor/pages/series/PageText.h"
#include "chart/series/PieSeries.h"
#include "chart/series/PieSettings.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/Label.h"
#include "platform/forms/PageControl.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/ScopedValue.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Strings.h"

namespace {

// The edge combo lists "None" first; the series' styles start with flat.
constexpr TEdgeStyle EdgeRows[] = {edNone, edFlat, edCurved};

int EdgeRow(TEdgeStyle style)
{
    for (int row = 0; row < 3; ++row)
        if (EdgeRows[row] == style) return row;
    return 0;
}

}  // namespace

TV_PUBLISHED(TPieSeriesEditor)
{
    Method("FormCreate", &TPieSeriesEditor::FormCreate);
    Method("FormShow", &TPieSeriesEditor::FormShow);
    Method("FormDestroy", &TPieSeriesEditor::FormDestroy);
    Method("PageControl1Change", &TPieSeriesEditor::PageControl1Change);
    Method("PageControl2Change", &TPieSeriesEditor::PageControl2Change);
    Method("PageControl3Change", &TPieSeriesEditor::PageControl3Change);
    Method("CBEdgeStyleChange", &TPieSeriesEditor::CBEdgeStyleChange);
    Method("TBBevelChange", &TPieSeriesEditor::TBBevelChange);
    Method("TBBevelBrightChange", &TPieSeriesEditor::TBBevelBrightChange);
    Method("CBOtherChange", &TPieSeriesEditor::CBOtherChange);
    Method("EOtherValueChange", &TPieSeriesEditor::EOtherValueChange);
    Method("CBColorEachClick", &TPieSeriesEditor::CBColorEachClick);
    Method("CBPaletteChange", &TPieSeriesEditor::CBPaletteChange);
    Method("CBRotatedClick", &TPieSeriesEditor::CBRotatedClick);
    Method("TBLegSizeChange", &TPieSeriesEditor::TBLegSizeChange);
    Method("TBBrightChange", &TPieSeriesEditor::TBBrightChange);
}

TV_PUBLISHED(TDonutSeriesEditor)
{
    Method("FormCreate", &TDonutSeriesEditor::FormCreate);
    Method("FormShow", &TDonutSeriesEditor::FormShow);
    Method("FormDestroy", &TDonutSeriesEditor::FormDestroy);
    Method("EDonutChange", &TDonutSeriesEditor::EDonutChange);
}

TPieSeriesEditor::TPieSeriesEditor(TComponent* owner) : TForm(owner)
{
    updating_ = true;
    InitEditorForm(*this, "TPieSeriesEditor");
    updating_ = false;
}

void TPieSeriesEditor::Loaded()
{
    TForm::Loaded();
    TPieSeriesEditorControls::FindControls(*this);
    bindings_ = new TPropertyBindings(this);
    bindings_->Bind(UDExpBig, "ExplodeBiggest");
    bindings_->Bind(CBDark3d, "Dark3D");
    bindings_->Bind(CBPatterns, "UsePatterns");
    bindings_->Bind(CBMultiple, "MultiPie");
    bindings_->Bind(EOtherLabel, "OtherSlice.Text");
    bindings_->Bind(UDAngleSize, "AngleSize");
    bindings_->Bind(CBMarksAutoPosition, "AutoMarkPosition");
    bindings_->Bind(TBDark, "DarkPen");
    bindings_->Bind(CBVertCenter, "PieMarks.VertCenter");
    bindings_->Bind(CBMarksInside, "PieMarks.InsideSlice");
    bindings_->Bind(CBRotateStyle, "PieMarks.RotateStyle");
    bindings_->Bind(CBMarksEmpty, "PieMarks.EmptySlice");
    bindings_->Bind(CBBevelBorder, "Bevel.UseBorder");
    bindings_->Bind(TBTransp, "Transparency");
}

void TPieSeriesEditor::Notification(TComponent* component, TOperation operation)
{
    TForm::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == bindings_) bindings_ = nullptr;
    if (component == circledPage_) circledPage_ = nullptr;
    if (component == series_) {
        series_ = nullptr;
        if (bindings_) bindings_->Read(nullptr);
        if (!IsDestroying() && PageControl1) {
            PageControl1->SetEnabled(false);
            BColor->LinkProperty(nullptr, String());
        }
    }
}

void TPieSeriesEditor::FormCreate(TObject*)
{
    SetBorderStyle(bsSizeable);
    PageControl1->SetActivePage(TabOptions);
}

void TPieSeriesEditor::FormShow(TObject*)
{
    auto* series = dynamic_cast<TPieSeries*>(reinterpret_cast<TObject*>(Tag()));
    if (series) {
        if (series_ && series_ != series) series_->RemoveFreeNotification(this);
        series_ = series;
        series_->FreeNotification(this);
        const TScopedValue loading(updating_, true);
        bindings_->Read(series, [&] {
            BColor->LinkProperty(series, "SeriesColor");
            TCustomAxisPanel* chart = series->ParentChart();
            CBDark3d->SetEnabled(chart && chart->View3D());
            CBColorEach->SetChecked(series->ColorEachPoint());
            BColor->SetEnabled(!series->ColorEachPoint());
            CBPalette->Items()->Clear();
            GetNamedPalettes()->ListNames(*CBPalette->Items(), true);
            auto* custom = dynamic_cast<TCustomChart*>(chart);
            CBPalette->SetEnabled(chart != nullptr && series->ColorEachPoint());
            CBPalette->SetItemIndex(custom ? custom->ColorPaletteIndex() + 1 : 0);
            TPieOtherSlice& other = *series->OtherSlice();
            EOtherValue->SetText(FloatToStr(other.Value()));
            CBOther->SetItemIndex(static_cast<int>(other.Style()));
            enableOther();
            TPieMarks& marks = *series->PieMarks();
            TBLegSize->SetPosition(marks.LegSize());
            LLegSize->SetCaption(IntToStr(marks.LegSize()));
            CBRotated->SetChecked(marks.Rotated());
            CBRotateStyle->SetEnabled(marks.Rotated());
            TBBright->SetPosition(series->GradientBright());
            LBright->SetCaption(IntToStr(series->GradientBright()));
            TBBevelBright->SetPosition(series->Bevel()->Bright());
            LBevelBright->SetCaption(IntToStr(series->Bevel()->Bright()));
            TBBevel->SetPosition(series->BevelPercent());
            LBevelPerc->SetCaption(IntToStr(series->BevelPercent()));
            CBEdgeStyle->SetItemIndex(EdgeRow(series->EdgeStyle()));
        });
        EnsureCircledEditor();
        // Outside a series form the circled settings get a tab of this page.
        if (circledPage_ && !circledPage_->Parent()) {
            auto* tab = new TTabSheet(this);
            tab->SetPageControl(PageControl1);
            tab->SetCaption("Circled");
            circledPage_->SetAlign(alClient);
            EmbedEditorForm(*circledPage_, *tab, reinterpret_cast<std::int64_t>(series));
        }
    }
    PageControl1->SetActivePage(TabOptions);
    LocalizeControl(*this);
}

void TPieSeriesEditor::EnsureCircledEditor()
{
    if (circledPage_ || !series_) return;
    circledPage_ = AddCircledEditorTab(*this, series_);
    if (circledPage_) circledPage_->FreeNotification(this);
}

void TPieSeriesEditor::FormDestroy(TObject*)
{
    if (circledPage_) std::exchange(circledPage_, nullptr)->Free();
    if (series_) series_->RemoveFreeNotification(this);
    series_ = nullptr;
}

void TPieSeriesEditor::PageControl1Change(TObject*)
{
    TPieSeries* s = series_;
    if (!s) return;
    TTabSheet* page = PageControl1->ActivePage();
    if (page == TabFrame && TabFrame->ControlCount() == 0) {
        EmbedFramedBorderEditor(*TabFrame, s->Frame());
    } else if (page == TabGradient && TabGradient->ControlCount() == 1) {
        EmbedGradientEditor(s->Gradient(), *TabGradient);
    } else if (page == PageControl2->Parent()) {
        PageControl2Change(PageControl2);
    }
}

void TPieSeriesEditor::PageControl2Change(TObject*)
{
    if (series_ && PageControl2->ActivePage() == TabPen && TabPen->ControlCount() == 0)
        EmbedPenEditor(series_->PiePen(), *TabPen);
}

void TPieSeriesEditor::PageControl3Change(TObject*)
{
    if (!series_ || PageControl3->ActivePage() != TabGroupLegend || TabGroupLegend->ControlCount() != 0) return;
    auto* page = TFormZebLegend::CreateForLegend(this, series_->OtherSlice()->Legend());
    page->SetAlign(alClient);
    EmbedForm(*page, *TabGroupLegend);
}

void TPieSeriesEditor::enableOther()
{
    const bool grouped = CBOther->ItemIndex() > 0;
    EOtherValue->SetEnabled(grouped);
    EOtherLabel->SetEnabled(grouped);
}

void TPieSeriesEditor::CBEdgeStyleChange(TObject*)
{
    const int row = CBEdgeStyle->ItemIndex();
    if (series_ && !updating_ && row >= 0 && row < 3) series_->SetEdgeStyle(EdgeRows[row]);
}

void TPieSeriesEditor::TBBevelChange(TObject*)
{
    auto* s = writable();
    if (!s) return;
    s->SetBevelPercent(TBBevel->Position());
    LBevelPerc->SetCaption(IntToStr(s->BevelPercent()));
}

void TPieSeriesEditor::TBBevelBrightChange(TObject*)
{
    LBevelBright->SetCaption(IntToStr(TBBevelBright->Position()));
    if (series_ && !updating_) series_->Bevel()->SetBright(TBBevelBright->Position());
}

void TPieSeriesEditor::CBOtherChange(TObject*)
{
    if (series_ && !updating_ && CBOther->ItemIndex() >= 0)
        series_->OtherSlice()->SetStyle(static_cast<TPieOtherStyle>(CBOther->ItemIndex()));
    enableOther();
}

// While the user types, a text that is not a number yet keeps the threshold.
void TPieSeriesEditor::EOtherValueChange(TObject*)
{
    double value;
    if (series_ && !updating_ && TypedNumber(*EOtherValue, FloatToStr(series_->OtherSlice()->Value()), value))
        series_->OtherSlice()->SetValue(value);
}

void TPieSeriesEditor::CBColorEachClick(TObject*)
{
    if (!series_ || updating_) return;
    series_->SetColorEachPoint(CBColorEach->Checked());
    BColor->SetEnabled(!series_->ColorEachPoint());
    CBPalette->SetEnabled(series_->ParentChart() && series_->ColorEachPoint());
}

void TPieSeriesEditor::CBPaletteChange(TObject*)
{
    if (!series_ || updating_ || CBPalette->ItemIndex() < 0) return;
    if (auto* chart = dynamic_cast<TCustomChart*>(series_->ParentChart()))
        chart->SetColorPaletteIndex(CBPalette->ItemIndex() - 1);
}

void TPieSeriesEditor::CBRotatedClick(TObject*)
{
    CBRotateStyle->SetEnabled(CBRotated->Checked());
    if (series_ && !updating_) series_->PieMarks()->SetRotated(CBRotated->Checked());
}

void TPieSeriesEditor::TBLegSizeChange(TObject*)
{
    LLegSize->SetCaption(IntToStr(TBLegSize->Position()));
    if (series_ && !updating_) series_->PieMarks()->SetLegSize(TBLegSize->Position());
}

void TPieSeriesEditor::TBBrightChange(TObject*)
{
    LBright->SetCaption(IntToStr(TBBright->Position()));
    if (series_ && !updating_) series_->SetGradientBright(TBBright->Position());
}

// ---- donut ----

TDonutSeriesEditor::TDonutSeriesEditor(TComponent* owner) : TForm(owner)
{
    updating_ = true;
    InitEditorForm(*this, "TDonutSeriesEditor");
    updating_ = false;
}

void TDonutSeriesEditor::Loaded()
{
    TForm::Loaded();
    TDonutSeriesEditorControls::FindControls(*this);
}

void TDonutSeriesEditor::Notification(TComponent* component, TOperation operation)
{
    TForm::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == piePage_) piePage_ = nullptr;
    if (component == series_) series_ = nullptr;
}

void TDonutSeriesEditor::FormCreate(TObject*) { SetBorderStyle(bsSizeable); }

void TDonutSeriesEditor::FormShow(TObject*)
{
    auto* series = dynamic_cast<TPieSeries*>(reinterpret_cast<TObject*>(Tag()));
    if (!series) return;
    if (series_ && series_ != series) series_->RemoveFreeNotification(this);
    series_ = series;
    series_->FreeNotification(this);
    if (!piePage_ && Parent()) {
        piePage_ = static_cast<TPieSeriesEditor*>(
            AddSeriesEditorTab(Parent(), TPieSeriesEditor::StaticClass(), series, "Donut", 1));
        if (piePage_) {
            piePage_->FreeNotification(this);
            piePage_->EnsureCircledEditor();
        }
    }
    const TScopedValue loading(updating_, true);
    UDDonut->SetPosition(series->DonutPercent());
}

void TDonutSeriesEditor::FormDestroy(TObject*)
{
    if (piePage_) std::exchange(piePage_, nullptr)->Free();
    if (series_) series_->RemoveFreeNotification(this);
    series_ = nullptr;
}

void TDonutSeriesEditor::EDonutChange(TObject*)
{
    if (series_ && !updating_ && Showing()) series_->SetDonutPercent(UDDonut->Position());
}

void StartPieSeriesEditorUnit()
{
    RegisterInControlGroup(TPieSeriesEditor::StaticClass());
    RegisterClass(TDonutSeriesEditor::StaticClass());
}
