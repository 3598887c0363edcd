/*
 * Implements a panel that paints a background, a picture, a bevel, an image and a caption, and can
 * size itself to that content or to a control being docked. Property setters store a value and
 * then repaint, realign or resize only as far as the change can show. Paint works from back to
 * front and takes its rectangles and colours from the qm geometry functions. The picture settings
 * object holds no values of its own but forwards to its panel. Two flags steer the flow:
 * drawingPicture_ silences change notices while the picture is drawn, and dockingGuard_ suspends
 * auto-sizing while a control docks.
 */
#include "widgets/styled/QMPanel.h"

#include <algorithm>

#include "platform/classes/Assign.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/Docking.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "widgets/styled/QMCommon.h"
#include "widgets/styled/QMGeometry.h"

// ---- picture settings ----

TPersistent* TQMPanelCustomPictureProps::GetOwner() const { return panel_; }

TV_PUBLISHED(TQMPanelCustomPictureProps) {}

void TQMPanelPictureProps::Assign(TPersistent* source)
{
    // A source of another type, or null, fails the cast and goes to the inherited Assign.
    // Otherwise each value passes through a setter and so lands in this object's panel, with the
    // repainting that the panel's setter does.
    if (auto* p = dynamic_cast<TQMPanelPictureProps*>(source)) {
        SetVisible(p->Visible());
        SetOrient(p->Orient());
        SetPictureIndex(p->PictureIndex());
        SetPictureList(p->PictureList());
        SetIndent(p->Indent());
        SetTopIndent(p->TopIndent());
        SetTransparent(p->Transparent());
        return;
    }
    TQMPanelCustomPictureProps::Assign(source);
}

// The getters and setters here all work on the panel. Without one, a getter returns the value its
// property is published with below, and a setter does nothing.
int TQMPanelPictureProps::Indent() const { return panel_ ? panel_->PictureIndent() : 0; }
void TQMPanelPictureProps::SetIndent(int value)
{
    if (panel_) panel_->SetPictureIndent(value);
}
TQMPictureOrient TQMPanelPictureProps::Orient() const { return panel_ ? panel_->PictureOrient() : qmpoTopLeft; }
void TQMPanelPictureProps::SetOrient(TQMPictureOrient value)
{
    if (panel_) panel_->SetPictureOrient(value);
}
int TQMPanelPictureProps::PictureIndex() const { return panel_ ? panel_->PictureIndex() : -1; }
void TQMPanelPictureProps::SetPictureIndex(int value)
{
    if (panel_) panel_->SetPictureIndex(value);
}
TQMPictureList* TQMPanelPictureProps::PictureList() const { return panel_ ? panel_->PictureList() : nullptr; }
void TQMPanelPictureProps::SetPictureList(TQMPictureList* value)
{
    if (panel_) panel_->SetPictureList(value);
}
int TQMPanelPictureProps::TopIndent() const { return panel_ ? panel_->PictureTopIndent() : 0; }
void TQMPanelPictureProps::SetTopIndent(int value)
{
    if (panel_) panel_->SetPictureTopIndent(value);
}
bool TQMPanelPictureProps::Transparent() const { return panel_ ? panel_->PictureTransparent() : false; }
void TQMPanelPictureProps::SetTransparent(bool value)
{
    if (panel_) panel_->SetPictureTransparent(value);
}
bool TQMPanelPictureProps::Visible() const { return panel_ ? panel_->PictureVisible() : true; }
void TQMPanelPictureProps::SetVisible(bool value)
{
    if (panel_) panel_->SetPictureVisible(value);
}

