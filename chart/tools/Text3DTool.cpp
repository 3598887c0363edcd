/*
 * Draws a text of one or more lines as filled glyph outlines at a depth of the chart's projection,
 * when the chart reaches its end drawing stage. A new text, font, position or angle only marks the
 * layout as stale and invalidates the chart; the next drawing then has buildLayout turn the
 * canvas's outline path into figures_ and mark the holes. Rotation leaves that cache alone, since
 * it is added to the view just while the projection is set up. drawFigures paints the cached
 * figures, first shifted for a visible shadow, then in place with the font's brush and outline
 * pen.
 */
#include "chart/tools/Text3DTool.h"

#include <cmath>

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/FloatPoints.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/TextOutline.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebFont.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ZebProcs.h"
#include "platform/classes/Assign.h"
#include "platform/classes/Published.h"
#include "platform/graphics/DevicePath.h"

namespace {

class TText3DToolClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TText3DEditor"; }
    String GalleryName() const override { return "Text 3D"; }
    String GalleryHint() const override { return "Displays text with 3D font and 3D rotation."; }
};

// The lines of text as the engine counts them (a line feed after a break belongs to the break).
std::vector<String> textLines(const String& text)
{
    // Starting with one line means the result is never empty, and back() is valid from the first
    // character.
    std::vector<String> lines(1);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != LineBreakChar) {
            lines.back() += text[i];
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        // A break at the very end opens no further line: "a", break, "b" gives two lines, but "a"
        // and a final break just one.
        if (i + 1 < text.size()) lines.emplace_back();
    }
    return lines;
}

// Works on a copy, so the cached figures keep their own place when the shadow is drawn from them.
std::vector<TPoint> moved(const std::vector<TPoint>& points, TPoint offset)
{
    std::vector<TPoint> out(points);
    for (TPoint& p : out) p.X += offset.X, p.Y += offset.Y;
    return out;
}

}  // namespace

TV_PUBLISHED(TText3DPosition)
{
    Prop("XZero", &TText3DPosition::XZero, &TText3DPosition::SetXZero, false);
    Prop("YZero", &TText3DPosition::YZero, &TText3DPosition::SetYZero, false);
}

TV_PUBLISHED_AS(TText3DTool, TText3DToolClass)
{
    Prop("Brush", &TText3DTool::Brush, &TText3DTool::SetBrush);
    Prop("Pen", &TText3DTool::Pen, &TText3DTool::SetPen);
    Prop("Angle", &TText3DTool::Angle, &TText3DTool::SetAngle, 0.0);
    Prop("Font", &TText3DTool::Font, &TText3DTool::SetFont);
    Prop("Position", &TText3DTool::Position, &TText3DTool::SetPosition);
    Prop("Rotation", &TText3DTool::Rotation, &TText3DTool::SetRotation);
    Prop("Text", &TText3DTool::Text, &TText3DTool::SetText, String());
}

TText3DTool::TText3DTool(TComponent* owner)
    : TZebCustomTool(owner),
      font_(std::make_unique<TZebFont>(TNotifyEvent(this, &TText3DTool::layoutChanged))),
      position_(std::make_unique<TText3DPosition>(TNotifyEvent(this, &TText3DTool::layoutChanged))),
      rotation_(std::make_unique<TFloatXYZ>(TNotifyEvent(this, &TText3DTool::rotationChanged)))
{
    font_->InitSize(24);
    font_->OutLine()->SetColor(clWhite);
    Brush()->InitColor(clWhite);
    Brush()->SetBackColor(font_->Color());
    layoutNeeded_ = true;
}

TText3DTool::~TText3DTool() = default;

// The angle and text are written past their setters, so the layout is marked stale by hand here. A
// source of another class skips this part and goes straight to the base.
void TText3DTool::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TText3DTool*>(source)) {
        angle_ = s->angle_;
        font_->Assign(s->font_.get());
        position_->Assign(s->position_.get());
        rotation_->Assign(s->rotation_.get());
        text_ = s->text_;
        layoutNeeded_ = true;
    }
    TZebCustomTool::Assign(source);
}

