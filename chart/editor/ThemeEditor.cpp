/*
 * Runs a theme chooser around two charts: the edited chart_, and PreviewChart, a working copy on
 * which a theme is tried first. The tree, the gallery miniatures and the saved themes share
 * nodes_, found by position or by ImageIndex. A pick in the tree or the gallery ends in
 * LBThemesClick, which changes the preview; ApplyChanges later puts the same theme on chart_. Font
 * and colour scheme choices skip that step and change chart_ at once. BOK's enabled state marks
 * changes still to be applied. SetChart has to come before the form is shown, because FormShow
 * loads the preview from chart_.
 */
#include "chart/editor/ThemeEditor.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "chart/canvas/GDIPlusCanvas.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartThemes.h"
#include "chart/core/ChartTitles.h"
#include "chart/core/ChartWalls.h"
#include "chart/core/ColorPalette.h"
#include "chart/core/ControlRoutines.h"
#include "chart/core/EditorRegistry.h"
#include "chart/core/Legend.h"
#include "chart/core/NamedPalettes.h"
#include "chart/core/SeriesCloning.h"
#include "chart/core/SystemRoutines.h"
#include "chart/core/ValueList.h"
#include "chart/editor/ChartEditor.h"
#include "chart/editor/ChartGrid.h"
#include "chart/editor/DrawPanel.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorHelpers_p.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/EditorRoutines.h"
#include "chart/editor/GalleryPanel.h"
#include "chart/io/ChartFile.h"
#include "chart/series/LineSeries.h"
#include "chart/themes/ZebThemes.h"
#include "chart/tools/RotateTool.h"
#include "chart/core/UnitStarts.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/Menus.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/SpeedButton.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/TreeView.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Fonts.h"
#include "platform/rtl/ScopedValue.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Strings.h"


namespace {

TUnitStarts themeEditorStarts;

constexpr int CurrentImageIndex = 5555;
constexpr const char* ThemeFileExtension = ".zeb";

String joinPath(const String& folder, const String& name) { return folder + "/" + name; }

// A miniature shows no more than this many points of a series; more add time, not detail.
constexpr int MiniaturePoints = 2000;

// The points of source's series into target's (same order, no points yet), every n-th one when a
// series has more than a miniature shows, the last one always.
void copyPointsThinned(TCustomChart& target, const TCustomChart& source)
{
    for (int s = 0; s < source.NumSeries() && s < target.NumSeries(); ++s) {
        TChartSeries* from = source.GetSeriesAt(s);
        TChartSeries* to = target.GetSeriesAt(s);
        if (to->Count() > 0) continue;  // fed by a data source
        const int count = from->Count();
        // The division rounds down: 5000 points give a step of 2, so 0, 2 ... 4998 are copied and
        // 4999 is added below, as 4999 % 2 is 1. Short series get 0 from the division, and the max
        // keeps the step at 1 so that the loop advances.
        const int step = std::max(1, count / MiniaturePoints);
        for (int i = 0; i < count; i += step) to->CopyPoint(from, i);
        if (count > 0 && (count - 1) % step != 0) to->CopyPoint(from, count - 1);
    }
}

bool fileExists(const String& path)
{
    // With an error_code the test does not throw: a missing or unreadable path, like a folder of
    // that name, just counts as no file.
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::path(path), error);
}

}  // namespace

// Pairs each handler's name with its method. The names are plain strings that the compiler does
// not check against the form, so a renamed handler has to be changed here as well.
TV_PUBLISHED(TChartThemeSelector)
{
    Method("FormCreate", &TChartThemeSelector::FormCreate);
    Method("FormShow", &TChartThemeSelector::FormShow);
    Method("FormCloseQuery", &TChartThemeSelector::FormCloseQuery);
    Method("LBThemesClick", &TChartThemeSelector::LBThemesClick);
    Method("LBThemesChange", &TChartThemeSelector::LBThemesChange);
    Method("PageControl1Change", &TChartThemeSelector::PageControl1Change);
    Method("ChartGalleryPanel1ChangeChart", &TChartThemeSelector::ChartGalleryPanel1ChangeChart);
    Method("ChartGalleryPanel1SelectedChart", &TChartThemeSelector::ChartGalleryPanel1SelectedChart);
    Method("ScaledChartPaint", &TChartThemeSelector::ScaledChartPaint);
    Method("LBPaletteClick", &TChartThemeSelector::LBPaletteClick);
    Method("ChartGrid1ChangeColor", &TChartThemeSelector::ChartGrid1ChangeColor);
    Method("LBFontsClick", &TChartThemeSelector::LBFontsClick);
    Method("LBFontsDrawItem", &TChartThemeSelector::LBFontsDrawItem);
    Method("SBFontUpClick", &TChartThemeSelector::SBFontUpClick);
    Method("SBFontDownClick", &TChartThemeSelector::SBFontDownClick);
    Method("LBColorsClick", &TChartThemeSelector::LBColorsClick);
    Method("LBColorsDblClick", &TChartThemeSelector::LBColorsDblClick);
    Method("LBColorsDrawItem", &TChartThemeSelector::LBColorsDrawItem);
    Method("LBColorsMouseDown", &TChartThemeSelector::LBColorsMouseDown);
    Method("TBOffsetChange", &TChartThemeSelector::TBOffsetChange);
    Method("SpeedViewClick", &TChartThemeSelector::SpeedViewClick);
    Method("CBView3DClick", &TChartThemeSelector::CBView3DClick);
    Method("CBScaleClick", &TChartThemeSelector::CBScaleClick);
    Method("BSaveAsClick", &TChartThemeSelector::BSaveAsClick);
    Method("BOKClick", &TChartThemeSelector::BOKClick);
}