TV_PUBLISHED(TQMPanelPictureProps)
{
    // The closing values match what the getters return without a panel; change them together.
    Prop("Indent", &TQMPanelPictureProps::Indent, &TQMPanelPictureProps::SetIndent, 0);
    PropEnum("Orient", &TQMPanelPictureProps::Orient, &TQMPanelPictureProps::SetOrient, qmpoTopLeft,
             TQMPictureOrientNames);
    Prop("PictureIndex", &TQMPanelPictureProps::PictureIndex, &TQMPanelPictureProps::SetPictureIndex, -1);
    Prop("PictureList", &TQMPanelPictureProps::PictureList, &TQMPanelPictureProps::SetPictureList);
    Prop("TopIndent", &TQMPanelPictureProps::TopIndent, &TQMPanelPictureProps::SetTopIndent, 0);
    Prop("Transparent", &TQMPanelPictureProps::Transparent, &TQMPanelPictureProps::SetTransparent, false);
    Prop("Visible", &TQMPanelPictureProps::Visible, &TQMPanelPictureProps::SetVisible, true);
}

// ---- TQMCustomPanel ----

TQMCustomPanel::TQMCustomPanel(TComponent* owner)
    : TQMCustomSizableControl(owner), picture_(new TPicture), pictureProps_(new TQMPanelPictureProps(this))
{
    SetControlStyle(ControlStyle() +
                    TControlStyle{csAcceptsControls, csSetCaption, csOpaque, csDoubleClicks, csReplicatable});
    SetBounds(Left(), Top(), 185, 41);
    SetTabStop(false);
    SetParentColor(true);
    // The callback captures this, so it must not outlive the panel; the destructor takes it off
    // again.
    picture_->SetOnChange(TNotifyEvent([this](TObject* sender) { pictureChanged(sender); }));
}

// The handler is removed first, since a change notice during teardown would call into a panel that
// is being destroyed.
TQMCustomPanel::~TQMCustomPanel() { picture_->SetOnChange(nullptr); }

void TQMCustomPanel::Assign(TPersistent* source)
{
    // The inherited part is copied for any source, and the panel's own properties only when the
    // source is a panel too. They go through the setters, so stored values and layout stay in
    // step.
    TQMCustomSizableControl::Assign(source);
    auto* p = dynamic_cast<TQMCustomPanel*>(source);
    if (!p) return;
    SetAlignment(p->Alignment());
    SetBevel(p->Bevel());
    SetBevelColor(p->BevelColor());
    SetBevelEdges(p->BevelEdges());
    SetBevelWidth(p->BevelWidth());
    SetGradient(p->Gradient());
    SetGradientEnd(p->GradientEnd());
    SetGradientMid(p->GradientMid());
    SetGradientUsesMid(p->GradientUsesMid());
    SetLayout(p->Layout());
    SetMultiline(p->Multiline());
    SetPicture(p->Picture());
    SetPictureProps(p->PictureProps());
    SetShowSizeGrip(p->ShowSizeGrip());
    SetShowStatusbar(p->ShowStatusbar());
    SetStatusbarColor(p->StatusbarColor());
    SetStatusbarText(p->StatusbarText());
}

void TQMCustomPanel::realign()
{
    // The bevel narrows the area left to child controls through AdjustClientRect, so a change to
    // its size has to lay them out again as well as repaint.
    Realign();
    AdjustSize();  // the bevel is part of the auto-sized content
    Invalidate();
}

void TQMCustomPanel::SetAlignment(TLeftRight value)
{
    // Centring is not supported: taCenter is turned away before the assignment, and the old
    // alignment stays.
    if (value == taCenter || !AssignIfChanged(alignment_, value)) return;
    Invalidate();
}

void TQMCustomPanel::SetBevel(TQMControlBorder value)
{
    // AssignIfChanged stands first in this and the following conditions so that the value is
    // stored even when nothing visible depends on it yet. A bevel without edges takes no room, so
    // it needs no new layout.
    if (AssignIfChanged(bevel_, value) && !bevelEdges_.Empty()) realign();
}

void TQMCustomPanel::SetBevelColor(TColor value)
{
    // The colour does not affect the bevel's size, so a repaint is enough here.
    if (AssignIfChanged(bevelColor_, value) && bevel_ != qmcbNone && !bevelEdges_.Empty()) Invalidate();
}

void TQMCustomPanel::SetBevelEdges(TQMBorderEdges value)
{
    if (AssignIfChanged(bevelEdges_, value) && bevel_ != qmcbNone) realign();
}