// Nothing is rebuilt here, so several changes before the next drawing cost one new layout.
void TText3DTool::layoutChanged(TObject*)
{
    layoutNeeded_ = true;
    InvalidateChart();
}

// The outlines are stored before projection, so a turn needs a new drawing but no new layout.
void TText3DTool::rotationChanged(TObject*) { InvalidateChart(); }

void TText3DTool::SetText(const String& value)
{
    if (AssignIfChanged(text_, value)) layoutChanged(this);
}

void TText3DTool::SetFont(TZebFont* value) { font_->Assign(value); }
void TText3DTool::SetPosition(TFloatXYZ* value) { position_->Assign(value); }
void TText3DTool::SetRotation(TFloatXYZ* value) { rotation_->Assign(value); }

// A new angle turns the characters: the outlines are taken again.
void TText3DTool::SetAngle(double value)
{
    if (AssignIfChanged(angle_, value)) layoutChanged(this);
}

void TText3DTool::buildLayout()
{
    // Cleared before the early returns: a text that gives no outline leaves figures_ empty and is
    // not tried again until something marks the layout stale.
    layoutNeeded_ = false;
    figures_.clear();
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || text_.empty()) return;
    TCanvas3D& canvas = *chart->Canvas3D();
    const std::vector<String> lines = textLines(text_);
    // Measured with the canvas's current font, which is why ChartDrawStage selects the tool's font
    // before calling this. Line i starts i heights below the position: with Y 50 and a height of
    // 30, the lines start at 50, 80 and 110.
    const int lineHeight = canvas.TextHeight("W");
    std::vector<TPoint> at;
    for (size_t i = 0; i < lines.size(); ++i)
        at.push_back({RoundHalfEven(position_->X()), RoundHalfEven(position_->Y()) + static_cast<int>(i) * lineHeight});
    std::vector<TPoint> points;
    std::vector<Byte> types;
    // The angle is passed in tenths, so 12.34 becomes 123.
    if (!TextOutlinePath(canvas, at, lines, RoundHalfEven(angle_ * 10), points, types)) return;
    // Collected in a local list, so that leaving halfway keeps figures_ empty instead of partly
    // filled.
    std::vector<TFigure> figures;
    for (size_t i = 0; i < points.size(); ++i) {
        // The close flag can be combined with a line or curve kind, so it is masked off before
        // comparing. A type that is the close flag alone passes the checks below without adding a
        // point.
        const Byte kind = types[i] & ~PT_CLOSEFIGURE;
        if (kind == PT_MOVETO) {
            figures.emplace_back().Points.push_back(points[i]);
        } else if (kind == PT_LINETO || kind == PT_BEZIERTO) {
            if (figures.empty()) figures.emplace_back();
            figures.back().Points.push_back(points[i]);
        } else if (types[i] != PT_CLOSEFIGURE) {
            return;  // a kind the outline never has: no text rather than a broken one
        }
    }
    // The repeated start point is dropped: A, B, C, A becomes A, B, C. At least two points are
    // left, the fewest drawFigures accepts.
    for (TFigure& f : figures)
        while (f.Points.size() > 2 && f.Points.back() == f.Points.front()) f.Points.pop_back();
    // Compares each figure with every other one. For a "B" the outer contour gets the indices of
    // both counters, and each counter is marked as a hole. The indices stay valid because the list
    // is neither reordered nor resized afterwards.
    for (size_t i = 0; i < figures.size(); ++i)
        for (size_t j = 0; j < figures.size(); ++j) {
            if (i == j || !PolygonInsidePolygon(figures[j].Points, figures[i].Points)) continue;
            figures[i].Inner.push_back(static_cast<int>(j));
            figures[j].Hole = true;
        }
    figures_ = std::move(figures);
}

