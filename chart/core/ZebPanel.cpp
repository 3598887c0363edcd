/*
 * Paints a chart panel through an exchangeable 3D canvas and keeps the buffered frame in step with
 * its settings. A change reaches Invalidate, which counts it, marks the buffer stale and asks for
 * a paint; Paint then shows the buffer again or goes through RenderTo to renderGuarded, which
 * prepares the view, works out the chart rectangle, calls DrawChart and flushes the result. A
 * panel with windowed children takes a detour: a posted message draws the frame into the buffer
 * first and then invalidates the window around those children. Two maps keyed by the panel's
 * address carry state between these steps, and the destructor clears them.
 */
#include "chart/core/ZebPanel.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <cstdint>
#include <memory>
#include <vector>
#include <unordered_map>

#include "chart/canvas/CanvasServices.h"
#include "chart/canvas/Filters.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/HtmlText.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebCanvas3D.h"
#include "chart/canvas/ZebFont.h"
#include "chart/canvas/ZebPen.h"
#include "chart/canvas/ZebPicture.h"
#include "chart/core/ChartEvents.h"
#include "chart/core/EditorRegistry.h"
#include "chart/core/ExceptionReport.h"
#include "chart/core/PanelPlatform_p.h"
#include "chart/core/PanelZoom.h"
#include "platform/classes/Assign.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Published.h"
#include "platform/classes/PublishedDefaults.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Messages.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Region.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ScopedValue.h"

// While this is false, WM_ERASEBKGND is answered with 1 and goes no further, so the background is
// not wiped before each frame. Constructing one panel at design time puts it back to false for
// every panel.
bool ErasePanelBackground = false;
// ClippingAllowed reads this flag and the next one. Printing into a metafile needs just one of the
// two to be true.
bool PrintClipping = true;
bool MetafileClipping = true;
// When false, PaintBevels draws nothing during printing.
bool PrintPanelBackground = true;

TV_PUBLISHED(TCustomPanelNoCaption) {}

TV_PUBLISHED(TCustomZebPanel)
{
    Prop("Border", &TCustomZebPanel::Border, &TCustomZebPanel::SetBorder);
    Prop("BorderRound", &TCustomZebPanel::BorderRound, &TCustomZebPanel::SetBorderRound, 0);
    Prop("BufferedDisplay", &TCustomZebPanel::BufferedDisplay, &TCustomZebPanel::SetBufferedDisplay, true);
    Prop("Emboss", &TCustomZebPanel::Emboss, &TCustomZebPanel::SetEmboss);
    // With the default percent units these numbers are shares of the panel's size: at 400 by 250,
    // 3 gives 12 pixels left and right, and 4 gives 10 pixels above and below.
    Prop("MarginLeft", &TCustomZebPanel::MarginLeft, &TCustomZebPanel::SetMarginLeft, 3);
    Prop("MarginTop", &TCustomZebPanel::MarginTop, &TCustomZebPanel::SetMarginTop, 4);
    Prop("MarginRight", &TCustomZebPanel::MarginRight, &TCustomZebPanel::SetMarginRight, 3);
    Prop("MarginBottom", &TCustomZebPanel::MarginBottom, &TCustomZebPanel::SetMarginBottom, 4);
    PropEnum("MarginUnits", &TCustomZebPanel::MarginUnits, &TCustomZebPanel::SetMarginUnits, muPercent, TZebUnitsNames);
    Prop("Monochrome", &TCustomZebPanel::Monochrome, &TCustomZebPanel::SetMonochrome, false);
    Prop("Panning", &TCustomZebPanel::Panning, &TCustomZebPanel::SetPanning);
    Prop("PrintProportional", &TCustomZebPanel::PrintProportional, &TCustomZebPanel::SetPrintProportional, true);
    Prop("PrintResolution", &TCustomZebPanel::PrintResolution, &TCustomZebPanel::SetPrintResolution, 0);
    Prop("Shadow", &TCustomZebPanel::Shadow, &TCustomZebPanel::SetShadow);
    Prop("View3D", &TCustomZebPanel::View3D, &TCustomZebPanel::SetView3D, true);
    Prop("View3DOptions", &TCustomZebPanel::StoredView3DOptions, &TCustomZebPanel::SetView3DOptions);
    Prop("TabStop", &TCustomZebPanel::TabStop, &TCustomZebPanel::SetTabStop, true);
    Prop("OnBeforePrint", &TCustomZebPanel::OnBeforePrint, &TCustomZebPanel::SetOnBeforePrint);
}

TCustomPanelNoCaption::TCustomPanelNoCaption(TComponent* owner) : TCustomPanel(owner)
{
    // Without csSetCaption the component's name is not copied into its caption when the name is
    // set.
    SetControlStyle(ControlStyle() - csSetCaption - csParentBackground);
}

// ---- life ----

TCustomZebPanel::TCustomZebPanel(TComponent* owner) : TCustomPanelNoCaption(owner)
{
    autoRepaint_ = false;  // nothing repaints before the panel is complete
    printRect_ = {};
    listeners_ = std::make_unique<TZebEventListeners>();
    if (ErasePanelBackground && ComponentState().Contains(csDesigning)) ErasePanelBackground = false;
    SetTabStop(true);
    // This runs before the options objects exist, which is why Resize tests view3DOptions_ before
    // using it.
    SetBounds(Left(), Top(), 400, 250);
    seriesDepth_ = true;
    // Must be set before ApplyCanvasClass, which binds the new canvas to it.
    targetCanvas_ = Canvas();
    view3D_ = true;
    // A panel being loaded takes its canvas class from the stream instead; Loaded applies it.
    if (!DefaultCanvasClassName.empty() && !IsLoading())
        canvasClassName_ = ReadEditorString("DefaultCanvas", DefaultCanvasClassName);
    ApplyCanvasClass();
    // One handler serves all the settings objects below: a change in any of them ends in
    // Invalidate, which does nothing until autoRepaint_ is switched on at the end.
    const TNotifyEvent changed(this, &TCustomZebPanel::StyleChanged);
    view3DOptions_ = new TView3DOptions(changed);
    savedCursor_ = Cursor();
    panning_ = new TZebPanning(changed);
    shadow_ = new TZebShadow(changed);
    emboss_ = new TZebEmboss(changed);
    border_ = new TZebHiddenPen(changed);
    autoRepaint_ = true;
    // An empty rectangle means that none has been captured yet; renderGuarded fills it when
    // fixedRect_ is on.
    fixedChartRect_ = {};
}

