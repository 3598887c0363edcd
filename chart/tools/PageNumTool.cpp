/*
 * Puts the chart's page number and page count into an annotation's text and draws a triangle at
 * each end of its box for paging back and forward. CalcShapeBounds widens an auto-sized box to
 * make room for the triangles, and GetTextOffset shifts the text clear of them. The triangles are
 * worked out from the present bounds on each call, and drawing and mouse handling both use them,
 * so what is drawn is also what reacts. Page numbers are read from the parent chart when needed
 * and not kept here.
 */
#include "chart/tools/PageNumTool.h"

#include <array>

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Gradient.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartPage.h"
#include "chart/core/SeriesTypes.h"
#include "chart/core/UnitStarts.h"
#include "platform/classes/Published.h"
#include "platform/rtl/Format.h"

namespace {

class TPageNumToolClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TPageNumToolEdit"; }
    String GalleryName() const override { return "Page Number"; }
    String GalleryHint() const override
    {
        return "Shows current chart Page number and total number of Pages in chart.";
    }
};

// Space a button takes beside the text, and the box widening for both.
int buttonRoom(int width) { return width + 4; }

// A point is inside when it lies on the same side of all three edges, whichever way round the
// corners run; a zero, on an edge's line, fits either side. With corners (3,10), (15,4) and
// (15,16) the point (10,10) gives 42, 60 and 42, so it hits. An empty list, as when the buttons
// are off, is never hit.
bool insideTriangle(const std::vector<TPoint>& p, int x, int y)
{
    if (p.size() != 3) return false;
    auto side = [](TPoint a, TPoint b, int px, int py) {
        // One factor is widened before each multiplication, so the products are not computed in
        // int.
        return static_cast<long long>(b.X - a.X) * (py - a.Y) - static_cast<long long>(b.Y - a.Y) * (px - a.X);
    };
    const long long d1 = side(p[0], p[1], x, y), d2 = side(p[1], p[2], x, y), d3 = side(p[2], p[0], x, y);
    const bool negative = d1 < 0 || d2 < 0 || d3 < 0, positive = d1 > 0 || d2 > 0 || d3 > 0;
    return !(negative && positive);
}

TUnitStarts pageNumStarts;

}  // namespace

const TMetaClass* PageNumToolClass = nullptr;

TV_PUBLISHED_AS(TPageNumTool, TPageNumToolClass)
{
    // The defaults given here repeat the field initialisers and the constructor's taCenter; a
    // change to one needs the same change in the other.
    Prop("Format", &TPageNumTool::Format, &TPageNumTool::SetFormat, String("Page %d of %d"));
    Prop("ShowButtons", &TPageNumTool::ShowButtons, &TPageNumTool::SetShowButtons, true);
    Prop("ButtonWidth", &TPageNumTool::ButtonWidth, &TPageNumTool::SetButtonWidth, 12);
    Prop("ButtonPen", &TPageNumTool::ButtonPen, &TPageNumTool::SetButtonPen);
    Prop("EnabledBrush", &TPageNumTool::EnabledBrush, &TPageNumTool::SetEnabledBrush);
    // This gradient is the one inside EnabledBrush, which is published above, so it is not stored
    // a second time. DisabledButton is treated likewise.
    Prop("EnabledButton", &TPageNumTool::EnabledButton, &TPageNumTool::SetEnabledButton).Stored(false);
    Prop("DisabledBrush", &TPageNumTool::DisabledBrush, &TPageNumTool::SetDisabledBrush);
    Prop("DisabledButton", &TPageNumTool::DisabledButton, &TPageNumTool::SetDisabledButton).Stored(false);
    PropEnum("TextAlignment", &TPageNumTool::TextAlignment, &TPageNumTool::SetTextAlignment, taCenter,
             TAlignmentNames);
}

