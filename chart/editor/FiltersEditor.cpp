/*
 * Edits the filters of a picture with a preview and a colour histogram, and offers a gallery
 * window for picking a further filter. The list box mirrors the filter collection by position, so
 * code that adds, deletes or moves an entry does it in both. Selecting an entry leads to
 * buildOptions, which rebuilds the setting controls for that filter. The refresh method reapplies
 * the filters to a new copy of the picture, notifies the listener and marks the histogram stale.
 * The gallery tries the filter classes on a small copy of the picture and hands back the chosen
 * class, not an instance.
 */
#include "chart/editor/FiltersEditor.h"

#include <algorithm>
#include <cmath>

#include "chart/canvas/BitmapRoutines.h"
#include "chart/canvas/Filters.h"
#include "chart/canvas/ZebPicture.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartTitles.h"
#include "chart/core/ControlRoutines.h"
#include "chart/core/Legend.h"
#include "chart/editor/DrawPanel.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/EditorRoutines.h"
#include "chart/editor/FormCreator.h"
#include "chart/series/FastLineSeries.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/CheckListBox.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/SpeedButton.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Graphic.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/ScopedValue.h"
#include "platform/rtl/StringList.h"

namespace {

// Compared directly with CBPreview's item index, so the order here has to match the order of the
// entries in that combo box.
enum { pvNormal, pvProportional, pvStretch, pvHidden };

// The description can only be asked of an instance, so one is made outside any collection and
// freed once the text is taken. A class that turns out not to be a filter is described by its
// class name.
String DescriptionOf(const TMetaClass& cls)
{
    TCollectionItem* item = cls.CreateItem(nullptr);
    String text = cls.ClassName();
    if (auto* filter = dynamic_cast<TZebFilter*>(item)) text = filter->GetDescription();
    TObject::Free(item);
    return text;
}

}  // namespace

// The strings are the names under which the stored form description finds its handlers; renaming a
// method must leave its string in step with that description.
TV_PUBLISHED(TFiltersEditor)
{
    Method("FormCreate", &TFiltersEditor::FormCreate);
    Method("FormShow", &TFiltersEditor::FormShow);
    Method("FormClose", &TFiltersEditor::FormClose);
    Method("FiltersClick", &TFiltersEditor::FiltersClick);
    Method("BAddClick", &TFiltersEditor::BAddClick);
    Method("BDeleteClick", &TFiltersEditor::BDeleteClick);
    Method("BMoveUpClick", &TFiltersEditor::BMoveUpClick);
    Method("BMoveDownClick", &TFiltersEditor::BMoveDownClick);
    Method("RegionChange", &TFiltersEditor::RegionChange);
    Method("CBPreviewChange", &TFiltersEditor::CBPreviewChange);
    Method("PageControl1Change", &TFiltersEditor::PageControl1Change);
    Method("ImageResize", &TFiltersEditor::ImageResize);
}

TFiltersEditor::TFiltersEditor(TComponent* owner) : TForm(owner)
{
    // Has to come before InitEditorForm: the stored description can only be turned into controls
    // whose classes are already registered.
    RegisterFiltersEditor();
    InitEditorForm(*this, "TFiltersEditor");
}

TFiltersEditor::~TFiltersEditor() = default;

void TFiltersEditor::Loaded()
{
    TForm::Loaded();
    TFiltersEditorControls::FindControls(*this);
}

void TFiltersEditor::FormCreate(TObject*)
{
    building_ = true;
    PageControl1->SetActivePage(TabSheet1);
    CBPreview->SetItemIndex(pvProportional);
    LoadEditorFormSize(*this, "Filters");
    // The arrows are loaded into the glyph bitmaps the two buttons already hold, and each bitmap
    // is then set on its button again.
    LoadArrowBitmaps(*BMoveUp->Glyph(), *BMoveDown->Glyph());
    BMoveUp->SetGlyph(BMoveUp->Glyph());
    BMoveDown->SetGlyph(BMoveDown->Glyph());
    // The creator puts its controls on the Properties page, which buildOptions empties and fills
    // again for each selected filter.
    creator_ = new TFormCreator(Properties);
    creator_->SetOnChange(TNotifyEvent(this, &TFiltersEditor::settingChanged));
    Filters->SetOnClickCheck(TNotifyEvent(this, &TFiltersEditor::filterChecked));
    Chart1 = new TChart(this);
    Chart1->SetParent(TabHistogram);
    Chart1->SetAlign(alClient);
    Chart1->SetView3D(false);
    Chart1->Title()->SetVisible(false);
    Chart1->Legend()->SetAlignment(laBottom);
    Chart1->Legend()->SetCheckBoxes(true);
    const struct {
        const char* title;
        TColor color;
    } channels[] = {{"Red", clRed}, {"Green", clGreen}, {"Blue", clNavy}, {"Alpha", clBlack}};
    // The order red, green, blue, alpha is the index order of histogram_, and fillHistogram lays
    // out its counts the same way. Changing one without the other would draw a channel under the
    // wrong title.
    for (int i = 0; i < 4; ++i) {
        histogram_[i] = new TFastLineSeries(this);
        histogram_[i]->SetTitle(channels[i].title);
        histogram_[i]->SetSeriesColor(channels[i].color);
        histogram_[i]->SetParentChart(Chart1);
    }
}