TChartThemeSelector::TChartThemeSelector(TComponent* owner) : TForm(owner)
{
    RegisterEditorResources();
    InitEditorForm(*this, "TChartThemeSelector");
}

// The palette series is made without an owner in refreshPaletteGrid, so no other component frees
// it.
TChartThemeSelector::~TChartThemeSelector() { TObject::Free(paletteSeries_); }

void TChartThemeSelector::Loaded()
{
    TForm::Loaded();
    TChartThemeSelectorControls::FindControls(*this);
}

void TChartThemeSelector::FormCreate(TObject*)
{
    // Stays true until fillFonts has run, which keeps LBFontsClick and the two size buttons from
    // touching the edited chart before the Fonts page is first opened.
    fillingFonts_ = true;
    PageControl1->SetActivePage(TabPreview);
    auto* rotate = new TRotateTool(PreviewChart);
    rotate->SetParentChart(PreviewChart);
    PreviewChart->SetAllowZoom(false);
    PreviewChart->SetAllowPanning(pmNone);
}

// ---- the tree ----

void TChartThemeSelector::FillThemeTree()
{
    nodes_.clear();
    nodes_.push_back({TThemeNode::nkCurrent, "Current", CurrentImageIndex, nullptr});
    nodes_.push_back({TThemeNode::nkStandard, "Standard", -1, nullptr});
    int standard = 0;
    if (TThemesList* themes = ChartThemes())
        for (int i = 0; i < themes->Count(); ++i) {
            const TMetaClass* cls = themes->GetThemeClass(i);
            // The instance is made only to ask the theme for its description; it is freed at the
            // end of the pass, and the node keeps the class, from which the theme is applied
            // later.
            TOwnedPtr<TObject> made(cls->CreateInstance(nullptr));
            auto* theme = dynamic_cast<TChartTheme*>(made.get());
            if (!theme) continue;
            nodes_.push_back({TThemeNode::nkClass, theme->GetDescription(), i, cls});
            ++standard;
        }
    nodes_.push_back({TThemeNode::nkCustom, "Custom", -1, nullptr});
    const String folder = ThemesFolder();
    if (!folder.empty()) {
        const std::unique_ptr<TStringList> files = ListFilesMatching(joinPath(folder, String("*") + ThemeFileExtension));
        for (int i = 0; i < files->Count(); ++i) {
            const std::filesystem::path file(files->Get(i));
            // Only the bare name is kept; ApplyNodeTheme puts the folder and extension back to
            // find the file. Image indexes go on after the standard themes: with 12 of them, the
            // first two files get 12 and 13. The gallery uses these numbers as keys, so they are
            // more than pictures.
            nodes_.push_back({TThemeNode::nkFile, file.stem().string(), standard + i, nullptr});
        }
    }
    TTreeNodes& items = *LBThemes->Items();
    items.BeginUpdate();
    items.Clear();
    TTreeNode* root = nullptr;
    for (const TThemeNode& node : nodes_) {
        // A root replaces the current parent, and the leaves that follow go under it. This is why
        // nodes_ has to hold each root directly before its own leaves.
        TTreeNode* item = node.Leaf() ? items.AddChild(root, node.Text) : (root = items.Add(nullptr, node.Text));
        item->SetImageIndex(node.ImageIndex);
        item->SetSelectedIndex(node.ImageIndex);
    }
    items.Item(IndexOfNode("Standard"))->Expand(false);
    items.EndUpdate();
}

int TChartThemeSelector::IndexOfNode(const String& text) const
{
    for (size_t i = 0; i < nodes_.size(); ++i)
        if (nodes_[i].Text == text) return static_cast<int>(i);
    return -1;
}

TThemeNode* TChartThemeSelector::selectedNode()
{
    // The pointer returned leads into nodes_, so it must not be kept across FillThemeTree or
    // SaveTheme, which can move the elements. It is null when nothing is selected.
    const TTreeNode* selected = LBThemes->Selected();
    const int index = selected ? selected->AbsoluteIndex() : -1;
    return index >= 0 && index < static_cast<int>(nodes_.size()) ? &nodes_[static_cast<size_t>(index)] : nullptr;
}

void TChartThemeSelector::SelectNode(int index)
{
    // An index out of range gives null, which clears the selection instead of failing.
    TTreeNode* node = index >= 0 && index < LBThemes->Items()->Count() ? LBThemes->Items()->Item(index) : nullptr;
    // A change of selection runs the click through OnChange; the same node again runs it here.
    if (node == LBThemes->Selected())
        LBThemesClick(LBThemes);
    else
        LBThemes->SetSelected(node);
}