// Needs a parent chart, which ChartDrawStage has checked, and uses whatever brush and pen the
// caller has set.
void TText3DTool::drawFigures(int z, TPoint offset)
{
    TCanvas3D& canvas = *ParentChart()->Canvas3D();
    for (const TFigure& f : figures_) {
        if (f.Points.size() < 2) continue;
        const std::vector<TPoint> points = moved(f.Points, offset);
        if (f.Hole) {
            // A hole contributes its contour alone, so without a visible pen there is nothing to
            // draw. The shadow pass, with its clear pen, skips holes here.
            if (!canvas.Pen()->Visible() || canvas.Pen()->Style() == psClear) continue;
            // The style is put back after the contour, or the figures that follow would lose their
            // fill.
            const TBrushStyle style = canvas.Brush()->Style();
            canvas.Brush()->SetStyle(bsClear);
            canvas.PolygonAtZ(points, z);
            canvas.Brush()->SetStyle(style);
            continue;
        }
        // Every counter of the letter is cut out, not only the first ("B", "8").
        for (int inner : f.Inner)
            canvas.ClipToPolygon(canvas.ProjectPointsAtZ(moved(figures_[static_cast<size_t>(inner)].Points, offset), z),
                                 true);
        canvas.PolygonAtZ(points, z);
        // One removal for each clip set above, so the next figure starts with the clipping this
        // one found.
        for (size_t i = 0; i < f.Inner.size(); ++i) canvas.RemoveClip();
    }
}

void TText3DTool::ChartDrawStage(TChartDrawStage stage)
{
    TZebCustomTool::ChartDrawStage(stage);
    TCustomAxisPanel* chart = ParentChart();
    // Waiting for the last stage puts the text over what the chart drew in the earlier ones.
    if (stage != cdsEnd || !chart || !Active()) return;
    TCanvas3D& canvas = *chart->Canvas3D();
    canvas.SetBackgroundMode(TRANSPARENT);
    canvas.UsePen(*font_->OutLine());
    canvas.UseFont(*font_);
    canvas.Brush()->SetBackColor(font_->Color());
    if (layoutNeeded_) buildLayout();
    if (figures_.empty()) return;
    const int z = RoundHalfEven(position_->Z());
    TView3DOptions* view = chart->View3DOptions();
    const bool turned = view && (rotation_->X() != 0 || rotation_->Y() != 0 || rotation_->Z() != 0);
    if (turned) {
        // The view turns for the projection only: no change reaches the chart.
        const TNotifyEvent onChange = view->OnChange();
        // The handler is detached while the angles change and attached again once they are
        // restored.
        view->SetOnChange({});
        const double rotation = view->RotationFloat(), elevation = view->ElevationFloat(), tilt = view->TiltFloat();
        view->SetRotationFloat(rotation + rotation_->X());
        view->SetElevationFloat(elevation + rotation_->Y());
        view->SetTiltFloat(tilt + RoundHalfEven(rotation_->Z()));
        // The projection takes the turned angles here, and the view gets its own back right after.
        // With a view rotation of 30 and X at 15, the text is projected at 45 while the view reads
        // 30 again.
        canvas.SetupProjection(chart->Depth3D(), chart->PanelBounds(), chart->ChartRect());
        view->SetRotationFloat(rotation);
        view->SetElevationFloat(elevation);
        view->SetTiltFloat(tilt);
        view->SetOnChange(onChange);
    }
    if (font_->HasShadow() && font_->Shadow()->Visible()) {
        // The shadow is the figures moved by its sizes before they are projected.
        TZebShadow& shadow = *font_->Shadow();
        canvas.Brush()->SetStyle(bsSolid);
        canvas.Brush()->SetColor(shadow.Color());
        canvas.Brush()->Gradient()->SetVisible(false);
        canvas.Pen()->SetStyle(psClear);
        drawFigures(z, {shadow.HorizSize(), shadow.VertSize()});
    }
    // Brush and pen are set again because the shadow pass changes both.
    canvas.UseBrushColored(*font_->Brush(), font_->Color());
    canvas.UsePen(*font_->OutLine());
    drawFigures(z, {});
    // Set up once more from the restored angles, so later drawing does not inherit the text's
    // turn.
    if (turned) canvas.SetupProjection(chart->Depth3D(), chart->PanelBounds(), chart->ChartRect());
}