void TCustomZebPanel::BeforeDestruction()
{
    // Switched off before the inherited teardown, so that changes made during it return at once
    // from Invalidate and post no message.
    autoRepaint_ = false;
    TCustomPanelNoCaption::BeforeDestruction();
}

namespace {

// Posted by a panel to itself: the frame is drawn ahead of the window's paint.
constexpr Cardinal CM_DRAWAHEAD = CM_BASE + 0x72;

// A panel with windowed children draws its frame before the window paints: the window is
// invalidated around the children, and a child repaints only when the frame's pixels beneath it
// changed (what shows through its corners). The panels' state for it, on the main thread.
struct TBackdrop {
    // Serves as a key only: it is compared with the address of a living child and not
    // dereferenced.
    const TControl* child;
    // The child's bounds cut to the panel's client area, in the same coordinates as the buffer.
    TRect bounds;
    // One 32-bit value per pixel, row after row from the top, Width times Height of bounds.
    std::vector<std::uint32_t> pixels;
};
struct TDrawAhead {
    // True from the posting of CM_DRAWAHEAD until its handler ends; meanwhile Invalidate posts no
    // second one.
    bool pending = false;
    bool shown = false;                // the window's next paint shows the frame drawn ahead
    std::unique_ptr<TBitmap> target;   // stands for the window while the frame is drawn ahead
    std::vector<TBackdrop> backdrops;  // the buffer's pixels under each child as it shows them
};
// Invalidate creates the entry and the destructor removes it. References to an entry survive
// insertions for other panels, which the handler of CM_DRAWAHEAD relies on while it draws.
std::unordered_map<const TCustomZebPanel*, TDrawAhead> drawAheads;

// Panels whose last frame, overtaken by a change made while it was drawn, asked for the next paint,
// with their count of changes and their view when it asked.
struct TRedrawAsked {
    std::uint64_t changes = 0;
    bool view3D = false;
};
// An entry lives from the request to the start of the panel's next render, which consumes it.
std::unordered_map<const TCustomZebPanel*, TRedrawAsked> redrawsAsked;

// Looks at direct children only, and stops at the first visible one that has a window of its own.
bool hasWindowedChildren(const TWinControl& panel)
{
    for (int i = 0; i < panel.ControlCount(); ++i)
        if (panel.Controls(i)->Visible() && dynamic_cast<TWinControl*>(panel.Controls(i))) return true;
    return false;
}

// Whether the buffer's pixels under a child differ from those it shows over; they are kept.
bool backdropChanged(TDrawAhead& ahead, const TControl& child, const TRect& bounds, const TBitmap& buffer)
{
    // The caller must have checked that the buffer is pf32bit and that bounds lies inside it: the
    // rows below are read as 32-bit pixels without further tests.
    const auto width = static_cast<std::size_t>(bounds.Width());
    std::vector<std::uint32_t> pixels(width * static_cast<std::size_t>(bounds.Height()));
    for (int y = bounds.Top; y < bounds.Bottom; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(buffer.ScanLine(y)) + bounds.Left;
        std::copy(row, row + width,
                  pixels.begin() + static_cast<std::ptrdiff_t>(width * static_cast<std::size_t>(y - bounds.Top)));
    }
    auto& known = ahead.backdrops;
    const auto it = std::find_if(known.begin(), known.end(), [&](const TBackdrop& b) { return b.child == &child; });
    // A child seen for the first time counts as changed, so it is repainted once over the new
    // frame.
    if (it == known.end()) {
        known.push_back({&child, bounds, std::move(pixels)});
        return true;
    }
    // Both must match: a child that moved over identical pixels still has to be painted at its new
    // place.
    if (it->bounds == bounds && it->pixels == pixels) return false;
    it->bounds = bounds;
    it->pixels = std::move(pixels);
    return true;
}

}  // namespace

TCustomZebPanel::~TCustomZebPanel()
{
    // A canvas marked as foreign belongs to someone else and is left alone.
    if (!foreignCanvas_) TObject::Free(canvas_);
    TObject::Free(defaultFont_);
    TObject::Free(panelPicture_);
    TObject::Free(border_);
    TObject::Free(emboss_);
    TObject::Free(shadow_);
    TObject::Free(view3DOptions_);
    TObject::Free(panning_);
    TObject::Free(templatePanel_);
    // Keys are addresses, so a later panel allocated at the same place would otherwise inherit
    // this panel's state.
    drawAheads.erase(this);
    redrawsAsked.erase(this);
}

// ---- canvas ----

void TCustomZebPanel::SetCanvasClassName(const String& value)
{
    canvasClassName_ = value;
    ApplyCanvasClass();
}

// Finds the registered class named by canvasClassName_ and puts a fresh canvas of it in place. An
// empty or unknown name gives TZebCanvas3D, while the name itself is kept as it was. Unlike
// ReplaceCanvas, this copies no settings from the old canvas to the new one.
void TCustomZebPanel::ApplyCanvasClass()
{
    const TMetaClass* cls = &TZebCanvas3D::StaticClass();
    if (!canvasClassName_.empty())
        if (const TCanvasClassList* list = CanvasClassList())
            for (const TMetaClass* c : *list)
                if (c->ClassName() == canvasClassName_) {
                    cls = c;
                    break;
                }
    // A canvas of exactly this class stays, together with its settings.
    if (canvas_ && &canvas_->ClassType() == cls) return;
    if (!foreignCanvas_) TObject::Free(canvas_);
    // Cleared before the new instance is made, so that a failing creation leaves a null pointer
    // rather than a freed one.
    canvas_ = nullptr;
    foreignCanvas_ = false;
    auto* made = static_cast<TCanvas3D*>(cls->CreateInstance(nullptr));
    canvas_ = made;
    made->BindCanvas(targetCanvas_);
}

// Takes ownership of the canvas, which must not be the one already held, since that one is freed
// here. Null is accepted and leaves the panel without a canvas; Paint then does nothing.
void TCustomZebPanel::ReplaceCanvas(TCanvas3D* canvas)
{
    if (canvas) canvas->BindCanvas(targetCanvas_);
    if (canvas_) {
        if (canvas) {
            // Changes reported while the settings are copied ask for no repaint; the one
            // Invalidate at the end stands for all of them.
            const TScopedValue quiet(autoRepaint_, false);
            canvas->AssignSettings(*canvas_);
        }
        if (!foreignCanvas_) TObject::Free(canvas_);
    }
    foreignCanvas_ = false;
    canvas_ = canvas;
    canvasClassName_ = canvas ? canvas->ClassName() : String();
    if (autoRepaint_) Invalidate();
}