String TChartThemeSelector::ThemesFolder() { return TThemesList::ReadThemesPath(); }

void TChartThemeSelector::ApplyNodeTheme(const TThemeNode& node, TCustomChart* chart)
{
    if (node.Kind == TThemeNode::nkClass) {
        const int line = LBPalette && LBPalette->ItemIndex() > 0 ? LBPalette->ItemIndex() - 1 : -1;
        ApplyThemeClass(*node.ThemeClass, chart, line);
    } else if (node.Kind == TThemeNode::nkFile) {
        TThemesList::ApplyThemeFile(chart, joinPath(ThemesFolder(), node.Text + ThemeFileExtension));
    }
}

// The tree's side widens (never narrows) until every shown name fits whole beside a vertical
// scroll bar, which a short page shows.
void TChartThemeSelector::fitThemeTree()
{
    const TTreeView& tree = *LBThemes;
    int widest = 0;
    for (int i = 0; i < tree.Items()->Count(); ++i) widest = std::max(widest, tree.Items()->Item(i)->DisplayRect(true).Right);
    const TRect margins = tree.GetClientMargins();
    // The larger of the two right-hand values is taken so that a scroll bar already counted in the
    // margin is not added twice. With a widest name ending at 150, margins of 2 and a scroll bar
    // of 17, the need is 150 + 2 + 19 = 171; a tree 100 wide is then missing 71.
    const int missing = widest + margins.Left + std::max(margins.Right, margins.Left + ScrollBarWidth) - tree.Width();
    if (missing > 0) PageControl2->SetWidth(PageControl2->Width() + missing);
}

void TChartThemeSelector::FormShow(TObject*)
{
    // The tree is rebuilt at each showing, so theme files added to the folder since then appear,
    // while the palette names are listed only once. SelectNode has to follow, as it needs the new
    // nodes.
    FillThemeTree();
    fitThemeTree();
    if (!paletteFilled_) {
        paletteFilled_ = true;
        GetNamedPalettes()->ListNames(*LBPalette->Items(), true);
        LBPalette->SetItemIndex(0);
    }
    SelectNode(0);
    BOK->SetEnabled(false);
}

void TChartThemeSelector::LBThemesClick(TObject*)
{
    // Turned off first, so that the "Standard" and "Custom" roots, which leave at the check below,
    // offer nothing to apply. They also leave the preview as it was.
    BOK->SetEnabled(false);
    const TThemeNode* node = selectedNode();
    if (!node || (!node->Leaf() && node->Kind != TThemeNode::nkCurrent)) return;
    // "Current" starts the preview afresh: its series are freed one by one from the front until
    // none is left, and then the edited chart's series and settings are copied in. Without the
    // clearing, each return to "Current" would add the series once more.
    if (node->Kind == TThemeNode::nkCurrent) {
        while (PreviewChart->NumSeries() > 0) TObject::Free(PreviewChart->GetSeriesAt(0));
        if (chart_) {
            DuplicateChart(PreviewChart, chart_, PreviewChart, true);
            PreviewChart->Assign(chart_);
            CBView3D->SetChecked(chart_->View3D());
        }
        layoutPreview();
    } else {
        // The theme goes on the preview alone; chart_ waits for ApplyChanges.
        ApplyNodeTheme(*node, PreviewChart);
        BOK->SetEnabled(true);
    }
    // SaveTheme writes the edited chart, not the preview, so saving is offered while the preview
    // shows that chart and not a theme being tried.
    BSaveAs->SetEnabled(node->Kind == TThemeNode::nkCurrent);
    refreshPaletteGrid();
    repaintScaled();
    syncGallery();
}

void TChartThemeSelector::LBThemesChange(TObject* Sender, TTreeNode*) { LBThemesClick(Sender); }

// ---- applying ----

void TChartThemeSelector::ApplyChanges()
{
    if (!chart_) return;
    // The 3D switch is carried over even when "Current" is selected, since CBView3DClick can
    // enable BOK with no theme chosen.
    chart_->SetView3D(CBView3D->Checked());
    const TThemeNode* node = selectedNode();
    if (node && node->Kind != TThemeNode::nkCurrent) ApplyNodeTheme(*node, chart_);
    BOK->SetEnabled(false);
}

void TChartThemeSelector::BOKClick(TObject*) { ApplyChanges(); }

void TChartThemeSelector::FormCloseQuery(TObject*, bool& CanClose)
{
    // A disabled BOK means nothing is waiting, so the form closes without a question.
    if (!BOK->Enabled()) return;
    switch (MessageDlg("Apply Changes ?", mtConfirmation, mbYesNoCancel)) {
        case mrYes:
            ApplyChanges();
            // ApplyChanges disables BOK when it has done its work, but returns early without a
            // chart. BOK is then still enabled and the form stays open.
            CanClose = !BOK->Enabled();
            break;
        case mrNo: BOK->SetEnabled(false); break;
        default: CanClose = false;
    }
}

