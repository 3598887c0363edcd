#include "chart/editor/PropertyBindings.h"
#include "chart/editor/pages/series/ImageBarSeriesEditor.h"

#include <utility>

#include "chart/canvas/ZebPicture.h"
#include "chart/core/ControlRoutines.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/FiltersEditor.h"
#include "chart/editor/SeriesPage.h"
#include "chart/editor/pages/series/BarSeriesEditor.h"
#include "chart/series_ext/stats/PointBarVariants.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/Label.h"

TV_PUBLISHED(TImageBarSeriesEditor)
{
    Method("FormCreate", &TImageBarSeriesEditor::FormCreate);
    Method("FormShow", &TImageBarSeriesEditor::FormShow);
    Method("FormDestroy", &TImageBarSeriesEditor::FormDestroy);
    Method("BBrowseClick", &TImageBarSeriesEditor::BBrowseClick);
    Method("Button1Click", &TImageBarSeriesEditor::Button1Click);
    Method("Button2Click", &TImageBarSeriesEditor::Button2Click);
}

TImageBarSeriesEditor::TImageBarSeriesEditor(TComponent* owner) : TForm(owner)
{
    InitEditorForm(*this, "TImageBarSeriesEditor");
}

void TImageBarSeriesEditor::Loaded()
{
    TForm::Loaded();
    TImageBarSeriesEditorControls::FindControls(*this);
    bindings_ = new TPropertyBindings(this);
    bindings_->Bind(CBTiled, "ImageTiled");
    bindings_->Bind(CBTransp, "ImageTransparent");
}

void TImageBarSeriesEditor::Notification(TComponent* component, TOperation operation)
{
    TForm::Notification(component, operation);
    if (operation == opRemove && component == barPage_) barPage_ = nullptr;
}

void TImageBarSeriesEditor::FormCreate(TObject*) { SetBorderStyle(bsSizeable); }

void TImageBarSeriesEditor::FormShow(TObject*)
{
    auto* series = dynamic_cast<TImageBarSeries*>(reinterpret_cast<TObject*>(Tag()));
    if (!series) return;
    series_ = series;
    bindings_->Read(series);
    if (Parent() && !barPage_) {
        barPage_ = static_cast<TBarSeriesEditor*>(
            AddSeriesEditorTab(Parent(), TBarSeriesEditor::StaticClass(), series, "Bar", 1));
        if (barPage_) {
            barPage_->FreeNotification(this);
            // The picture replaces the bar style.
            if (auto* label = dynamic_cast<TControl*>(barPage_->FindComponent("LStyle"))) label->Hide();
            barPage_->CBBarStyle->Hide();
        }
    }
    refreshPicture();
    LocalizeControl(*this);
}

void TImageBarSeriesEditor::FormDestroy(TObject*)
{
    if (barPage_) std::exchange(barPage_, nullptr)->Free();
}

void TImageBarSeriesEditor::refreshPicture()
{
    const bool has = series_ && series_->Image()->HasGraphic();
    CBTiled->SetEnabled(has);
    BBrowse->SetCaption(has ? "Clea&r" : "B&rowse...");
    Image1->Picture()->Assign(series_ ? series_->Image() : nullptr);
}

void TImageBarSeriesEditor::BBrowseClick(TObject*)
{
    if (!series_) return;
    ClearOrLoadPicture(this, series_->Image());
    series_->InvalidateChart();
    refreshPicture();
}

void TImageBarSeriesEditor::Button1Click(TObject*)
{
    if (series_ && EditPictureFilters(this, series_->Image())) series_->InvalidateChart();
}

void TImageBarSeriesEditor::Button2Click(TObject*)
{
    if (!series_ || !PickTextureImage(this, series_->Image())) return;
    series_->InvalidateChart();
    refreshPicture();
}

void StartImageBarSeriesEditorUnit() { RegisterClass(TImageBarSeriesEditor::StaticClass()); }