// Fills the list from the collection so that line i stands for filter i, with its check showing
// whether the filter is enabled. Without a collection the list stays empty. The first filter is
// selected before buildOptions runs, because that method works from the list's selection.
void TFiltersEditor::FormShow(TObject*)
{
    const TScopedValue guard(building_, true);
    Filters->Items()->Clear();
    const int count = filters_ ? filters_->Count() : 0;
    for (int i = 0; i < count; ++i) {
        TZebFilter* filter = filters_->Items(i);
        Filters->Items()->Add(filter->GetDescription());
        Filters->SetChecked(i, filter->Enabled());
    }
    CBPreview->SetEnabled(graphic_ != nullptr);
    PageProps->SetActivePage(Properties);
    if (count > 0) Filters->SetItemIndex(0);
    buildOptions();
    if (count > 0) refresh();
    LocalizeControl(*this);
}

void TFiltersEditor::FormClose(TObject*, TCloseAction&)
{
    // The size of a maximized window is not stored, so the next opening gets the last normal size
    // back under the same "Filters" key that FormCreate loads.
    if (WindowState() != wsMaximized) SaveEditorFormSize(*this, "Filters");
}

// Gives nullptr when there is no collection, no selection, or a list index beyond the collection,
// so callers need only one test.
TZebFilter* TFiltersEditor::selected() const
{
    const int index = Filters->ItemIndex();
    return filters_ && index >= 0 && index < filters_->Count() ? filters_->Items(index) : nullptr;
}

// The first line cannot move up nor the last one down. With three lines and index 2, Delete and Up
// are enabled and Down is not; with index -1 all three are disabled.
void TFiltersEditor::buttonStates()
{
    const int index = Filters->ItemIndex();
    const int count = Filters->Items()->Count();
    BDelete->SetEnabled(index >= 0);
    BMoveUp->SetEnabled(index > 0);
    BMoveDown->SetEnabled(index >= 0 && index < count - 1);
}

// Rebuilds the property pages for the selected filter, or hides them when there is none. The old
// setting controls are deleted first, then the creator forgets its items, and only then does the
// filter describe its own settings through BuildEditor.
void TFiltersEditor::buildOptions()
{
    // Filling the controls below can fire their change events; while building_ is set,
    // settingChanged and RegionChange ignore them. Otherwise merely selecting a filter could write
    // a region into it.
    const TScopedValue guard(building_, true);
    buttonStates();
    while (Properties->ControlCount() > 0) delete Properties->Controls(0);
    creator_->ClearItems();
    TZebFilter* filter = selected();
    if (filter) {
        // Remembered before tabs are shown or hidden, so the user stays on the same page when
        // moving between filters, provided the new filter has that page too.
        TTabSheet* active = PageProps->ActivePage();
        creator_->SetNextTop(8);
        creator_->SetEditedObject(filter);
        creator_->SetSuspended(true);
        filter->BuildEditor(*creator_, TNotifyEvent(this, &TFiltersEditor::settingChanged));
        creator_->SetSuspended(false);
        const bool options = creator_->ItemCount() > 0;
        Properties->SetTabVisible(options);
        TabRegion->SetTabVisible(filter->RegionAllowed());
        // A filter with a region but no settings of its own opens on the region page, since the
        // Properties tab has just been hidden.
        if (!options && filter->RegionAllowed()) {
            PageProps->SetActivePage(TabRegion);
        } else if (active && active->TabVisible()) {
            PageProps->SetActivePage(active);
        }
        if (filter->RegionAllowed()) {
            // Reading the region makes one; only an existing region is shown.
            const bool has = filter->HasRegion();
            UDLeft->SetPosition(has ? filter->Region()->Left() : 0);
            UDTop->SetPosition(has ? filter->Region()->Top() : 0);
            UDWidth->SetPosition(has ? filter->Region()->Width() : 0);
            UDHeight->SetPosition(has ? filter->Region()->Height() : 0);
        }
        if (options || filter->RegionAllowed()) LocalizeControl(*PageProps);
    }
    PageProps->SetVisible(filter != nullptr);
}