// ---- preview ----

void TChartThemeSelector::layoutPreview()
{
    // In scaled mode the hidden preview takes the edited chart's real size, and ScaledChartPaint
    // shrinks a picture of it into the view. Text and lines so keep the proportions they have in
    // the real chart. The alignment is dropped before the bounds are set, because an aligned
    // control gets its size from its parent.
    if (CBScale->Checked()) {
        PreviewChart->SetAlign(alNone);
        if (chart_) PreviewChart->SetBounds(0, 0, chart_->Width(), chart_->Height());
        PreviewChart->SetVisible(false);
        ScaledChart->SetVisible(true);
    } else {
        PreviewChart->SetAlign(alClient);
        PreviewChart->SetVisible(true);
        ScaledChart->SetVisible(false);
    }
}

void TChartThemeSelector::repaintScaled()
{
    // Counted even when there is no control to invalidate, so ScaledRepaints() tells how often a
    // repaint was asked for, not how often one was painted.
    ++scaledRepaints_;
    if (ScaledChart) ScaledChart->Invalidate();
}

void TChartThemeSelector::ScaledChartPaint(TObject*)
{
    if (!CBScale->Checked() || PreviewChart->Width() <= 0 || PreviewChart->Height() <= 0) return;
    const std::unique_ptr<TBitmap> picture(PreviewChart->MakeBitmap(PreviewChart->Color(), PreviewChart->GetPanelRect()));
    TBitmap scaled;
    // At least 1 by 1, so that a view squeezed to nothing still gives a usable bitmap. Width and
    // height follow the view separately: an 800 by 400 chart in a 300 by 300 view fills all of it.
    scaled.SetSize(std::max(1, ScaledChart->ClientWidth()), std::max(1, ScaledChart->ClientHeight()));
    TGDIPlusCanvas::StretchBitmapSmooth(*picture, scaled);
    ScaledChart->Canvas()->Draw(0, 0, &scaled);
}

void TChartThemeSelector::SpeedViewClick(TObject*)
{
    // The point (0, height) is the button's lower left corner, so the menu opens right beneath it.
    const TPoint below = SpeedView->ClientToScreen({0, SpeedView->Height()});
    PopupView->Popup(below.X, below.Y);
}

void TChartThemeSelector::CBView3DClick(TObject*)
{
    // The handler flips the check mark itself, and the rest of the form then reads the state from
    // there. Miniatures are finished pictures, so an open gallery has to be drawn again; a closed
    // one is rebuilt by PageControl1Change when its page is opened.
    CBView3D->SetChecked(!CBView3D->Checked());
    PreviewChart->SetView3D(CBView3D->Checked());
    if (PageControl1->ActivePage() == TabGallery) fillGallery();
    BOK->SetEnabled(true);
    repaintScaled();
}

void TChartThemeSelector::CBScaleClick(TObject*)
{
    CBScale->SetChecked(!CBScale->Checked());
    layoutPreview();
    repaintScaled();
}

// ---- gallery ----

void TChartThemeSelector::PageControl1Change(TObject*)
{
    // Each page is filled when it is opened, so the costly gallery is not drawn until someone
    // looks at it. The gallery and palette are rebuilt at every visit, while the font list and the
    // colour schemes are filled once.
    TTabSheet* page = PageControl1->ActivePage();
    if (page == TabGallery)
        fillGallery();
    else if (page == TabFonts)
        fillFonts();
    else if (page == TabColors)
        fillColors();
    else if (page == TabPalette)
        refreshPaletteGrid();
}

void TChartThemeSelector::fillGallery()
{
    // Draws one miniature per leaf, each from a temporary chart that is freed at the end of its
    // pass, also when the theme cannot be applied. The order matters: series and settings are
    // copied, then points, and the theme goes on last so that the copy does not overwrite it.
    ChartGalleryPanel1->ClearCharts();
    if (!chart_) return;
    for (const TThemeNode& node : nodes_) {
        if (!node.Leaf()) continue;
        // The edited chart with its points under the node's theme, as a picture.
        TOwnedPtr<TChart> themed(new TChart(nullptr));
        themed->SetBounds(0, 0, std::max(100, chart_->Width()), std::max(80, chart_->Height()));
        DuplicateChart(themed.get(), chart_, themed.get(), false);
        themed->Assign(chart_);
        copyPointsThinned(*themed, *chart_);
        // A first series without points would leave nothing to show the theme on, so it gets
        // sample values. They go into the temporary chart; the edited one is not changed.
        if (themed->NumSeries() > 0 && themed->GetSeriesAt(0)->Count() == 0) themed->GetSeriesAt(0)->FillWithSamples();
        try {
            ApplyNodeTheme(node, themed.get());
        } catch (const std::exception&) {
            continue;  // an unreadable theme file shows no miniature
        }
        // Set after the theme, so the user's 3D switch decides whatever the theme chose.
        themed->SetView3D(CBView3D->Checked());
        const std::unique_ptr<TBitmap> picture(themed->MakeBitmap(themed->Color(), themed->GetPanelRect()));

        auto* mini = new TGalleryChart(ChartGalleryPanel1);
        ChartGalleryPanel1->Charts().Add(mini);
        mini->SetParent(ChartGalleryPanel1);
        // The tag is what ties a miniature to its node: syncGallery and
        // ChartGalleryPanel1ChangeChart both compare it with ImageIndex. Position would not do, as
        // a theme that failed to load has no miniature.
        mini->SetTag(node.ImageIndex);
        mini->Title()->SetText(node.Text);
        // The miniature is only a frame for the picture, so its own axes and 3D view are switched
        // off; otherwise they would show over the drawn chart.
        mini->Axes().SetVisible(false);
        mini->SetView3D(false);
        mini->SetTabStop(false);
        mini->BackImage()->Assign(picture.get());
        mini->SetBackImageInside(true);
        ChartGalleryPanel1->SetupChart(*mini, false);
    }
    ChartGalleryPanel1->ResizeCharts();
    syncGallery();
}

