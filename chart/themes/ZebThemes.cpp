/*
 * Gives a chart a ready-made look. A theme's ApplyTheme names a resource holding a whole chart;
 * that chart is read into a temporary one, CopyChartLook copies its settings to the target, and
 * the theme may then adjust the series' marks. A duplicate of the theme chart stays with the
 * target as its template, held by TTemplateKeeper until the next look or the end of the chart.
 * Font changes and colour schemes work directly on the chart without a theme. The theme list and
 * the extra palettes are shared by the whole program and exist between StartThemesUnit and
 * StopThemesUnit.
 */
#include "chart/themes/ZebThemes.h"

#include <algorithm>
#include <map>
#include <memory>

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/CanvasServices.h"
#include "chart/canvas/Filters.h"
#include "chart/canvas/Gradient.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/ZebFont.h"
#include "chart/canvas/ZebPen.h"
#include "chart/canvas/ZebPicture.h"
#include "chart/core/AxisPens.h"
#include "chart/core/AxisShapes.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartException.h"
#include "chart/core/ChartTitles.h"
#include "chart/core/ChartWalls.h"
#include "chart/core/EditorRegistry.h"
#include "chart/core/Legend.h"
#include "chart/core/NamedPalettes.h"
#include "chart/core/LegendSymbol.h"
#include "chart/core/SeriesCloning.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/UnitStarts.h"
#include "chart/core/ZebConst.h"
#include "chart/io/ChartFile.h"
#include "chart/series/CustomSeries.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/tools/AnnotationTool.h"
#include "chart/tools/GridBandTool.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/rtl/Files.h"

namespace {

// Lets only the first start set the unit up and only the last stop tear it down.
TUnitStarts themesStarts;
// Null before StartThemesUnit and after StopThemesUnit, and ChartThemes then returns null too.
std::unique_ptr<TThemesList> themes;
std::vector<std::vector<TColor>> extraPalettes;

// ---- the template chart a look leaves on its chart ----

// Frees the template with its chart, or when the next look replaces it.
class TTemplateKeeper : public TComponent {
public:
    TTemplateKeeper(TCustomChart* chart, TChart* model) : TComponent(nullptr), chart_(chart), model_(model)
    {
        // Asks the chart to report its end, which arrives in Notification below.
        chart_->FreeNotification(this);
    }
    ~TTemplateKeeper() override
    {
        // chart_ is null when the chart itself is going away; only a keeper replaced by a newer
        // one still has to sign off.
        if (chart_) chart_->RemoveFreeNotification(this);
    }
    static void Keep(TCustomChart* chart, TChart* model);

protected:
    void Notification(TComponent* component, TOperation operation) override
    {
        TComponent::Notification(component, operation);
        if (operation != opRemove || component != chart_) return;
        // Cleared first so that the destructor, run by the erase below, does not call back into
        // the dying chart. After the erase this object is gone and no member may be touched.
        chart_ = nullptr;
        keepers().erase(component);  // frees this keeper and the template
    }

private:
    // One keeper per chart, keyed by the chart's address. The entry must go when the chart does,
    // since a later chart could get the same address.
    static std::map<const TComponent*, std::unique_ptr<TTemplateKeeper>>& keepers()
    {
        static std::map<const TComponent*, std::unique_ptr<TTemplateKeeper>> all;
        return all;
    }