// Selection from code: the options are rebuilt here explicitly, just as FiltersClick does after a
// click by the user.
void TFiltersEditor::SelectFilter(int index)
{
    Filters->SetItemIndex(index);
    buildOptions();
}

void TFiltersEditor::FiltersClick(TObject*) { buildOptions(); }

void TFiltersEditor::filterChecked(TObject*)
{
    const int index = Filters->ItemIndex();
    if (!filters_) return;
    // Copies all the checks rather than a single one, which keeps the collection equal to the list
    // whichever line was toggled. The double bound stops at the shorter of the two.
    for (int i = 0; i < filters_->Count() && i < Filters->Items()->Count(); ++i)
        filters_->Items(i)->SetEnabled(Filters->Checked(i));
    (void)index;
    refresh();
}

void TFiltersEditor::settingChanged(TObject*)
{
    if (!building_) refresh();
}

// Appends to the collection and to the list together, so the new line has the same index as its
// filter. It is selected before buildOptions, which then shows the settings of the new filter.
void TFiltersEditor::AddFilter(const TMetaClass& filterClass)
{
    if (!filters_) return;
    TZebFilter* filter = filters_->Add(filterClass);
    const int index = Filters->Items()->Add(filter->GetDescription());
    Filters->SetChecked(index, true);
    Filters->SetItemIndex(index);
    buildOptions();
    refresh();
    LocalizeControl(*this);
    // buildOptions may have kept the page that was open for the previous filter; a new filter with
    // settings of its own is shown on those first.
    if (Properties->TabVisible()) PageProps->SetActivePage(Properties);
}

void TFiltersEditor::BAddClick(TObject*)
{
    if (const TMetaClass* cls = PickFilterClass(this, graphic_)) AddFilter(*cls);
}

void TFiltersEditor::BDeleteClick(TObject*)
{
    const int index = Filters->ItemIndex();
    if (!filters_ || index < 0) return;
    // Checks are kept by position: the ones after the deleted line move up with their lines.
    std::vector<bool> checks;
    for (int i = 0; i < Filters->Items()->Count(); ++i)
        if (i != index) checks.push_back(Filters->Checked(i));
    filters_->Delete(index);
    Filters->Items()->Delete(index);
    for (size_t i = 0; i < checks.size(); ++i) Filters->SetChecked(static_cast<int>(i), checks[i]);
    const int count = Filters->Items()->Count();
    Filters->SetItemIndex(count == 0 ? -1 : std::min(index, count - 1));
    buildOptions();
    refresh();
}

// Swaps the selected line with its neighbour, delta being -1 for up and 1 for down. A move past
// either end is ignored.
void TFiltersEditor::moveSelected(int delta)
{
    const int index = Filters->ItemIndex();
    const int other = index + delta;
    if (!filters_ || index < 0 || other < 0 || other >= Filters->Items()->Count()) return;
    // Checks belong to positions and not to the texts, so both are read before the exchange and
    // written back crosswise.
    const bool a = Filters->Checked(index), b = Filters->Checked(other);
    Filters->Items()->Exchange(index, other);
    Filters->SetChecked(index, b);
    Filters->SetChecked(other, a);
    filters_->Exchange(index, other);
    Filters->SetItemIndex(other);
    // The same filter remains selected, so its setting controls can stay as they are; only the
    // buttons depend on the new position.
    buttonStates();
    refresh();
}

void TFiltersEditor::BMoveUpClick(TObject*) { moveSelected(-1); }

void TFiltersEditor::BMoveDownClick(TObject*) { moveSelected(1); }

void TFiltersEditor::RegionChange(TObject*)
{
    TZebFilter* filter = selected();
    if (building_ || !filter) return;
    // Asking for the region creates one if the filter had none, so the first edit of any of the
    // four numbers gives the filter a region. All four are written together, whichever one
    // changed.
    TFilterRegion* region = filter->Region();
    region->SetLeft(UDLeft->Position());
    region->SetTop(UDTop->Position());
    region->SetWidth(UDWidth->Position());
    region->SetHeight(UDHeight->Position());
    refresh();
}