void TChartThemeSelector::syncGallery()
{
    if (!ChartGalleryPanel1 || ChartGalleryPanel1->Charts().Count() == 0) return;
    const TThemeNode* node = selectedNode();
    // The first miniature is the fallback, used when a root is selected or when the selected theme
    // has no miniature.
    TGalleryChart* pick = ChartGalleryPanel1->Charts()[0];
    if (node && node->Leaf())
        for (TGalleryChart* mini : ChartGalleryPanel1->Charts())
            if (mini->Tag() == node->ImageIndex) pick = mini;
    // The flag makes ChartGalleryPanel1ChangeChart return at once. Without it the fallback pick
    // would be taken for a click and would move the tree from "Current" to the first theme.
    const TScopedValue syncing(syncingGallery_, true);
    ChartGalleryPanel1->SetSelectedChart(pick);
}

void TChartThemeSelector::ChartGalleryPanel1ChangeChart(TObject*)
{
    if (syncingGallery_) return;
    TGalleryChart* mini = ChartGalleryPanel1->SelectedChart();
    if (!mini) return;
    for (size_t i = 0; i < nodes_.size(); ++i)
        if (nodes_[i].Leaf() && nodes_[i].ImageIndex == mini->Tag()) {
            // Selecting the node runs LBThemesClick, which calls syncGallery in turn; the flag
            // keeps that from coming back into this handler.
            const TScopedValue syncing(syncingGallery_, true);
            SelectNode(static_cast<int>(i));
            return;
        }
}

void TChartThemeSelector::ChartGalleryPanel1SelectedChart(TObject*) { PageControl1->SetActivePage(TabPreview); }

// ---- palette ----

void TChartThemeSelector::refreshPaletteGrid()
{
    // Made at first use and bound to the grid once; later calls only replace its points. Point i
    // has the colour at palette position i, which ChartGrid1ChangeColor relies on to turn a row
    // into a position.
    if (!paletteSeries_) {
        paletteSeries_ = new TLineSeries(nullptr);
        paletteSeries_->YValues()->SetName("Index");
        ChartGrid1->SetShowColors(true);
        ChartGrid1->SetShowLabels(false);
        ChartGrid1->SetShowSeriesTitles(false);
        ChartGrid1->SetReadOnly(true);
        ChartGrid1->SetColorsEditable(true);
        ChartGrid1->SetSeries(paletteSeries_);
    }
    paletteSeries_->RemoveAllPoints();
    std::vector<TColor> colors = PreviewChart->ColorPalette();
    // A chart without a palette of its own shows the default colours, so the grid is not empty and
    // each of them can be edited.
    if (colors.empty()) colors.assign(DefaultPaletteColors().begin(), DefaultPaletteColors().end());
    for (size_t i = 0; i < colors.size(); ++i) paletteSeries_->InsertXY(static_cast<double>(i), static_cast<double>(i), String(), colors[i]);
    // The series is bound once: its new points need a new layout.
    ChartGrid1->RecalcLayout();
    if (ChartGrid1->ColCount() > 2) ChartGrid1->SetColWidths(2, 90);
    ChartGrid1->Invalidate();
}

// The grid's row is the palette's position: the preview takes the colour there as a palette of its
// own, so its series recolour and a later palette choice starts from the named one again.
void TChartThemeSelector::ChartGrid1ChangeColor(TObject*)
{
    if (!paletteSeries_) return;
    // Header rows are not points: with one header row, grid row 3 is palette position 2. A click
    // in the header gives a negative index and is dropped below.
    const int index = ChartGrid1->Row() - ChartGrid1->HeaderRows();
    if (index < 0 || index >= paletteSeries_->Count()) return;
    const TColor color = paletteSeries_->GetStoredColor(index);
    std::vector<TColor> colors = PreviewChart->ColorPalette();
    // The same fallback as in refreshPaletteGrid, so that the row edited and the colour replaced
    // belong to the same list.
    if (colors.empty()) colors.assign(DefaultPaletteColors().begin(), DefaultPaletteColors().end());
    // A palette has no automatic or empty entries: the row shows the preview's colour again.
    if (color == clAutomatic || color == clNone || index >= static_cast<int>(colors.size())) {
        refreshPaletteGrid();
        return;
    }
    colors[static_cast<size_t>(index)] = color;
    PreviewChart->SetColorPaletteIndex(CustomPaletteIndex);
    TColorPalettes::ApplyColorsToChart(*PreviewChart, colors);
    PreviewChart->Invalidate();
    repaintScaled();
}