TPageNumTool::TPageNumTool(TComponent* owner) : TAnnotationTool(owner)
{
    // One handler serves the pen and both brushes, so a change they report reaches StyleChanged on
    // this tool.
    const TNotifyEvent changed(static_cast<TCustomChartElement*>(this), &TCustomChartElement::StyleChanged);
    buttonPen_ = std::make_unique<TZebPen>(changed);
    enabledBrush_ = std::make_unique<TZebBrush>(changed);
    enabledBrush_->Gradient()->InitVisible(true);
    enabledBrush_->Gradient()->InitColors(clBlack, clSilver);
    disabledBrush_ = std::make_unique<TZebBrush>(changed);
    disabledBrush_->Gradient()->InitVisible(true);
    disabledBrush_->Gradient()->InitColors(clWhite, clSilver);
    SetTextAlignment(taCenter);
}

TPageNumTool::~TPageNumTool() = default;

void TPageNumTool::Assign(TPersistent* source)
{
    // A source of another class skips this part and goes to the base only. The pen and brushes are
    // copied into this tool's own objects, so the two tools do not share them.
    if (auto* s = dynamic_cast<TPageNumTool*>(source)) {
        buttonWidth_ = s->buttonWidth_;
        buttonPen_->Assign(s->buttonPen_.get());
        enabledBrush_->Assign(s->enabledBrush_.get());
        disabledBrush_->Assign(s->disabledBrush_.get());
        format_ = s->format_;
        showButtons_ = s->showButtons_;
    }
    TAnnotationTool::Assign(source);
}

void TPageNumTool::SetButtonPen(TZebPen* value) { buttonPen_->Assign(value); }
void TPageNumTool::SetEnabledBrush(TZebBrush* value) { enabledBrush_->Assign(value); }
void TPageNumTool::SetDisabledBrush(TZebBrush* value) { disabledBrush_->Assign(value); }
TZebGradient* TPageNumTool::EnabledButton() const { return enabledBrush_->Gradient(); }
void TPageNumTool::SetEnabledButton(TZebGradient* value) { enabledBrush_->SetGradient(value); }
TZebGradient* TPageNumTool::DisabledButton() const { return disabledBrush_->Gradient(); }
void TPageNumTool::SetDisabledButton(TZebGradient* value) { disabledBrush_->SetGradient(value); }

// Without a chart the tool counts as page 1 of 1, so the default format gives "Page 1 of 1".
int TPageNumTool::page() const { return ParentChart() ? ParentChart()->Pages()->Current() : 1; }
int TPageNumTool::pageCount() const { return ParentChart() ? ParentChart()->Pages()->GetPageCount() : 1; }

String TPageNumTool::GetText() const
{
    // The format comes from a chart file: a wrong one shows as written instead of failing a frame.
    try {
        return ::Format(format_, {page(), pageCount()});
    } catch (const Exception&) {
        return format_;
    }
}

// Boxes with a custom position or at a left corner add the room to the base's offset; the others
// use the room alone. For a button width of 12 the room is 16, so left-aligned text moves 16 to
// the right and right-aligned text 16 to the left. Centred text gets no room added, as both sides
// have the same.
int TPageNumTool::GetTextOffset() const
{
    const int offset = TAnnotationTool::GetTextOffset();
    if (!showButtons_) return offset;
    const int room = buttonRoom(buttonWidth_);
    const bool leftSide = Shape()->CustomPosition() || Position() == ppLeftTop || Position() == ppLeftBottom;
    switch (TextAlignment()) {
    case taRightJustify:
        return leftSide ? offset - room : -room;
    case taLeftJustify:
        return leftSide ? offset + room : room;
    default:
        return leftSide ? offset : 0;
    }
}

void TPageNumTool::CalcShapeBounds(TCustomAxisPanel& panel, const TRect& panelRect, TRect& bounds, int& top,
                                   int& left)
{
    TAnnotationTool::CalcShapeBounds(panel, panelRect, bounds, top, left);
    if (!AutoSize() || !showButtons_) return;
    // This is twice buttonRoom: a width of 12 adds 32 pixels. A box at a left corner or a custom
    // position grows to the right and keeps its left edge; any other grows to the left and keeps
    // its right edge.
    const int extra = 2 * buttonWidth_ + 8;
    if (Shape()->CustomPosition() || Position() == ppLeftTop || Position() == ppLeftBottom)
        bounds.Right += extra;
    else
        bounds.Left -= extra;
    // The bounds have changed since the base call, so left, the text offset and the shape's bounds
    // are set again from the wider box. Only side edges moved, so top still holds.
    left = bounds.Left;
    Shape()->SetTextXOffset(GetTextOffset());
    Shape()->SetShapeBounds(bounds);
}