// Hiding only clears the image. Leaving the hidden state needs a full refresh, because refresh
// leaves the preview bitmap alone while it is hidden.
void TFiltersEditor::CBPreviewChange(TObject*)
{
    if (CBPreview->ItemIndex() == pvHidden)
        Image->SetBackImage(nullptr, {}, false);
    else
        refresh();
}

// Drops the picture and its filters when they are no longer to be used. With filters_ cleared
// first, buildOptions finds no selected filter and hides the property pages. It does not call
// refresh, which would notify the listener.
void TFiltersEditor::LetGoPart()
{
    // Quietly: the editor that embeds this one lets go too.
    filters_ = nullptr;
    graphic_ = nullptr;
    preview_.reset();
    Image->SetBackImage(nullptr, {}, false);
    Filters->Items()->Clear();
    creator_->SetEditedObject(nullptr);
    buildOptions();
}

// Without a picture the old preview is discarded and the image cleared here, since refresh does
// not touch them in that case. The listener is notified either way.
void TFiltersEditor::SetGraphic(TGraphic* graphic)
{
    graphic_ = graphic;
    CBPreview->SetEnabled(graphic != nullptr);
    if (!graphic) {
        preview_.reset();
        Image->SetBackImage(nullptr, {}, false);
    }
    refresh();
}

void TFiltersEditor::refresh()
{
    if (graphic_ && !graphic_->Empty() && CBPreview->ItemIndex() != pvHidden) {
        if (!preview_) preview_ = std::make_unique<TBitmap>();
        // Starts from the unfiltered picture each time; applying the filters to the previous
        // result would make their effects pile up with every change.
        TZebPicture::CopyGraphicToBitmap(*graphic_, *preview_);
        if (filters_) filters_->ApplyAll(*preview_);
        placePreview();
    }
    if (onChange_) onChange_(this);
    // Counting pixels is put off until the histogram page is looked at: PageControl1Change fills
    // it on arrival, and here it is filled only if that page is already open.
    histogramValid_ = false;
    if (PageControl1->ActivePage() == TabHistogram) fillHistogram();
}

void TFiltersEditor::placePreview()
{
    if (!preview_ || CBPreview->ItemIndex() == pvHidden) return;
    switch (CBPreview->ItemIndex()) {
    case pvStretch: Image->SetBackImage(preview_.get(), {}, true); break;
    case pvNormal: Image->SetBackImage(preview_.get(), {}, false); break;
    default: {
        const int pw = Image->ClientWidth(), ph = Image->ClientHeight();
        const double aspect = preview_->Height() ? double(preview_->Width()) / preview_->Height() : 1;
        int w, h;
        // Fits the picture into the panel by its tighter side. In a 200 by 100 panel the ratio is
        // 2: a square picture (1) takes the full height and becomes 100 by 100, while a 400 by 100
        // one (4) takes the full width and becomes 200 by 50.
        if (ph > 0 && double(pw) / ph > aspect) {
            h = ph;
            w = RoundHalfEven(ph * aspect);
        } else {
            w = pw;
            h = RoundHalfEven(pw / aspect);
        }
        Image->SetBackImage(preview_.get(), {0, 0, w, h}, false);
    }
    }
}

void TFiltersEditor::ImageResize(TObject*) { placePreview(); }

void TFiltersEditor::PageControl1Change(TObject*)
{
    if (PageControl1->ActivePage() == TabHistogram && !histogramValid_) fillHistogram();
}

