#include "chart/editor/pages/tools/SeriesToolPages.h"

#include <algorithm>

#include "chart/core/ChartSeries.h"
#include "chart/core/ControlRoutines.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/FontEditor.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/pages/tools/ToolPageRoutines.h"
#include "chart/tools/FibonacciTool.h"
#include "chart/tools/SeriesBandTool.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/GroupBox.h"
#include "platform/forms/Label.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/RadioGroup.h"
#include "platform/rtl/Convert.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/ScopedValue.h"
#include "platform/rtl/Strings.h"

// ---- series band ----

TV_PUBLISHED(TSeriesBandToolEdit)
{
    Method("FormShow", &TSeriesBandToolEdit::FormShow);
    Method("CBSeries2Change", &TSeriesBandToolEdit::CBSeries2Change);
    Method("TBTranspChange", &TSeriesBandToolEdit::TBTranspChange);
    Method("EBoundChange", &TSeriesBandToolEdit::EBoundChange);
    Method("PageControl1Change", &TSeriesBandToolEdit::PageControl1Change);
}

TSeriesBandToolEdit::TSeriesBandToolEdit(TComponent* owner) : TSeriesToolEditor(owner, nullptr)
{
    InitDerivedPage("TSeriesBandToolEdit");
}

void TSeriesBandToolEdit::Loaded()
{
    TSeriesToolEditor::Loaded();
    TSeriesBandToolEditControls::FindControls(*this);
    bindings_ = new TPropertyBindings(this);
    bindings_->Bind(CBDrawBehindSeries, "DrawBehindSeries");
    bindings_->Bind(RGCondition, "Condition");
}

void TSeriesBandToolEdit::FormShow(TObject* Sender)
{
    TSeriesToolEditor::FormShow(Sender);
    band_ = dynamic_cast<TSeriesBandTool*>(tool_);
    bindings_->Read(band_, [this] {
        FillSeriesCombo(*CBSeries2, band_->Series2(), band_->ParentChart());
        SetupTransparencyBar(*TBTransp, *LTransp, band_->Transparency());
        EBound->SetText(FloatToStr(band_->BoundValue()));
    });
    if (band_) EBound->SetEnabled(band_->Series2() == nullptr);
}

void TSeriesBandToolEdit::CBSeries2Change(TObject*)
{
    if (!band_ || bindings_->Filling()) return;
    band_->SetSeries2(static_cast<TChartSeries*>(CBSeries2->GetSelectedObject()));
    EBound->SetEnabled(band_->Series2() == nullptr);
}

void TSeriesBandToolEdit::TBTranspChange(TObject*)
{
    LTransp->SetCaption(IntToStr(TBTransp->Position()));
    if (band_ && !bindings_->Filling()) band_->SetTransparency(TBTransp->Position());
}

void TSeriesBandToolEdit::EBoundChange(TObject*)
{
    double value = 0;
    if (band_ && !bindings_->Filling() && TypedNumber(*EBound, FloatToStr(band_->BoundValue()), value))
        band_->SetBoundValue(value);
}

void TSeriesBandToolEdit::PageControl1Change(TObject*)
{
    if (!band_) return;
    TTabSheet* tab = PageControl1->ActivePage();
    if (tab == TabBorder) EmbedPenTabOnce(*TabBorder, band_->Pen());
    if (tab == TabPattern) EmbedBrushTabOnce(*TabPattern, band_->Brush());
}

// ---- series region ----

TV_PUBLISHED(TSeriesRegionEditor)
{
    Method("FormCreate", &TSeriesRegionEditor::FormCreate);
    Method("FormShow", &TSeriesRegionEditor::FormShow);
    Method("ELowerChange", &TSeriesRegionEditor::ELowerChange);
    Method("EUpperChange", &TSeriesRegionEditor::EUpperChange);
    Method("EOriginChange", &TSeriesRegionEditor::EOriginChange);
    Method("CBAutoBoundsClick", &TSeriesRegionEditor::CBAutoBoundsClick);
    Method("TBTranspChange", &TSeriesRegionEditor::TBTranspChange);
    Method("PageControl1Change", &TSeriesRegionEditor::PageControl1Change);
}

TSeriesRegionEditor::TSeriesRegionEditor(TComponent* owner) : TSeriesToolEditor(owner, nullptr)
{
    InitDerivedPage("TSeriesRegionEditor");
}