void TChartThemeSelector::LBPaletteClick(TObject*)
{
    const int line = LBPalette->ItemIndex();
    if (line <= 0)
        LBThemesClick(LBThemes);
    else
        PreviewChart->SetColorPaletteIndex(line - 1);
    repaintScaled();
    refreshPaletteGrid();
    // Comes last because LBThemesClick above turns BOK off when "Current" is selected.
    BOK->SetEnabled(true);
}

// ---- fonts ----

void TChartThemeSelector::fillFonts()
{
    fontsShown_ = true;
    if (LBFonts->Count() == 0) {
        const TScopedValue filling(fillingFonts_, true);
        for (const String& name : ScreenFontNames()) LBFonts->Items()->Add(name);
    }
    // From here on the font handlers act. The names are loaded only once, but the line selected is
    // looked up at each visit; the legend's font stands for the whole chart, and a font not in the
    // list leaves no line selected.
    fillingFonts_ = false;
    if (chart_) LBFonts->SetItemIndex(LBFonts->Items()->IndexOf(chart_->Legend()->Font()->Name()));
}

void TChartThemeSelector::LBFontsClick(TObject*)
{
    // The font goes straight onto the edited chart, without waiting for BOK. The checks hold back
    // clicks that come before the page was filled, or with no chart or no line.
    if (fillingFonts_ || !fontsShown_ || !chart_ || LBFonts->ItemIndex() < 0) return;
    TThemesList::SetChartFontName(chart_, LBFonts->Items()->Get(LBFonts->ItemIndex()));
    repaintScaled();
}

void TChartThemeSelector::LBFontsDrawItem(TWinControl*, int Index, TRect Rect, TOwnerDrawState)
{
    TCanvas& canvas = *LBFonts->Canvas();
    canvas.FillRect(Rect);
    // Each name is written in its own font, so the list doubles as a sample sheet.
    canvas.Font()->SetName(LBFonts->Items()->Get(Index));
    canvas.TextOut(Rect.Left + 2, Rect.Top + 1, LBFonts->Items()->Get(Index));
}

void TChartThemeSelector::SBFontUpClick(TObject*)
{
    if (fillingFonts_ || !fontsShown_ || !chart_) return;
    TThemesList::ResizeChartFonts(chart_, 1);
    repaintScaled();
}

// Mend: "-" repaints the scaled view as "+" does.
void TChartThemeSelector::SBFontDownClick(TObject*)
{
    if (fillingFonts_ || !fontsShown_ || !chart_) return;
    TThemesList::ResizeChartFonts(chart_, -1);
    repaintScaled();
}

// ---- colour schemes ----

std::vector<TColor> TChartThemeSelector::CurrentColors() const
{
    if (!chart_) return {};
    TChartLegend& legend = *chart_->Legend();
    // The order is part of the contract: CurrentColorSchemeIndex compares these with a scheme
    // position by position, so moving an entry here would stop every real match.
    return {legend.Color(), legend.Pen()->Color(), legend.Font()->Color(), chart_->BackWall()->Color(),
            chart_->BottomWall()->Color()};
}

// Mend: a scheme of fewer than five colours never matches (nothing is read past its end).
int TChartThemeSelector::CurrentColorSchemeIndex() const
{
    const std::vector<TColor> current = CurrentColors();
    const auto& extra = ExtraColorPalettes();
    for (size_t i = 0; i < extra.size(); ++i)
        if (extra[i].size() >= current.size() && std::equal(current.begin(), current.end(), extra[i].begin()))
            return static_cast<int>(i) + 1;
    return 0;
}

void TChartThemeSelector::fillColors()
{
    if (colorsFilled_) return;
    colorsFilled_ = true;
    // Keeps applyScheme quiet while the list is being filled, so that selecting the first line
    // does not recolour the chart.
    const TScopedValue filling(fillingColors_, true);
    const int match = CurrentColorSchemeIndex();
    schemes_.clear();
    schemes_.push_back(CurrentColors());
    for (const std::vector<TColor>& scheme : ExtraColorPalettes()) schemes_.push_back(scheme);
    if (match > 0) schemes_[0] = schemes_[static_cast<size_t>(match)];
    LBColors->Items()->Clear();
    // The texts are only placeholders: LBColorsDrawItem paints each line from schemes_ by its
    // index, so the list and schemes_ must have the same length and order.
    for (size_t i = 0; i < schemes_.size(); ++i) LBColors->Items()->Add(IntToStr(static_cast<int>(i)));
    LBColors->SetItemIndex(match);
}

