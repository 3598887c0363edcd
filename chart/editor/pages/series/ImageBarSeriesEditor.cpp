/*
 * Edits the picture of an image bar series and hosts the ordinary bar page next to it. FormShow
 * takes the series, adds the bar page once and shows the picture. The buttons change the series'
 * own image in place and then ask the chart to repaint, since the page works on the image and not
 * through a series property. Only the tiled and transparent boxes are bound by name.
 */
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

TImageBarSeriesEditor::TImageBarSeriesEditor(TComponent* owner) : TSubjectPage(owner)
{
    InitEditorForm(*this, "TImageBarSeriesEditor");
}

TImageBarSeries* TImageBarSeriesEditor::edited() const { return dynamic_cast<TImageBarSeries*>(Subject()); }

void TImageBarSeriesEditor::Loaded()
{
    TSubjectPage::Loaded();
    TImageBarSeriesEditorControls::FindControls(*this);
    Bindings().Bind(CBTiled, "ImageTiled");
    Bindings().Bind(CBTransp, "ImageTransparent");
}

// The bar page can be destroyed before this one. Clearing the pointer here keeps FormDestroy from
// freeing it a second time.
void TImageBarSeriesEditor::Notification(TComponent* component, TOperation operation)
{
    TSubjectPage::Notification(component, operation);
    if (operation == opRemove && component == barPage_) barPage_ = nullptr;
}

void TImageBarSeriesEditor::FormCreate(TObject*) { SetBorderStyle(bsSizeable); }

void TImageBarSeriesEditor::FormShow(TObject*)
{
    auto* series = TaggedSubject<TImageBarSeries>();
    if (!series) return;
    // edited() reads the subject, so this has to come before refreshPicture.
    ReadSubject(series);
    // Without a parent there is no place for the tab, and on a later show the existing page is
    // kept.
    if (Parent() && !barPage_) {
        barPage_ = static_cast<TBarSeriesEditor*>(
            AddSeriesEditorTab(Parent(), TBarSeriesEditor::StaticClass(), series, "Bar", 1));
        if (barPage_) {
            // Asks for the opRemove call that Notification uses to clear barPage_.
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
    // The field is emptied before Free runs, so nothing called during the destruction can reach
    // the dying page through barPage_.
    if (barPage_) std::exchange(barPage_, nullptr)->Free();
}

void TImageBarSeriesEditor::refreshPicture()
{
    // False without a series too, so the page then offers browsing and disables tiling.
    const bool has = edited() && edited()->Image()->HasGraphic();
    CBTiled->SetEnabled(has);
    BBrowse->SetCaption(has ? "Clea&r" : "B&rowse...");
    Image1->Picture()->Assign(edited() ? edited()->Image() : nullptr);
}

// One button both clears and loads. The caption is worked out again afterwards, because the call
// may have turned a set picture into an empty one or the reverse.
void TImageBarSeriesEditor::BBrowseClick(TObject*)
{
    if (!edited()) return;
    ClearOrLoadPicture(this, edited()->Image());
    edited()->InvalidateChart();
    refreshPicture();
}

void TImageBarSeriesEditor::Button1Click(TObject*)
{
    if (edited() && EditPictureFilters(this, edited()->Image())) edited()->InvalidateChart();
}

// When no texture is picked, the method stops before the repaint and the preview is left as it is.
void TImageBarSeriesEditor::Button2Click(TObject*)
{
    if (!edited() || !PickTextureImage(this, edited()->Image())) return;
    edited()->InvalidateChart();
    refreshPicture();
}

void StartImageBarSeriesEditorUnit() { RegisterClass(TImageBarSeriesEditor::StaticClass()); }