void TSeriesRegionEditor::Loaded()
{
    TSeriesToolEditor::Loaded();
    TSeriesRegionEditorControls::FindControls(*this);
    bindings_ = new TPropertyBindings(this);
    bindings_->Bind(CBUseOrigin, "UseOrigin");
    bindings_->Bind(CBBehind, "DrawBehindSeries");
}

void TSeriesRegionEditor::FormCreate(TObject* Sender)
{
    TSeriesToolEditor::FormCreate(Sender);
    PageControl1->SetActivePage(TabOptions);
}

void TSeriesRegionEditor::FormShow(TObject* Sender)
{
    TSeriesToolEditor::FormShow(Sender);
    region_ = dynamic_cast<TSeriesRegionTool*>(tool_);
    // The bounds and origin are numbers typed as text; automatic bounds disable the typed ones.
    bindings_->Read(region_, [this] {
        EOrigin->SetText(FloatToStr(region_->Origin()));
        CBAutoBounds->SetChecked(region_->AutoBounds());
        SetupTransparencyBar(*TBTransp, *LTransp, region_->Transparency());
        ELower->SetText(FloatToStr(region_->LowerBound()));
        EUpper->SetText(FloatToStr(region_->UpperBound()));
    });
    if (!region_) return;
    ELower->SetEnabled(!CBAutoBounds->Checked());
    EUpper->SetEnabled(!CBAutoBounds->Checked());
    ButtonColor1->LinkProperty(region_, "Color");
}

void TSeriesRegionEditor::ELowerChange(TObject*)
{
    double value = 0;
    if (region_ && !bindings_->Filling() && TypedNumber(*ELower, FloatToStr(region_->LowerBound()), value))
        region_->SetLowerBound(value);
}

void TSeriesRegionEditor::EUpperChange(TObject*)
{
    double value = 0;
    if (region_ && !bindings_->Filling() && TypedNumber(*EUpper, FloatToStr(region_->UpperBound()), value))
        region_->SetUpperBound(value);
}

void TSeriesRegionEditor::EOriginChange(TObject*)
{
    double value = 0;
    if (region_ && !bindings_->Filling() && TypedNumber(*EOrigin, FloatToStr(region_->Origin()), value))
        region_->SetOrigin(value);
}

void TSeriesRegionEditor::CBAutoBoundsClick(TObject*)
{
    if (!region_ || bindings_->Filling()) return;
    region_->SetAutoBounds(CBAutoBounds->Checked());
    ELower->SetEnabled(!CBAutoBounds->Checked());
    EUpper->SetEnabled(!CBAutoBounds->Checked());
}

void TSeriesRegionEditor::TBTranspChange(TObject*)
{
    LTransp->SetCaption(IntToStr(TBTransp->Position()));
    if (region_ && !bindings_->Filling()) region_->SetTransparency(TBTransp->Position());
}

void TSeriesRegionEditor::PageControl1Change(TObject*)
{
    if (!region_) return;
    TTabSheet* tab = PageControl1->ActivePage();
    if (tab == TabBorder) EmbedPenTabOnce(*TabBorder, region_->Pen());
    if (tab == TabPattern) EmbedBrushTabOnce(*TabPattern, region_->Brush());
    if (tab == TabOrigin) EmbedPenTabOnce(*TabOrigin, region_->OriginPen());
}

// ---- Fibonacci ----

TV_PUBLISHED(TFibonacciEditor)
{
    Method("FormShow", &TFibonacciEditor::FormShow);
    Method("Button2Click", &TFibonacciEditor::Button2Click);
    Method("ETrendChange", &TFibonacciEditor::ETrendChange);
    Method("ELevelChange", &TFibonacciEditor::ELevelChange);
    Method("ELevelValueChange", &TFibonacciEditor::ELevelValueChange);
    Method("Button1Click", &TFibonacciEditor::Button1Click);
    Method("BRemoveLevelClick", &TFibonacciEditor::BRemoveLevelClick);
    Method("Button3Click", &TFibonacciEditor::Button3Click);
}

TFibonacciEditor::TFibonacciEditor(TComponent* owner) : TSeriesToolEditor(owner, nullptr)
{
    InitDerivedPage("TFibonacciEditor");
}

void TFibonacciEditor::Loaded()
{
    TSeriesToolEditor::Loaded();
    TFibonacciEditorControls::FindControls(*this);
    bindings_ = new TPropertyBindings(this);
    bindings_->Bind(CBStyle, "DrawStyle");
    bindings_->Bind(CBLabels, "ShowLabels");
    bindings_->Bind(UDAngle, "LabelsAngle");
}