void TQMCustomPanel::SetBevelWidth(TQMBevelWidth value)
{
    // Negative widths become 0 before the comparison, so setting -5 on a width of 0 counts as no
    // change.
    value = std::max(value, 0);
    if (AssignIfChanged(bevelWidth_, value) && bevel_ != qmcbNone && !bevelEdges_.Empty()) realign();
}

void TQMCustomPanel::SetGradient(TQMGradient value)
{
    if (AssignIfChanged(gradient_, value)) Invalidate();
}

void TQMCustomPanel::SetGradientEnd(TColor value)
{
    if (AssignIfChanged(gradientEnd_, value) && gradient_ != qmgNone) Invalidate();
}

void TQMCustomPanel::SetGradientMid(TColor value)
{
    // The middle colour shows only when it is switched on and a gradient is set; otherwise it is
    // just stored for later.
    if (AssignIfChanged(gradientMid_, value) && gradientUsesMid_ && gradient_ != qmgNone) Invalidate();
}

void TQMCustomPanel::SetGradientUsesMid(bool value)
{
    if (AssignIfChanged(gradientUsesMid_, value) && gradient_ != qmgNone && gradientMid_ != clNone) Invalidate();
}

void TQMCustomPanel::SetLayout(TQMPanelLayout value)
{
    // The layout only moves content inside the panel, and contentSize does not read it, so no new
    // size is needed.
    if (AssignIfChanged(layout_, value)) Invalidate();
}

void TQMCustomPanel::SetMultiline(bool value)
{
    if (!AssignIfChanged(multiline_, value)) return;
    // Multiline changes how the caption is measured, so the size is worked out again before the
    // repaint.
    AdjustSize();
    Invalidate();
}

void TQMCustomPanel::SetPictureOrient(TQMPictureOrient value)
{
    // Changes to how the picture is placed or drawn reach the screen only while one is shown, and
    // PictureChanged then decides about the repaint.
    if (AssignIfChanged(pictureOrient_, value) && ShowsPicture()) PictureChanged();
}

void TQMCustomPanel::SetPictureIndent(int value)
{
    if (AssignIfChanged(pictureIndent_, value) && ShowsPicture()) PictureChanged();
}

void TQMCustomPanel::SetPictureTopIndent(int value)
{
    if (AssignIfChanged(pictureTopIndent_, value) && ShowsPicture()) PictureChanged();
}

void TQMCustomPanel::SetPictureTransparent(bool value)
{
    if (AssignIfChanged(pictureTransparent_, value) && ShowsPicture()) PictureChanged();
}

void TQMCustomPanel::SetPictureVisible(bool value)
{
    // Invalidate is called directly because PictureChanged does nothing while pictureVisible_ is
    // false, and a picture that was just hidden would stay on the screen.
    if (AssignIfChanged(pictureVisible_, value) && HasPicture()) Invalidate();
}

TPicture* TQMCustomPanel::CurrentPicture() const
{
    // A picture list takes precedence: while one is set, the panel's own picture is not used, even
    // if the list returns none for the index.
    if (TQMPictureList* list = PictureList()) return list->GetPicture(PictureIndex());
    return picture_.get();
}

bool TQMCustomPanel::HasPicture() const
{
    // The picture may be null here, as may its graphic. Requiring a positive width and height also
    // keeps PicturePlacements from getting a tile size it cannot divide by.
    const TPicture* p = CurrentPicture();
    const TGraphic* g = p ? p->Graphic() : nullptr;
    return g && !g->Empty() && g->Width() > 0 && g->Height() > 0;
}

bool TQMCustomPanel::GradientPainted() const
{
    return qm::GradientPainted(gradient_, Color(), gradientEnd_, gradientMid_, gradientUsesMid_);
}

void TQMCustomPanel::ShrinkForBevel(TRect& rect) const
{
    rect = qm::ShrinkForBevel(rect, bevel_, bevelEdges_, bevelWidth_);
}

