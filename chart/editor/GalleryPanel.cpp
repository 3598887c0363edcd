#include "chart/editor/GalleryPanel.h"

#include <algorithm>
#include <cmath>

#include "chart/canvas/BitmapRoutines.h"
#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/CanvasServices.h"
#include "chart/canvas/FilterColor.h"
#include "chart/canvas/Gradient.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebFont.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPens.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ChartTitles.h"
#include "chart/core/ChartWalls.h"
#include "chart/core/EditorRegistry.h"
#include "chart/core/Legend.h"
#include "chart/core/PanelZoom.h"
#include "chart/core/SeriesCloning.h"
#include "chart/core/SeriesTypes.h"
#include "chart/core/UnitStarts.h"
#include "chart/core/ZebFunction.h"
#include "chart/editor/EditorHelpers_p.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/StandardSeriesUnit.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/Forms.h"
#include "platform/forms/VirtualKeys.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Strings.h"

namespace {

TUnitStarts galleryPanelStarts;

constexpr TColor GalleryGrey = 0x808080;

// Held by a miniature while it is changed, so that it repaints once afterwards.
class TRepaintSuspension {
public:
    explicit TRepaintSuspension(TCustomChart& chart) : chart_(chart), saved_(chart.AutoRepaint())
    {
        chart.SetAutoRepaint(false);
    }
    ~TRepaintSuspension()
    {
        chart_.SetAutoRepaint(saved_);
        chart_.Invalidate();
    }
    TRepaintSuspension(const TRepaintSuspension&) = delete;
    TRepaintSuspension& operator=(const TRepaintSuspension&) = delete;

private:
    TCustomChart& chart_;
    bool saved_;
};

}  // namespace

// ---- TGalleryChart ---------------------------------------------------------------------------

TV_PUBLISHED(TGalleryChart) {}

TGalleryChart::TGalleryChart(TComponent* owner) : TCustomChart(owner)
{
    SetAutoRepaint(false);
    Legend()->SetVisible(false);
    for (TChartAxis* axis : {LeftAxis(), BottomAxis()}) {
        axis->SetLabelStyle(talValue);
        axis->Grid()->SetColor(0xDDDDDD);
        axis->LabelsFont()->SetSize(7);
        axis->LabelsFont()->SetColor(GalleryGrey);
    }
    Title()->Font()->SetColor(clNavy);
    Zoom()->SetAnimated(true);
    TView3DOptions& view = *View3DOptions();
    view.SetOrthogonal(false);
    view.SetZoom(90);
    view.SetPerspective(55);
    if (auto* panel = dynamic_cast<TChartGalleryPanel*>(owner); panel && panel->FocusRotation()) {
        view.SetRotation(335);
        view.SetElevation(350);
    }
    SetChart3DPercent(100);
    SetClipPoints(false);
    Frame()->SetVisible(false);
    SetBevelWidth(2);
    SetBevelOuter(bvNone);
    for (TChartWall* wall : {static_cast<TChartWall*>(LeftWall()), static_cast<TChartWall*>(BottomWall())}) {
        wall->SetColor(clWhite);
        wall->SetSize(4);
        wall->Pen()->SetColor(GalleryGrey);
        TZebGradient& g = *wall->Gradient();
        g.SetVisible(true);
        g.SetStartColor(GalleryGrey);
        g.SetEndColor(clSilver);
    }
    SetAllowPanning(pmNone);
    SetColor(clWhite);
    SetAutoRepaint(true);
}

TGalleryChart::~TGalleryChart() = default;

TChartGalleryPanel* TGalleryChart::Panel() const
{
    if (auto* p = dynamic_cast<TChartGalleryPanel*>(Owner())) return p;
    return dynamic_cast<TChartGalleryPanel*>(Parent());
}

void TGalleryChart::SetSmooth(bool value)
{
    if (AssignIfChanged(smooth_, value)) Invalidate();
}

void TGalleryChart::SetDisabled(bool value)
{
    if (AssignIfChanged(disabled_, value)) Invalidate();
}