void TFibonacciEditor::FormShow(TObject* Sender)
{
    TSeriesToolEditor::FormShow(Sender);
    fibonacci_ = dynamic_cast<TFibonacciTool*>(tool_);
    // The trend's ends are numbers typed as text.
    bindings_->Read(fibonacci_, [this] {
        BTrendPen->LinkPen(fibonacci_->TrendPen());
        EXStart->SetText(FloatToStr(fibonacci_->StartX()));
        EYStart->SetText(FloatToStr(fibonacci_->StartY()));
        EXEnd->SetText(FloatToStr(fibonacci_->EndX()));
        EYEnd->SetText(FloatToStr(fibonacci_->EndY()));
    });
    if (!fibonacci_) return;
    levelControls(0);
}

void TFibonacciEditor::levelControls(int index)
{
    const int count = fibonacci_ ? fibonacci_->Levels()->Count() : 0;
    GBLevels->SetEnabled(count > 0);
    for (int i = 0; i < GBLevels->ControlCount(); ++i) GBLevels->Controls(i)->SetEnabled(count > 0);
    BRemoveLevel->SetEnabled(count > 0);
    if (count == 0) return;
    {
        const TScopedValue loading(loading_, true);
        UDLevel->SetMax(count - 1);
        UDLevel->SetPosition(std::min(index, count - 1));
    }
    ELevelChange(nullptr);
}

void TFibonacciEditor::ELevelChange(TObject*)
{
    if (!fibonacci_ || !GBLevels->Enabled()) return;
    const int index = UDLevel->Position();
    if (index < 0 || index >= fibonacci_->Levels()->Count()) return;
    TFibonacciItem* level = fibonacci_->Levels()->Level(index);
    const TScopedValue loading(loading_, true);
    ELevelValue->SetText(FloatToStr(level->Value()));
    BLevelPen->LinkPen(level->Pen());
}

void TFibonacciEditor::ELevelValueChange(TObject*)
{
    if (!fibonacci_ || loading_ || !GBLevels->Enabled()) return;
    const int index = UDLevel->Position();
    if (index < 0 || index >= fibonacci_->Levels()->Count()) return;
    TFibonacciItem* level = fibonacci_->Levels()->Level(index);
    double value = 0;
    if (TypedNumber(*ELevelValue, FloatToStr(level->Value()), value)) level->SetValue(value);
}

void TFibonacciEditor::Button1Click(TObject*)
{
    if (!fibonacci_) return;
    fibonacci_->Levels()->AddLevel(0);
    levelControls(fibonacci_->Levels()->Count() - 1);
}

void TFibonacciEditor::BRemoveLevelClick(TObject*)
{
    if (!fibonacci_) return;
    const int index = UDLevel->Position();
    if (index >= 0 && index < fibonacci_->Levels()->Count()) fibonacci_->Levels()->Delete(index);
    levelControls(UDLevel->Position());
}

// The tool's own levels again: the default ratios with plain pens.
void TFibonacciEditor::Button3Click(TObject*)
{
    if (!fibonacci_) return;
    TFibonacciLevels& levels = *fibonacci_->Levels();
    levels.BeginUpdate();
    levels.Clear();
    for (const double ratio : TFibonacciTool::DefaultLevels) levels.AddLevel(ratio);
    levels.EndUpdate();
    levelControls(0);
}

void TFibonacciEditor::Button2Click(TObject*)
{
    if (fibonacci_) EditFont(this, fibonacci_->LabelsFont());
}

void TFibonacciEditor::ETrendChange(TObject* Sender)
{
    double value = 0;
    auto* edit = dynamic_cast<TEdit*>(Sender);
    if (!fibonacci_ || bindings_->Filling() || !edit) return;
    const double had = edit == EXStart ? fibonacci_->StartX()
                       : edit == EYStart ? fibonacci_->StartY()
                       : edit == EXEnd   ? fibonacci_->EndX()
                                         : fibonacci_->EndY();
    if (!TypedNumber(*edit, FloatToStr(had), value)) return;
    if (edit == EXStart) fibonacci_->SetStartX(value);
    if (edit == EYStart) fibonacci_->SetStartY(value);
    if (edit == EXEnd) fibonacci_->SetEndX(value);
    if (edit == EYEnd) fibonacci_->SetEndY(value);
}

void RegisterSeriesToolPages()
{
    RegisterInControlGroup(TSeriesBandToolEdit::StaticClass());
    RegisterInControlGroup(TSeriesRegionEditor::StaticClass());
    RegisterInControlGroup(TFibonacciEditor::StaticClass());
}