// Buffering and monochrome mode live in the canvas, not in the panel: without a canvas both read
// as false and setting them has no effect.
bool TCustomZebPanel::BufferedDisplay() const { return canvas_ && canvas_->GetBuffered(); }

void TCustomZebPanel::SetBufferedDisplay(bool value)
{
    if (canvas_) canvas_->SetBuffered(value);
}

bool TCustomZebPanel::Monochrome() const { return canvas_ && canvas_->GetMonochromeMode(); }

void TCustomZebPanel::SetMonochrome(bool value)
{
    if (canvas_) canvas_->SetMonochromeMode(value);
}

// ---- settings ----

void TCustomZebPanel::SetBorder(TZebHiddenPen* value) { border_->Assign(value); }

void TCustomZebPanel::SetBorderRound(int value)
{
    if (!AssignIfChanged(borderRound_, value)) return;
    // During loading the window region waits for Loaded, which applies it once the properties have
    // been read.
    if (!IsLoading()) ApplyBorderRegion();
    Invalidate();
}

void TCustomZebPanel::SetEmboss(TZebEmboss* value) { emboss_->Assign(value); }

// The index runs from 0 to 3 for left, top, right and bottom, and is not checked.
void TCustomZebPanel::SetMargin(int index, int value) { Change(margins_[index], value); }

void TCustomZebPanel::SetMarginUnits(TZebUnits value)
{
    // The four margin numbers are not converted: a margin of 3 turns from 3 percent into 3 pixels.
    if (AssignIfChanged(marginUnits_, value)) Invalidate();
}

void TCustomZebPanel::SetPanning(TZebPanning* value) { panning_->Assign(value); }

void TCustomZebPanel::SetShadow(TZebShadow* value) { shadow_->Assign(value); }

void TCustomZebPanel::SetView3D(bool value)
{
    // Listeners hear of the switch only when the value really differs.
    if (Change(view3D_, value)) BroadcastNewEvent<TZebView3DEvent>();
}

void TCustomZebPanel::SetView3DOptions(TView3DOptions* value) { view3DOptions_->Assign(value); }

void TCustomZebPanel::SetTemplatePanel(TCustomZebPanel* value)
{
    // The panel owns its template: a replaced one is freed.
    if (templatePanel_ != value) TObject::Free(templatePanel_);
    templatePanel_ = value;
}

void TCustomZebPanel::SetFixedChartRect(bool on)
{
    // Switching on or off drops the rectangle captured earlier. After switching on, the next
    // render keeps the chart rectangle of the frame before it and uses that for all later frames.
    fixedRect_ = on;
    fixedChartRect_ = {};
}

void TCustomZebPanel::StyleChanged(TObject*) { Invalidate(); }

TColor TCustomZebPanel::GetBackgroundColor() const { return static_cast<TColor>(ColorToRGB(Color())); }

void TCustomZebPanel::DrawChart(const TRect&) {}

// A panel without a parent has no client area to ask for, so its own size from the origin is used.
TRect TCustomZebPanel::GetPanelRect() const
{
    if (Parent()) return ClientRect();
    return {0, 0, Width(), Height()};
}

// Creates the picture that holds the filters on first use, and so never returns a list without a
// change handler. HasPanelFilters only looks, so asking it creates nothing.
TFilterItems* TCustomZebPanel::GetPanelFilters()
{
    if (!panelPicture_) {
        panelPicture_ = new TZebPicture;
        panelPicture_->SetOnChange(TNotifyEvent(this, &TCustomZebPanel::StyleChanged));
        panelPicture_->Filters()->SetOnChange(TNotifyEvent(this, &TCustomZebPanel::StyleChanged));
    }
    return panelPicture_->Filters();
}

bool TCustomZebPanel::HasPanelFilters() const
{
    return panelPicture_ && panelPicture_->HasFilters() && panelPicture_->Filters()->Count() > 0;
}

// ---- painting ----


void TCustomZebPanel::Invalidate()
{
    // While repainting is off a change is not even counted and the buffer is not marked stale, so
    // whoever switches it off has to call Invalidate afterwards.
    if (!autoRepaint_) return;
    // renderGuarded compares this counter before and after drawing to notice a frame overtaken by
    // a change.
    ++changes_;
    if (canvas_) canvas_->MarkBufferStale();
    // The children first: most charts have none, and whether the chart shows climbs its parents
    // (a live feed invalidates for every point it adds).
    if (!printing_ && hasWindowedChildren(*this) && Showing()) {
        // The frame is drawn once for all the changes made until the message comes.
        if (!std::exchange(drawAheads[this].pending, true)) PostMessage(CM_DRAWAHEAD);
        // The window is not invalidated here: the message handler does that after the new frame is
        // in the buffer.
        return;
    }
    TCustomPanelNoCaption::Invalidate();
}

// Asks for a window paint without counting a change or marking the buffer stale; renderGuarded
// uses it for a frame that was overtaken, where counting would look like yet another change.
void TCustomZebPanel::InvalidateWindow() { TCustomPanelNoCaption::Invalidate(); }

// Returns the canvas's own bitmap, or null when the canvas is not a TZebCanvas3D, does not buffer,
// or holds a stale frame.
TBitmap* TCustomZebPanel::ValidBuffer() const
{
    auto* gdi = dynamic_cast<TZebCanvas3D*>(canvas_);
    if (!gdi || !gdi->GetBuffered() || gdi->BufferStale()) return nullptr;
    return gdi->BufferBitmap();
}

void TCustomZebPanel::Paint()
{
    if (printing_ || !canvas_) return;
    TCanvas* const own = Canvas();
    TCanvas* remembered = nullptr;
    // targetCanvas_ may point elsewhere than the panel's own canvas. It is then set to the own
    // canvas for good, while the 3D canvas goes back after the paint to the target it had before,
    // also when drawing fails.
    const bool swapped = targetCanvas_ != own;
    if (swapped) {
        targetCanvas_ = own;
        remembered = canvas_->TargetCanvas();
    }
    // The canvas stays bound wherever it drew last (the rubber band goes into the buffer).
    if (canvas_->TargetCanvas() != own) canvas_->BindCanvas(own);
    // A paint other than the one of a frame drawn ahead may show the children over other pixels
    // (the buffer drawn on beneath them, a frame drawn here): they repaint with the next frame.
    if (const auto ahead = drawAheads.find(this); ahead != drawAheads.end())
        if (!std::exchange(ahead->second.shown, false)) ahead->second.backdrops.clear();
    try {
        // A buffer that is still valid is simply shown; a full draw happens only when the canvas
        // reports that it could not do so.
        if (!canvas_->RepaintFromBuffer()) DrawWhole();
    } catch (...) {
        if (swapped) canvas_->BindCanvas(remembered);
        throw;
    }
    if (swapped) canvas_->BindCanvas(remembered);
}