void TGalleryChart::FitTitleFont(int extra)
{
    TZebFont& font = *Title()->Font();
    int size = extra + RoundHalfEven(Width() * 0.108);
    font.SetSize(size);
    TCanvas3D* canvas = Canvas3D();
    if (!canvas || Width() <= 0 || Title()->Lines()->Count() == 0) return;
    const String line = Title()->Lines()->Get(0);
    // A caption of one line may take the width less a margin (held to half of it, "Down Triangle"
    // shrank to unreadable type); one of more lines keeps to half, for the height it takes.
    const int limit = RoundHalfEven(Width() * (Title()->Lines()->Count() > 1 ? 0.5 : 0.9));
    while (size > 0) {
        ApplyFont(font);
        if (canvas->TextWidth(line) <= limit) break;
        font.SetSize(--size);
    }
}

void TGalleryChart::SetHighlighted(bool value)
{
    if (!value && !highlighted_) return;
    highlighted_ = value;
    TChartGalleryPanel* panel = Panel();
    TRepaintSuspension once(*this);
    TZebGradient& g = *Gradient();
    TChartTitle& title = *Title();
    if (value) {
        g.SetDirection(gdFromTopLeft);
        g.SetStartColor(clSilver);
        g.SetEndColor(clWhite);
        g.SetVisible(true);
        if (panel && panel->FocusRotation()) {
            View3DOptions()->SetRotation(345);
            panel->ApplyChart3D(*this);
        }
        title.Font()->SetStyle(TFontStyles{fsBold});
        title.Font()->SetColor(clBlack);
        TZebShadow& shadow = *title.Font()->Shadow();
        shadow.SetVisible(true);
        shadow.SetSize(1);
        shadow.SetColor(GalleryGrey);
        shadow.SetSmoothBlur(2);
        FitTitleFont(2);
        SetBevelOuter(bvRaised);
        if (takeFocus_ && Showing() && CanFocus()) SetFocus();
    } else {
        g.SetVisible(false);
        SetBevelOuter(bvNone);
        title.Font()->SetStyle(TFontStyles{});
        title.Font()->SetColor(clNavy);
        FitTitleFont(0);
        title.Font()->Shadow()->SetVisible(false);
        if (panel && panel->FocusRotation()) {
            View3DOptions()->SetRotation(335);
            panel->ApplyChart3D(*this);
        }
    }
}

int TGalleryChart::borderWidth() const
{
    if (!Border()->Visible()) return 0;
    const int w = Border()->Width();
    return smooth_ ? w / 2 : w;
}

TRect TGalleryChart::SubGalleryTriangle() const
{
    TChartGalleryPanel* panel = Panel();
    if (!panel || !panel->DisplaySub()) return TRect{};
    const int b = borderWidth();
    int s = std::max(Shadow()->HorizSize(), Shadow()->VertSize());
    if (s < 0) s = 0;
    const int twelfth = Width() / 12;
    return Rect(b + 4, Height() - (b + twelfth + s) - 2, twelfth + b + 5, Height() - 4);
}

void TGalleryChart::FireAfterDraw()
{
    TCustomChart::FireAfterDraw();
    if (inSmoothPass_) return;
    if (smooth_) drawSmooth();
    if (highlighted_ && Panel() && Panel()->DisplaySub()) drawSubTriangle();
    if (disabled_) greyOut();
    if (mouseOver_ && !disabled_) drawMouseFrame();
}

void TGalleryChart::RenderTo(TCanvas* canvas, const TRect& rect)
{
    smoothPicture_.reset();
    if (smooth_ && !inSmoothPass_ && rect.Width() > 1 && rect.Height() > 1) renderSmooth(rect.Width(), rect.Height());
    TCustomChart::RenderTo(canvas, rect);
}

void TGalleryChart::renderSmooth(int width, int height)
{
    TBitmap big;
    big.SetPixelFormat(pf24bit);
    big.SetSize(width * 2, height * 2);
    const bool titleShown = Title()->Visible();
    const int top = MarginTop();
    const bool repaint = AutoRepaint();
    auto restore = [&] {
        inSmoothPass_ = false;
        Title()->SetVisible(titleShown);
        SetMarginTop(top);
        SetAutoRepaint(repaint);
    };
    SetAutoRepaint(false);
    Title()->SetVisible(false);
    SetMarginTop(30);
    inSmoothPass_ = true;
    try {
        DrawUnbuffered(big.Canvas(), Rect(0, 0, width * 2, height * 2));
    } catch (...) {
        restore();
        throw;
    }
    restore();
    smoothPicture_ = std::make_unique<TBitmap>();
    smoothPicture_->SetPixelFormat(pf24bit);
    smoothPicture_->SetSize(width, height);
    ResampleBitmap(big, *smoothPicture_);
}

