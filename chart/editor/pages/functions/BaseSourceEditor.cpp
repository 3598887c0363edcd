/*
 * Holds the behaviour shared by data source pages: it takes a series, chart or source from the
 * tag, tracks unsaved changes and connects a source to the series. The enabled state of BApply is
 * the only record of unsaved changes; CBSourcesChange sets it and FormCloseQuery reads it.
 * EnsureSourceOfClass finds or makes a source, AttachSource connects it, and FormDestroy frees a
 * made source that was never connected. Series and source are held with free notifications, which
 * Notification uses to clear the pointers.
 */
#include "chart/editor/pages/functions/BaseSourceEditor.h"

#include "chart/core/AxisPanel.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ControlRoutines.h"
#include "chart/core/SeriesCloning.h"
#include "chart/core/SeriesSource.h"
#include "chart/core/SeriesTypes.h"
#include "chart/core/ZebConst.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/TaggedObject.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/Label.h"
#include "platform/rtl/Strings.h"

TV_PUBLISHED(TBaseSourceEditor)
{
    Method("FormCreate", &TBaseSourceEditor::FormCreate);
    Method("FormShow", &TBaseSourceEditor::FormShow);
    Method("FormDestroy", &TBaseSourceEditor::FormDestroy);
    Method("FormCloseQuery", &TBaseSourceEditor::FormCloseQuery);
    Method("CBSourcesChange", &TBaseSourceEditor::CBSourcesChange);
    Method("BApplyClick", &TBaseSourceEditor::BApplyClick);
}

TBaseSourceEditor::TBaseSourceEditor(TComponent* owner) : TForm(owner) { InitEditorForm(*this, "TBaseSourceEditor"); }

void TBaseSourceEditor::Loaded()
{
    TForm::Loaded();
    TBaseSourceEditorControls::FindControls(*this);
}

void TBaseSourceEditor::Notification(TComponent* component, TOperation operation)
{
    TForm::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == series_) series_ = nullptr;
    if (component == source_) source_ = nullptr;
}

// The one place that changes series_, so the free notification moves with it: withdrawn from the
// old series, requested from the new.
void TBaseSourceEditor::setSeries(TChartSeries* series)
{
    if (series_ == series) return;
    if (series_) series_->RemoveFreeNotification(this);
    series_ = series;
    if (series_) series_->FreeNotification(this);
}

void TBaseSourceEditor::FormCreate(TObject*) { state_ = false; }

void TBaseSourceEditor::FormShow(TObject*)
{
    // The tag may hold any of three kinds of object. A chart leaves the series empty until
    // AttachSource makes one; a source also brings in the series it feeds, if it has one.
    auto* object = TaggedObject<TObject>(*this);
    if (auto* series = dynamic_cast<TChartSeries*>(object)) {
        setSeries(series);
    } else if (auto* chart = dynamic_cast<TCustomAxisPanel*>(object)) {
        chart_ = chart;
    } else if (auto* source = dynamic_cast<TZebSeriesSource*>(object)) {
        source_ = source;
        source_->FreeNotification(this);
        setSeries(source->Series());
    }
    BApply->SetEnabled(false);
    TranslateTexts();
}

void TBaseSourceEditor::TranslateTexts() { LocalizeControl(*this); }

// A source this page made and never attached goes with the page rather than stay with the
// series' owner unused.
void TBaseSourceEditor::FormDestroy(TObject*)
{
    // An unattached source that came in through the tag and has another owner is left alone.
    if (source_ && !source_->Series() && (source_->Owner() == this || madeSource_)) source_->Free();
}

void TBaseSourceEditor::FormCloseQuery(TObject*, bool& CanClose)
{
    CanClose = true;
    if (!BApply->Enabled()) return;
    switch (MessageDlg(TxtApplyChanges, mtConfirmation, mbYesNoCancel)) {
    case mrYes:
        // A refused apply (a circular source, a bad number) is shown and keeps the page open.
        try {
            BApply->Click();
        } catch (const std::exception& e) {
            Application->HandleException(this, e);
        }
        // Success is read off the button, so it must have been disabled by the apply; if it is
        // still enabled the page stays open.
        CanClose = !BApply->Enabled();
        break;
    case mrNo:
        // Discards the pending state, so a further close query does not ask again.
        BApply->SetEnabled(false);
        break;
    default:
        CanClose = false;
    }
}

void TBaseSourceEditor::CBSourcesChange(TObject*) { BApply->SetEnabled(true); }

// Empty here for derived pages to override. An override has to disable BApply once it succeeds, or
// FormCloseQuery will not let the page close after Yes.
void TBaseSourceEditor::BApplyClick(TObject*) {}

void TBaseSourceEditor::AttachSource(TComponent* component)
{
    if (!series_ && chart_) {
        const auto& types = RegisteredSeriesTypes();
        for (const auto& type : types)
            if (type->SeriesClass) {
                // With only a chart to work on, the first registered type that has a series class
                // supplies the new series.
                setSeries(MakeSeriesOfClass(chart_->Owner(), chart_, *type->SeriesClass));
                break;
            }
    }
    if (!series_ || series_->DataSource() == component) return;
    auto* previous = dynamic_cast<TZebSeriesSource*>(series_->DataSource());
    // Only a source owned by the series is freed, and both links are cut first so that neither
    // side keeps a pointer to it. Other sources are merely disconnected.
    if (previous && previous->Owner() == series_) {
        previous->SetSeries(nullptr);
        series_->SetDataSource(nullptr);
        previous->Free();
    }
    series_->SetDataSource(nullptr);
    // A source that already has a series keeps it; only a free one is pointed at this series.
    if (auto* source = dynamic_cast<TZebSeriesSource*>(component); source && !source->Series())
        source->SetSeries(series_);
    series_->SetDataSource(component);
}

TZebSeriesSource* TBaseSourceEditor::EnsureSourceOfClass(const TMetaClass& sourceClass)
{
    if (series_)
        if (auto* present = dynamic_cast<TZebSeriesSource*>(series_->DataSource());
            present && present->InheritsFrom(sourceClass))
            return present;
    // Owned by the series' owner, a new source can outlive this page; without a series the page
    // itself owns it.
    TComponent* owner = series_ ? series_->Owner() : this;
    auto* source = static_cast<TZebSeriesSource*>(sourceClass.CreateComponent(owner));
    // The class name loses its first letter before being made unique, so TZebSeriesSource starts
    // from ZebSeriesSource.
    source->SetName(UniqueComponentName(owner, String(sourceClass.ClassName()).substr(1)));
    if (source_) source_->RemoveFreeNotification(this);
    source_ = source;
    source_->FreeNotification(this);
    // Lets FormDestroy recognise the source as made here even though the series' owner owns it.
    madeSource_ = true;
    return source;
}