// Counts how many pixels of the filtered preview have each of the 256 levels, per channel. An
// empty preview leaves the series without points and still counts as valid, so it is not tried
// again until the next refresh.
void TFiltersEditor::fillHistogram()
{
    for (TFastLineSeries* s : histogram_) s->RemoveAllPoints();
    histogramValid_ = true;
    if (!preview_ || preview_->Empty()) return;
    // The step between pixels depends on the format: 4 bytes with alpha, 3 without. Any format
    // other than 32 bit is converted to 24 bit, so the row access below holds for both.
    const bool alpha = preview_->PixelFormat() == pf32bit;
    if (!alpha) preview_->SetPixelFormat(pf24bit);
    const int channels = alpha ? 4 : 3;
    // One block of 256 levels per channel, one after the other. A pixel with red 30, green 20 and
    // blue 10 raises entries 30, 256 + 20 = 276 and 512 + 10 = 522.
    std::vector<int> counts(4 * 256, 0);
    const std::vector<Byte*> rows = alpha ? BitmapScanLines32(*preview_) : BitmapScanLines24(*preview_);
    for (Byte* row : rows)
        for (int x = 0; x < preview_->Width(); ++x) {
            const Byte* p = row + x * channels;
            // Rows hold blue, green, red (and alpha); the series are red, green, blue, alpha.
            counts[0 * 256 + p[2]]++;
            counts[1 * 256 + p[1]]++;
            counts[2 * 256 + p[0]]++;
            if (alpha) counts[3 * 256 + p[3]]++;
        }
    // Without alpha the fourth series is switched off, and the loop below does not fill it.
    histogram_[3]->SetActive(alpha);
    for (int c = 0; c < channels; ++c) {
        TPointUpdateBlock block(*histogram_[c]);
        for (int v = 0; v < 256; ++v) histogram_[c]->AppendValue(counts[static_cast<size_t>(c * 256 + v)]);
    }
}

// ---- TFilterGallery ----

TV_PUBLISHED(TFilterGallery)
{
    Method("FormShow", &TFilterGallery::FormShow);
    Method("PageControl1Change", &TFilterGallery::PageControl1Change);
}

TFilterGallery::TFilterGallery(TComponent* owner) : TForm(owner)
{
    RegisterFiltersEditor();
    InitEditorForm(*this, "TFilterGallery");
}

TFilterGallery::~TFilterGallery() = default;

void TFilterGallery::Loaded()
{
    TForm::Loaded();
    TFilterGalleryControls::FindControls(*this);
}

void TFilterGallery::FormShow(TObject*)
{
    // The pages are built once; showing the window again must not add them a second time.
    if (!Galleries.empty()) return;
    // The picture made small once; each miniature is a copy with one filter applied.
    TBitmap thumb;
    if (graphic_ && !graphic_->Empty()) {
        TBitmap full;
        TZebPicture::CopyGraphicToBitmap(*graphic_, full);
        // The longer side shrinks to 96 pixels and smaller pictures keep their size: 384 by 192
        // gives a scale of 0.25 and 96 by 48. The lower limit of 1 keeps a very thin picture from
        // losing a side altogether.
        const double scale = std::min(1.0, 96.0 / std::max(full.Width(), full.Height()));
        thumb.SetPixelFormat(pf24bit);
        thumb.SetSize(std::max(1, int(full.Width() * scale)), std::max(1, int(full.Height() * scale)));
        thumb.Canvas()->StretchDraw({0, 0, thumb.Width(), thumb.Height()}, &full);
    }
    std::vector<String> titles;
    for (const String& name : FilterClassNames()) {
        const TMetaClass* cls = GetClass(name);
        if (!cls) continue;
        // classes_, titles and samples_ grow in step, one entry each per class found, so one index
        // serves all three. Names without a registered class are skipped before any of them is
        // touched.
        classes_.push_back(cls);
        titles.push_back(DescriptionOf(*cls));
        auto sample = std::make_unique<TBitmap>();
        if (!thumb.Empty()) {
            sample->Assign(&thumb);
            TCollectionItem* item = cls->CreateItem(nullptr);
            if (auto* filter = dynamic_cast<TZebFilter*>(item)) {
                // Called before the filter is applied, so that it can set itself up for a
                // miniature.
                filter->PrepareGallerySample();
                filter->ApplyToBitmap(*sample);
            }
            TObject::Free(item);
        }
        samples_.push_back(std::move(sample));
    }
    // Equal pages: "Standard" first, "Extended" for each further one.
    for (size_t first = 0; first < titles.size() || first == 0; first += PageSize) {
        TTabSheet* page = TabStandard;
        if (first > 0) {
            page = new TTabSheet(this);
            page->SetPageControl(PageControl1);
            page->SetCaption("Extended");
        }
        auto* grid = new TSwatchGrid(this);
        grid->SetParent(page);
        grid->SetAlign(alClient);
        grid->SetColumns(4);
        grid->SetRows(4);
        grid->SetShowHint(true);
        const size_t last = std::min(titles.size(), first + PageSize);
        grid->SetItems(std::vector<String>(titles.begin() + long(first), titles.begin() + long(last)));
        // The tag keeps the index of the page's first class, with which chosen turns a position in
        // this grid into an index in classes_.
        grid->SetTag(static_cast<Int64>(first));
        // Captures first by value because it changes with each page, while the drawing happens
        // later. The miniature is scaled to fit the cell with its proportions kept, and centred in
        // it.
        grid->SetOnDrawCell([this, first](TCanvas& canvas, int index, const TRect& cell) {
            TBitmap* sample = samples_[first + static_cast<size_t>(index)].get();
            if (sample->Empty()) return;
            const double scale = std::min(double(cell.Width()) / sample->Width(), double(cell.Height()) / sample->Height());
            const int w = int(sample->Width() * scale), h = int(sample->Height() * scale);
            const int x = cell.Left + (cell.Width() - w) / 2, y = cell.Top + (cell.Height() - h) / 2;
            canvas.StretchDraw({x, y, x + w, y + h}, sample);
        });
        grid->SetOnChange(TNotifyEvent(this, &TFilterGallery::chosen));
        grid->SetOnSelected(TNotifyEvent(this, &TFilterGallery::accepted));
        Galleries.push_back(grid);
        if (titles.empty()) break;
    }
    LocalizeControl(*this);
}

