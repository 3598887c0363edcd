#pragma once
// The ordered filter list of a picture: add a filter from a gallery of every registered filter,
// enable, reorder and delete filters, set each one's options (built by the filter itself through
// the option form builder) and its region, with a live preview and a colour histogram. Changes
// apply at once; the editor is modal or embedded into the picture editor's "Filters" page.
#include <memory>
#include <vector>

#include "chart/editor/FilterGallery.form.h"
#include "chart/editor/FiltersEditor.form.h"
#include "chart/editor/PartEditors.h"
#include "platform/forms/Forms.h"

class TBitmap;
class TChart;
class TFastLineSeries;
class TFilterItems;
class TFormCreator;
class TGraphic;
class TSwatchGrid;
class TZebFilter;
class TZebPicture;

class TFiltersEditor : public TForm, public TFiltersEditorControls, public TPartEditor {
    TV_CLASS(TFiltersEditor, TForm)
public:
    explicit TFiltersEditor(TComponent* owner);
    ~TFiltersEditor() override;

    // The list edited (not owned) and the picture previewed (not owned; may be nullptr).
    void SetFilters(TFilterItems* filters) { filters_ = filters; }
    // Shows no list and no picture.
    void LetGoPart() override;
    TFilterItems* FilterList() const { return filters_; }
    // A new source picture: the preview is redone and the histogram made stale.
    void SetGraphic(TGraphic* graphic);
    TGraphic* Graphic() const { return graphic_; }
    // Called with the editor after every change.
    void SetOnChange(TNotifyEvent handler) { onChange_ = std::move(handler); }
    // The preview as last made (nullptr before the first, or without a picture).
    TBitmap* PreviewBitmap() const { return preview_.get(); }
    TFastLineSeries* HistogramSeries(int channel) const { return histogram_[channel]; }
    // Adds a filter of the class, as a choice in the filter gallery does.
    void AddFilter(const TMetaClass& filterClass);
    void SelectFilter(int index);

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FiltersClick(TObject* Sender);
    void BAddClick(TObject* Sender);
    void BDeleteClick(TObject* Sender);
    void BMoveUpClick(TObject* Sender);
    void BMoveDownClick(TObject* Sender);
    void RegionChange(TObject* Sender);
    void CBPreviewChange(TObject* Sender);
    void PageControl1Change(TObject* Sender);
    void ImageResize(TObject* Sender);

    TChart* Chart1 = nullptr;

protected:
    void Loaded() override;

private:
    TZebFilter* selected() const;
    void buttonStates();
    void buildOptions();
    void refresh();
    void placePreview();
    void fillHistogram();
    void filterChecked(TObject*);
    void settingChanged(TObject*);
    void moveSelected(int delta);

    TFilterItems* filters_ = nullptr;  // not owned
    TGraphic* graphic_ = nullptr;      // not owned
    TFormCreator* creator_ = nullptr;  // owned by the Options page
    std::unique_ptr<TBitmap> preview_;
    TFastLineSeries* histogram_[4] = {};
    bool building_ = true;
    bool histogramValid_ = false;
    TNotifyEvent onChange_;
};

// The gallery of every registered filter, each applied to the picture.
class TFilterGallery : public TForm, public TFilterGalleryControls {
    TV_CLASS(TFilterGallery, TForm)
public:
    explicit TFilterGallery(TComponent* owner);
    ~TFilterGallery() override;

    void SetGraphic(TGraphic* graphic) { graphic_ = graphic; }
    // The class of the chosen miniature; nullptr when none is chosen.
    const TMetaClass* FilterClass() const { return chosen_; }
    // One grid per page; a page holds 16 miniatures, pages after the first are "Extended".
    std::vector<TSwatchGrid*> Galleries;

    void FormShow(TObject* Sender);
    void PageControl1Change(TObject* Sender);


    static constexpr int PageSize = 16;

protected:
    void Loaded() override;

private:
    void chosen(TObject* sender);
    void accepted(TObject* sender);

    TGraphic* graphic_ = nullptr;  // not owned
    std::vector<const TMetaClass*> classes_;
    std::vector<std::unique_ptr<TBitmap>> samples_;
    const TMetaClass* chosen_ = nullptr;
};

// Modal filter editor on the list and picture; true when closed with OK.
bool EditFilters(TComponent* owner, TGraphic* graphic, TFilterItems* filters);
// EditFilters on the picture's graphic and filters; the picture repaints on OK.
bool EditPictureFilters(TComponent* owner, TZebPicture* picture);
// A filter editor for the picture embedded into the sheet (owned by the sheet's owner).
TFiltersEditor* EmbedFiltersEditor(TZebPicture* picture, TWinControl& sheet);
// The modal filter gallery: the class chosen, or nullptr when cancelled.
const TMetaClass* PickFilterClass(TComponent* owner, TGraphic* graphic);

void RegisterFiltersEditor();