void TCustomZebPanel::DrawWhole() { RenderTo(targetCanvas_, Parent() ? ClientRect() : GetPanelRect()); }

void TCustomZebPanel::RenderTo(TCanvas* canvas, const TRect& rect)
{
    try {
        renderGuarded(canvas, rect);
    } catch (Exception& e) {
        if (ComponentState().Contains(csDesigning) && !reportShown_) {
            // Set before the form opens, because a paint of the panel behind the form can fail
            // again and would open another one. The report comes once per panel, but the exception
            // goes on to the caller each time.
            reportShown_ = true;
            ShowExceptionReportForm("DRAW", e);
        }
        throw;
    }
}

void TCustomZebPanel::renderGuarded(TCanvas* canvas, const TRect& rect)
{
    const TScopedValue pass(rendering_, true);
    // Snapshots taken before any drawing, to be compared at the end.
    const std::uint64_t changesBefore = changes_;
    const bool view3DBefore = view3D_;
    // The frame asked for, unless changes came after the asking (a drag going on): it shows them too.
    bool asked = false;
    if (const auto ask = redrawsAsked.find(this); ask != redrawsAsked.end()) {
        asked = ask->second.changes == changes_ && ask->second.view3D == view3D_;
        redrawsAsked.erase(ask);
    }
    // chartRect_ still holds the result of the previous frame here, and that is what gets fixed;
    // ComputeChartRect overwrites it further down.
    if (fixedRect_ && fixedChartRect_.IsEmpty()) fixedChartRect_ = chartRect_;
    // The first size drawn becomes the base of the automatic text zoom in Resize, unless Loaded
    // has already stored one.
    if (originalWidth_ == 0) originalWidth_ = Width();
    if (originalHeight_ == 0) originalHeight_ = Height();
    panelBounds_ = canvas_->PrepareView(canvas, view3DOptions_, static_cast<TColor>(ColorToRGB(Color())), view3D_,
                                        rect);
    try {
        ComputeChartRect();
        // The margins are computed even so, then overridden. The fixed rectangle is relative to
        // the panel, so printing shifts it by the origin of the printed bounds: a left edge of 10
        // on a page area starting at 100 becomes 110.
        if (fixedRect_) {
            chartRect_ = fixedChartRect_;
            if (printing_) OffsetRect(chartRect_, panelBounds_.Left, panelBounds_.Top);
        }
        NormalizeChartRect();
        DrawChart(panelBounds_);
        // The filters work on the finished pixels, so they come after DrawChart and before the
        // flush; a canvas without a buffer bitmap gets none.
        if (HasPanelFilters())
            if (auto* gdi = dynamic_cast<TZebCanvas3D*>(canvas_); gdi && gdi->BufferBitmap())
                panelPicture_->Filters()->ApplyAll(*gdi->BufferBitmap());
    } catch (...) {
        // The caller's device may not outlive the failure: the canvas goes back to the panel's own.
        canvas_->BindCanvas(targetCanvas_);
        throw;
    }
    // A measuring pass goes through the whole drawing for its results but shows nothing.
    if (!measuringPass_) canvas_->FlushBuffer(canvas, targetCanvas_, rect);
    // A change made while the frame was drawn may have come after the parts it touches were drawn:
    // the next paint draws again instead of showing this frame. A series switching the view off
    // does so while the chart's own changes are quiet, so the view is compared as well. The window
    // may show the overtaken frame: it asks for the next paint, unless this frame is the one asked
    // for and nothing changed between the asking and its start, so that a chart changing itself on
    // every frame cannot keep the window painting, while one changed again meanwhile (a rotate
    // drag turning it 3-D once more) is painted again.
    if (changes_ != changesBefore || view3D_ != view3DBefore) {
        canvas_->MarkBufferStale();
        if (!printing_ && !asked) {
            // Suppose a frame starts at count 5 and ends at 6: it asks with 6. If the next one
            // starts at 6 it is the frame asked for, and even when it ends at 7 no further paint
            // is requested. If a drag has moved the count to 7 before it starts, it does not match
            // and may ask again.
            redrawsAsked[this] = {changes_, view3D_};
            InvalidateWindow();
        }
    }
}

// Sums what surrounds the panel's inside on each side. A border width of 3, two bevels of width 2
// and a visible pen of width 1 make 3 + 2 + 2 + 1 = 8.
int TCustomZebPanel::FrameWidth() const
{
    int width = BorderWidth();
    if (BevelInner() != bvNone) width += BevelWidth();
    if (BevelOuter() != bvNone) width += BevelWidth();
    if (border_->Visible()) width += border_->Width();
    return width;
}

// Starts from panelBounds_, so PrepareView must have run. Each side loses the frame and its
// margin, then shadow and emboss take their room. The result may be empty or inverted;
// NormalizeChartRect repairs that.
void TCustomZebPanel::ComputeChartRect()
{
    const int w = panelBounds_.Width(), h = panelBounds_.Height(), f = FrameWidth();
    int m[4] = {margins_[0], margins_[1], margins_[2], margins_[3]};
    if (marginUnits_ == muPercent) {
        // Left and right margins are shares of the width, top and bottom ones of the height,
        // rounded toward zero: 3 percent of 250 is 7. The product is taken in 64 bits and clamped
        // before it is narrowed to int.
        const auto percent = [](int v, int of) { return static_cast<long long>(v) * of / 100; };
        const long long wide[4] = {percent(m[0], w), percent(m[1], h), percent(m[2], w), percent(m[3], h)};
        for (int i = 0; i < 4; ++i) m[i] = static_cast<int>(std::clamp<long long>(wide[i], -(1 << 24), 1 << 24));
    }
    // Margins far beyond any panel keep the sums below within an int.
    for (int& v : m) v = std::clamp(v, -(1 << 24), 1 << 24);
    chartRect_ = {panelBounds_.Left + f + m[0], panelBounds_.Top + f + m[1], panelBounds_.Right - f - m[2],
                  panelBounds_.Bottom - f - m[3]};
    // The shadow takes room on the side it falls to: a horizontal size of 4 moves the right edge
    // in by 4, and -4 moves the left edge in by 4. Zero changes nothing.
    if (shadow_->Visible()) {
        const int hs = shadow_->HorizSize(), vs = shadow_->VertSize();
        if (hs < 1)
            chartRect_.Left += -hs;
        else
            chartRect_.Right -= hs;
        if (vs < 1)
            chartRect_.Top += -vs;
        else
            chartRect_.Bottom -= vs;
    }
    // The emboss takes the opposite sides: a horizontal size of 4 moves the left edge in by 4, and
    // -4 moves the right edge in by 4.
    if (emboss_->Visible()) {
        const int hs = emboss_->HorizSize(), vs = emboss_->VertSize();
        if (hs < 1)
            chartRect_.Right += hs;
        else
            chartRect_.Left += hs;
        if (vs < 1)
            chartRect_.Bottom += vs;
        else
            chartRect_.Top += vs;
    }
}