void TGalleryChart::drawSmooth()
{
    if (!smoothPicture_) return;
    TCanvas3D& canvas = *Canvas3D();
    canvas.StretchGraphic(Rect(0, 0, smoothPicture_->Width(), smoothPicture_->Height()), smoothPicture_.get());
    // The title at normal size over the picture, where the normal pass put it.
    const TRect chartRect = ChartRect();
    DrawTitles(false);
    SetChartRect(chartRect);
}

void TGalleryChart::drawSubTriangle()
{
    TCanvas3D& canvas = *Canvas3D();
    const TRect r = SubGalleryTriangle();
    canvas.Pen()->SetVisible(false);
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(clBlack);
    const TPoint points[] = {{r.Left, r.Top}, {r.Right, r.Top}, {(r.Left + r.Right) / 2, r.Bottom}};
    canvas.Polygon(points);
}

void TGalleryChart::greyOut()
{
    TCanvas3D* canvas = Canvas3D();
    TBitmap* buffer = canvas ? canvas->BufferBitmap() : nullptr;
    if (!buffer) return;
    TGrayScaleFilter filter(nullptr);
    filter.Apply(*buffer, Rect(0, 0, buffer->Width() - 1, buffer->Height() - 1));
}

void TGalleryChart::drawMouseFrame()
{
    TCanvas3D& canvas = *Canvas3D();
    const int r = Width() - 1, b = Height() - 1;
    canvas.Pen()->SetVisible(true);
    canvas.Pen()->SetStyle(psSolid);
    canvas.Pen()->SetWidth(1);
    canvas.Pen()->SetColor(Color() == clWhite ? clSilver : clWhite);
    canvas.MoveTo(0, b);
    canvas.LineTo(0, 0);
    canvas.LineTo(r, 0);
    canvas.Pen()->SetColor(GalleryGrey);
    canvas.LineTo(r, b);
    canvas.LineTo(0, b);
}

void TGalleryChart::CMMouseEnter(TMessage& message)
{
    TCustomChart::CMMouseEnter(message);
    if (!disabled_ && AssignIfChanged(mouseOver_, true)) Invalidate();
}

void TGalleryChart::CMMouseLeave(TMessage& message)
{
    TCustomChart::CMMouseLeave(message);
    if (AssignIfChanged(mouseOver_, false)) Invalidate();
}

// ---- TChartList ------------------------------------------------------------------------------

TChartList::~TChartList() { Clear(); }

void TChartList::Remove(TGalleryChart* chart) { std::erase(items_, chart); }