    TCustomChart* chart_;
    TOwnedPtr<TChart> model_;
};

void TTemplateKeeper::Keep(TCustomChart* chart, TChart* model)
{
    // The chart gets the new template before the assignment below frees the old keeper and its
    // model, so it does not point to a freed template in between.
    chart->SetTemplateChart(model);
    keepers()[chart] = std::make_unique<TTemplateKeeper>(chart, model);
}

// ---- copying a look ----

void CopyShapeLook(TZebCustomShape& target, TZebCustomShape& source, bool withVisible)
{
    target.SetBevel(source.Bevel());
    target.SetBevelWidth(source.BevelWidth());
    target.SetBrush(source.Brush());
    target.SetColor(source.Color());
    // A source without an emboss leaves the target's as it is, unlike the picture below, which is
    // cleared.
    if (source.HasEmboss()) target.SetEmboss(source.Emboss());
    target.SetFont(source.Font());
    target.Font()->SetName(source.Font()->Name());
    target.SetShadow(source.Shadow());
    // Three cases: the source's picture is copied, a picture only the target has is removed, and
    // with none on either side nothing is called.
    if (source.HasPicture())
        target.SetPicture(source.Picture());
    else if (target.HasPicture())
        target.SetPicture(nullptr);
    target.SetRoundSize(source.RoundSize());
    target.SetTransparent(source.Transparent());
    target.SetShapeStyle(source.ShapeStyle());
    target.SetPen(source.Pen());
    // Passed as false for the legend, so a legend the user has hidden or shown stays that way
    // under a new theme.
    if (withVisible) target.SetVisible(source.Visible());
    target.SetTransparency(source.Transparency());
}

void CopyAxisLook(TChartAxis& target, TChartAxis& source)
{
    // Takes over pens, ticks, grids, labels and the title's look. The scale, the title's text and
    // the sub-axes are left alone.
    target.SetTicks(source.Ticks());
    target.SetTickInnerLength(source.TickInnerLength());
    target.SetTickLength(source.TickLength());
    target.SetTicksInner(source.TicksInner());
    target.SetAxis(source.Axis());
    target.SetGrid(source.Grid());
    target.SetGridCentered(source.GridCentered());
    target.SetLabelsAlign(source.LabelsAlign());
    target.SetLabelsAlternate(source.LabelsAlternate());
    target.SetLabelsAngle(source.LabelsAngle());
    target.SetLabelsFont(source.LabelsFont());
    target.SetLabelsOnAxis(source.LabelsOnAxis());
    target.SetLabelsBehind(source.LabelsBehind());
    target.SetMinorGrid(source.MinorGrid());
    target.SetMinorTickCount(source.MinorTickCount());
    target.SetMinorTickLength(source.MinorTickLength());
    target.SetMinorTicks(source.MinorTicks());
    target.SetZPosition(source.ZPosition());
    CopyShapeLook(*target.Title(), *source.Title(), true);
    target.Title()->SetAngle(source.Title()->Angle());
}

// ---- every text, pen and background of a chart ----

// Each axis, then its sub-axes, depth first.
template <class F>
void ForEachAxis(TChartAxis& axis, F&& f)
{
    // An axis A with sub-axes B and D, where B has a sub-axis C, is visited as A, B, C, D. f is
    // passed on as one object, so what it collects adds up over the whole tree.
    f(axis);
    if (!axis.HasSubAxes()) return;
    TChartCustomAxes& subs = *axis.SubAxes();
    for (int i = 0; i < subs.Count(); ++i) ForEachAxis(*subs.GetAxisAt(i), f);
}

template <class F>
void ForEachChartAxis(TCustomChart& chart, F&& f)
{
    for (int i = 0; i < chart.Axes().Count(); ++i) ForEachAxis(*chart.Axes().Items(i), f);
}

std::vector<TChartTitle*> Titles(TCustomChart& chart)
{
    return {chart.Title(), chart.Foot(), chart.SubTitle(), chart.SubFoot()};
}

// Picks out the annotation tools, whose shapes have a font and a background like the titles.
std::vector<TAnnotationTool*> Annotations(TCustomChart& chart)
{
    std::vector<TAnnotationTool*> out;
    for (TZebCustomTool* tool : chart.Tools())
        if (auto* a = dynamic_cast<TAnnotationTool*>(tool)) out.push_back(a);
    return out;
}

// Pointers to the chart's own fonts, for use at once: they do not outlast a removed series, axis
// or tool. A chart with 6 axes without sub-axes, 2 series and no annotations gives 1 + 4 + 12 + 2
// = 19.
std::vector<TZebFont*> ChartFonts(TCustomChart& chart)
{
    std::vector<TZebFont*> fonts{chart.Legend()->Font()};
    for (TChartTitle* title : Titles(chart)) fonts.push_back(title->Font());
    ForEachChartAxis(chart, [&](TChartAxis& axis) {
        fonts.push_back(axis.LabelsFont());
        fonts.push_back(axis.Title()->Font());
    });
    for (TChartSeries* series : chart.SeriesList()) fonts.push_back(series->Marks().Font());
    for (TAnnotationTool* tool : Annotations(chart)) fonts.push_back(tool->Shape()->Font());
    return fonts;
}

// ---- the themes' mark settings ----

template <class F>
void ForEachMarks(TCustomChart* chart, F&& f)
{
    // Accepts a null chart, so the themes can pass Chart() on without a test of their own.
    if (!chart) return;
    for (TChartSeries* series : chart->SeriesList()) f(*series, series->Marks());
}

void DefaultMarks(TCustomChart* chart)
{
    // Also hides the marks' gradient, so it must run before MarksGradient and before any theme's
    // own font name.
    ForEachMarks(chart, [](TChartSeries&, TSeriesMarks& marks) {
        marks.SetTransparent(false);
        marks.Gradient()->SetVisible(false);
        marks.Font()->SetName(ZebDefaultFontName());
        marks.Font()->SetSize(ZebDefaultFontSize());
        marks.Arrow()->SetColor(clWhite);
    });
}

void MarksGradient(TCustomChart* chart)
{
    // Sets only the start colour; the gradient's other colours stay as they are.
    ForEachMarks(chart, [](TChartSeries&, TSeriesMarks& marks) {
        marks.Gradient()->SetVisible(true);
        marks.Gradient()->SetStartColor(clSilver);
    });
}

void Flat2D(TCustomChart* chart)
{
    if (!chart) return;
    chart->SetView3D(false);
    chart->Canvas3D()->SetSmoothingOn(false);
}

}  // namespace