void TCustomZebPanel::NormalizeChartRect()
{
    TRect& r = chartRect_;
    // Panels around the chart (a legend, a title) far beyond any size leave it within reach of the
    // bounds, so that its sizes and centre stay ints.
    constexpr long long reach = 1 << 24;
    const auto near = [](int v, int from, int to) {
        return static_cast<int>(std::clamp<long long>(v, from - reach, to + reach));
    };
    r = {near(r.Left, panelBounds_.Left, panelBounds_.Right), near(r.Top, panelBounds_.Top, panelBounds_.Bottom),
         near(r.Right, panelBounds_.Left, panelBounds_.Right), near(r.Bottom, panelBounds_.Top, panelBounds_.Bottom)};
    // Only left and top are held to the bounds; right and bottom may still reach beyond them.
    // Pushing left or top inward can carry them past the opposite edge, so the extents are
    // repaired after this step. An inverted one, such as left 90 and right 80, becomes one pixel
    // wide, 90 to 91.
    r.Left = std::max(r.Left, panelBounds_.Left);
    r.Top = std::max(r.Top, panelBounds_.Top);
    // An empty extent takes the panel's size, but never beyond the bounds (a printed panel does
    // not start at 0).
    if (r.Right < r.Left)
        r.Right = r.Left + 1;
    else if (r.Right == r.Left)
        r.Right = std::max(std::min(r.Left + Width(), panelBounds_.Right), r.Left + 1);
    if (r.Bottom < r.Top)
        r.Bottom = r.Top + 1;
    else if (r.Bottom == r.Top)
        r.Bottom = std::max(std::min(r.Top + Height(), panelBounds_.Bottom), r.Top + 1);
    // In 64 bits: the bounds drawn into may themselves lie far out.
    chartWidth_ = SaturatedSum(r.Right, -static_cast<long long>(r.Left));
    chartHeight_ = SaturatedSum(r.Bottom, -static_cast<long long>(r.Top));
    chartXCenter_ = static_cast<int>((static_cast<long long>(r.Left) + r.Right) / 2);
    chartYCenter_ = static_cast<int>((static_cast<long long>(r.Top) + r.Bottom) / 2);
}

bool TCustomZebPanel::ClippingAllowed() const
{
    // A canvas that is truly three-dimensional does not clip while the 3D view is on, whatever the
    // flags say. On screen clipping is otherwise allowed; the two flags matter only for printing
    // and metafiles.
    if (canvas_ && canvas_->IsTrue3D() && view3D_) return false;
    const bool metafiling = canvas_ && canvas_->Metafiling();
    if (!printing_ && !metafiling) return true;
    if (printing_ && PrintClipping) return true;
    return metafiling && MetafileClipping;
}

// Moves the rectangle inside the border pen and returns false, leaving it untouched, when the pen
// is hidden. A width of 5 takes 2 + 3 = 5 pixels from each side; a width of 4 takes 2 + 2 = 4 at
// left and top but 1 + 2 = 3 at right and bottom. Small dots count as a thin pen and take 1.
bool TCustomZebPanel::shrinkInsideBorder(TRect& r) const
{
    if (!border_->Visible()) return false;
    const int w = border_->Width();
    if (w >= 2 && !border_->SmallDots()) {
        const int down = (w - 1) / 2, up = w / 2;
        r.Left += up;
        r.Top += up;
        r.Right -= down;
        r.Bottom -= down;
        InflateRect(r, -(down + 1), -(down + 1));
    } else {
        InflateRect(r, -1, -1);
    }
    return true;
}

void PaintBevelFrame(TCanvas3D& canvas, TBevelCut bevel, TRect& rect, int width, int roundSize)
{
    if (bevel == bvNone) return;
    // Limits the bevel to half of each dimension so that opposite sides do not cross: a rectangle
    // of 10 by 6 gets at most 3.
    width = std::min({width, rect.Width() / 2, rect.Height() / 2});
    constexpr TColor light = 0xFFFFFF, dark = 0xA0A0A0;
    // A raised bevel is light at top and left and dark at bottom and right; a lowered one swaps
    // the two.
    const bool lowered = bevel == bvLowered;
    const TColor topLeft = lowered ? dark : light, bottomRight = lowered ? light : dark;
    if (roundSize <= 0) {
        canvas.DrawBevelFrame(rect, topLeft, bottomRight, width);
        return;
    }
    // The rounded form is a single outline in the top-left colour. It leaves the rectangle smaller
    // by width + 1 on each side, ready for whatever is drawn inside it.
    canvas.Pen()->SetColor(topLeft);
    canvas.Brush()->SetStyle(bsClear);
    InflateRect(rect, -1, -1);
    canvas.RoundRect(rect.Left, rect.Top, rect.Right, rect.Bottom, roundSize, roundSize);
    InflateRect(rect, -width, -width);
}

void TCustomZebPanel::PaintBevels(const TRect& rect)
{
    if (printing_ && !PrintPanelBackground) return;
    if (BevelInner() == bvNone && BevelOuter() == bvNone && BorderWidth() == 0) return;
    TCanvas3D& c = *canvas_;
    // The pen is shared with everything else drawn on this canvas, so each property the frames
    // depend on is set anew here.
    TZebPen& pen = *c.Pen();
    pen.SetStyle(psSolid);
    pen.SetWidth(1);
    pen.SetMode(pmCopy);
    pen.SetSmallDots(false);
    pen.SetVisible(true);
    // The ends as the canvas starts with: a series' pen left with flat ends by the last frame
    // would leave the frame's corner pixels unblended on every frame after the first.
    pen.SetEndStyle(esRound);
    pen.SetJoinStyle(jsRound);
    c.PushFlatMode();
    TRect r = rect;
    // The frames nest from outside to inside: border pen, outer bevel, a band of BorderWidth in
    // the panel's own colour, inner bevel. All work on the same rectangle, so their order decides
    // where each one lands.
    shrinkInsideBorder(r);
    PaintBevelFrame(c, BevelOuter(), r, BevelWidth(), 0);
    if (BorderWidth() > 0) {
        const auto color = static_cast<TColor>(ColorToRGB(Color()));
        c.DrawBevelFrame(r, color, color, BorderWidth());
    }
    PaintBevelFrame(c, BevelInner(), r, BevelWidth(), 0);
    c.PopFlatMode();
}