void TChartThemeSelector::applyScheme()
{
    const int line = LBColors->ItemIndex();
    // Both a click on a line and a move of the offset bar come here, and either one changes the
    // edited chart at once. The offset is applied to the selected scheme, so without a selection
    // moving the bar does nothing.
    if (fillingColors_ || !chart_ || line < 0 || line >= static_cast<int>(schemes_.size())) return;
    TThemesList::ApplyColorScheme(chart_, schemes_[static_cast<size_t>(line)], TBOffset->Position());
    repaintScaled();
}

void TChartThemeSelector::LBColorsClick(TObject*) { applyScheme(); }
void TChartThemeSelector::TBOffsetChange(TObject*) { applyScheme(); }

// Cells: (width - 2) / count - 2 wide, from 2 pixels in, 2 apart.
int TChartThemeSelector::colorCellAt(int index, int x) const
{
    if (index < 0 || index >= static_cast<int>(schemes_.size())) return -1;
    const int count = static_cast<int>(schemes_[static_cast<size_t>(index)].size());
    if (count == 0) return -1;
    const TRect row = LBColors->ItemRect(index);
    // Has to stay the same sum as in LBColorsDrawItem, or a double click would hit another colour
    // than the one seen. A row 102 wide with 5 colours gives (102 - 2) / 5 - 2 = 18, a cell every
    // 20 pixels; x at 45 is (45 - 2) / 20 = cell 2. The gap after a cell counts as part of it.
    const int width = (row.Width() - 2) / count - 2;
    const int cell = (x - row.Left - 2) / (width + 2);
    // The left edge is tested on its own because integer division rounds towards zero: one pixel
    // before the first cell would otherwise be taken for cell 0. Pixels left over at the right end
    // give a cell past the last and return -1.
    return x >= row.Left + 2 && cell < count ? cell : -1;
}

void TChartThemeSelector::LBColorsDrawItem(TWinControl*, int Index, TRect Rect, TOwnerDrawState)
{
    TCanvas& canvas = *LBColors->Canvas();
    canvas.FillRect(Rect);
    if (Index < 0 || Index >= static_cast<int>(schemes_.size())) return;
    const std::vector<TColor>& colors = schemes_[static_cast<size_t>(Index)];
    if (colors.empty()) return;
    const int width = (Rect.Width() - 2) / static_cast<int>(colors.size()) - 2;
    canvas.Pen()->SetColor(clBlack);
    canvas.Pen()->SetStyle(psSolid);
    int x = Rect.Left + 2;
    for (TColor color : colors) {
        canvas.Brush()->SetColor(color);
        canvas.Brush()->SetStyle(bsSolid);
        canvas.Rectangle(x, Rect.Top + 2, x + width, Rect.Top + Rect.Height() - 2);
        x += width + 2;
    }
}

// A double click arrives without coordinates, so the place of the press just before it is kept for
// LBColorsDblClick.
void TChartThemeSelector::LBColorsMouseDown(TObject*, TMouseButton, TShiftState, int X, int Y) { colorsMouse_ = {X, Y}; }

void TChartThemeSelector::LBColorsDblClick(TObject*)
{
    const int line = LBColors->ItemAtPos(colorsMouse_, true);
    const int cell = colorCellAt(line, colorsMouse_.X);
    // A cell of 0 or more also proves that line is a valid index, so the accesses below need no
    // check of their own.
    if (cell < 0) return;
    TColor color = schemes_[static_cast<size_t>(line)][static_cast<size_t>(cell)];
    if (!PickColor(this, color)) return;
    // Only this form's copy of the scheme changes, not the list from ExtraColorPalettes. The line
    // is selected before applyScheme runs, because that method takes the scheme from the
    // selection.
    schemes_[static_cast<size_t>(line)][static_cast<size_t>(cell)] = color;
    LBColors->SetItemIndex(line);
    applyScheme();
    LBColors->Invalidate();
}

// ---- saving ----

String TChartThemeSelector::UniqueThemeName(const String& folder)
{
    const String base = "My Theme";
    if (!fileExists(joinPath(folder, base + ThemeFileExtension))) return base;
    for (int i = 1;; ++i) {
        const String name = base + " " + IntToStr(i);
        if (!fileExists(joinPath(folder, name + ThemeFileExtension))) return name;
    }
}

bool TChartThemeSelector::ValidThemeName(const String& name)
{
    // The trimmed name is what gets checked, and SaveTheme trims in the same way before building
    // the path, so the name tested is the name written. Both kinds of slash are refused on every
    // platform.
    const String trimmed = Trim(name);
    if (trimmed.empty() || trimmed == "." || trimmed == "..") return false;
    return trimmed.find('/') == String::npos && trimmed.find('\\') == String::npos;
}