// ---- list, schemes, applying ----

TThemesList* ChartThemes() { return themes.get(); }

// The reference stays good, but AddColorPalette may move the palettes inside it, so do not hold on
// to a single one across a call.
const std::vector<std::vector<TColor>>& ExtraColorPalettes() { return extraPalettes; }

void AddColorPalette(const std::vector<TColor>& colors, bool swap)
{
    std::vector<TColor> scheme;
    for (TColor c : colors) {
        // With swap, the lowest and the third byte change places, turning 0xRRGGBB into TColor's
        // order with red lowest: 0xEFE5C9 becomes 0xC9E5EF. Swapping also drops the top byte, so
        // colours that use it must be added without swap.
        const unsigned v = static_cast<unsigned>(c);
        scheme.push_back(swap ? static_cast<TColor>(((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF)) : c);
    }
    extraPalettes.push_back(std::move(scheme));
}

void ApplyThemeClass(const TMetaClass& cls, TCustomChart* chart, int paletteIndex)
{
    // The theme object lives only for this call; whatever must outlast it has to belong to the
    // chart or to the chart's owner.
    TOwnedPtr<TObject> made(cls.CreateInstance(chart));
    auto* theme = dynamic_cast<TChartTheme*>(made.get());
    if (!theme) throw ChartException(cls.ClassName() + " is not a chart theme");
    theme->ApplyTheme();
    // Must follow ApplyTheme, because copying the look sets the theme's own palette. An index of
    // -1 keeps that palette.
    if (paletteIndex != -1 && chart) chart->SetColorPaletteIndex(paletteIndex);
}

namespace {

// Reads a theme chart and copies its look; the target is untouched when the source fails.
void ApplyThemeStream(TCustomChart* chart, TStream& stream, const String& what)
{
    if (!chart) return;
    TOwnedPtr<TChart> source(new TChart(nullptr));
    // A read error is passed on as a ChartException that names the theme, whether it came from a
    // file or a resource.
    try {
        ReadChartStreamBasic(source.get(), stream);
    } catch (const Exception& e) {
        throw ChartException("Cannot read the theme " + what + ": " + e.Message());
    }
    TThemesList::CopyChartLook(chart, source.get());
}

}  // namespace

void ApplyThemeResource(TCustomChart* chart, const String& name)
{
    const std::unique_ptr<TStream> stream = FindResourceStream(name);
    // The resource is looked up before the chart is tested, so a missing one throws even for a
    // null chart.
    if (!stream) throw ChartException("Missing theme resource " + name);
    ApplyThemeStream(chart, *stream, name);
}

void TThemesList::ApplyThemeFile(TCustomChart* chart, const String& fileName)
{
    std::unique_ptr<TStream> file;
    try {
        // Others may read the file meanwhile but not write to it. Opening has its own try so that
        // its message differs from that of a file that opens but cannot be read.
        file = std::make_unique<TFileStream>(AddChartFileExtension(fileName), fmOpenRead | fmShareDenyWrite);
    } catch (const Exception& e) {
        throw ChartException("Cannot open the theme file " + fileName + ": " + e.Message());
    }
    ApplyThemeStream(chart, *file, fileName);
}

void TThemesList::CopyChartLook(TCustomChart* target, TCustomChart* source)
{
    if (!target || !source) return;
    // The series take the palette's colours, a custom one's too.
    target->SetColorPaletteIndex(source->ColorPaletteIndex());
    if (source->ColorPaletteIndex() == CustomPaletteIndex)
        TColorPalettes::ApplyColorsToChart(*target, source->ColorPalette());
    // Without a back image in the source, the target keeps its own.
    if (source->HasBackImage())
        target->SetBackImage(source->BackImage());
    target->SetGradient(source->Gradient());
    target->SetBorder(source->Border());
    target->SetBevelInner(source->BevelInner());
    target->SetBevelOuter(source->BevelOuter());
    target->SetBevelWidth(source->BevelWidth());
    target->SetColor(source->Color());

    CopyShapeLook(*target->Legend(), *source->Legend(), false);
    target->Legend()->Symbol()->Assign(source->Legend()->Symbol());
    if (source->Legend()->HasTitle()) {
        CopyShapeLook(*target->Legend()->Title(), *source->Legend()->Title(), true);
        target->Legend()->Title()->SetTextAlignment(source->Legend()->Title()->TextAlignment());
    }
    // Only the title and the foot are copied, not the sub-title or sub-foot. The second pair
    // spells out its type because both elements of the list must have the same one.
    for (auto [t, s] : {std::pair{target->Title(), source->Title()},
                        std::pair<TChartTitle*, TChartTitle*>{target->Foot(), source->Foot()}}) {
        CopyShapeLook(*t, *s, true);
        t->SetAdjustFrame(s->AdjustFrame());
        t->SetTextAlignment(s->TextAlignment());
        t->SetVertMargin(s->VertMargin());
    }
    const std::pair<TCustomChartWall*, TCustomChartWall*> walls[] = {
        {target->LeftWall(), source->LeftWall()}, {target->RightWall(), source->RightWall()},
        {target->BackWall(), source->BackWall()}, {target->BottomWall(), source->BottomWall()}};
    // Walls carry a few settings beyond the common shape, so these are copied one by one after it.
    for (auto [t, s] : walls) {
        CopyShapeLook(*t, *s, true);
        t->SetAutoHide(s->AutoHide());
        t->SetDark3D(s->Dark3D());
        t->SetEndPosition(s->EndPosition());
        t->SetSize(s->Size());
        t->SetStartPosition(s->StartPosition());
    }
    target->SetAxisBehind(source->AxisBehind());
    // Axes are matched by index, and those the source lacks take the look of its axis 0: with 8
    // axes in the target and 6 in the source, axes 6 and 7 do. The source must therefore have at
    // least one axis.
    for (int i = 0; i < target->Axes().Count(); ++i) {
        TChartAxis* from = source->Axes().Items(i < source->Axes().Count() ? i : 0);
        CopyAxisLook(*target->Axes().Items(i), *from);
    }
    target->SetView3DOptions(source->View3DOptions());
    target->SetView3DWalls(source->View3DWalls());

    // The theme chart, series and all, stays on as the template of the chart's series.
    auto* model = new TChart(nullptr);
    // A duplicate is needed because the source belongs to the caller, and ApplyThemeStream frees
    // its one on return. From Keep on, the keeper owns the model.
    DuplicateChart(model, source, nullptr, true);
    TTemplateKeeper::Keep(target, model);
    // Runs after Keep, which has set the template these series are styled from.
    for (TChartSeries* series : target->SeriesList()) target->StyleFromTemplate(series);
    target->Invalidate();
}

void TThemesList::SetChartFontName(TCustomChart* chart, const String& name)
{
    if (!chart) return;
    for (TZebFont* font : ChartFonts(*chart)) font->SetName(name);
}

void TThemesList::ResizeChartFonts(TCustomChart* chart, int delta)
{
    if (!chart) return;
    // Sizes stop at 0.1: size 8 with delta -10 gives 0.1, and adding 10 again gives 10.1, so a
    // shrink that hits the limit cannot be undone by the opposite delta.
    for (TZebFont* font : ChartFonts(*chart)) font->SetSizeFloat(std::max(0.1f, font->SizeFloat() + static_cast<float>(delta)));
}

void TThemesList::ApplyColorScheme(TCustomChart* chart, const std::vector<TColor>& colors, int offset)
{
    // An empty scheme must stop here, since next() below takes a remainder by its size.
    if (!chart || colors.empty()) return;
    // An offset outside the scheme counts as 0.
    size_t index = offset >= 0 && static_cast<size_t>(offset) < colors.size() ? static_cast<size_t>(offset) : 0;
    // Hands out the colours in turn and wraps at the end. The five calls below serve backgrounds,
    // lines, texts, back wall and other walls: five colours with offset 3 are used in the order 3,
    // 4, 0, 1, 2. A sixth colour is not reached with offset 0.
    const auto next = [&] {
        const TColor c = colors[index];
        index = (index + 1) % colors.size();
        return c;
    };
    // The gradient is hidden so that the plain colour shows.
    const auto background = [](TZebCustomShape& shape, TColor c) {
        shape.SetColor(c);
        shape.Gradient()->SetVisible(false);
    };
    TColor c = next();
    chart->SetColor(c);
    chart->Gradient()->SetVisible(false);
    background(*chart->Legend(), c);
    for (TChartTitle* title : Titles(*chart)) background(*title, c);
    ForEachChartAxis(*chart, [&](TChartAxis& axis) { background(*axis.Shape(), c); });
    for (TChartSeries* series : chart->SeriesList()) background(series->Marks(), c);
    for (TAnnotationTool* tool : Annotations(*chart)) background(*tool->Shape(), c);

    // The second colour goes to the lines: borders, axis pens, series pens and the pens of every
    // tool, not only of annotations.
    c = next();
    chart->Border()->SetColor(c);
    chart->Legend()->Pen()->SetColor(c);
    for (TChartTitle* title : Titles(*chart)) title->Pen()->SetColor(c);
    for (TCustomChartWall* wall : std::initializer_list<TCustomChartWall*>{chart->LeftWall(), chart->RightWall(),
                                                                          chart->BackWall(), chart->BottomWall()})
        wall->Pen()->SetColor(c);
    ForEachChartAxis(*chart, [&](TChartAxis& axis) {
        for (TZebPen* pen : std::initializer_list<TZebPen*>{axis.Axis(), axis.Grid(), axis.MinorGrid(), axis.Ticks(),
                                                             axis.MinorTicks(), axis.TicksInner(), axis.Title()->Pen()})
            pen->SetColor(c);
    });
    for (TChartSeries* series : chart->SeriesList()) {
        series->Pen()->SetColor(c);
        series->Marks().Pen()->SetColor(c);
    }
    for (TZebCustomTool* tool : chart->Tools()) tool->Pen()->SetColor(c);

    c = next();
    for (TZebFont* font : ChartFonts(*chart)) font->SetColor(c);

    // The back wall gets a colour of its own, apart from the other three walls.
    c = next();
    chart->BackWall()->SetColor(c);
    chart->BackWall()->Gradient()->SetVisible(false);

    c = next();
    for (TCustomChartWall* wall :
         std::initializer_list<TCustomChartWall*>{chart->LeftWall(), chart->RightWall(), chart->BottomWall()}) {
        wall->SetColor(c);
        wall->Gradient()->SetVisible(false);
    }
}

String TThemesList::ReadThemesPath()
{
    const String path = ReadEditorString("VCLThemesPath", String());
    // Checked on each call, so a stored folder that has since been deleted counts as none and
    // gives an empty string.
    return !path.empty() && DirectoryExists(path) ? path : String();
}

// ---- the themes ----

TV_PUBLISHED(TDefaultTheme) {}
// The empty bodies mean that these themes add no published properties of their own.
TV_PUBLISHED(TExcelTheme) {}
TV_PUBLISHED(TClassicTheme) {}
TV_PUBLISHED(TBusinessTheme) {}
TV_PUBLISHED(TWebTheme) {}
TV_PUBLISHED(TWindowsXPTheme) {}
TV_PUBLISHED(TBlueSkyTheme) {}
TV_PUBLISHED(TFactsTheme) {}
TV_PUBLISHED(TFlatTheme) {}
TV_PUBLISHED(TOperaTheme) {}
TV_PUBLISHED(TBlackIsBackTheme) {}
TV_PUBLISHED(TGrayscaleTheme) {}
TV_PUBLISHED(TSpeedTheme) {}
TV_PUBLISHED(TLookoutTheme) {}
TV_PUBLISHED(TAndrosTheme) {}

String TDefaultTheme::GetDescription() const { return "Zebgraph default"; }
void TDefaultTheme::ApplyTheme()
{
    ApplyThemeResource(Chart(), "ZEBDEFAULTTHEME");
    // Comes after the resource so that these mark settings have the last word.
    DefaultMarks(Chart());
}

String TExcelTheme::GetDescription() const { return "Microsoft\xC2\xAE Excel"; }
void TExcelTheme::ApplyTheme() { ApplyThemeResource(Chart(), "ZEBEXCELTHEME"); }

String TClassicTheme::GetDescription() const { return "Classic"; }
void TClassicTheme::ApplyTheme()
{
    ApplyThemeResource(Chart(), "ZEBCLASSICTHEME");
    ForEachMarks(Chart(), [](TChartSeries&, TSeriesMarks& marks) {
        marks.Gradient()->SetVisible(false);
        marks.SetTransparent(true);
        marks.Font()->SetName("Times New Roman");
        marks.Font()->SetSize(10);
        marks.Arrow()->SetColor(clBlack);
    });
}

String TBusinessTheme::GetDescription() const { return TxtBusiness; }
void TBusinessTheme::ApplyTheme()
{
    // The default look goes on first, so parts that CopyChartLook skips when the source lacks
    // them, such as a back image, come from there. The second resource then replaces the first
    // one's template.
    TDefaultTheme::ApplyTheme();
    ApplyThemeResource(Chart(), "ZEBBUSINESSTHEME");
    // Repeated although the default theme has already done it, because another look was applied in
    // between.
    DefaultMarks(Chart());
    MarksGradient(Chart());
}

String TWebTheme::GetDescription() const { return "Web"; }
void TWebTheme::ApplyTheme()
{
    TDefaultTheme::ApplyTheme();
    ApplyThemeResource(Chart(), "ZEBWEBTHEME");
    DefaultMarks(Chart());
    // Has to follow DefaultMarks, which sets the default font name.
    ForEachMarks(Chart(), [](TChartSeries&, TSeriesMarks& marks) { marks.Font()->SetName("Lucida Console"); });
    MarksGradient(Chart());
}

String TWindowsXPTheme::GetDescription() const { return "Windows"; }
void TWindowsXPTheme::ApplyTheme()
{
    // Three looks in turn: default, business, then this one. No mark settings are made after the
    // last.
    TBusinessTheme::ApplyTheme();
    ApplyThemeResource(Chart(), "ZEBWINDOWSTHEME");
}

String TBlueSkyTheme::GetDescription() const { return "Blues"; }
void TBlueSkyTheme::ApplyTheme() { ApplyThemeResource(Chart(), "ZEBBLUESKYTHEME"); }

String TFactsTheme::GetDescription() const { return "Facts"; }
void TFactsTheme::ApplyTheme()
{
    TCustomChart* chart = Chart();
    ApplyThemeResource(chart, "ZEBFACTSTHEME");
    // The steps below use the chart directly, so a null one must stop here; ApplyThemeResource
    // accepts it.
    if (!chart) return;
    for (TChartSeries* series : chart->SeriesList()) {
        // The pen shows only where the series draws its line with it.
        const bool line = series->Is<TFastLineSeries>() || (series->Is<TLineSeries>() && !chart->View3D());
        series->Pen()->SetVisible(line);
        series->Marks().Pen()->SetColor(clGray);
        series->Marks().Shadow()->SetHorizSize(2);
        series->Marks().Shadow()->SetVertSize(2);
        series->Marks().Shadow()->SetColor(static_cast<TColor>(0xCCCCCC));
    }
    // ApplyThemeClass makes a new theme object each time, so gridBand_ starts out empty. The tag
    // finds the band of an earlier application among the chart's tools, which avoids a second one.
    if (!gridBand_)
        for (TZebCustomTool* tool : chart->Tools())
            if (auto* band = dynamic_cast<TGridBandTool*>(tool); band && band->Tag() == FactsGridBandTag) {
                gridBand_ = band;
                break;
            }
    if (!gridBand_) {
        // The band belongs to the chart's owner, not to the theme, and so outlives it. Its tag is
        // what the search above looks for next time.
        TComponent* owner = chart->Owner();
        gridBand_ = new TGridBandTool(owner);
        gridBand_->SetName(UniqueComponentName(owner, "GridBandTool"));
        gridBand_->SetTag(FactsGridBandTag);
    }
    // The band and the axis colours go to the axes the first series uses; a chart without series
    // falls back to its left and bottom axes.
    TChartSeries* first = chart->NumSeries() > 0 ? chart->GetSeriesAt(0) : nullptr;
    gridBand_->SetAxis(first ? first->GetVertAxis() : chart->LeftAxis());
    gridBand_->Band1()->SetColor(static_cast<TColor>(0xE9E9E9));
    gridBand_->Band2()->SetColor(clWhite);
    TChartAxis* horizontal = first ? first->GetHorizAxis() : chart->BottomAxis();
    horizontal->Axis()->SetColor(static_cast<TColor>(0x404040));
    horizontal->Grid()->SetColor(static_cast<TColor>(0xCCCCCC));
    horizontal->Grid()->SetVisible(false);
}

String TFlatTheme::GetDescription() const { return "Flat"; }
void TFlatTheme::ApplyTheme() { ApplyThemeResource(Chart(), "ZEBFLATTHEME"); }

String TOperaTheme::GetDescription() const { return TxtOpera; }
void TOperaTheme::ApplyTheme()
{
    ApplyThemeResource(Chart(), "ZEBOPERATHEME");
    ForEachMarks(Chart(), [](TChartSeries&, TSeriesMarks& marks) { marks.Font()->SetName("Verdana"); });
}

String TBlackIsBackTheme::GetDescription() const { return TxtBlackIsBack; }
void TBlackIsBackTheme::ApplyTheme()
{
    // The resource says BLACKISBLACK, unlike the class name. The string must match the stored
    // name, or ApplyThemeResource throws.
    ApplyThemeResource(Chart(), "ZEBBLACKISBLACKTHEME");
    ForEachMarks(Chart(), [](TChartSeries&, TSeriesMarks& marks) {
        marks.SetTransparent(true);
        marks.Font()->SetColor(clWhite);
    });
}

String TGrayscaleTheme::GetDescription() const { return TxtGrayScale; }
void TGrayscaleTheme::ApplyTheme()
{
    ApplyThemeResource(Chart(), "ZEBGRAYSCALETHEME");
    ForEachMarks(Chart(), [](TChartSeries&, TSeriesMarks& marks) {
        marks.SetTransparent(true);
        marks.Font()->SetSize(10);
        marks.Font()->SetColor(clBlack);
        marks.Arrow()->SetColor(clBlack);
    });
}

String TSpeedTheme::GetDescription() const { return TxtSpeed; }
void TSpeedTheme::ApplyTheme()
{
    ApplyThemeResource(Chart(), "ZEBSPEEDTHEME");
    // Needed because Axes() is called directly; ForEachMarks would do without the test.
    if (!Chart()) return;
    Chart()->Axes().SetFastPixelCalc(true);
    ForEachMarks(Chart(), [](TChartSeries&, TSeriesMarks& marks) { marks.SetVisible(false); });
}

String TLookoutTheme::GetDescription() const { return TxtLookout; }
void TLookoutTheme::ApplyTheme()
{
    ApplyThemeResource(Chart(), "ZEBLOOKOUTTHEME");
    // Runs after the resource, whose look also sets the 3-D view options, so that the flat view
    // wins.
    AdjustChart();
}
void TLookoutTheme::AdjustChart()
{
    Flat2D(Chart());
    ForEachMarks(Chart(), [](TChartSeries& series, TSeriesMarks& marks) {
        marks.SetArrowLength(8);
        marks.SetRoundSize(0);
        marks.Font()->SetName("Verdana");
        // Each series' marks are filled with that series' colour as it is at this moment.
        marks.Brush()->SetColor(series.SeriesColor());
        marks.Shadow()->SetVisible(false);
    });
}

String TAndrosTheme::GetDescription() const { return "Andros"; }
void TAndrosTheme::ApplyTheme()
{
    ApplyThemeResource(Chart(), "ZEBANDROSTHEME");
    AdjustChart();
}
void TAndrosTheme::AdjustChart()
{
    // Flat like TLookoutTheme, but with bare marks: no arrows, no background, white text.
    Flat2D(Chart());
    ForEachMarks(Chart(), [](TChartSeries&, TSeriesMarks& marks) {
        marks.Arrow()->SetVisible(false);
        marks.SetTransparent(true);
        marks.Font()->SetColor(clWhite);
        marks.Font()->SetName("Verdana");
    });
}

// ---- unit ----

void TvRegisterResources_themes();

void StartThemesUnit()
{
    if (!themesStarts.First()) return;
    // Comes before anything else because the themes find their looks among these resources.
    TvRegisterResources_themes();
    themes = std::make_unique<TThemesList>();
    for (const TMetaClass* cls :
         {&TDefaultTheme::StaticClass(), &TExcelTheme::StaticClass(), &TClassicTheme::StaticClass(),
          &TBusinessTheme::StaticClass(), &TWebTheme::StaticClass(), &TWindowsXPTheme::StaticClass(),
          &TBlueSkyTheme::StaticClass(), &TFactsTheme::StaticClass(), &TFlatTheme::StaticClass(),
          &TOperaTheme::StaticClass(), &TBlackIsBackTheme::StaticClass(), &TGrayscaleTheme::StaticClass(),
          &TSpeedTheme::StaticClass(), &TLookoutTheme::StaticClass(), &TAndrosTheme::StaticClass()}) {
        // The order of the list above becomes the order in the theme list. Registering the class
        // as well makes it known to the class registry.
        themes->Add(*cls);
        RegisterClass(*cls);
    }
    // Written as 0xRRGGBB, hence the swap below: 0xFF9800 is stored as 0x0098FF. The schemes have
    // five or six colours, so code reading them must go by the size.
    const std::vector<std::vector<TColor>> schemes = {
        {0xEFE5C9, 0x746557, 0x560202, 0x240100, 0x0C0000},
        {0x000000, 0x263248, 0x7E8AA2, 0xFFFFFF, 0xFF9800},
        {0x3D2474, 0x6830A8, 0x9558A4, 0xD998CC, 0xF3D6C9},
        {0xCC3B37, 0x398899, 0xFFFCE8, 0xFF857F, 0xCCC1A3},
        {0xFFFFFF, 0x1D2F3E, 0x152737, 0x0F9FB4, 0x0FB493, 0xC9E1C1},
        {0xEFEFEF, 0xCCCCCC, 0xF79B2E, 0xE1358D, 0xF87AB8},
        {0xFFFFFF, 0xDDDAD6, 0xF9F1B5, 0xA6D8DE, 0xAE9C96},
        {0xEDDAB6, 0xE8D1A4, 0xDDA185, 0xAB3334, 0x331919},
        {0x9BCE7D, 0x72AC93, 0x699E87, 0xBD0102, 0x98002F},
        {0xFFFFFF, 0x393939, 0xFF5A09, 0xF3843E, 0xFF9900, 0x6E6E6E}};
    for (const auto& scheme : schemes) AddColorPalette(scheme, true);
}

void StopThemesUnit()
{
    if (!themesStarts.Last()) return;
    // Pointers obtained from ChartThemes and references to palettes are invalid from here on. The
    // classes stay registered.
    themes.reset();
    extraPalettes.clear();
}