// ---- fonts, brushes, texts ----

TZebFont* TCustomZebPanel::GetDefaultFont()
{
    // The template's font wins over the panel's own, and templates can be chained. That font
    // reports its changes to the template panel, not to this one.
    if (templatePanel_) return templatePanel_->GetDefaultFont();
    if (!defaultFont_) defaultFont_ = new TZebFont(TNotifyEvent(this, &TCustomZebPanel::StyleChanged));
    return defaultFont_;
}

void TCustomZebPanel::ApplyFont(TZebFont& font) { canvas_->UseFont(font.DefaultFont() ? *GetDefaultFont() : font); }

void TCustomZebPanel::ApplyZoomedFont(TZebFont& font)
{
    TZebFont& used = font.DefaultFont() ? *GetDefaultFont() : font;
    // Text follows the zoom of the view only in 3D; a flat chart uses the font at its plain size.
    if (view3D_)
        canvas_->UseFontZoomed(used);
    else
        canvas_->UseFont(used);
}

void TCustomZebPanel::AssignCanvasBrush(TZebBrush& brush, TColor color, TColor backColor)
{
    // A pattern drawn in the colour of its background would vanish, so it switches to black, or to
    // white on a black background. A solid brush has no second colour and keeps its own.
    if (brush.Style() != bsSolid && color == backColor) color = backColor == clBlack ? clWhite : clBlack;
    canvas_->SelectBrush(brush, color, backColor);
}

void TCustomZebPanel::ApplyXorPen(TZebPen& pen)
{
    const auto back = static_cast<std::uint32_t>(GetBackgroundColor()) & 0xFFFFFFu;
    // Chosen so that the first stroke over the plain background shows the pen's own colour: the
    // not-xor of (pen xor not back) with back is pen again. On white, FFFFFF, the value is the pen
    // colour itself. Drawing the same stroke a second time restores the pixels.
    const auto color = static_cast<TColor>((static_cast<std::uint32_t>(ColorToRGB(pen.Color())) ^ ~back) & 0xFFFFFFu);
    canvas_->SelectPen(pen, color);
    canvas_->Pen()->SetMode(pmNotXor);
    // The mode is set on the underlying canvas as well, so strokes made directly on it combine in
    // the same way.
    if (TCanvas* target = canvas_->TargetCanvas()) target->Pen()->SetMode(pmNotXor);
}

// Empty text counts as one line, and a break at the very end starts no further line, so both a
// plain word and a word followed by a break give 1. A line feed directly after the break character
// is taken as part of that break.
int TCustomZebPanel::CountTextLines(const String& text)
{
    const char brk = LineBreakChar;
    int lines = 1;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != brk) continue;
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        if (i + 1 < text.size()) ++lines;
    }
    return lines;
}

TSize TCustomZebPanel::TextBlockSize(const String& text, int& lines, TTextFormat format)
{
    const char brk = LineBreakChar;
    lines = 0;
    int width = 0, height = 0, fontHeight = -1;
    auto measure = [&](const String& line) {
        int w, h;
        if (format == ttfHtml) {
            const TSize size = MeasureHtmlText(*canvas_, line);
            w = size.cx;
            h = size.cy;
        } else {
            // Plain lines share one height, asked for once when the first is measured; an HTML
            // line brings its own.
            if (fontHeight < 0) fontHeight = canvas_->StandardTextHeight();
            w = canvas_->TextWidth(line);
            h = fontHeight;
        }
        width = std::max(width, w);
        height += h;
        ++lines;
    };
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != brk) continue;
        measure(text.substr(start, i - start));
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) measure(text.substr(start));
    return {width, height};
}

// ---- listeners ----

bool TCustomZebPanel::HasListeners() const { return listeners_->Count() > 0; }

void TCustomZebPanel::AddListener(IChartEventListener* listener) { listeners_->Add(listener); }

void TCustomZebPanel::RemoveListener(IChartEventListener* listener) { listeners_->RemoveListener(listener); }

TZebEvent* TCustomZebPanel::BroadcastEvent(TZebEvent* event)
{
    // A panel being destroyed tells its listeners nothing, and the caller gets the event back
    // unchanged.
    if (ComponentState().Contains(csDestroying)) return event;
    event->Sender = this;
    const bool mouse = dynamic_cast<TZebMouseEvent*>(event) != nullptr;
    // The predicate reads mouseHandled_ at the moment it is called, so a listener that marks a
    // mouse event as handled is noticed during the same broadcast. For other events it stays
    // false.
    listeners_->Broadcast(*event, [this, mouse] { return mouse && mouseHandled_; });
    return event;
}

void TCustomZebPanel::BroadcastMouseEvent(int kind, TMouseButton button, TShiftState shift, int x, int y)
{
    if (!HasListeners()) return;
    TZebMouseEvent event;
    // The handlers below pass 0 for a press, 1 for a release and 2 for a move, so the order of the
    // enumerators matters. The event lives on the stack, and a listener must not keep its address.
    event.Kind = static_cast<TZebMouseEventKind>(kind);
    event.Button = button;
    event.Shift = shift;
    event.X = x;
    event.Y = y;
    BroadcastEvent(&event);
}

// ---- window ----

void TCustomZebPanel::ApplyBorderRegion()
{
    // Resize calls this too, so a region change that resizes the window would come back here; the
    // guard stops that. It is released on failure as well, or the region would never be updated
    // again.
    if (regionGuard_ || !Parent()) return;
    regionGuard_ = true;
    try {
        tvpanel::SetRoundRegion(*this, borderRound_);
    } catch (...) {
        regionGuard_ = false;
        throw;
    }
    regionGuard_ = false;
}

void TCustomZebPanel::Loaded()
{
    TCustomPanelNoCaption::Loaded();
    // Reading the stream only stored the class name; the canvas is exchanged here.
    if (!canvasClassName_.empty()) ApplyCanvasClass();
    // When the chosen canvas cannot work on this system the default one takes its place, with the
    // settings copied over. ReplaceCanvas also changes the stored name, so a later save writes the
    // replacement.
    if (!canvas_ || !canvas_->IsAvailable()) ReplaceCanvas(new TZebCanvas3D);
    savedCursor_ = Cursor();
    if (borderRound_ > 0) ApplyBorderRegion();
    // The loaded size, not the one set by the constructor, is the base for the automatic text
    // zoom.
    originalWidth_ = Width();
    originalHeight_ = Height();
}