void TQMCustomPanel::AdjustClientRect(TRect& rect)
{
    // The bevel comes off after the inherited adjustment, so child controls are laid out inside
    // both.
    TQMCustomSizableControl::AdjustClientRect(rect);
    ShrinkForBevel(rect);
}

TRect TQMCustomPanel::GetPictureRect() const
{
    TRect r = ClientRect();
    // The indents are taken from both opposite sides, and the bevel is not deducted, so the
    // picture may lie beneath it. Indents larger than the client area leave an empty rectangle,
    // which DrawPicture checks for.
    r.Left += pictureIndent_;
    r.Right -= pictureIndent_;
    r.Top += pictureTopIndent_;
    r.Bottom -= pictureTopIndent_;
    return r;
}

void TQMCustomPanel::PictureChanged()
{
    // A picture that was cleared must disappear too, so this does not ask whether one is shown.
    if (pictureVisible_ && !drawingPicture_) Invalidate();
}

void TQMCustomPanel::PictureListChanged()
{
    // As in PictureChanged, a notice that DrawPicture itself causes is ignored; repainting for it
    // would start the next paint from within this one.
    if (pictureVisible_ && !drawingPicture_) Invalidate();
}

void TQMCustomPanel::TransparentChanged()
{
    // A gradient replaces the whole background in Paint, and transparency is looked at only
    // without one, so the change would not show.
    if (!GradientPainted()) Invalidate();
}

void TQMCustomPanel::Paint()
{
    TCanvas* canvas = Canvas();
    const TRect r = ClientRect();
    // The order of the steps is the order of the layers: the background first, then the picture,
    // then the bevel over it, and the image and caption last.
    if (GradientPainted()) {
        for (const qm::GradientPart& part :
             qm::PanelGradientParts(r, gradient_, Color(), gradientEnd_, gradientMid_, gradientUsesMid_))
            FillGradient(canvas, part.Rect, part.Direction, part.Start, part.End);
    } else {
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(Color());
        canvas->FillRect(r);
        if (Transparent()) PaintParentBackground(canvas);
    }
    if (ShowsPicture()) DrawPicture(canvas);
    if (bevel_ != qmcbNone && !bevelEdges_.Empty()) {
        // The frame is drawn bevelWidth_ inside the client edge and has its own thickness, which
        // is why BevelSize adds the two when it works out the room for content.
        const TRect w = qm::Shrink(r, bevelWidth_, bevelWidth_);
        DrawCanvasBorder(canvas, w, bevelColor_ == clNone ? Color() : bevelColor_, bevelEdges_, bevel_);
    }
    PaintContent();
}

void TQMCustomPanel::DrawPicture(TCanvas* canvas)
{
    // The flag also stops a nested call, and a missing or empty graphic ends here before any state
    // is changed.
    if (drawingPicture_ || !HasPicture()) return;
    drawingPicture_ = true;
    TGraphic* graphic = CurrentPicture()->Graphic();
    TQMPictureList* list = PictureList();
    // The graphic can be shared through the list, so its setting is remembered and put back after
    // drawing.
    const bool wasTransparent = graphic->Transparent();
    if (list) list->ListBeginUpdate();
    // The transparency switch fires the picture's change notification: the guard and the list's
    // update count keep that from repainting this control or the others sharing the list.
    struct Restore {
        TQMCustomPanel* panel;
        TGraphic* graphic;
        TQMPictureList* list;
        bool transparent;
        ~Restore()
        {
            // The destructor covers the early return below as well as exceptions. Transparency
            // goes back first, because that change notifies too and must still fall under the
            // list's update count and the guard.
            graphic->SetTransparent(transparent);
            if (list) list->ListEndUpdate();
            panel->drawingPicture_ = false;
        }
    } restore{this, graphic, list, wasTransparent};
    // A null canvas means the panel's own.
    TCanvas* c = canvas ? canvas : Canvas();
    const TRect r = GetPictureRect();
    if (r.IsEmpty() || !c) return;
    graphic->SetTransparent(pictureTransparent_);
    for (const TPoint& at : qm::PicturePlacements(r, graphic->Width(), graphic->Height(), pictureOrient_))
        c->Draw(at.X, at.Y, graphic);
}

