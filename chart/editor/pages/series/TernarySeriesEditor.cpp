#include "chart/editor/pages/series/TernarySeriesEditor.h"

#include <cmath>

#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ControlRoutines.h"
#include "chart/core/SeriesPointer.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/PenDialog.h"
#include "chart/core/StringsShape.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/ShapeEditor.h"
#include "chart/editor/WatchedLinks.h"
#include "chart/editor/pages/series/Grid3DSeriesEditor.h"
#include "chart/editor/pages/series/PageText.h"
#include "chart/editor/pages/series/PointerEditor.h"
#include "chart/series_ext/polar/TernarySeries.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/StdCtrls.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/ScopedValue.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Strings.h"

TV_PUBLISHED(TTernarySeriesEditor)
{
    Method("FormShow", &TTernarySeriesEditor::FormShow);
    Method("FormDestroy", &TTernarySeriesEditor::FormDestroy);
    Method("PageControl1Change", &TTernarySeriesEditor::PageControl1Change);
    Method("PageVertexChange", &TTernarySeriesEditor::PageVertexChange);
    Method("CBoxPointerClick", &TTernarySeriesEditor::CBoxPointerClick);
    Method("CBAxisIncrChange", &TTernarySeriesEditor::CBAxisIncrChange);
    Method("CBAutoClick", &TTernarySeriesEditor::CBAutoClick);
    Method("EditVertTitleAChange", &TTernarySeriesEditor::EditVertTitleAChange);
    Method("EditVertTitleBChange", &TTernarySeriesEditor::EditVertTitleBChange);
    Method("EditVertTitleCChange", &TTernarySeriesEditor::EditVertTitleCChange);
}

TTernarySeriesEditor::TTernarySeriesEditor(TComponent* owner) : TForm(owner)
{
    updating_ = true;
    InitGrid3DPageForm(*this, "TTernarySeriesEditor");
    updating_ = false;
}

void TTernarySeriesEditor::Loaded()
{
    TForm::Loaded();
    TTernarySeriesEditorControls::FindControls(*this);
    bindings_ = new TPropertyBindings(this);
    bindings_->Bind(ComboTStyle, "TernaryStyle");
    bindings_->Bind(ComboTLStyle, "TernaryLegendStyle");
    bindings_->Bind(CBoxColorEach, "ColorEachPoint");
    bindings_->Bind(TBTransp, "Transparency");
    bindings_->Bind(CBRotate, "RotateLabels");
}

void TTernarySeriesEditor::Notification(TComponent* component, TOperation operation)
{
    TForm::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == bindings_) bindings_ = nullptr;
    if (component == titleEditor_) titleEditor_ = nullptr;
    if (component == gridPage_) gridPage_ = nullptr;
    if (component == series_) {
        series_ = nullptr;
        if (bindings_) bindings_->Read(nullptr);
        if (!IsDestroying() && PageControl1) PageControl1->SetEnabled(false);
    }
}

void TTernarySeriesEditor::FormShow(TObject*)
{
    auto* series = dynamic_cast<TTernarySeries*>(reinterpret_cast<TObject*>(Tag()));
    if (!series) return;
    Rewatch(*this, series_, series);
    PageControl1->SetEnabled(true);
    {
        const TScopedValue loading(updating_, true);
        bindings_->Read(series, [&] {
            TEdit* titles[] = {EditVertTitleA, EditVertTitleB, EditVertTitleC};
            for (int corner = 0; corner < 3; ++corner) {
                const TStringList& lines = series->VertexTitles(corner);
                titles[corner]->SetText(lines.Count() > 0 ? lines[0] : String());
            }
            CBoxPointer->SetChecked(series->Pointer()->Pen()->Color() == clDefault);
            TCustomAxisPanel* chart = series->ParentChart();
            const int increment = chart ? RoundHalfEven(chart->BottomAxis()->Increment()) : 0;
            CBAxisIncr->SetText(IntToStr(increment));
            refreshAuto(increment);
        });
    }
    ShowGrid3DEditorTab(*this, gridPage_, series);
}

void TTernarySeriesEditor::FormDestroy(TObject*)
{
    FreeLinked(gridPage_);
    Rewatch(*this, series_, nullptr);
}

void TTernarySeriesEditor::refreshAuto(int increment)
{
    const TScopedValue loading(updating_, true);
    CBAuto->SetChecked(increment == 0);
    CBAuto->SetEnabled(increment != 0);
}

void TTernarySeriesEditor::PageControl1Change(TObject*)
{
    if (!series_) return;
    TTabSheet* page = PageControl1->ActivePage();
    if (page == PageVertex->Parent()) {
        PageVertexChange(PageVertex);
        return;
    }
    if (!page || page->ControlCount() != 0) return;
    if (page == TabPointer) EmbedPointerEditor(series_->Pointer(), *TabPointer);
    else if (page == TabBorder) EmbedPenEditor(series_->Pointer()->Pen(), *TabBorder);
}

void TTernarySeriesEditor::PageVertexChange(TObject*)
{
    if (!series_ || titleEditor_ || PageVertex->ActivePage() != TabVertexFormat) return;
    // The titles' texts are edited on "Text"; the shape editor has no text tab.
    Rewatch(*this, titleEditor_, CreateShapeEditor(this, series_->VertexTitle(), TabVertexFormat));
}

void TTernarySeriesEditor::CBoxPointerClick(TObject*)
{
    if (auto* s = writable()) s->Pointer()->Pen()->SetColor(CBoxPointer->Checked() ? clDefault : clBlack);
}

void TTernarySeriesEditor::CBAxisIncrChange(TObject*)
{
    auto* s = writable();
    TCustomAxisPanel* chart = s ? s->ParentChart() : nullptr;
    if (!chart) return;
    TChartAxis& axis = *chart->BottomAxis();
    int increment = 0;
    if (!PageTextToInteger(CBAxisIncr->Text(), increment)) increment = RoundHalfEven(axis.Increment());
    axis.SetIncrement(increment);
    refreshAuto(increment);
}

void TTernarySeriesEditor::CBAutoClick(TObject*)
{
    if (!writable() || !CBAuto->Checked()) return;
    {
        const TScopedValue loading(updating_, true);
        CBAxisIncr->SetText("0");
    }
    CBAxisIncrChange(CBAxisIncr);
    CBAuto->SetEnabled(false);
}

void TTernarySeriesEditor::setTitle(int corner, const String& text)
{
    auto* s = writable();
    if (!s) return;
    TStringList& lines = s->VertexTitles(corner);
    if (lines.Count() == 0) lines.Add(text);
    else lines.Put(0, text);
    s->InvalidateChart();
}

void TTernarySeriesEditor::EditVertTitleAChange(TObject*) { setTitle(0, EditVertTitleA->Text()); }
void TTernarySeriesEditor::EditVertTitleBChange(TObject*) { setTitle(1, EditVertTitleB->Text()); }
void TTernarySeriesEditor::EditVertTitleCChange(TObject*) { setTitle(2, EditVertTitleC->Text()); }

void StartTernarySeriesEditorUnit() { RegisterInControlGroup(TTernarySeriesEditor::StaticClass()); }