int TChartList::IndexOf(const TGalleryChart* chart) const
{
    auto it = std::find(items_.begin(), items_.end(), chart);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

void TChartList::Clear()
{
    const bool saved = std::exchange(panel_.clearing_, true);
    std::vector<TGalleryChart*> doomed;
    doomed.swap(items_);
    for (TGalleryChart* chart : doomed) chart->Free();
    panel_.clearing_ = saved;
}

// ---- TChartGalleryPanel ----------------------------------------------------------------------

TV_PUBLISHED(TChartGalleryPanel)
{
    Prop("NumCols", &TChartGalleryPanel::NumCols, &TChartGalleryPanel::SetNumCols, 4);
    Prop("NumRows", &TChartGalleryPanel::NumRows, &TChartGalleryPanel::SetNumRows, 0);
    Prop("View3D", &TChartGalleryPanel::View3D, &TChartGalleryPanel::SetView3D, true);
    Prop("Smooth", &TChartGalleryPanel::Smooth, &TChartGalleryPanel::SetSmooth, false);
    Prop("DisplaySub", &TChartGalleryPanel::DisplaySub, &TChartGalleryPanel::SetDisplaySub, false);
    Prop("FocusRotation", &TChartGalleryPanel::FocusRotation, &TChartGalleryPanel::SetFocusRotation, true);
    PropColor("Color", &TChartGalleryPanel::Color, &TChartGalleryPanel::SetColor, clWhite);
    Prop("ParentColor", &TChartGalleryPanel::ParentColor, &TChartGalleryPanel::SetParentColor, false);
    Prop("OnSelectedChart", &TChartGalleryPanel::OnSelectedChart, &TChartGalleryPanel::SetOnSelectedChart);
    Prop("OnChangeChart", &TChartGalleryPanel::OnChangeChart, &TChartGalleryPanel::SetOnChangeChart);
    Prop("OnShowSubGallery", &TChartGalleryPanel::OnShowSubGallery, &TChartGalleryPanel::SetOnShowSubGallery);
    Prop("OnSubSelected", &TChartGalleryPanel::OnSubSelected, &TChartGalleryPanel::SetOnSubSelected);
}

TChartGalleryPanel::TChartGalleryPanel(TComponent* owner)
    : TScrollBox(owner), charts_(std::make_unique<TChartList>(*this))
{
    SetColor(clWhite);
    SetParentColor(false);
    smoothRead_ = ReadEditorBool("SmoothGallery", false);
    smooth_ = smoothRead_;
    if (ReadEditorInteger("GalleryRender", 1) != 0) {
        // A chart made and freed first, so that every canvas class has registered itself.
        TOwnedPtr<TCustomChart> probe(new TCustomChart(nullptr));
        probe.reset();
        auto usable = [](const char* name) -> const TMetaClass* {
            const TCanvasClassList* list = CanvasClassList();
            if (!list) return nullptr;
            for (const TMetaClass* cls : *list) {
                if (cls->ClassName() != name) continue;
                TOwnedPtr<TObject> canvas(cls->CreateInstance(nullptr));
                auto* c3 = dynamic_cast<TCanvas3D*>(canvas.get());
                return c3 && c3->IsAvailable() ? cls : nullptr;
            }
            return nullptr;
        };
        canvasClass_ = usable("TGDIPlusCanvas");
        if (!canvasClass_) canvasClass_ = usable("TZebCanvas3D");
    }
}

void TChartGalleryPanel::BeforeDestruction()
{
    TScrollBox::BeforeDestruction();
    selected_ = nullptr;
    charts_->Clear();
}

TChartGalleryPanel::~TChartGalleryPanel()
{
    if (smooth_ != smoothRead_) WriteEditorBool("SmoothGallery", smooth_);
}

void TChartGalleryPanel::Loaded()
{
    TScrollBox::Loaded();
    ResizeCharts();
}

void TChartGalleryPanel::Notification(TComponent* component, TOperation operation)
{
    TScrollBox::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == selected_) selected_ = nullptr;
    if (component == reference_) reference_ = nullptr;
    if (auto* chart = dynamic_cast<TGalleryChart*>(component)) charts_->Remove(chart);
}

void TChartGalleryPanel::SetNumCols(int value)
{
    numCols_ = value;
    ResizeCharts();
}

void TChartGalleryPanel::SetNumRows(int value)
{
    numRows_ = value;
    ResizeCharts();
}

void TChartGalleryPanel::SetChartAspect(double value)
{
    aspect_ = value;
    ResizeCharts();
}

void TChartGalleryPanel::SetView3D(bool value)
{
    view3D_ = value;
    for (TGalleryChart* chart : *charts_) ApplyChart3D(*chart);
}

void TChartGalleryPanel::SetSmooth(bool value)
{
    if (IsLoading()) return;
    smooth_ = value;
    for (TGalleryChart* chart : *charts_) chart->SetSmooth(value);
}

void TChartGalleryPanel::SetDisplaySub(bool value)
{
    displaySub_ = value;
    if (selected_) selected_->Invalidate();
}

void TChartGalleryPanel::ApplyChart3D(TGalleryChart& chart) const
{
    if (TChartSeries* first = FirstSeries(chart))
        first->ApplyGallery3D(view3D_);
    else
        chart.SetView3D(view3D_);
}

// ---- layout ----