void TQMCustomPanel::PaintContent()
{
    TRect r = ClientRect();
    ShrinkForBevel(r);
    // The bevel comes off first and the indent second; contentSize adds both back when the panel
    // sizes itself.
    r = qm::Shrink(r, Indent(), Indent());
    if (r.IsEmpty()) return;
    const bool image = IsValidImage(ImageIndex());
    // Without a valid image the rectangle is zero, so the layout reserves no image width and the
    // caption gets the rest. Only the size of GetImageRect is used; the position comes from the
    // layout.
    const TRect ir = image ? GetImageRect() : TRect{};
    const qm::ContentLayout layout = qm::PanelContentLayout(r, ir.Width(), ir.Height(), layout_,
                                                            alignment_ == taRightJustify, Spacing());
    if (image) Images()->Draw(Canvas(), layout.Image.Left, layout.Image.Top, ImageIndex(), Enabled());
    DrawCaption(layout.Text);
}

void TQMCustomPanel::DrawCaption(const TRect& rect)
{
    TCanvas* canvas = Canvas();
    if (!canvas || rect.IsEmpty()) return;
    const String text = GetCaptionText();
    // A panel that only holds other controls repaints under each of them that changes.
    if (text.empty()) return;
    // Left alignment adds no flag, as DT_LEFT is zero. A single-line caption that does not fit
    // ends in an ellipsis, while a multiline one wraps at words.
    unsigned format = DT_EXPANDTABS;
    if (alignment_ == taRightJustify) format |= DT_RIGHT;
    format |= layout_ == qmplBottom ? DT_BOTTOM : layout_ == qmplMiddle ? DT_VCENTER : DT_TOP;
    format |= multiline_ ? (DT_WORDBREAK | DT_EDITCONTROL) : (DT_SINGLELINE | DT_END_ELLIPSIS);
    HDC dc = canvas->Handle();
    // The clip region, font, colours and background mode set below are undone together by
    // RestoreDC, so later drawing does not inherit them.
    const int level = dc->SaveDC();
    dc->IntersectClipRect(rect.Left, rect.Top, rect.Right, rect.Bottom);
    dc->SetBkMode(TRANSPARENT);
    dc->SelectFont(Font()->LogFont());
    if (Enabled()) {
        TRect t = rect;
        dc->SetTextColor(Font()->Color());
        dc->DrawText(text, t, format);
    } else {
        // Disabled text is drawn twice for an embossed look: a highlight copy one pixel down and
        // to the right, then the shadow copy over it. The clip set above keeps the shifted copy
        // inside the caption area.
        TRect t{rect.Left + 1, rect.Top + 1, rect.Right + 1, rect.Bottom + 1};
        dc->SetTextColor(clBtnHighlight);
        dc->DrawText(text, t, format);
        t = rect;
        dc->SetTextColor(clBtnShadow);
        dc->DrawText(text, t, format);
    }
    dc->RestoreDC(level);
    // The device context was used directly, bypassing the canvas, so the canvas is told to refresh
    // what it knows about it.
    canvas->Refresh();
}

TSize TQMCustomPanel::contentSize()
{
    TSize text;
    const String caption = GetCaptionText();
    if (!caption.empty()) {
        // The caption is measured on a one-pixel scratch bitmap, so the panel's own canvas is not
        // needed to find the size.
        TBitmap scratch(1, 1);
        HDC dc = scratch.Canvas()->Handle();
        dc->SelectFont(Font()->LogFont());
        TRect r{0, 0, 0, 0};
        // DT_CALCRECT draws nothing and writes the needed size into r. No word wrapping is
        // requested, so a multiline caption breaks only at its own line ends.
        dc->DrawText(caption, r, DT_CALCRECT | DT_EXPANDTABS | (multiline_ ? 0u : unsigned(DT_SINGLELINE)));
        text = {r.Width(), r.Height()};
    }
    // Shrinking a zero rectangle yields the insets themselves, with right and bottom negative: a
    // bevel size of 3 on four edges gives (3,3,-3,-3). The next line turns this into (3,3,3,3);
    // edges without a bevel stay 0.
    const TRect insets = qm::ShrinkForBevel(TRect{0, 0, 0, 0}, bevel_, bevelEdges_, bevelWidth_);
    const TRect bevelInsets{insets.Left, insets.Top, -insets.Right, -insets.Bottom};
    const TRect image = IsValidImage(ImageIndex()) ? GetImageRect() : TRect{};
    return qm::PanelContentSize(text, TSize{image.Width(), image.Height()}, Spacing(), Indent(), bevelInsets,
                                GetClientMargins());
}