// Mend: a name leaving the folder is refused, and an existing theme is replaced only when the
// user agrees.
bool TChartThemeSelector::SaveTheme(const String& folder, const String& name)
{
    if (!chart_) return false;
    if (!ValidThemeName(name)) {
        ShowMessage("Invalid theme name: " + name);
        return false;
    }
    const String file = joinPath(folder, Trim(name) + ThemeFileExtension);
    if (fileExists(file) && MessageDlg("Replace theme " + Trim(name) + " ?", mtConfirmation, {mbYes, mbNo}) != mrYes)
        return false;
    // Looked up before writing: a theme that already has its file node is overwritten and keeps
    // that node, so the tree gets no second line for it.
    const bool existed = IndexOfNode(Trim(name)) >= 0 && nodes_[static_cast<size_t>(IndexOfNode(Trim(name)))].Kind == TThemeNode::nkFile;
    // Written before the node is added, so a write that throws leaves the tree and nodes_ as they
    // were.
    WriteChartFile(chart_, file, false);
    if (!existed) {
        // The next free image index is the number of leaves: 3 standard themes and 2 files hold 0
        // to 4, so the new one gets 5. "Custom" is the last root, so adding at the end of nodes_
        // and as its last child keeps both orders equal.
        int count = 0;
        for (const TThemeNode& node : nodes_) count += node.Leaf();
        nodes_.push_back({TThemeNode::nkFile, Trim(name), count, nullptr});
        TTreeNode* item = LBThemes->Items()->AddChild(LBThemes->Items()->Item(IndexOfNode("Custom")), Trim(name));
        item->SetImageIndex(count);
        item->SetSelectedIndex(count);
        fitThemeTree();
    }
    return true;
}

void TChartThemeSelector::BSaveAsClick(TObject*)
{
    String folder = ThemesFolder();
    if (folder.empty()) {
        if (!SelectFolder("Select folder", String(), folder)) return;
        // The chosen folder is stored and then read back through ThemesFolder; if that still
        // yields nothing, no name is asked for and nothing is saved.
        WriteEditorString("VCLThemesPath", folder);
        if (ThemesFolder().empty()) return;
    }
    String name = UniqueThemeName(folder);
    if (InputQuery("New Chart", "Chart Name:", name)) SaveTheme(folder, name);
}

// ---- the editor's page ----

TChartThemeSelector* CreateEmbeddedThemeSelector(TComponent* owner, TCustomChart* chart)
{
    auto* selector = new TChartThemeSelector(owner);
    selector->SetChart(chart);
    selector->Button2->SetVisible(false);
    selector->BOK->SetLeft(selector->Button2->Left());
    // Inside a page there is no dialog to end, so the button gets no modal result and a press just
    // runs BOKClick.
    selector->BOK->SetModalResult(mrNone);
    selector->BOK->SetCaption("&Apply");
    selector->SetAlign(alClient);
    // A narrow start only: fitThemeTree widens it in FormShow when the names need more room.
    selector->PageControl2->SetWidth(100);
    return selector;
}

void ThemesEditorPageHook(TCustomForm& editor, TCustomChart* chart, TTabSheet* sheet, TPageControl& mainPage)
{
    if (!chart) return;
    // The hook serves two moments. Without a sheet it adds the page, unless one with that caption
    // is there; with a sheet it builds the selector, but only in its own page and only while that
    // is empty. The caption is the sole mark of the page, so all three places must use the same
    // text.
    if (!sheet) {
        for (int i = 0; i < mainPage.PageCount(); ++i)
            if (mainPage.Pages(i)->Caption() == "Themes") return;
        TTabSheet* active = mainPage.ActivePage();
        auto* page = new TTabSheet(&editor);
        page->SetCaption("Themes");
        page->SetPageControl(&mainPage);
        // Puts back the page that was active before, so adding this one does not change what the
        // user sees.
        mainPage.SetActivePage(active);
        return;
    }
    if (sheet->Caption() != "Themes" || sheet->ControlCount() > 0) return;
    TChartThemeSelector* selector = CreateEmbeddedThemeSelector(&editor, chart);
    EmbedForm(*selector, *sheet);
}

namespace {

using THookFunction = void (*)(TChartEditForm&, TCustomChart*, TTabSheet*, TPageControl&);

void themesHook(TChartEditForm& form, TCustomChart* chart, TTabSheet* tab, TPageControl& mainPage)
{
    ThemesEditorPageHook(form, chart, tab, mainPage);
}

bool isThemesHook(const TEditorExtensionHook& hook)
{
    // target() gives null unless the stored callable has exactly this type, so hooks of other
    // kinds are passed over. StartThemeEditorUnit therefore stores a THookFunction; a lambda there
    // would never be found again.
    const auto* target = hook.target<THookFunction>();
    return target && *target == &themesHook;
}

}  // namespace

void StartThemeEditorUnit()
{
    // Repeated starts do nothing more, so the hook is in the list once however many users start
    // the unit; it is taken out at the last stop.
    if (!themeEditorStarts.First()) return;
    RegisterInControlGroup(TChartThemeSelector::StaticClass());
    EditorExtensionHooks().push_back(THookFunction(&themesHook));
}

void StopThemeEditorUnit()
{
    if (!themeEditorStarts.Last()) return;
    auto& hooks = EditorExtensionHooks();
    hooks.erase(std::remove_if(hooks.begin(), hooks.end(), isThemesHook), hooks.end());
}
