#pragma once
// The chart editor's "Themes" page: previews the edited chart under each theme class and each theme
// file of the themes folder, applies the chosen one, and sets the chart's palette, fonts and
// colour scheme; the chart's look can be saved as a new theme file.
#include <vector>

#include "chart/editor/ThemeEditor.form.h"
#include "platform/forms/Forms.h"
#include "platform/forms/OwnerDraw.h"

class TChartSeries;
class TCustomChart;
class TPageControl;
class TTabSheet;
class TTreeNode;

// One line of the themes tree: a root ("Current", "Standard", "Custom") or a leaf under
// "Standard" (a theme class) or "Custom" (a theme file).
struct TThemeNode {
    enum TKind { nkCurrent, nkStandard, nkCustom, nkClass, nkFile };
    TKind Kind = nkCurrent;
    String Text;
    int ImageIndex = -1;
    const TMetaClass* ThemeClass = nullptr;
    bool Leaf() const { return Kind == nkClass || Kind == nkFile; }
};

class TChartThemeSelector : public TForm, public TChartThemeSelectorControls {
    TV_CLASS(TChartThemeSelector, TForm)
public:
    explicit TChartThemeSelector(TComponent* owner);
    ~TChartThemeSelector() override;

    TCustomChart* Chart() const { return chart_; }
    void SetChart(TCustomChart* value) { chart_ = value; }

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormCloseQuery(TObject* Sender, bool& CanClose);
    void LBThemesClick(TObject* Sender);
    void LBThemesChange(TObject* Sender, TTreeNode* Node);
    void PageControl1Change(TObject* Sender);
    void ChartGalleryPanel1ChangeChart(TObject* Sender);
    void ChartGalleryPanel1SelectedChart(TObject* Sender);
    void ScaledChartPaint(TObject* Sender);
    void LBPaletteClick(TObject* Sender);
    void ChartGrid1ChangeColor(TObject* Sender);
    void LBFontsClick(TObject* Sender);
    void LBFontsDrawItem(TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State);
    void SBFontUpClick(TObject* Sender);
    void SBFontDownClick(TObject* Sender);
    void LBColorsClick(TObject* Sender);
    void LBColorsDblClick(TObject* Sender);
    void LBColorsDrawItem(TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State);
    void LBColorsMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void TBOffsetChange(TObject* Sender);
    void SpeedViewClick(TObject* Sender);
    void CBView3DClick(TObject* Sender);
    void CBScaleClick(TObject* Sender);
    void BSaveAsClick(TObject* Sender);
    void BOKClick(TObject* Sender);


    // ---- the tree ----
    const std::vector<TThemeNode>& Nodes() const { return nodes_; }
    // Nodes() is in tree order: a node's position there is its tree node's AbsoluteIndex.
    // The position of the first node of that text; -1 when none.
    int IndexOfNode(const String& text) const;
    // Selects the node and runs its click.
    void SelectNode(int index);
    // Rebuilds the roots and fills "Standard" with the theme classes and "Custom" with the files of
    // the themes folder.
    void FillThemeTree();
    // A class node's theme with the palette chosen, or a file node's theme file, onto chart.
    void ApplyNodeTheme(const TThemeNode& node, TCustomChart* chart);
    // Applies the selected theme to the edited chart unless "Current" is selected.
    void ApplyChanges();
    // The theme files' folder ("VCLThemesPath"), empty when it does not exist.
    static String ThemesFolder();
    // "My Theme", then "My Theme 1", "My Theme 2" ... until no chart file of that name is in folder.
    static String UniqueThemeName(const String& folder);
    // A name a theme file may take: not empty, no path separator, not "." or "..".
    static bool ValidThemeName(const String& name);
    // The chart written as a theme file under name in folder, and a node under "Custom"; a
    // refused name or a declined replacement writes nothing (false).
    bool SaveTheme(const String& folder, const String& name);

    // ---- the colour schemes ----
    // The chart's five current colours: legend, legend frame, legend font, back wall, bottom wall.
    std::vector<TColor> CurrentColors() const;
    // The first extra scheme whose first five colours are the current ones, as its line (from 1);
    // 0 when none is.
    int CurrentColorSchemeIndex() const;
    const std::vector<std::vector<TColor>>& ColorSchemes() const { return schemes_; }
    // Times the scaled view was asked to repaint (the preview follows each change).
    int ScaledRepaints() const { return scaledRepaints_; }

protected:
    void Loaded() override;

private:
    void layoutPreview();
    void repaintScaled();
    void refreshPaletteGrid();
    void fillGallery();
    void syncGallery();
    void fillFonts();
    void fillColors();
    void applyScheme();
    int colorCellAt(int index, int x) const;
    TThemeNode* selectedNode();
    void fitThemeTree();

    TCustomChart* chart_ = nullptr;  // not owned
    TChartSeries* paletteSeries_ = nullptr;  // owned
    std::vector<TThemeNode> nodes_;
    std::vector<std::vector<TColor>> schemes_;
    TPoint colorsMouse_{};
    int scaledRepaints_ = 0;
    bool fillingFonts_ = true;
    bool fillingColors_ = false;
    bool syncingGallery_ = false;
    bool fontsShown_ = false;
    bool colorsFilled_ = false;
    bool paletteFilled_ = false;
};

// The editor's hook: adds a "Themes" page (once) to an editor of a chart, and builds the selector
// in it the first time it is empty.
void ThemesEditorPageHook(TCustomForm& editor, TCustomChart* chart, TTabSheet* sheet, TPageControl& mainPage);
// A selector owned by owner for chart, made to live inside a page: "Cancel" hidden, "&Apply" in
// its place, client-aligned, the tree 100 pixels wide.
TChartThemeSelector* CreateEmbeddedThemeSelector(TComponent* owner, TCustomChart* chart);

// Puts the hook among the editor's extension hooks and registers the form (counting its starts).
void StartThemeEditorUnit();
void StopThemeEditorUnit();