void TQMCustomPanel::CMDockClient(TMessage& message)
{
    auto* source = reinterpret_cast<TDragDockObject*>(message.WParam);
    const TControl* client = source ? source->Control() : nullptr;
    // The guard must be up before the resizing below, because CanAutoSize would otherwise answer
    // with the content size of a still empty panel. It stays up through the inherited docking.
    dockingGuard_ = true;
    try {
        if (AutoSize() && client) {
            const int w = client->Width(), h = client->Height();
            // An empty site is as deep as its own content (the spacing, a caption): it opens to the
            // first docked control as a closed one does. One holding controls opens to a deeper
            // control, which would otherwise be cut at its edge.
            const bool empty = ControlCount() == 0;
            switch (Align()) {
            case alTop:
                if (Height() < h || empty) SetHeight(h);
                break;
            case alBottom:
                // A bottom-aligned panel grows upwards so that its lower edge stays in place: top
                // 300, height 10 and a control 50 high give a top of 260. The right-aligned case
                // does the same with the left side.
                if (Height() < h || empty) SetBounds(Left(), Top() + Height() - h, Width(), h);
                break;
            case alLeft:
                if (Width() < w || empty) SetWidth(w);
                break;
            case alRight:
                if (Width() < w || empty) SetBounds(Left() + Width() - w, Top(), w, Height());
                break;
            default: break;
            }
        }
        TQMCustomSizableControl::CMDockClient(message);
    } catch (...) {
        // The guard is lowered on failure too; if it stayed up, the panel would never size itself
        // again.
        dockingGuard_ = false;
        throw;
    }
    dockingGuard_ = false;
}

bool TQMCustomPanel::CanAutoSize(int& newWidth, int& newHeight)
{
    // While docking runs, both sizes are left as they were passed in.
    if (dockingGuard_) return false;
    // Only a panel without child controls takes its size from caption and image; with children the
    // inherited rule decides.
    if (AutoSize() && ControlCount() == 0) {
        const TSize s = autoSize(TSize{newWidth, newHeight});
        newWidth = s.cx;
        newHeight = s.cy;
        return true;
    }
    return TQMCustomSizableControl::CanAutoSize(newWidth, newHeight);
}

// The content gives the size across the alignment only: along it the panel spans its edge (so that
// an empty dock site there can be reached along the whole edge).
TSize TQMCustomPanel::autoSize(TSize aligned)
{
    // For a top-aligned panel of 400 x 41 whose content measures 74 x 20, the result is 400 x 20.
    // A client-aligned one keeps the size it was given, and an unaligned one takes the content in
    // both directions.
    const TSize content = contentSize();
    switch (Align()) {
    case alTop:
    case alBottom: return TSize{aligned.cx, content.cy};
    case alLeft:
    case alRight: return TSize{content.cx, aligned.cy};
    case alClient: return aligned;
    default: return content;
    }
}

// Uses the same autoSize as CanAutoSize, so both paths arrive at one size. Panels with child
// controls are left alone, as are those still loading, whose properties may not all be set yet.
void TQMCustomPanel::AdjustSize()
{
    // Content-driven, so a second call finds nothing to change.
    if (!AutoSize() || ControlCount() > 0 || ComponentState().Contains(csReading) || IsLoading()) return;
    const TRect b = qm::AutoSizedBounds(BoundsRect(), autoSize(TSize{Width(), Height()}), alignment_ == taLeftJustify);
    // Setting the bounds only when they differ keeps a resize from triggering another one without
    // end.
    if (b != BoundsRect()) SetBoundsRect(b);
}