void TPageNumTool::SetButtonWidth(int value) { Change(buttonWidth_, BoundedPixels(value)); }

std::vector<TPoint> TPageNumTool::button(bool next)
{
    if (!showButtons_ || !ParentChart()) return {};
    // The tip comes first, halfway down the box, then the two corners 4 pixels from its top and
    // bottom. For a box from (0,0) to (100,20) and width 12, previous is (3,10), (15,4), (15,16)
    // and next is (96,10), (84,4), (84,16).
    const TRect r = GetBounds();
    const int middle = (r.Top + r.Bottom) / 2;
    if (!next)
        return {{r.Left + 3, middle}, {r.Left + 3 + buttonWidth_, r.Top + 4}, {r.Left + 3 + buttonWidth_, r.Bottom - 4}};
    return {{r.Right - 4, middle}, {r.Right - 4 - buttonWidth_, r.Top + 4}, {r.Right - 4 - buttonWidth_, r.Bottom - 4}};
}

std::vector<TPoint> TPageNumTool::PreviousButton() { return button(false); }
std::vector<TPoint> TPageNumTool::NextButton() { return button(true); }

void TPageNumTool::DrawAnnotation(TCustomAxisPanel& panel)
{
    // The box and text go first, so that the triangles lie on top of them.
    TAnnotationTool::DrawAnnotation(panel);
    if (!showButtons_) return;
    TCanvas3D& canvas = *panel.Canvas3D();
    const bool previousOn = page() > 1, nextOn = page() < pageCount();
    canvas.UsePen(*buttonPen_);
    canvas.UseBrushColored(previousOn ? *enabledBrush_ : *disabledBrush_, clWhite);
    canvas.Polygon(PreviousButton());
    canvas.UsePen(*buttonPen_);
    canvas.UseBrushColored(nextOn ? *enabledBrush_ : *disabledBrush_, clWhite);
    canvas.Polygon(NextButton());
}

void TPageNumTool::HandleMouse(TToolMouseKind kind, TMouseButton button, TShiftState shift, int x, int y)
{
    TCustomAxisPanel* chart = ParentChart();
    if (showButtons_ && chart && Active()) {
        const bool onPrevious = insideTriangle(PreviousButton(), x, y), onNext = insideTriangle(NextButton(), x, y);
        if (kind == tmkDown && button == mbLeft && (onPrevious || onNext)) {
            // A press on a button is the button's, usable or not.
            if (onPrevious) chart->Pages()->PreviousPage();
            if (onNext) chart->Pages()->NextPage();
            chart->SetMouseHandled(true);
            return;
        }
        // The hand shows over a button only while there is a page to go to, by the same tests
        // DrawAnnotation uses to pick the brush. Over a disabled button the move goes on to the
        // base.
        if (kind == tmkMove && ((onPrevious && page() > 1) || (onNext && page() < pageCount()))) {
            chart->SetCursor(crHandPoint);
            chart->SetMouseHandled(true);
            return;
        }
    }
    TAnnotationTool::HandleMouse(kind, button, shift, x, y);
}

void StartPageNumUnit()
{
    // Only the first of several starts registers the class, and only the last stop withdraws it.
    if (!pageNumStarts.First()) return;
    RegisterToolTypes({&TPageNumTool::StaticClass()});
    PageNumToolClass = &TPageNumTool::StaticClass();
}

void StopPageNumUnit()
{
    if (!pageNumStarts.Last()) return;
    // Cleared before the class leaves the registry, so the pointer does not name an unregistered
    // tool.
    PageNumToolClass = nullptr;
    UnregisterToolTypes({&TPageNumTool::StaticClass()});
}