void TCustomZebPanel::ReadState(TReader& reader)
{
    // Each property read would otherwise ask for a repaint; the single Invalidate after switching
    // back on covers them, also when reading fails.
    autoRepaint_ = false;
    try {
        // Defaults go in before the stream is read, so that a value in the stream overrides its
        // default and not the other way round.
        ApplyPublishedDefaults(*this, &TCustomPanelNoCaption::StaticClass());
        TCustomPanelNoCaption::ReadState(reader);
    } catch (...) {
        autoRepaint_ = true;
        Invalidate();
        throw;
    }
    autoRepaint_ = true;
    Invalidate();
}

void TCustomZebPanel::ChangeScale(int multiplier, int divisor)
{
    TCustomPanelNoCaption::ChangeScale(multiplier, divisor);
    if (multiplier == divisor || divisor == 0 || !canvas_) return;
    // Scales the zoom with the form: 100 at 120 over 96 becomes 125. The canvas keeps the exact
    // product and the options get it rounded.
    canvas_->SetFontZoom(canvas_->FontZoom() * multiplier / divisor);
    if (view3DOptions_) view3DOptions_->SetFontZoom(RoundHalfEven(canvas_->FontZoom()));
}

void TCustomZebPanel::Resize()
{
    if (!IsLoading() && view3DOptions_) {
        if (borderRound_ > 0) ApplyBorderRegion();
        // The larger relative growth decides: from 400 by 250 to 600 by 300 the width gains 50
        // percent and the height 20, so the zoom becomes 150. When both shrink, the smaller loss
        // decides.
        if (view3DOptions_->ZoomText() == ztAuto && originalWidth_ > 0 && originalHeight_ > 0) {
            const int dh = RoundHalfEven((Height() - originalHeight_) * 100.0 / originalHeight_);
            const int dw = RoundHalfEven((Width() - originalWidth_) * 100.0 / originalWidth_);
            view3DOptions_->SetFontZoom(100 + std::max(dh, dw));
        }
    }
    TCustomPanelNoCaption::Resize();
}

void TCustomZebPanel::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case WM_GETDLGCODE:
        TCustomPanelNoCaption::WndProc(message);
        // Added to the inherited answer, so that arrow keys reach the panel instead of moving the
        // focus.
        message.Result |= DLGC_WANTARROWS;
        return;
    case WM_SYSCOLORCHANGE:
    // The panel's colours may be system colours, which now resolve to other values, so the
    // buffered frame is out of date.
    case CM_SYSCOLORCHANGE: Invalidate(); break;
    case CM_DRAWAHEAD: {
        // Draws the frame into the buffer now, before the window paints, and invalidates the window
        // around its windowed children. A child whose pixels beneath changed is invalidated as well, so
        // that the window shows it over the new frame; the others keep what they show.
        auto drawAhead = [this] {
            TDrawAhead& ahead = drawAheads[this];
            auto* buffered = dynamic_cast<TZebCanvas3D*>(canvas_);
            const TRect client = ClientRect();
            // The fallback when the frame cannot be drawn ahead: the whole window is invalidated
            // and Paint draws in the usual way. Forgetting the backdrops makes each child count as
            // changed next time.
            auto whole = [&] {
                ahead.backdrops.clear();
                TCustomPanelNoCaption::Invalidate();
            };
            if (!buffered || !buffered->GetBuffered() || printing_ || !Showing() || client.IsEmpty()) return whole();
            if (buffered->BufferStale()) {
                // A bitmap of one pixel stands for the window: the frame stays in the buffer.
                if (!ahead.target) ahead.target = std::make_unique<TBitmap>(1, 1, pf32bit);
                // Rendering flushes to targetCanvas_ and binds back to it, so the swap has to be
                // undone on failure too, before the window is used again.
                TCanvas* const window = targetCanvas_;
                targetCanvas_ = ahead.target->Canvas();
                try {
                    DrawWhole();
                } catch (...) {
                    targetCanvas_ = window;
                    whole();
                    throw;
                }
                targetCanvas_ = window;
            }
            // Asked for again after drawing, because a change made during the draw leaves the
            // buffer stale. The size and format tests are what backdropChanged needs to read the
            // pixels directly.
            TBitmap* buffer = ValidBuffer();
            if (!buffer || buffer->PixelFormat() != pf32bit || buffer->Width() != client.Width() ||
                buffer->Height() != client.Height())
                return whole();
            TRegion around = TRegion::FromRect(client);
            for (int i = 0; i < ControlCount(); ++i) {
                auto* child = dynamic_cast<TWinControl*>(Controls(i));
                TRect bounds;
                if (!child || !child->Visible() || !IntersectRect(bounds, child->BoundsRect(), client)) continue;
                if (backdropChanged(ahead, *child, bounds, *buffer)) child->Invalidate();
                // Cuts each child out of the region, so the paint of the panel does not touch it
                // and it does not flicker.
                around.Combine(around, TRegion::FromRect(bounds), RGN_DIFF);
            }
            for (const TRect& part : around.Rects()) TCustomPanelNoCaption::InvalidateRect(part);
            // Set last, once the window has been invalidated piece by piece. Paint resets it, and
            // keeps the backdrops only if it was set.
            ahead.shown = true;
        };
        // Clears pending on every way out, exceptions included. It is declared before the drawing
        // starts, so pending stays true throughout and a change made meanwhile posts no new
        // message. Looking the entry up avoids creating one.
        struct Done {
            TCustomZebPanel* panel;
            ~Done()
            {
                // Changes made while drawing come with this frame.
                if (const auto ahead = drawAheads.find(panel); ahead != drawAheads.end()) ahead->second.pending = false;
            }
        } done{this};
        drawAhead();
        return;
    }
    case WM_ERASEBKGND:
        if (ErasePanelBackground) break;
        // A result of 1 tells Windows that the background has been dealt with.
        message.Result = 1;
        return;
    case 0x0128:  // WM_UPDATEUISTATE: no repaint of focus cues
        message.Msg = WM_NULL;
        break;
    default: break;
    }
    TCustomPanelNoCaption::WndProc(message);
}

// ---- mouse ----

void TCustomZebPanel::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    // Cleared before the inherited handler, which may run code that sets it; a press handled there
    // is not broadcast to the listeners.
    mouseHandled_ = false;
    TCustomPanelNoCaption::MouseDown(button, shift, x, y);
    if (!mouseHandled_) BroadcastMouseEvent(0, button, shift, x, y);
    // Takes the focus only when the panel is a tab stop and its parent does not hold the focus
    // itself.
    if (CanFocus() && TabStop() && !Focused() && Parent() && !Parent()->Focused()) SetFocus();
}