// Turning to a page with nothing selected picks its first filter; a selection already on that page
// is kept.
void TFilterGallery::PageControl1Change(TObject*)
{
    const int page = PageControl1->ActivePageIndex();
    if (page >= 0 && page < static_cast<int>(Galleries.size()) && Galleries[page]->ItemIndex() < 0 &&
        Galleries[page]->Count() > 0)
        Galleries[page]->Choose(0);
}

void TFilterGallery::chosen(TObject* sender)
{
    auto* grid = static_cast<TSwatchGrid*>(sender);
    // The pages act as one list: a choice in one grid clears the others, so at most one filter is
    // selected.
    for (TSwatchGrid* other : Galleries)
        if (other != grid) other->SetItemIndex(-1);
    const int index = grid->ItemIndex();
    // Adds the page's start to the position in the grid: tag 16 and item 3 give classes_[19]. With
    // no item there is no class, and OK is disabled.
    chosen_ = index >= 0 ? classes_[static_cast<size_t>(grid->Tag() + index)] : nullptr;
    BOK->SetEnabled(chosen_ != nullptr);
}

void TFilterGallery::accepted(TObject* sender)
{
    // Brings chosen_ up to date from this grid before testing it, so the window closes with OK
    // only when a class is really selected.
    chosen(sender);
    if (chosen_) SetModalResult(mrOk);
}

// ---- routines ----

bool EditFilters(TComponent* owner, TGraphic* graphic, TFilterItems* filters)
{
    TOwnedPtr<TFiltersEditor> editor(new TFiltersEditor(owner));
    // The filters are set before the picture, because SetGraphic refreshes at once and applies
    // whatever filters it finds.
    editor->SetFilters(filters);
    editor->SetGraphic(graphic);
    return editor->ShowModal() == mrOk;
}

bool EditPictureFilters(TComponent* owner, TZebPicture* picture)
{
    if (!picture) return false;
    const bool ok = EditFilters(owner, picture->Graphic(), picture->Filters());
    // The picture announces a change only after OK; without a picture no window opens and the
    // result is false.
    if (ok) picture->SignalChange();
    return ok;
}

TFiltersEditor* EmbedFiltersEditor(TZebPicture* picture, TWinControl& sheet)
{
    auto* editor = new TFiltersEditor(sheet.Owner());
    editor->SetFilters(picture ? picture->Filters() : nullptr);
    editor->SetGraphic(picture ? picture->Graphic() : nullptr);
    // Inside a sheet there is no dialog to confirm, so the OK button is hidden. The editor is
    // created with the sheet's owner as its own.
    editor->BOK->SetVisible(false);
    editor->SetAlign(alClient);
    EmbedForm(*editor, sheet);
    return editor;
}

const TMetaClass* PickFilterClass(TComponent* owner, TGraphic* graphic)
{
    TOwnedPtr<TFilterGallery> gallery(new TFilterGallery(owner));
    gallery->SetGraphic(graphic);
    // The gallery is freed on return, but the result is a class description, not an object of the
    // gallery. Closing it other than with OK gives nullptr.
    return gallery->ShowModal() == mrOk ? gallery->FilterClass() : nullptr;
}

void RegisterFiltersEditor()
{
    // The initializer of the static runs once however often this is called, so both form
    // constructors can call it without registering twice.
    static const bool registered = [] {
        RegisterStandardClasses();
        RegisterEditorButtons();
        RegisterDrawPanels();
        return true;
    }();
    (void)registered;
}