void TChartGalleryPanel::calcLayout()
{
    // While miniatures are added the rows needed are not known yet: they are kept only by the
    // layout that follows the fill.
    int rows = numRows_;
    if (rows == 0) {
        if (numCols_ < 1) numCols_ = 4;
        rows = charts_->Count() > 0 ? (charts_->Count() - 1) / numCols_ + 1 : 1;
        if (!adding_) numRows_ = rows;
    }
    const int width = ClientWidth(), height = ClientHeight();
    columns_ = numCols_;
    if (numCols_ == 0 && rows > 0) {
        const int rowHeight = height / rows;
        columns_ = rowHeight > 0 ? width / rowHeight : 0;
    }
    if (columns_ < 1) {
        cellWidth_ = cellHeight_ = 0;
        return;
    }
    auto cells = [&](int w) {
        cellWidth_ = std::max(0, (w - 1) / columns_);
        cellHeight_ = RoundHalfEven(cellWidth_ * aspect_);
    };
    cells(width);
    if (height < cellHeight_ * rows) cells(width - ScrollBarWidth);
}

int TChartGalleryPanel::CellIndexOf(const TGalleryChart* chart) const
{
    int n = 0;
    for (TGalleryChart* c : *charts_) {
        if (c == chart) return c->Visible() ? n : -1;
        if (c->Visible()) ++n;
    }
    return -1;
}

void TChartGalleryPanel::placeChart(TGalleryChart& chart, int index)
{
    if (columns_ < 1 || index < 0) return;
    const int column = index % columns_, row = index / columns_;
    const int left = column * cellWidth_;
    const int top = row * cellHeight_ - VertPosition();
    const int width = std::min(cellWidth_, ClientWidth()) - 1;
    const int height = std::min(cellHeight_, ClientHeight()) - 1;
    chart.SetBounds(left, top, std::max(0, width), std::max(0, height));
    chart.FitTitleFont(chart.Highlighted() ? 2 : 0);
}

void TChartGalleryPanel::arrangeCharts()
{
    const bool saved = std::exchange(arranging_, true);
    calcLayout();
    if (columns_ >= 1) {
        DisableAlign();
        for (TGalleryChart* chart : *charts_)
            if (chart->Visible()) placeChart(*chart, CellIndexOf(chart));
        EnableAlign();
    }
    arranging_ = saved;
}

void TChartGalleryPanel::ResizeCharts()
{
    if (adding_ || clearing_ || arranging_ || charts_->Count() == 0 || IsLoading()) return;
    arrangeCharts();
}

void TChartGalleryPanel::Resize()
{
    TScrollBox::Resize();
    if (!adding_) ResizeCharts();
}

void TChartGalleryPanel::ClearCharts()
{
    selected_ = nullptr;
    charts_->Clear();
    SetVertPosition(0);
}

// ---- filling ----

void TChartGalleryPanel::SetupChart(TGalleryChart& chart, bool disabled)
{
    // A miniature's series has the last word: a gauge keeps its chart flat.
    ApplyChart3D(chart);
    if (forwardKeys_) chart.SetOnKeyDown(TKeyEvent(this, &TChartGalleryPanel::chartKeyDown));
    chart.SetDisabled(disabled);
    if (disabled) {
        chart.SetCursor(crNoDrop);
        chart.SetOnClick(nullptr);
        chart.SetOnDblClick(nullptr);
    } else {
        chart.SetCursor(crHandPoint);
        chart.SetOnClick(TNotifyEvent(this, &TChartGalleryPanel::chartClick));
        chart.SetOnDblClick(TNotifyEvent(this, &TChartGalleryPanel::chartDblClick));
    }
    if (canvasClass_ && chart.Canvas3D() && &chart.Canvas3D()->ClassType() != canvasClass_)
        chart.ReplaceCanvas(static_cast<TCanvas3D*>(canvasClass_->CreateInstance(nullptr)));
}