void TCustomZebPanel::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    mouseHandled_ = false;
    TCustomPanelNoCaption::MouseUp(button, shift, x, y);
    BroadcastMouseEvent(1, button, shift, x, y);
}

void TCustomZebPanel::MouseMove(TShiftState shift, int x, int y)
{
    mouseHandled_ = false;
    TCustomPanelNoCaption::MouseMove(shift, x, y);
    // Listeners get no moves at design time. A move has no button of its own, so mbLeft only fills
    // the field.
    if (HasListeners() && !ComponentState().Contains(csDesigning)) BroadcastMouseEvent(2, mbLeft, shift, x, y);
}

void TCustomZebPanel::DblClick()
{
    mouseHandled_ = false;
    TCustomPanelNoCaption::DblClick();
    // EAbort is the silent exception: it ends the processing of the double click without an error
    // message.
    if (mouseHandled_) throw EAbort("Operation aborted");
}

void TCustomZebPanel::CMMouseLeave(TMessage& message)
{
    // Puts back the cursor saved at construction or loading, in case it was changed while the
    // mouse was over the chart.
    SetCursor(savedCursor_);
    if (panning_->InsideBounds()) panning_->SetActive(false);
    BroadcastNewEvent<TMouseLeaveEvent>();
    TCustomPanelNoCaption::CMMouseLeave(message);
}

// ---- streams and copies ----

void TCustomZebPanel::DefineProperties(TFiler& filer)
{
    TCustomPanelNoCaption::DefineProperties(filer);
    // Can be read but is never written: the border pen stores its own visibility.
    filer.DefineProperty(
        "BorderStyle", [this](TReader& r) { readBorderStyle(r); }, nullptr, false);
    // In an inherited form the canvas name is written only when it differs from the ancestor's;
    // without an ancestor it is always written.
    auto* ancestor = dynamic_cast<TCustomZebPanel*>(filer.Ancestor());
    filer.DefineProperty(
        "DefaultCanvas", [this](TReader& r) { readDefaultCanvas(r); }, [this](TWriter& w) { writeDefaultCanvas(w); },
        !ancestor || ancestor->canvasClassName_ != canvasClassName_);
    // Written only when at least one side differs from 15.
    filer.DefineProperty(
        "PrintMargins", [this](TReader& r) { readPrintMargins(r); }, [this](TWriter& w) { writePrintMargins(w); },
        printMargins_ != TRect{15, 15, 15, 15});
}

// Any identifier other than bsSingle hides the border.
void TCustomZebPanel::readBorderStyle(TReader& reader) { border_->SetVisible(reader.ReadIdent() == "bsSingle"); }

void TCustomZebPanel::readDefaultCanvas(TReader& reader) { canvasClassName_ = reader.ReadString(); }

void TCustomZebPanel::writeDefaultCanvas(TWriter& writer) { writer.WriteString(canvasClassName_); }

void TCustomZebPanel::readPrintMargins(TReader& reader)
{
    // The order left, top, right, bottom has to match writePrintMargins, since the list carries no
    // names.
    reader.ReadListBegin();
    printMargins_.Left = reader.ReadInteger();
    printMargins_.Top = reader.ReadInteger();
    printMargins_.Right = reader.ReadInteger();
    printMargins_.Bottom = reader.ReadInteger();
    reader.ReadListEnd();
}

void TCustomZebPanel::writePrintMargins(TWriter& writer)
{
    writer.WriteListBegin();
    writer.WriteInteger(printMargins_.Left);
    writer.WriteInteger(printMargins_.Top);
    writer.WriteInteger(printMargins_.Right);
    writer.WriteInteger(printMargins_.Bottom);
    writer.WriteListEnd();
}

// Copies the look and the print settings from another panel and passes any other source to the
// base class. The canvas class, default font, template and listeners stay as they are; buffering
// and monochrome mode are applied to the canvas this panel already has.
void TCustomZebPanel::Assign(TPersistent* source)
{
    auto* s = dynamic_cast<TCustomZebPanel*>(source);
    if (!s) return TCustomPanelNoCaption::Assign(source);
    SetBevelInner(s->BevelInner());
    SetBevelOuter(s->BevelOuter());
    SetBevelWidth(s->BevelWidth());
    SetBorder(s->border_);
    SetBorderRound(s->borderRound_);
    SetBufferedDisplay(s->BufferedDisplay());
    SetColor(s->Color());
    SetEmboss(s->emboss_);
    for (int i = 0; i < 4; ++i) SetMargin(i, s->margins_[i]);
    SetMarginUnits(s->marginUnits_);
    SetMonochrome(s->Monochrome());
    SetPanning(s->panning_);
    printMargins_ = s->printMargins_;
    printProportional_ = s->printProportional_;
    printResolution_ = s->printResolution_;
    SetShadow(s->shadow_);
    // Assigned directly, so unlike SetView3D it does not notify the listeners.
    view3D_ = s->view3D_;
    SetView3DOptions(s->view3DOptions_);
}

void TCustomZebPanel::AssignTo(TPersistent* dest)
{
    // A picture holds a graphic rather than being one, so it needs a branch of its own. In both
    // branches the rendered bitmap is temporary and is freed on return.
    if (auto* picture = dynamic_cast<TPicture*>(dest)) {
        TOwnedPtr<TBitmap> bitmap(MakePanelBitmap());
        picture->SetGraphic(bitmap.get());
        return;
    }
    if (auto* graphic = dynamic_cast<TGraphic*>(dest)) {
        TOwnedPtr<TBitmap> bitmap(MakePanelBitmap());
        graphic->Assign(bitmap.get());
        return;
    }
    TCustomPanelNoCaption::AssignTo(dest);
}

TPoint TCustomZebPanel::GetCursorClientPos() const { return ScreenToClient(Screen->CursorPos()); }

void ScreenSizeInPixels(int& width, int& height)
{
    const TPoint size = tvpanel::ScreenSize();
    width = size.X;
    height = size.Y;
}

// Width divided by height of the device's physical area in millimetres, so 280 by 200 gives 1.4.
// The result is 0 without a device context or with a height of 0, and callers must check for that
// before dividing by it.
double CanvasDeviceAspect(TCanvas& canvas)
{
    HDC dc = canvas.Handle();
    const int height = dc ? dc->GetDeviceCaps(VERTSIZE) : 0;
    return height == 0 ? 0 : static_cast<double>(dc->GetDeviceCaps(HORZSIZE)) / height;
}