TV_PUBLISHED(TQMCustomPanel) {}

TV_PUBLISHED(TQMPanel)
{
    // The panel's properties are published here and not on TQMCustomPanel, whose own list is
    // empty. ParentColor is listed with true, the value the constructor sets.
    Prop("Caption", &TQMPanel::Caption, &TQMPanel::SetCaption);
    PropEnum("Alignment", &TQMPanel::Alignment, &TQMPanel::SetAlignment, taLeftJustify, TLeftRightNames);
    PropEnum("Bevel", &TQMPanel::Bevel, &TQMPanel::SetBevel, qmcbNone, TQMControlBorderNames);
    PropColor("BevelColor", &TQMPanel::BevelColor, &TQMPanel::SetBevelColor, clNone);
    PropSet("BevelEdges", &TQMPanel::BevelEdges, &TQMPanel::SetBevelEdges, QMAllEdges, TQMBorderEdgeNames);
    Prop("BevelWidth", &TQMPanel::BevelWidth, &TQMPanel::SetBevelWidth, 0);
    PropEnum("Gradient", &TQMPanel::Gradient, &TQMPanel::SetGradient, qmgNone, TQMGradientNames);
    PropColor("GradientEnd", &TQMPanel::GradientEnd, &TQMPanel::SetGradientEnd, clNavy);
    PropColor("GradientMid", &TQMPanel::GradientMid, &TQMPanel::SetGradientMid, clBlue);
    Prop("GradientUsesMid", &TQMPanel::GradientUsesMid, &TQMPanel::SetGradientUsesMid, false);
    PropEnum("Layout", &TQMPanel::Layout, &TQMPanel::SetLayout, qmplMiddle, TQMPanelLayoutNames);
    Prop("Multiline", &TQMPanel::Multiline, &TQMPanel::SetMultiline, false);
    Prop("Picture", &TQMPanel::Picture, &TQMPanel::SetPicture);
    Prop("PictureProps", &TQMPanel::PictureProps, &TQMPanel::SetPictureProps);
    Prop("ShowSizeGrip", &TQMPanel::ShowSizeGrip, &TQMPanel::SetShowSizeGrip, true);
    Prop("ShowStatusbar", &TQMPanel::ShowStatusbar, &TQMPanel::SetShowStatusbar, false);
    PropColor("StatusbarColor", &TQMPanel::StatusbarColor, &TQMPanel::SetStatusbarColor, clBtnFace);
    Prop("StatusbarText", &TQMPanel::StatusbarText, &TQMPanel::SetStatusbarText);
    Prop("ParentColor", &TQMPanel::ParentColor, &TQMPanel::SetParentColor, true);
    Prop("OnDockDrop", &TWinControl::OnDockDrop, &TWinControl::SetOnDockDrop);
    Prop("OnDockOver", &TWinControl::OnDockOver, &TWinControl::SetOnDockOver);
    Prop("OnEndDock", &TControl::OnEndDock, &TControl::SetOnEndDock);
    Prop("OnGetSiteInfo", &TWinControl::OnGetSiteInfo, &TWinControl::SetOnGetSiteInfo);
    Prop("OnStartDock", &TControl::OnStartDock, &TControl::SetOnStartDock);
    Prop("OnStartDrag", &TControl::OnStartDrag, &TControl::SetOnStartDrag);
    Prop("OnUnDock", &TWinControl::OnUnDock, &TWinControl::SetOnUnDock);
}

void RegisterStyledControls()
{
    // Runs during static initialisation through the constant below, so it must not depend on
    // objects that other source files set up at that stage.
    RegisterClasses({&TQMPanel::StaticClass(), &TQMPictureList::StaticClass(), &TQMPictureListItem::StaticClass()});
}

namespace {
// Stored descriptions may name the styled classes as soon as the panel is linked in.
const bool registered = (RegisterStyledControls(), true);
}  // namespace