void TChartGalleryPanel::buildChart(TGalleryChart& chart, const TZebSeriesType& type)
{
    TStrings& lines = *chart.Title()->Lines();
    lines.Clear();
    const String text = type.DescriptionText();
    size_t start = 0;
    for (size_t cr; (cr = text.find('\r', start)) != String::npos; start = cr + 1) lines.Add(text.substr(start, cr - start));
    lines.Add(text.substr(start));

    // A function's miniature keeps its function (owned by the miniature): its sample chart shows
    // the function computed over sample series.
    TZebFunction* function = nullptr;
    const TMetaClass* seriesClass = type.SeriesClass;
    if (type.FunctionClass) {
        function = static_cast<TZebFunction*>(type.FunctionClass->CreateInstance(&chart));
        if (!seriesClass) seriesClass = function->PreferredSeriesClass();
        if (!seriesClass) seriesClass = &TFastLineSeries::StaticClass();
    } else if (!seriesClass) {
        seriesClass = &TLineSeries::StaticClass();
    }
    const int count = std::max(1, type.NumGallerySeries);
    for (int i = 0; i < count; ++i) {
        TChartSeries* series = MakeSeriesOfClass(&chart, &chart, *seriesClass);
        if (type.SubIndex != 0) series->ApplyGalleryStyle(type.SubIndex);
    }
    TChartSeries* first = FirstSeries(chart);
    if (changeMode_ && reference_ && first && !first->AcceptsSourceSeries(reference_)) chart.SetDisabled(true);
    const int margin = view3D_ ? 4 : 5;
    chart.SetMarginLeft(margin);
    chart.SetMarginTop(margin);
    chart.SetMarginRight(margin);
    chart.SetMarginBottom(margin);
    ApplyChart3D(chart);
    if (function) {
        for (int i = 0; i + 1 < chart.NumSeries(); ++i) chart.GetSeriesAt(i)->FillWithSamples();
        function->SetupSampleChart(&chart);
    } else {
        for (int i = 0; i < chart.NumSeries(); ++i) chart.GetSeriesAt(i)->SetupGalleryPreview();
    }
}

TGalleryChart* TChartGalleryPanel::AddGalleryChart(const TZebSeriesType& type)
{
    const bool saved = std::exchange(adding_, true);
    auto* chart = new TGalleryChart(this);
    try {
        chart->SetTag(type.SubIndex);
        chart->SetAllowZoom(false);
        chart->SetAutoRepaint(false);
        charts_->Add(chart);
        chart->SetParent(this);
        int n = 1;
        while (FindComponent("ZebGalleryChart" + IntToStr(n))) ++n;
        chart->SetName("ZebGalleryChart" + IntToStr(n));
        calcLayout();
        placeChart(*chart, CellIndexOf(chart));
        chart->SetSeriesType(&type);
        buildChart(*chart, type);
        chart->SetSmooth(smooth_);
        chart->SetTakeFocus(focusOnSelect_);
        SetupChart(*chart, chart->Disabled());
        chart->SetAutoRepaint(true);
    } catch (...) {
        adding_ = saved;
        chart->Free();
        throw;
    }
    adding_ = saved;
    return chart;
}

void TChartGalleryPanel::FillPage(const String& page)
{
    ClearCharts();
    for (const auto& type : RegisteredSeriesTypes()) {
        if (type->GalleryPageText() != page) continue;
        if ((type->FunctionClass != nullptr) != listFunctions_) continue;
        AddGalleryChart(*type);
    }
    arrangeCharts();
    if (reference_)
        for (TGalleryChart* chart : *charts_) {
            TChartSeries* first = FirstSeries(*chart);
            if (first && &first->ClassType() == &reference_->ClassType() && !first->FunctionObject()) {
                selected_ = chart;
                break;
            }
        }
    HighlightSelected();
}

void TChartGalleryPanel::FillSubGallery(const TMetaClass& seriesClass)
{
    displaySub_ = false;
    TZebSeriesType type;
    type.SeriesClass = &seriesClass;
    type.NumGallerySeries = 1;
    ClearCharts();
    TOwnedPtr<TChartSeries> probe(static_cast<TChartSeries*>(seriesClass.CreateInstance(nullptr)));
    std::vector<String> names;
    probe->ListGalleryStyles([&](const String& name) { names.push_back(name); });
    std::vector<std::unique_ptr<String>> texts;
    for (size_t i = 0; i < names.size(); ++i) {
        texts.push_back(std::make_unique<String>(names[i]));
        type.Description = texts.back().get();
        TGalleryChart* chart = AddGalleryChart(type);
        if (TChartSeries* first = FirstSeries(*chart)) first->ApplyGalleryStyle(static_cast<int>(i));
        chart->SetTag(static_cast<int>(i));
        chart->SetSeriesType(nullptr);
    }
    arrangeCharts();
    HighlightSelected();
}

bool TChartGalleryPanel::GetSelectedType(const TMetaClass*& seriesClass, int& tag) const
{
    if (!selected_) return false;
    TChartSeries* first = FirstSeries(*selected_);
    seriesClass = first ? &first->ClassType() : nullptr;
    tag = selected_->Tag();
    return true;
}

// ---- highlight and choice ----

void TChartGalleryPanel::HighlightSelected()
{
    if (!selected_)
        for (TGalleryChart* chart : *charts_)
            if (!chart->Disabled()) {
                selected_ = chart;
                break;
            }
    for (TGalleryChart* chart : *charts_)
        if (chart != selected_) chart->SetHighlighted(false);
    if (!selected_) return;
    selected_->SetHighlighted(true);
    ScrollInView(selected_);
    if (onChangeChart_) onChangeChart_(this);
}

void TChartGalleryPanel::SetSelectedChart(TGalleryChart* chart)
{
    if (AssignIfChanged(selected_, chart)) HighlightSelected();
    if (chart && displaySub_) {
        const TPoint p = chart->ScreenToClient(Screen->CursorPos());
        const TRect t = chart->SubGalleryTriangle();
        if (p.X >= t.Left && p.X < t.Right && p.Y >= t.Top && p.Y < t.Bottom) fireShowSub();
    }
}

void TChartGalleryPanel::fireShowSub()
{
    if (onShowSubGallery_) onShowSubGallery_(this);
}

void TChartGalleryPanel::chartClick(TObject* sender) { SetSelectedChart(static_cast<TGalleryChart*>(sender)); }

void TChartGalleryPanel::chartDblClick(TObject* sender)
{
    auto* chart = static_cast<TGalleryChart*>(sender);
    if (chart != selected_) {
        selected_ = chart;
        HighlightSelected();
    }
    if (onSelectedChart_) onSelectedChart_(this);
}

void TChartGalleryPanel::chartKeyDown(TObject*, Word& key, TShiftState shift) { HandleKey(key, shift); }

void TChartGalleryPanel::KeyDown(Word& key, TShiftState shift)
{
    TWinControl::KeyDown(key, shift);
    if (key) HandleKey(key, shift);
}

void TChartGalleryPanel::moveTo(int column, int row)
{
    if (columns_ < 1) return;
    const int target = row * columns_ + column;
    for (TGalleryChart* chart : *charts_)
        if (CellIndexOf(chart) == target) {
            if (!chart->Disabled() && chart->Cursor() == crHandPoint) SetSelectedChart(chart);
            return;
        }
}

void TChartGalleryPanel::HandleKey(Word& key, TShiftState shift)
{
    if (key == VK_RETURN) {
        if (selected_ && onSelectedChart_) onSelectedChart_(this);
        key = 0;
        return;
    }
    if (key != VK_LEFT && key != VK_RIGHT && key != VK_UP && key != VK_DOWN) return;
    const int index = CellIndexOf(selected_);
    if (index < 0 || columns_ < 1) {
        key = 0;
        return;
    }
    const int column = index % columns_, row = index / columns_;
    switch (key) {
    case VK_LEFT:
        if (column > 0) moveTo(column - 1, row);
        break;
    case VK_UP:
        if (row > 0) moveTo(column, row - 1);
        break;
    case VK_RIGHT:
        if (column < columns_ - 1) moveTo(column + 1, row);
        break;
    case VK_DOWN:
        if (shift.Contains(ssAlt)) {
            if (displaySub_) fireShowSub();
        } else if (row < numRows_ - 1) {
            moveTo(column, row + 1);
        }
        break;
    }
    key = 0;
}

bool TChartGalleryPanel::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos)
{
    TWinControl::DoMouseWheel(shift, wheelDelta, mousePos);
    SetVertPosition(VertPosition() - wheelDelta / 5);
    return true;
}

// ---- unit ----

void StartGalleryPanelUnit()
{
    if (!galleryPanelStarts.First()) return;
    AddStandardSeriesToGallery();
    RegisterClass(TChartGalleryPanel::StaticClass());
}

void StopGalleryPanelUnit() { galleryPanelStarts.Last(); }
